/*
 * Checks the logo's pure calculations, which need no window: splitting the product name, wording
 * the version, and placing and sizing what is drawn. Most tests walk a table of inputs and exact
 * integer results, so the expected numbers also pin how fractions are truncated or rounded. Layout
 * and font heights depend on the window size, while the product font also depends on the name's
 * length and measured width.
 */
#include "logo/LogoLayout.h"

#include "platform/VersionBlock.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The split needs a space before "for" and a space or the end of the text after it, so "formula"
// and "forX" stay whole. A name that starts with "for" is not split either, which keeps the first
// part from being empty. Just one space is dropped: "Tool  for X" leaves "Tool " with its other
// space.
TEST(LogoLayout, ProductNameSplitsAtTheWordForStandingAlone)
{
    struct Case {
        const char* name;
        const char* first;
        const char* rest;
    };
    const std::vector<Case> cases = {
        { "LUMO Image Processing for Windows", "LUMO Image Processing", "for Windows" },
        { "LUMO Image Processing", "LUMO Image Processing", "" },
        { "Information Tool for Linux", "Information Tool", "for Linux" },
        { "A formula for X", "A formula", "for X" },
        { "Comfortable Viewer", "Comfortable Viewer", "" },
        { "Tool forX", "Tool forX", "" },
        { "Tool for", "Tool", "for" },
        { "Tool  for X", "Tool ", "for X" },
        { "for Linux", "for Linux", "" },
        { "for", "for", "" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        const TProductName split = SplitProductName(c.name);
        EXPECT_EQ(split.first, c.first) << c.name;
        EXPECT_EQ(split.rest, c.rest) << c.name;
    }
}

// The minor number is padded to two digits but not cut (5 gives 05, 123 stays), and build 0 reads
// as "Release". Without a read block the text is empty, whatever numbers the block holds.
TEST(LogoLayout, VersionTextFromTheBlock)
{
    struct Case {
        uint16_t major, minor, build;
        bool read;
        const char* text;
    };
    const std::vector<Case> cases = {
        { 2, 0, 0, true, "Version 2.00  Release" },
        { 1, 5, 3, true, "Version 1.05  Build 3" },
        { 10, 123, 65535, true, "Version 10.123  Build 65535" },
        { 2, 0, 0, false, "" },
    };
    for (const Case& c : cases) {
        TVersionBlock block;
        block.major = c.major;
        block.minor = c.minor;
        block.build = c.build;
        EXPECT_EQ(VersionText(block, c.read), c.text);
    }
}

TEST(LogoLayout, BandsStepsAndTextPlacesFollowTheWindowSize)
{
    struct Case {
        int w, h;
        TLogoRect upper, lower;
        int step;
        TLogoPoint product, rest, version, legal1, legal2, notice;
        int y1, y2;
        TLogoRect ellipse, emblem, mark;
    };
    // For 478 x 217 the upper band starts at trunc(0.4 x 478) = 191 and ends 15 short of the
    // width, at 463. The gap between the bands is 177 - 86 = 91, a sixth of which gives the step
    // 15. The version is centred at (191 + 463) / 2 = 327. The ellipse measures 207 both ways, the
    // height less 10, while the mark stays 124 x 21 in both windows.
    const std::vector<Case> cases = {
        { 478, 217, { 191, 10, 463, 86 }, { 191, 177, 463, 206 }, 15, { 206, 15 }, { 448, 53 }, { 327, 93 },
            { 201, 119 }, { 201, 137 }, { 327, 161 }, 113, 155, { 11, 6, 218, 213 }, { 10, 5, 227, 217 },
            { 333, 182, 457, 203 } },
        { 640, 300, { 256, 10, 625, 120 }, { 256, 260, 625, 289 }, 23, { 271, 15 }, { 610, 70 }, { 440, 131 },
            { 266, 170 }, { 266, 198 }, { 440, 235 }, 161, 225, { 11, 6, 301, 296 }, { 10, 5, 310, 300 },
            { 495, 265, 619, 286 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const TLogoLayout l = ComputeLogoLayout(c.w, c.h);
        EXPECT_EQ(l.upperBand, c.upper);
        EXPECT_EQ(l.lowerBand, c.lower);
        EXPECT_EQ(l.lineStep, c.step);
        EXPECT_EQ(l.product, c.product);
        EXPECT_EQ(l.productRest, c.rest);
        EXPECT_EQ(l.version, c.version);
        EXPECT_EQ(l.legalLine1, c.legal1);
        EXPECT_EQ(l.legalLine2, c.legal2);
        EXPECT_EQ(l.notice, c.notice);
        EXPECT_EQ(l.separatorY1, c.y1);
        EXPECT_EQ(l.separatorY2, c.y2);
        EXPECT_EQ(l.separatorLeft, c.upper.left + 5);
        EXPECT_EQ(l.separatorRight, c.upper.right - 5);
        EXPECT_EQ(l.ellipse, c.ellipse);
        EXPECT_EQ(l.emblem, c.emblem);
        EXPECT_EQ(l.mark, c.mark);
        EXPECT_EQ(l.background, (TLogoRect { 1, 1, c.w, c.h - 1 }));
    }
}

// Only the third height depends on the language: at 217 it drops from 14 to 11 for Japanese.
TEST(LogoLayout, FontHeightsForBothLanguages)
{
    struct Case {
        int h;
        bool japanese;
        int a, b, c;
    };
    const std::vector<Case> cases = {
        { 217, false, 16, 14, 14 },
        { 217, true, 16, 14, 11 },
        { 300, false, 23, 20, 20 },
        { 300, true, 23, 20, 15 },
    };
    for (const Case& c : cases) {
        const TLogoFontHeights f = LogoFontHeights(c.h, c.japanese);
        EXPECT_EQ(f.a, c.a) << c.h << " " << c.japanese;
        EXPECT_EQ(f.b, c.b) << c.h << " " << c.japanese;
        EXPECT_EQ(f.c, c.c) << c.h << " " << c.japanese;
    }
}

TEST(LogoLayout, LongProductNamesScaleToTheirMeasuredWidth)
{
    struct Case {
        int w, h;
        size_t bytes;
        int widthInFontA;
        int height;
    };
    const std::vector<Case> cases = {
        { 478, 217, 19, 400, 27 }, // short: H / 8 whatever the width
        { 478, 217, 20, 300, 12 }, // 217 x trunc(286.8 - 20) / (15 x 300)
        { 478, 217, 35, 150, 25 }, // 217 x 266 / 2250
        { 640, 300, 20, 200, 36 }, // 300 x 364 / 3000
        { 478, 217, 25, 0, 27 }, // nothing measured: no division by zero
    };
    // Scaling starts at 20 bytes, and the quotient is truncated: 57722 / 4500 = 12.8 gives 12.
    for (const Case& c : cases)
        EXPECT_EQ(ProductFontHeight(c.w, c.h, c.bytes, c.widthInFontA), c.height)
            << c.w << " x " << c.h << ", " << c.bytes << " bytes, " << c.widthInFontA << " px";
}

TEST(LogoLayout, DialogUnitsAndTextAnchors)
{
    // The argument is the width of 52 letters, so 312 / 52 = 6.
    EXPECT_EQ(DialogBaseUnitX(312), 6);
    EXPECT_EQ(DialogBaseUnitX(286), 6); // 11 / 2 rounds up
    EXPECT_EQ(DialogBaseUnitX(260), 5);
    // A horizontal unit is a quarter of the base and halves round up: 319 x 6 / 4 = 478.5 gives
    // 479. Vertically it is an eighth: 116 x 15 / 8 = 217.5 gives 218.
    EXPECT_EQ(DialogUnitsToPixelsX(319, 6), 479);
    EXPECT_EQ(DialogUnitsToPixelsX(4, 6), 6);
    EXPECT_EQ(DialogUnitsToPixelsY(116, 15), 218);
    EXPECT_EQ(DialogUnitsToPixelsY(8, 15), 15);

    EXPECT_EQ(TextLeft(TTextAlign::LeftTop, 100, 40), 100);
    EXPECT_EQ(TextLeft(TTextAlign::Right, 100, 40), 60);
    // Half of the odd width 41 counts as 20, so the text starts at 80.
    EXPECT_EQ(TextLeft(TTextAlign::Centre, 100, 41), 80);
}

} // namespace
