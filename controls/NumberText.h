#pragma once

#include "controls/Numedhlp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number texts of the edit fields. Numbers are printed and read in the C
// locale, whatever the user's locale is, so "." is always the decimal point.

// The value with a fixed number of decimals (below 1: none, rounded), cut to
// 255 characters.
std::string FormatReal(double value, int decimals);

// The leading decimal number of a text by the rules of C's atof: blanks,
// sign, digits, point, exponent; 0 when the text does not start with one.
double LeadingNumber(std::string_view text);

// A whole text that is an optionally signed decimal integer within 32 bits.
std::optional<std::int32_t> DecimalInteger(std::string_view text);

// Truncation toward zero that saturates at the 32-bit limits; NaN gives 0.
std::int32_t TruncateToInt(double value);

// Where the caret and selection of a field are when a character is typed.
struct NumCharContext {
    std::u16string_view text;
    int selStart = 0;
    int selLength = 0;
    int decimals = 0;
    bool enableNegative = true;
};

// Whether the number field lets a printable character be typed.
bool NumCharAccepted(char16_t c, const NumCharContext& context);

enum class IntCharVerdict { Refuse, AsNumber, Insert };

// What the integer field does with a typed character: refuse it, leave it to
// the number field's rule, or insert it (hexadecimal letters).
IntCharVerdict IntCharFilter(char16_t c, enIntEdit_IOMode mode);

// The value as the integer field shows it in a base; nothing for a mode
// outside the four bases.
std::optional<std::string> IntValueText(std::int32_t value, int mode, enIntEdit_HexChar hc);

// The value of a text typed in a base; a decimal text that is no integer
// reads as 0, a mode outside the four bases as 0, and a text with a
// character outside the base's digits gives nothing.
std::optional<std::int32_t> ReadIntText(const std::string& text, int mode);

// Prefix, number and suffix, padded with the first character of fill to
// maxLength characters where the fill type says. No fill character, or no
// room, means no fill.
std::u16string ComposeIntText(std::u16string_view prefix, std::u16string_view number,
    std::u16string_view suffix, int maxLength, std::u16string_view fill, enIntEdit_FillType type);
