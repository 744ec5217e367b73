/*
 * Checks how a box is moved over an image area, in single steps and under a repeating button
 * press, and how its position is labelled. MoveBoxOnce does the arithmetic on the box it is given;
 * TMoveFrameModel remembers direction and step from Press and applies them again on each Tick
 * until Release. The area has to be set before the first press.
 */
#include "images/MoveFrameModel.h"

#include <gtest/gtest.h>

namespace {

// Valid left values run from 50 to 409 and the bottom edge is at 220, so a box 40 high can have
// its top no lower than 180.
const tagMoveArea kArea { 20, 50, 200, 360 }; // top, left, height, width

} // namespace

// Only the left edge wraps, so a box may overhang on the right. Moving 405 by 10 gives (415 - 50)
// % 360 = 5, hence 55; moving 53 back by 10 gives -7, which must come round to 353, hence 403.
TEST(MoveFrameModel, OneMoveWrapsHorizontallyAndStaysInsideVertically)
{
    const struct {
        int left, top, direction, step;
        int expectLeft, expectTop;
    } cases[] = {
        { 100, 60, MoveRight, 1, 101, 60 },
        { 100, 60, MoveLeft, 10, 90, 60 },
        { 409, 60, MoveRight, 1, 50, 60 }, // right edge to the left edge
        { 405, 60, MoveRight, 10, 55, 60 }, // modulo the width, never past the edge
        { 50, 60, MoveLeft, 1, 409, 60 }, // left edge to the right edge
        { 53, 60, MoveLeft, 10, 403, 60 },
        { 100, 20, MoveUp, 1, 100, 20 }, // top edge: no move
        { 100, 25, MoveUp, 10, 100, 20 }, // never above the area
        { 100, 60, MoveUp, 10, 100, 50 },
        { 100, 60, MoveDown, 10, 100, 70 },
        { 100, 180, MoveDown, 1, 100, 180 }, // box bottom at the area bottom
        { 100, 175, MoveDown, 10, 100, 180 },
        { 100, 60, MoveNone, 10, 100, 60 },
        { 100, 60, 7, 10, 100, 60 },
    };
    for (const auto& c : cases) {
        tagMoveBox box { c.left, c.top, 40, 40 };
        MoveBoxOnce(box, c.direction, c.step, kArea);
        EXPECT_EQ(box.left, c.expectLeft) << c.left << "," << c.top << " dir " << c.direction;
        EXPECT_EQ(box.top, c.expectTop) << c.left << "," << c.top << " dir " << c.direction;
        EXPECT_EQ(box.width, 40);
        EXPECT_EQ(box.height, 40);
    }
}

TEST(MoveFrameModel, BoxOffTheImageOrTallerThanItComesBack)
{
    tagMoveBox off { 900, 500, 40, 40 };
    MoveBoxOnce(off, MoveRight, 1, kArea);
    EXPECT_EQ(off.left, 50 + (901 - 50) % 360);
    MoveBoxOnce(off, MoveDown, 1, kArea);
    EXPECT_EQ(off.top, 180);

    // A box 300 high in an area 200 high would get a lowest top of -80; the area's top wins,
    // giving 20.
    tagMoveBox tall { 100, 30, 40, 300 };
    MoveBoxOnce(tall, MoveDown, 10, kArea);
    EXPECT_EQ(tall.top, 20);

    tagMoveBox any { 100, 60, 40, 40 };
    // An area of zero width must be caught before the modulo, which would divide by zero.
    MoveBoxOnce(any, MoveRight, 1, tagMoveArea { 0, 0, 0, 0 });
    EXPECT_EQ(any.left, 100);
}

TEST(MoveFrameModel, PressRepeatsOnEveryTickUntilRelease)
{
    TMoveFrameModel model;
    model.SetArea(kArea);
    tagMoveBox box { 100, 60, 40, 40 };
    EXPECT_EQ(model.Moved, 0);
    EXPECT_FALSE(model.Tick(box));
    EXPECT_EQ(box.left, 100);

    // The press itself moves the box once, without waiting for a tick.
    model.Press(MoveRight, 10, box);
    EXPECT_EQ(box.left, 110);
    EXPECT_EQ(model.Moved, 1);
    EXPECT_TRUE(model.TimerEnabled());
    EXPECT_TRUE(model.Tick(box));
    EXPECT_TRUE(model.Tick(box));
    EXPECT_EQ(box.left, 130);

    model.Release();
    EXPECT_FALSE(model.TimerEnabled());
    EXPECT_EQ(model.Direction(), MoveNone);
    EXPECT_FALSE(model.Tick(box));
    EXPECT_EQ(box.left, 130);
    // Still 1 after three moves and a release: it is a flag that something moved, not a count.
    EXPECT_EQ(model.Moved, 1);
}

TEST(MoveFrameModel, CentreAndLabels)
{
    // The centre is relative to the area and halves round down: 100 + 41 / 2 - 50 = 70.
    const tagMovePoint centre = BoxCentre(tagMoveBox { 100, 60, 41, 40 }, kArea);
    EXPECT_EQ(centre.x, 70);
    EXPECT_EQ(centre.y, 60);

    EXPECT_EQ(MoveDepthLabel(12.3456), "12.346m");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(MoveDepthLabel(-0.0001), "0.000m");
    EXPECT_EQ(MoveDepthLabel(-3.5), "-3.500m");
    EXPECT_EQ(MoveAzimuthLabel(5.4), "005(deg)");
    // Rounding up to 360 is not wrapped to 000, and the half in the next case goes up.
    EXPECT_EQ(MoveAzimuthLabel(359.6), "360(deg)");
    EXPECT_EQ(MoveAzimuthLabel(0.5), "001(deg)");
    EXPECT_EQ(MoveAzimuthLabel(-5), "-005(deg)");
}
