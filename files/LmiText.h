#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TDataLine;

// Value forms shared by the sections of the LMI data file.

// An integer field that must fit 32 bits (0 when absent).
int32_t Int32Field(TDataLine& line, int i);
// A real field cut toward zero to a 32-bit integer.
int32_t TruncatedField(TDataLine& line, int i);
// The same held to low..high: a value outside is refused with a message
// that names it as what ("the dip").
int32_t TruncatedFieldWithin(TDataLine& line, int i, int32_t low, int32_t high, const char* what);
int32_t Int32FieldWithin(TDataLine& line, int i, int32_t low, int32_t high, const char* what);
// Metres with three decimals, cut, without padding or unit ("12.345").
std::string MetresText(double metres);
// Like DecimalToString, but from the shortest text that reads back as the
// same double, so values of any size keep every digit they have.
std::string ExactDecimalText(double value, int decimals);
// A fixed text buffer as written last on a line: bounded by its size, line
// ends turned into blanks so the line stays one line.
std::string LineText(const char* buffer, std::size_t size);
