/*
 * Checks how a captured image is centred on a page and scaled down to the space inside the
 * margins, and how millimetres become pixels. An image that fits keeps its size; it is not
 * enlarged.
 */
#include "images/CapturePlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(CapturePlacementTest, ACaptureKeepsItsSizeWhenItFitsAndShrinksInsideTheMarginsWhenNot)
{
    struct Case {
        const char* name;
        int imageWidth, imageHeight;
        TCapturePlacement expected;
    };
    // A 4800 x 7000 page with margins of 470: 3860 x 6060 inside.
    const Case cases[] = {
        { "fits", 1000, 600, { 1900, 3200, 1000, 600 } },
        { "exactly fits", 3860, 6060, { 470, 470, 3860, 6060 } },
        { "too wide", 7720, 1000, { 470, 3250, 3860, 500 } },
        { "too tall", 1000, 12120, { 2150, 470, 500, 6060 } },
        { "both, width rules", 9650, 7575, { 470, 1985, 3860, 3030 } },
        // Too large both ways on a page taller than wide: the height decides,
        // as the image's proportions ask, not the page's shape.
        { "both, height rules", 7720, 24240, { 1435, 470, 1930, 6060 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Traced for 9650 x 7575: the width needs 3860 / 9650 = 0.4 and the height 0.8, so the
        // smaller factor gives 3860 x 3030, and y is (7000 - 3030) / 2 = 1985.
        const TCapturePlacement p = PlaceCaptureOnPage(4800, 7000, 470, c.imageWidth, c.imageHeight);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
        EXPECT_GE(p.x, 470);
        EXPECT_LE(p.x + p.width, 4800 - 470);
        EXPECT_LE(p.y + p.height, 7000 - 470);
    }
    // An empty image, or margins that meet (700 - 2 x 470 is negative), is reported by a width of
    // 0.
    EXPECT_EQ(PlaceCaptureOnPage(4800, 7000, 470, 0, 10).width, 0);
    EXPECT_EQ(PlaceCaptureOnPage(800, 700, 470, 10, 10).width, 0) << "no room inside the margins";
}

TEST(CapturePlacementTest, MillimetresBecomeWholePixels)
{
    EXPECT_EQ(MillimetresToPixels(20, 600), 472);
    EXPECT_EQ(MillimetresToPixels(25.4, 96), 95) << "truncated, as the printer's margin";
    EXPECT_EQ(MillimetresToPixels(0, 600), 0);
}

} // namespace
