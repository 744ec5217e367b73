#pragma once

#include <cstdint>
#include <string>

// Conversions between whole numbers and their binary, octal and hexadecimal
// texts, and digit-group separators, for the integer edit field. The texts
// are those of a value's 32-bit pattern, so negative values read and show as
// two's complement.

enum enIntEdit_IOMode { imDec, imBin, imOct, imHex };
enum enIntEdit_HexChar { hcUpper, hcLower };
enum enIntEdit_Insertion { inNone, inThousand, inTenThousand };
enum enIntEdit_FillType { ftFillNone, ftLeftFillA, ftLeftFillB, ftRightFillA, ftRightFillB };

std::string IntToHexEx(std::uint32_t value, enIntEdit_HexChar hc);
std::string IntToOctEx(std::uint32_t value);
std::string IntToBinEx(std::uint32_t value);

// The readers throw the integer -1 on a character outside their digits; an
// empty text is 0 and the arithmetic wraps at 32 bits.
std::uint32_t BinToIntEx(const std::string& text);
std::uint32_t OctToIntEx(const std::string& text);
std::uint32_t HexToIntEx(const std::string& text);

// Separators between digit groups counted from the right; in decimal a
// leading minus of a negative value is not a digit.
std::string InsertionIn(
    const std::string& text, enIntEdit_Insertion insertion, enIntEdit_IOMode mode, std::int32_t value);
std::string InsertionOut(const std::string& text, enIntEdit_Insertion insertion);
