/*
 * Cuts Shift-JIS text into lines, given a callback that tells how many bytes fit. Both cutters ask
 * it about the remaining text, cut to whole characters, record the piece as byte offset and
 * length, and go on behind it. WrapDrawingText also shifts the break around numbers and marks, for
 * which it works on a list of characters; WrapPrintText takes the fit as it is.
 */
#include "sheets/TextWrap.h"

#include "platform/Sjis.h"

#include <algorithm>
#include <string>

namespace {

// One character as its bytes.
using Char = std::string_view;

std::vector<Char> SplitChars(std::string_view text)
{
    std::vector<Char> chars;
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t n = SjisCharLength(text, p);
        chars.push_back(text.substr(p, n));
        p += n;
    }
    return chars;
}

// The mark sets as Shift-JIS characters, made once.
struct MarkSets {
    // The views below point into these two strings, which must therefore be declared, and so
    // built, first; a copy of the struct would still point into the original.
    std::string openingBytes;
    std::string closingBytes;
    std::vector<Char> opening;
    std::vector<Char> closing;
    MarkSets()
        : openingBytes(Sjis::FromUtf8("([{｢（［｛「『"))
        , closingBytes(Sjis::FromUtf8("!),.:;,?]}｡｣､･ｰﾞﾟ;、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』"))
        , opening(SplitChars(openingBytes))
        , closing(SplitChars(closingBytes))
    {
    }
};

const MarkSets& Marks()
{
    static const MarkSets sets;
    return sets;
}

bool In(const std::vector<Char>& set, Char c)
{
    // Whole characters are compared, so a trail byte with the value of an ASCII mark such as [
    // does not match.
    return std::find(set.begin(), set.end(), c) != set.end();
}

bool IsAsciiDigit(Char c)
{
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

// A character that continues a number once one has begun.
bool ContinuesNumber(Char c)
{
    if (c.size() != 1)
        return false;
    const char b = c[0];
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '.' || b == ','
        || b == '+' || b == '-';
}

// Characters of the whole-character head of `bytes` bytes of chars.
std::size_t CharsInBytes(const std::vector<Char>& chars, std::size_t first, std::size_t bytes)
{
    std::size_t n = 0;
    std::size_t used = 0;
    while (first + n < chars.size() && used + chars[first + n].size() <= bytes)
        used += chars[first + n++].size();
    return n;
}

// Where the number rules move a break of w characters (chars[first ..
// first + w) on the line, the look-ahead after it).
std::size_t ProtectNumber(const std::vector<Char>& chars, std::size_t first, std::size_t w)
{
    if (w < 2 || first + w >= chars.size() || !ContinuesNumber(chars[first + w]))
        return w;
    // The start of the number run that reaches the break, if any.
    std::size_t start = w;
    bool inNumber = false;
    for (std::size_t i = 0; i < w; ++i) {
        const Char c = chars[first + i];
        if (inNumber && !ContinuesNumber(c))
            inNumber = false;
        if (!inNumber && IsAsciiDigit(c)) {
            inNumber = true;
            start = i;
        }
    }
    // When the number begins the line there is no earlier break to move to; returning 0 would give
    // an empty line and no progress.
    if (!inNumber || start == 0)
        return w;
    // In "Depth 12.5" a break after 8 characters moves back to 6, and 12.5 starts the next line.
    if (chars[first + start - 1] != ".")
        return start;
    // In "ab No.123" a break after 8 characters goes back to 3, behind the blank, so No.123 stays
    // whole. Without a blank the break stays where it was.
    for (std::size_t i = start - 1; i-- > 0;)
        if (chars[first + i] == " ")
            return i + 1;
    return w;
}

} // namespace

std::size_t SjisCharLength(std::string_view text, std::size_t pos)
{
    // pos must lie inside the text. The cast is needed because a lead byte is negative where char
    // is signed.
    return IsSjisLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

std::vector<TWrapPiece> WrapDrawingText(std::string_view text, const TFitMeasure& fit)
{
    std::vector<TWrapPiece> pieces;
    const std::vector<Char> chars = SplitChars(text);
    std::size_t first = 0;
    std::size_t offset = 0;
    while (first < chars.size()) {
        const long measured = fit(text.substr(offset));
        if (measured < 0)
            break;
        std::size_t w
            = std::max<std::size_t>(CharsInBytes(chars, first, static_cast<std::size_t>(measured)), 1);
        if (first + w < chars.size()) {
            w = ProtectNumber(chars, first, w);
            // A lone opening mark stays, as the line must keep a character. The closing test comes
            // second and may pull one mark past the fit: "abc)" with a fit of 3 becomes one line
            // of 4.
            if (w > 1 && In(Marks().opening, chars[first + w - 1]))
                --w;
            if (first + w < chars.size() && In(Marks().closing, chars[first + w]))
                ++w;
        }
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < w; ++i)
            bytes += chars[first + i].size();
        pieces.push_back({ offset, bytes });
        first += w;
        offset += bytes;
    }
    return pieces;
}

std::vector<TWrapPiece> WrapPrintText(std::string_view text, const TFitMeasure& fit)
{
    std::vector<TWrapPiece> pieces;
    std::size_t p = 0;
    while (p < text.size()) {
        const long measured = fit(text.substr(p));
        if (measured < 0)
            break;
        // Whole characters within the fit, at least one.
        std::size_t f = 0;
        while (p + f < text.size()) {
            const std::size_t n = SjisCharLength(text, p + f);
            if (f + n > static_cast<std::size_t>(measured))
                break;
            f += n;
        }
        if (f == 0)
            f = SjisCharLength(text, p);
        pieces.push_back({ p, f });
        p += f;
    }
    return pieces;
}
