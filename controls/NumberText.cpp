/*
 * Converts between numbers and field texts and judges characters as they are typed. IntCharFilter
 * may hand a character on to the rule in NumCharAccepted; IntValueText and ReadIntText carry a
 * value to text and back, using the converters of Numedhlp for the bases other than decimal. The
 * functions share no state, and input that cannot be read comes back as an empty optional or as 0.
 */
#include "controls/NumberText.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <vector>

std::string FormatReal(double value, int decimals)
{
    constexpr std::size_t limit = 255;
    const int precision = decimals > 0 ? std::min(decimals, static_cast<int>(limit)) : 0;
    // Whole part of the largest double: 309 digits, plus sign and point.
    std::vector<char> buffer(320 + precision);
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
    // to_chars writes no terminating zero, so result.ptr marks the end. The cut below drops
    // trailing characters: 1e300 with 2 decimals has 304 characters and keeps the first 255.
    std::string text(buffer.data(), result.ptr);
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

double LeadingNumber(std::string_view text)
{
    // strtod in the C locale is exactly atof's rule, including overflow to
    // infinity, without the user's decimal comma.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    if (c == locale_t(0))
        return 0.0;
    // strtod_l needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    const double value = strtod_l(copy.c_str(), nullptr, c);
    freelocale(c);
    // "nan" is no number a field can hold.
    return std::isnan(value) ? 0.0 : value;
}

std::optional<std::int32_t> DecimalInteger(std::string_view text)
{
    // from_chars takes a minus but no plus, so the plus is removed here; without the second test
    // "+-5" would read as -5.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-')
            return std::nullopt;
    }
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code covers overflow; the end test refuses leftovers such as the letter in "12a".
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::int32_t TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Converting a double outside the 32-bit range is undefined, so both limits are tested before
    // the cast. NaN would pass neither test and has to go first.
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

bool NumCharAccepted(char16_t c, const NumCharContext& context)
{
    const std::u16string_view text = context.text;
    const bool startsWithMinus = !text.empty() && text[0] == u'-';
    if (c == u'-')
        return context.selStart == 0 && context.enableNegative && (context.selLength > 0 || !startsWithMinus);
    if (c == u'.') {
        if (context.decimals < 1)
            return false;
        const std::size_t point = text.find(u'.');
        if (point == std::u16string_view::npos)
            return true;
        const auto p = static_cast<long>(point);
        // A second point may only replace the first: in "1.25" the point is at 1, so a selection
        // of one character from 1 accepts it and a caret at 2 does not.
        return context.selStart <= p && p < static_cast<long>(context.selStart) + context.selLength;
    }
    // No digit may go in front of a minus; a selection from 0 replaces the minus, so there the
    // digit is accepted.
    if (c >= u'0' && c <= u'9')
        return !(context.selStart == 0 && context.selLength == 0 && startsWithMinus);
    return false;
}

IntCharVerdict IntCharFilter(char16_t c, enIntEdit_IOMode mode)
{
    if (c == u'-')
        return mode == imDec ? IntCharVerdict::AsNumber : IntCharVerdict::Refuse;
    if (c == u'.')
        return IntCharVerdict::Refuse;
    if (c == u'0' || c == u'1')
        return IntCharVerdict::AsNumber;
    if (c >= u'2' && c <= u'7')
        return mode == imBin ? IntCharVerdict::Refuse : IntCharVerdict::AsNumber;
    if (c == u'8' || c == u'9')
        return mode == imDec || mode == imHex ? IntCharVerdict::AsNumber : IntCharVerdict::Refuse;
    // These need a verdict of their own because NumCharAccepted refuses letters.
    if ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))
        return mode == imHex ? IntCharVerdict::Insert : IntCharVerdict::Refuse;
    return IntCharVerdict::AsNumber;
}

std::optional<std::string> IntValueText(std::int32_t value, int mode, enIntEdit_HexChar hc)
{
    // The unsigned pattern makes -1 show as FFFFFFFF in hexadecimal.
    const auto pattern = static_cast<std::uint32_t>(value);
    switch (mode) {
    case imDec:
        return std::to_string(value);
    case imBin:
        return IntToBinEx(pattern);
    case imOct:
        return IntToOctEx(pattern);
    case imHex:
        return IntToHexEx(pattern, hc);
    default:
        return std::nullopt;
    }
}

std::optional<std::int32_t> ReadIntText(const std::string& text, int mode)
{
    try {
        switch (mode) {
        case imDec:
            // Out of range counts as no integer too: 2147483648 reads as 0, whereas 100000001 in
            // hexadecimal wraps to 1.
            return DecimalInteger(text).value_or(0);
        case imBin:
            return static_cast<std::int32_t>(BinToIntEx(text));
        case imOct:
            return static_cast<std::int32_t>(OctToIntEx(text));
        case imHex:
            return static_cast<std::int32_t>(HexToIntEx(text));
        default:
            return 0;
        }
    } catch (int) {
        return std::nullopt;
    }
}

std::u16string ComposeIntText(std::u16string_view prefix, std::u16string_view number,
    std::u16string_view suffix, int maxLength, std::u16string_view fill, enIntEdit_FillType type)
{
    // Signed arithmetic lets a text longer than maxLength give a negative count, hence no padding.
    // With prefix "$", number "42", no suffix, maxLength 6 and fill "0" the count is 3:
    // ftLeftFillA gives "000$42", ftLeftFillB "$00042".
    const long count
        = static_cast<long>(maxLength) - static_cast<long>(prefix.size() + number.size() + suffix.size());
    std::u16string padding;
    if (count > 0 && !fill.empty())
        padding.assign(static_cast<std::size_t>(count), fill[0]);
    std::u16string text;
    switch (type) {
    case ftLeftFillA:
        text.append(padding).append(prefix).append(number).append(suffix);
        break;
    case ftLeftFillB:
        text.append(prefix).append(padding).append(number).append(suffix);
        break;
    case ftRightFillA:
        text.append(prefix).append(number).append(suffix).append(padding);
        break;
    case ftRightFillB:
        text.append(prefix).append(number).append(padding).append(suffix);
        break;
    default:
        text.append(prefix).append(number).append(suffix);
        break;
    }
    return text;
}
