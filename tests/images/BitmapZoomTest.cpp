/*
 * Checks the zoom arithmetic shared by two tables of zoom steps, from choosing a step to painting.
 * An index into a table gives the shown size of a picture; that size then decides the client area,
 * the scroll bars and the part of the source that is painted. Index 0 is the largest enlargement
 * and higher indexes show the picture smaller, so zooming in lowers the index.
 */
#include "images/BitmapZoom.h"

#include <gtest/gtest.h>

TEST(BitmapZoom, ShownSizesOfBothWindows)
{
    // Shown sizes are truncated: 641 at 1/2 gives 320 and 643 at 1/4 gives 160. An index outside
    // the table falls back to the default step, so 9 shows 640 unchanged in the first table and -1
    // shows 1200 as 300 in the second.
    const struct {
        const tagZoomSteps* steps;
        int index, extent, expect;
    } cases[] = {
        { &kBitmapZoomSteps, 0, 640, 2560 },
        { &kBitmapZoomSteps, 1, 640, 1280 },
        { &kBitmapZoomSteps, 2, 640, 640 },
        { &kBitmapZoomSteps, 3, 641, 320 },
        { &kBitmapZoomSteps, 4, 480, 120 },
        { &kBitmapZoomSteps, 4, 643, 160 },
        { &kBitmapZoomSteps, 9, 640, 640 },
        { &kKivZoomSteps, 0, 1200, 2400 },
        { &kKivZoomSteps, 1, 1200, 1200 },
        { &kKivZoomSteps, 2, 901, 450 },
        { &kKivZoomSteps, 3, 900, 225 },
        { &kKivZoomSteps, -1, 1200, 300 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomedExtent(c.extent, c.index, *c.steps), c.expect)
            << c.steps->count << " steps, index " << c.index;
}

TEST(BitmapZoom, StepsStopAtBothEnds)
{
    for (const tagZoomSteps* steps : { &kBitmapZoomSteps, &kKivZoomSteps }) {
        const int last = steps->count - 1;
        int index = 0;
        EXPECT_FALSE(StepZoomIndex(index, +1, *steps));
        EXPECT_EQ(index, 0);
        EXPECT_FALSE(BothZoomStepsPossible(index, *steps));
        EXPECT_TRUE(StepZoomIndex(index, -1, *steps));
        EXPECT_EQ(index, 1);
        EXPECT_TRUE(BothZoomStepsPossible(index, *steps));
        // A direction of 0 steps like -1, towards the smaller picture, so 1 becomes 2.
        EXPECT_TRUE(StepZoomIndex(index, 0, *steps));
        EXPECT_EQ(index, 2);
        index = last;
        EXPECT_FALSE(StepZoomIndex(index, -1, *steps));
        EXPECT_EQ(index, last);
        EXPECT_FALSE(BothZoomStepsPossible(index, *steps));
        EXPECT_TRUE(StepZoomIndex(index, +1, *steps));
        EXPECT_EQ(index, last - 1);
    }
}

TEST(BitmapZoom, MenuItemsSelectTheirIndex)
{
    int index = kBitmapZoomSteps.defaultIndex;
    EXPECT_FALSE(SelectZoomIndex(index, 2, kBitmapZoomSteps));
    EXPECT_TRUE(SelectZoomIndex(index, 4, kBitmapZoomSteps));
    EXPECT_EQ(index, 4);
    // Index 5 is past the table, so the default is selected; it still counts as a change because
    // the index goes from 4 to 2.
    EXPECT_TRUE(SelectZoomIndex(index, 5, kBitmapZoomSteps));
    EXPECT_EQ(index, 2);
    index = 0;
    EXPECT_TRUE(SelectZoomIndex(index, 4, kKivZoomSteps));
    EXPECT_EQ(index, kKivZoomSteps.defaultIndex);
}

TEST(BitmapZoom, ClientAreaFollowsTheShownSize)
{
    // A client that matched the old shown size follows the new one. Otherwise zooming out trims
    // each side by itself to the new size: 500 x 200 against 320 x 240 becomes 320 x 200. Zooming
    // in leaves an unmatched client as it is.
    const struct {
        tagExtent client, before, after;
        bool out;
        tagExtent expect;
    } cases[] = {
        { { 640, 480 }, { 640, 480 }, { 1280, 960 }, false, { 1280, 960 } }, // matched: follows
        { { 640, 480 }, { 640, 480 }, { 320, 240 }, true, { 320, 240 } },
        { { 500, 400 }, { 1280, 960 }, { 640, 480 }, true, { 500, 400 } },
        { { 500, 400 }, { 640, 480 }, { 320, 240 }, true, { 320, 240 } }, // shrunk
        { { 500, 200 }, { 640, 480 }, { 320, 240 }, true, { 320, 200 } },
        { { 500, 400 }, { 640, 480 }, { 1280, 960 }, false, { 500, 400 } },
    };
    for (const auto& c : cases) {
        const tagExtent r = ClientAfterZoom(c.client, c.before, c.after, c.out);
        EXPECT_EQ(r.width, c.expect.width) << c.client.width << "x" << c.client.height;
        EXPECT_EQ(r.height, c.expect.height) << c.client.width << "x" << c.client.height;
    }
    const tagExtent snapped = FitClientToShown({ 900, 700 }, { 640, 480 });
    EXPECT_EQ(snapped.width, 640);
    EXPECT_EQ(snapped.height, 480);
}

TEST(BitmapZoom, ScrollBarsAppearOnlyForPicturesLargerThanTheClient)
{
    // 640 x 480 at 4/1 in a 600 x 400 client, bars 16 thick.
    tagScrollBars bars = LayoutScrollBars({ 600, 400 }, { 2560, 1920 }, 16, 16, {});
    EXPECT_TRUE(bars.vertical.visible);
    // Both bars are needed, so each one takes its 16 from the other direction: 400 - 16 = 384 here
    // and 600 - 16 = 584 below. The maximum is the shown size less this length.
    EXPECT_EQ(bars.vertical.length, 384);
    EXPECT_EQ(bars.vertical.maximum, 1920 - 384);
    EXPECT_EQ(bars.vertical.smallStep, (1920 - 384) / 16);
    EXPECT_EQ(bars.vertical.largeStep, (1920 - 384) / 4);
    EXPECT_EQ(bars.vertical.position, 0);
    EXPECT_TRUE(bars.horizontal.visible);
    EXPECT_EQ(bars.horizontal.length, 584);
    EXPECT_EQ(bars.horizontal.maximum, 2560 - 584);

    // A remembered position survives; one past the new end is pulled back.
    bars.vertical.position = 1000;
    bars.horizontal.position = 1900;
    bars = LayoutScrollBars({ 600, 400 }, { 1280, 960 }, 16, 16, bars);
    // The picture now ends at 960 - 384 = 576, so the remembered 1000 is cut to that; 1900 is cut
    // to 696 in the same way.
    EXPECT_EQ(bars.vertical.position, 960 - 384);
    EXPECT_EQ(bars.horizontal.position, 1280 - 584);

    // Only the vertical bar: the horizontal space is not reduced by it
    // unless the picture is also taller than the client.
    bars = LayoutScrollBars({ 600, 400 }, { 590, 960 }, 16, 16, bars);
    EXPECT_TRUE(bars.vertical.visible);
    EXPECT_EQ(bars.vertical.length, 400);
    EXPECT_TRUE(bars.horizontal.visible);
    EXPECT_EQ(bars.horizontal.length, 584);
    // The vertical bar leaves 600 - 16 = 584 of the width, 6 less than the picture's 590, so the
    // horizontal bar appears as well. 6 / 16 would be a step of 0, which could not scroll, and is
    // raised to 1.
    EXPECT_EQ(bars.horizontal.maximum, 6);
    EXPECT_EQ(bars.horizontal.smallStep, 1);
    EXPECT_EQ(bars.horizontal.largeStep, 1);

    bars = LayoutScrollBars({ 600, 400 }, { 600, 400 }, 16, 16, bars);
    EXPECT_FALSE(bars.vertical.visible);
    EXPECT_FALSE(bars.horizontal.visible);
    EXPECT_EQ(bars.vertical.position, 0);
}

TEST(BitmapZoom, PaintedSourceSpanStaysOnThePicture)
{
    // Positions and extents on the screen are divided by the zoom: at 4/1, 40 and 300 become 10
    // and 75; at 1/4, 20 and 100 become 80 and 400. When the visible part is larger than the shown
    // picture, the position is ignored and the whole picture is painted.
    const struct {
        int position, visible, shown, picture, index;
        int offset, extent;
    } cases[] = {
        { 40, 300, 2560, 640, 0, 10, 75 }, { 40, 300, 1280, 640, 1, 20, 150 },
        { 40, 300, 640, 640, 2, 40, 300 }, { 20, 200, 320, 641, 3, 40, 400 },
        { 20, 100, 160, 643, 4, 80, 400 }, { 7, 700, 640, 640, 2, 0, 640 }, // whole picture
    };
    for (const auto& c : cases) {
        const tagSourceSpan s
            = PaintSourceSpan(c.position, c.visible, c.shown, c.picture, c.index, kBitmapZoomSteps);
        EXPECT_EQ(s.offset, c.offset) << "index " << c.index;
        EXPECT_EQ(s.extent, c.extent) << "index " << c.index;
        EXPECT_LE(s.offset + s.extent, c.picture);
    }
}
