#include "sheets/TextWrap.h"
#include "platform/Sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every byte is one unit wide; `width` units fit.
TFitMeasure FixedWidth(long width)
{
    return [width](std::string_view rest) { return std::min<long>(width, static_cast<long>(rest.size())); };
}

std::vector<std::string> Lines(std::string_view text, const std::vector<TWrapPiece>& pieces)
{
    std::vector<std::string> lines;
    for (const TWrapPiece& p : pieces)
        lines.emplace_back(text.substr(p.begin, p.length));
    return lines;
}

} // namespace

TEST(TextWrapTest, PrintWrappingNeverSplitsADoubleByteCharacter)
{
    // Five double-byte characters, 3 bytes fit: one character a line.
    const std::string text = Sjis::FromUtf8("表示名です");
    const auto lines = Lines(text, WrapPrintText(text, FixedWidth(3)));
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 2u);
    // A trail byte that looks like a lead byte (0x95 0x5C, 0x83 0x8A...) is not mistaken for one.
    const std::string mixed = "a" + Sjis::FromUtf8("表ソ") + "b";
    EXPECT_EQ(Lines(mixed, WrapPrintText(mixed, FixedWidth(2))),
        (std::vector<std::string> { "a", Sjis::FromUtf8("表"), Sjis::FromUtf8("ソ"), "b" }));
}

TEST(TextWrapTest, NarrowWidthsStillAdvanceOneCharacterALine)
{
    const std::string text = "ab" + Sjis::FromUtf8("漢字");
    for (long width : { 0L, 1L }) {
        EXPECT_EQ(WrapPrintText(text, FixedWidth(width)).size(), 4u) << width;
        EXPECT_EQ(WrapDrawingText(text, FixedWidth(width)).size(), 4u) << width;
    }
    // A failed measure ends the cut with what was cut so far.
    int calls = 0;
    const auto failing = [&](std::string_view rest) -> long { return ++calls == 1 ? 2 : -1; };
    EXPECT_EQ(WrapPrintText("abcdef", failing).size(), 1u);
    EXPECT_TRUE(WrapPrintText("", FixedWidth(5)).empty());
}

TEST(TextWrapTest, DrawingWrapKeepsNumbersAndMarksWithTheirWords)
{
    struct Case {
        std::string text;
        long width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // A number is not broken: the line ends before it.
        { "depth 12.345m ok", 10, { "depth ", "12.345m ok" } },
        // After a dot the break goes back to the blank before the dot, and
        // the dot, a closing mark, is pulled up after it.
        { "see fig .12345", 12, { "see fig .", "12345" } },
        // An opening bracket stays with what it opens; the closing one is
        // pulled up onto its line.
        { "abcd(efgh)", 5, { "abcd", "(efgh)" } },
        // A closing mark is pulled up onto the line it closes.
        { "abcd, efgh", 4, { "abcd,", " efg", "h" } },
        // A number at the start of a line may be cut.
        { "1234567890", 4, { "1234", "5678", "90" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text, WrapDrawingText(c.text, FixedWidth(c.width))), c.lines) << c.text;
    const std::string japanese = Sjis::FromUtf8("割れ目、開口");
    EXPECT_EQ(Lines(japanese, WrapDrawingText(japanese, FixedWidth(6))),
        (std::vector<std::string> { Sjis::FromUtf8("割れ目、"), Sjis::FromUtf8("開口") }));
}
