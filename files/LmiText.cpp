/*
 * Turns fields of an LMI data line into range-checked 32-bit integers, and turns numbers and text
 * buffers into the text of such a line. Out-of-range values leave as TDataFormatError quoting the
 * field's own text. The Within variants convert first and then test the converted value against
 * their limits.
 */
#include "files/LmiText.h"

#include "files/DataLine.h"
#include "model/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

int32_t Int32Field(TDataLine& line, int i)
{
    const std::string field = line.GetField(i);
    // An absent field skips the parse; through Int32FieldWithin its 0 must still lie in low..high.
    if (field.empty())
        return 0;
    const long value = ParseIntegerField(field);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw TDataFormatError("'" + field + "' is out of range");
    return static_cast<int32_t>(value);
}

int32_t TruncatedField(TDataLine& line, int i)
{
    // Cut before the range test, so 2147483647.9 passes as 2147483647.
    const double value = std::trunc(line.GetReal(i));
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw TDataFormatError("'" + line.GetField(i) + "' is out of range");
    return static_cast<int32_t>(value);
}

namespace {
int32_t Within(int32_t value, TDataLine& line, int i, int32_t low, int32_t high, const char* what)
{
    if (value < low || value > high)
        throw TDataFormatError(std::string(what) + " '" + line.GetField(i) + "' is outside "
            + std::to_string(low) + " to " + std::to_string(high));
    return value;
}
} // namespace

int32_t TruncatedFieldWithin(TDataLine& line, int i, int32_t low, int32_t high, const char* what)
{
    return Within(TruncatedField(line, i), line, i, low, high, what);
}

int32_t Int32FieldWithin(TDataLine& line, int i, int32_t low, int32_t high, const char* what)
{
    return Within(Int32Field(line, i), line, i, low, high, what);
}

std::string MetresText(double metres)
{
    const std::string text = DecimalToString(metres, 3);
    // For an all-blank text the search gives npos, at which substr would throw; the text's size
    // gives an empty result instead.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string ExactDecimalText(double value, int decimals)
{
    // NaN and infinities are written as zero, and -0.0 loses its sign.
    if (!std::isfinite(value) || value == 0.0)
        value = 0.0;
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (whole.size() < 4)
        whole.insert(0, 4 - whole.size(), ' ');
    if (decimals < 1)
        return whole;
    // Digits are cut or padded, not rounded: with 3 decimals 12.3456 ends in ".345" and 1.5 in
    // ".500".
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    return whole + "." + fraction;
}

std::string LineText(const char* buffer, std::size_t size)
{
    // A buffer filled to its last byte has no terminator, so size bounds the scan.
    std::string text(buffer, strnlen(buffer, size));
    for (char& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}
