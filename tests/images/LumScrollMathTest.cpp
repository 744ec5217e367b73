#include "images/LumScrollMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {
// Image from 10.0037 m to 12.5 m, scale steps of 0.01 m, 0.02 m per view.
TVertScroll Bar(bool upward = false)
{
    return LayoutVertScroll(0.01, 1000370, 1250000, 2000, upward);
}
}

TEST(LumScrollMath, VerticalBarCountsScaleStepsFromTheStepAboveTheStart)
{
    const TVertScroll bar = Bar();
    EXPECT_EQ(bar.originDepth, 1000000);
    EXPECT_EQ(bar.depthPerStep, 1000);
    EXPECT_EQ(bar.largeChange, 2);
    EXPECT_EQ(bar.maximum, 250 + 1 - 2);
    // Position 0 lies above the start: the view starts at the image.
    EXPECT_EQ(bar.DepthOfPosition(0, 1000370), 1000370);
    EXPECT_EQ(bar.DepthOfPosition(1, 1000370), 1001000);
    EXPECT_EQ(bar.DepthOfPosition(bar.maximum, 1000370), 1249000);

    // Whole steps even where the quotient falls short in binary.
    const TVertScroll tenth = LayoutVertScroll(0.1, 300000, 600000, 20000, false);
    EXPECT_EQ(tenth.originDepth, 300000);
    EXPECT_EQ(tenth.depthPerStep, 10000);
    EXPECT_EQ(tenth.maximum, 30 + 1 - 2);

    // A span longer than the image still leaves one position.
    EXPECT_EQ(LayoutVertScroll(0.01, 1000000, 1001000, 200000, false).maximum, 1);
    EXPECT_GE(LayoutVertScroll(0.0, 1000000, 1001000, 2000, false).depthPerStep, 1);
}

TEST(LumScrollMath, UpwardHoleRunsTheBarInverted)
{
    const TVertScroll bar = Bar(true);
    // Opened at the maximum, the view shows the image start.
    EXPECT_EQ(bar.DepthOfPosition(bar.maximum, 1000370), 1000370);
    // Position 0 shows the deepest range.
    EXPECT_EQ(bar.DepthOfPosition(0, 1000370), 1249000);
    EXPECT_EQ(bar.PositionOfDepth(1249000), 0);
    EXPECT_EQ(bar.PositionOfDepth(1000000), bar.maximum);
    EXPECT_EQ(ReadFromPosition(12.4995, bar), 0);
    EXPECT_EQ(ReadFromPosition(10.05, bar), bar.maximum - 5);
}

TEST(LumScrollMath, NavigationCommandsStayOnTheBar)
{
    const TVertScroll bar = Bar();
    const struct {
        int command, from, expect;
    } cases[] = {
        { 0, 5, 4 },
        { 0, 0, 0 },
        { 1, 5, 6 },
        { 1, 249, 249 },
        { 2, 5, 3 },
        { 2, 1, 0 },
        { 3, 5, 7 },
        { 3, 248, 249 },
        { 6, 100, 0 },
        { 7, 100, 249 },
        { 4, 100, 100 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollByCommand(c.command, c.from, bar), c.expect) << c.command << " from " << c.from;
    // A new layout keeps the top depth; past either end the bar goes to that end.
    EXPECT_EQ(KeptVertPosition(true, bar.DepthOfPosition(12, 0), bar), 12);
    EXPECT_EQ(KeptVertPosition(true, bar.DepthOfPosition(12, 0) + 999, bar), 12);
    EXPECT_EQ(KeptVertPosition(true, 9000000, bar), 249);
    EXPECT_EQ(KeptVertPosition(true, 0, bar), 0);
    EXPECT_EQ(KeptVertPosition(false, bar.DepthOfPosition(12, 0), bar), 0);
    TVertScroll upward = bar;
    upward.upwardHole = true;
    EXPECT_EQ(KeptVertPosition(true, upward.DepthOfPosition(12, 0), upward), 12);
    EXPECT_EQ(KeptVertPosition(true, 0, upward), 249);

    // A header with a huge depth step gives pages as long as the whole bar.
    TVertScroll wide = bar;
    wide.maximum = INT32_MAX;
    wide.largeChange = INT32_MAX;
    EXPECT_EQ(ScrollByCommand(3, INT32_MAX - 1, wide), INT32_MAX);
    EXPECT_EQ(ScrollByCommand(1, INT32_MAX, wide), INT32_MAX);
    EXPECT_EQ(ScrollByCommand(2, 1, wide), 0);
}

// Centring on a depth uses the bar's own origin, so the view's top lands on
// the step that holds the depth, whatever the image start.
TEST(LumScrollMath, CentringUsesTheScrollOrigin)
{
    const TVertScroll bar = Bar();
    const struct {
        double depth;
        std::optional<int> expect;
    } cases[] = {
        { 10.0, 0 }, { 10.0037, 0 }, { 10.0105, 1 }, { 10.01, 1 }, { 10.25, 25 }, { 12.4995, 249 },
        { 12.5, std::nullopt }, // beyond the last position
        { 9.99, std::nullopt }, // above the origin
    };
    for (const auto& c : cases) {
        const auto p = PositionOfDepthMetres(c.depth, bar);
        EXPECT_EQ(p, c.expect) << c.depth;
        if (p) {
            EXPECT_LE(bar.DepthOfPosition(*p, 0), std::llround(c.depth * 100000));
        }
    }
    // Centring a view of 0.3 m: a top less than a view beyond an end goes to that end.
    EXPECT_EQ(CentringPosition(10.25, bar, 30000), 25);
    EXPECT_EQ(CentringPosition(9.8, bar, 30000), 0);
    EXPECT_EQ(CentringPosition(9.6, bar, 30000), std::nullopt);
    EXPECT_EQ(CentringPosition(12.6, bar, 30000), 249);
    EXPECT_EQ(CentringPosition(13.0, bar, 30000), std::nullopt);
    EXPECT_EQ(ReadFromPosition(13.0, bar), 249);
    EXPECT_EQ(ReadFromPosition(1.0, bar), 0);
}

TEST(LumScrollMath, RowsOfAViewPastTheImage)
{
    EXPECT_EQ(BlackRows(120, 400).first, 120);
    EXPECT_EQ(BlackRows(120, 400).count, 280);
    EXPECT_EQ(BlackRows(0, 400).count, 400);
    EXPECT_EQ(BlackRows(400, 400).count, 0);
    EXPECT_EQ(BlackRows(500, 400).count, 0);
}

TEST(LumScrollMath, HorizontalBarOnlyForAWidePicture)
{
    const THorzScroll hidden = LayoutHorzScroll(600, 16, 78, 460, false, 30);
    EXPECT_FALSE(hidden.visible);
    EXPECT_EQ(hidden.position, 0);
    const THorzScroll shown = LayoutHorzScroll(600, 16, 78, 1000, false, 30);
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.maximum, 1000 - 506);
    EXPECT_EQ(shown.smallChange, 494 / 16);
    EXPECT_EQ(shown.largeChange, 494 / 4);
    EXPECT_EQ(shown.position, 0);
    EXPECT_EQ(LayoutHorzScroll(600, 16, 78, 1000, true, 30).position, 30);
    EXPECT_EQ(LayoutHorzScroll(600, 16, 78, 1000, true, 900).position, 494);
    EXPECT_EQ(LayoutHorzScroll(600, 16, 78, 510, true, 900).smallChange, 1);

    EXPECT_EQ(UnscrolledLeftAzimuth(0), -180.0);
    EXPECT_EQ(UnscrolledLeftAzimuth(1), -90.0);
    EXPECT_EQ(UnscrolledLeftAzimuth(2), 0.0);
    EXPECT_EQ(UnscrolledLeftAzimuth(3), 90.0);
    EXPECT_EQ(UnscrolledLeftAzimuth(4), -180.0);
}

// The overlay's left azimuth is the azimuth at the left edge of the visible
// part of the picture, at every aspect.
TEST(LumScrollMath, OverlayAzimuthFollowsTheHorizontalScroll)
{
    // The overlay's left edge shows the first shown column: its azimuth for
    // the columns scrolled out, the reference and the mirror of an upward hole.
    const struct {
        int hidden, shown;
        double pixelsPerDegree;
        bool mirrored;
        int reference;
        double expect;
    } cases[] = {
        { 0, 360, 1, false, 0, -180 },
        { 90, 270, 1, false, 0, -90 },
        { 180, 540, 2, false, 0, -90 }, // 2 px a degree at 2/1 or aspect 2:1
        { 45, 135, 1, false, 2, 45 },
        { 45, 135, 1, false, 1, -45 },
        { 0, 180, 1, false, 3, 90 }, // reference 3 shows 90 to 270
        { 360, 360, 4, false, 3, 180 }, // pixel display of a 720-column half turn at 1/1
        { 0, 360, 1, true, 0, -180 }, // right edge 180: the picture turned
        { 40, 320, 1, true, 0, -180 }, // the 40 hidden columns were 180 to 140
        { 0, 180, 1, true, 2, -180 },
        { 0, 180, 1, true, 4, -180 },
        { 20, 100, 1, true, 3, -210 },
    };
    for (const auto& c : cases) {
        const TAzimuthOrigin o { c.hidden, c.shown, c.pixelsPerDegree, c.mirrored, c.reference };
        EXPECT_DOUBLE_EQ(OverlayLeftAzimuth(o), c.expect)
            << c.hidden << "/" << c.shown << " mirrored " << c.mirrored << " reference " << c.reference;
    }
}

TEST(LumScrollMath, DepthBoxBesideTheThumb)
{
    EXPECT_EQ(DepthBoxY(35, 400, 0, 249), 35);
    EXPECT_EQ(DepthBoxY(35, 400, 249, 249), 435);
    EXPECT_EQ(DepthBoxY(35, 400, 100, 200), 235);
    EXPECT_EQ(DepthBoxY(35, 400, 3, 0), 35);
    EXPECT_EQ(DepthBoxText(1000370), "  10.004");
    EXPECT_EQ(DepthBoxText(-50000), "  -0.500");
}
