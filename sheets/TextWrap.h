#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// Cutting Shift-JIS text into lines of a width. Both cutters step whole
// characters (a lead byte with its trail byte is one) and take at least
// one character per line, however narrow the width.

// How many bytes of the text fit the width, as the measuring device says;
// may end inside a double-byte character. A negative answer: measuring
// failed.
using TFitMeasure = std::function<long(std::string_view text)>;

struct TWrapPiece {
    std::size_t begin;
    std::size_t length;
};

// The drawing layer's wrapping: lines end at the fit, but not inside a
// number (a number run after a dot goes back to the blank before it), not
// after an opening mark and not before a closing mark.
std::vector<TWrapPiece> WrapDrawingText(std::string_view text, const TFitMeasure& fit);

// The printed sheets' wrapping: lines end at the fit, stepped back to a
// whole character. Measuring failures end the cut with the lines so far.
std::vector<TWrapPiece> WrapPrintText(std::string_view text, const TFitMeasure& fit);

// Byte length of the character at pos (1 or 2; 1 for a lone lead byte at the end).
std::size_t SjisCharLength(std::string_view text, std::size_t pos);
