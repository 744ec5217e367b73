/*
 * Writes 32-bit patterns as binary, octal or hexadecimal texts, reads them back, and adds or
 * removes digit-group separators. The named converters only pick a base for ToBase and FromBase;
 * reading fails by throwing an int, so a caller has to catch that type.
 */
#include "controls/Numedhlp.h"

#include <algorithm>

namespace {

std::string ToBase(std::uint32_t value, unsigned shift, const char* digits)
{
    if (value == 0)
        return "0";
    const std::uint32_t mask = (1u << shift) - 1;
    std::string text;
    // Digits come out lowest first and are turned round afterwards: 26 with shift 4 gives A, then
    // 1, and becomes "1A". Zero would give no digit at all, hence its early return.
    for (; value != 0; value >>= shift)
        text.push_back(digits[value & mask]);
    std::reverse(text.begin(), text.end());
    return text;
}

// Digit value of c in the given base, or -1.
int DigitValue(char c, unsigned base)
{
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    // The base test refuses digits that exist only in a larger base, such as 8 in octal.
    return d >= 0 && static_cast<unsigned>(d) < base ? d : -1;
}

std::uint32_t FromBase(const std::string& text, unsigned base)
{
    std::uint32_t value = 0;
    for (char c : text) {
        const int d = DigitValue(c, base);
        if (d < 0)
            throw -1;
        value = value * base + static_cast<std::uint32_t>(d);
    }
    return value;
}

} // namespace

std::string IntToHexEx(std::uint32_t value, enIntEdit_HexChar hc)
{
    return ToBase(value, 4, hc == hcLower ? "0123456789abcdef" : "0123456789ABCDEF");
}

std::string IntToOctEx(std::uint32_t value)
{
    return ToBase(value, 3, "01234567");
}

std::string IntToBinEx(std::uint32_t value)
{
    return ToBase(value, 1, "01");
}

std::uint32_t BinToIntEx(const std::string& text)
{
    return FromBase(text, 2);
}

std::uint32_t OctToIntEx(const std::string& text)
{
    return FromBase(text, 8);
}

std::uint32_t HexToIntEx(const std::string& text)
{
    return FromBase(text, 16);
}

std::string InsertionIn(
    const std::string& text, enIntEdit_Insertion insertion, enIntEdit_IOMode mode, std::int32_t value)
{
    if (insertion != inThousand && insertion != inTenThousand)
        return text;
    const char separator = insertion == inThousand ? ',' : ' ';
    const std::size_t group = insertion == inThousand ? 3 : 4;
    const std::size_t sign = mode == imDec && value < 0 && !text.empty() && text[0] == '-' ? 1 : 0;
    std::string out = text.substr(0, sign);
    const std::size_t digits = text.size() - sign;
    for (std::size_t i = 0; i < digits; ++i) {
        // The distance to the right end decides: "1234567" in threes gets commas before the 2 and
        // the 5. The i > 0 test keeps a separator from the front, as with the three digits of
        // "-123".
        if (i > 0 && (digits - i) % group == 0)
            out.push_back(separator);
        out.push_back(text[sign + i]);
    }
    return out;
}

std::string InsertionOut(const std::string& text, enIntEdit_Insertion insertion)
{
    if (insertion != inThousand && insertion != inTenThousand)
        return text;
    const char separator = insertion == inThousand ? ',' : ' ';
    std::string out;
    // Positions are not checked: "1,2" becomes "12".
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [&](char c) { return c != separator; });
    return out;
}
