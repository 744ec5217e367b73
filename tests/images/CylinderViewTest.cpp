/*
 * Checks a view that wraps a flat line image around a cylinder, and the traces drawn over that
 * picture. SetImage gives the line width and the orientation reference, and Setup3D builds the rim
 * table that projection, covered rows and trace geometry rely on; without it these calls draw
 * nothing or return zeros. Small cases are compared with pixels worked out by hand, larger ones
 * with a second computation. The trace tests first project an image with a curve painted into it,
 * then ask for the trace points of the same curve and look for them on the painted pixels.
 */
#include "images/CylinderView.h"

#include "images/DIBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Rows = std::vector<std::vector<int>>;

// Returns void because the ASSERT macros need that; a failed Create ends this helper but not the
// test that called it. For 8 bits the pixel bytes are written directly as well, so each one holds
// fill itself, whatever value FillRows picks for a colour.
void MakeBitmap(RDIBitmap& bitmap, int width, int height, int bits, int fill)
{
    int status = 0;
    ASSERT_NE(bitmap.Create(width, height, bits, 96, status), 0);
    bitmap.FillRows(0, height, fill, fill, fill);
    if (bits == 8) {
        for (int r = 0; r < height; ++r)
            std::fill_n(bitmap.RowPointer(r), width, static_cast<std::uint8_t>(fill));
    }
}

// An 8-bit line image whose pixel at column m, row r holds m + 40 r.
void MakeCodedSource(RDIBitmap& source, int width, int height)
{
    MakeBitmap(source, width, height, 8, 0);
    // With 36 columns the codes of neighbouring rows do not overlap, as 36 is less than 40, so a
    // value names both its column and its row. Four rows reach 35 + 120 = 155, which leaves 255
    // free to mark target pixels that were not written.
    for (int r = 0; r < height; ++r)
        for (int m = 0; m < width; ++m)
            source.RowPointer(r)[m] = static_cast<std::uint8_t>(m + 40 * r);
}

// Reads one byte per pixel, so it suits 8-bit bitmaps. Bytes of a row beyond the width are left
// out.
Rows Pixels8(RDIBitmap& bitmap)
{
    Rows rows;
    for (int r = 0; r < bitmap.Height(); ++r)
        rows.emplace_back(bitmap.RowPointer(r), bitmap.RowPointer(r) + bitmap.Width());
    return rows;
}

TCylinderView MakeView(int lineWidth, int reference, int shownWidth, int height)
{
    TCylinderView view;
    view.SetImage(lineWidth, reference);
    view.Setup3D(shownWidth, height);
    return view;
}

} // namespace

TEST(CylinderView, RadiusRuleAndPictureSize)
{
    // The horizontal radius is not exactly a sixth of the shown width: 360 gives 60, but 1440
    // gives 242. From 6 pixels down to 5 it drops to 0, and zero or negative widths give 0 as
    // well.
    TCylinderView view;
    view.SetImage(720, 0);
    const struct {
        int shown;
        TCylinderRadii radii;
    } cases[] = {
        { 360, { 60, 26 } },
        { 1440, { 242, 104 } },
        { 18, { 3, 1 } },
        { 6, { 1, 0 } },
        { 5, { 0, 0 } },
        { 0, { 0, 0 } },
        { -10, { 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(view.Get3DRadii(c.shown), c.radii) << c.shown;
    // The picture is 2 x 60 + 1 = 121 wide. Tilted, the rim adds its vertical radius to the
    // height, 400 + 26 = 426; upright, the wall's height stands alone.
    EXPECT_EQ(view.Get3DSize(360, 400, false), (TCylinderSize { 121, 426 }));
    EXPECT_EQ(view.Get3DSize(360, 400, true), (TCylinderSize { 121, 400 }));
    EXPECT_EQ(view.Get3DSize(5, 400, false), (TCylinderSize { 1, 400 }));

    // A view that was given no image answers with zeros, a point marked false and no arrow, so
    // callers need not ask first.
    TCylinderView closed;
    EXPECT_EQ(closed.Get3DRadii(360), (TCylinderRadii { 0, 0 }));
    EXPECT_EQ(closed.Get3DSize(360, 400, false), (TCylinderSize { 0, 0 }));
    EXPECT_EQ(closed.EllipsePointAt(90), (TEllipsePoint { false, 0, 0 }));
    EXPECT_FALSE(closed.DirectionArrow(0, 0, 20, 20).has_value());
}

TEST(CylinderView, EllipseTableOfASmallRim)
{
    // a = 3, b = 1, walked by hand: (0,1) (1,1) (2,1) (3,0), n = 4.
    const TCylinderView view = MakeView(36, 0, 18, 2);
    ASSERT_EQ(view.QuarterCount(), 4);
    // The table has 4n + 1 = 17 entries. Index 0 is the right end, 4 the centre of the near rim, 8
    // the left end, 12 the centre of the far rim, and 16 the right end again. The side ends occur
    // more than once because the walked quarter also contains (3, 0), next to the exact axis
    // entries.
    const TFigurePoint expect[17]
        = { { 3, 0 }, { 3, 0 }, { 2, -1 }, { 1, -1 }, { 0, -1 }, { -1, -1 }, { -2, -1 }, { -3, 0 }, { -3, 0 },
              { -3, 0 }, { -2, 1 }, { -1, 1 }, { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 0 }, { 3, 0 } };
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(view.TablePoint(i), expect[i]) << i;

    // Axis points are exact and no point passes x = a on a real-size rim.
    const TCylinderView wide = MakeView(720, 0, 1440, 10);
    const int n = wide.QuarterCount();
    EXPECT_EQ(wide.TablePoint(0), (TFigurePoint { 242, 0 }));
    EXPECT_EQ(wide.TablePoint(n), (TFigurePoint { 0, -104 }));
    EXPECT_EQ(wide.TablePoint(2 * n), (TFigurePoint { -242, 0 }));
    EXPECT_EQ(wide.TablePoint(3 * n), (TFigurePoint { 0, 104 }));
    EXPECT_EQ(wide.TablePoint(4 * n), (TFigurePoint { 242, 0 }));
    // The first half of the table is the near side of the rim, with y at or below 0, and the
    // second half is the far side. Index 2n, the left end, has y = 0 and satisfies both.
    for (int i = 0; i <= 4 * n; ++i) {
        const TFigurePoint p = wide.TablePoint(i);
        EXPECT_LE(std::abs(p.x), 242) << i;
        EXPECT_LE(std::abs(p.y), 104) << i;
        if (i <= 2 * n)
            EXPECT_LE(p.y, 0) << i;
        else
            EXPECT_GE(p.y, 0) << i;
    }

    // Narrower than 6 px: a rim of one point, five table entries.
    const TCylinderView narrow = MakeView(36, 0, 5, 2);
    EXPECT_EQ(narrow.QuarterCount(), 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(narrow.TablePoint(i), (TFigurePoint { 0, 0 })) << i;
}

TEST(CylinderView, AzimuthOfTablePoints)
{
    const TCylinderView view = MakeView(360, 0, 18, 2);
    // Turning the cylinder subtracts its angle from the azimuth, wrapping below zero: the left end
    // at 180 gives 90 - 180 = -90, which is 270, and the near centre at 359 gives 360 - 359 = 1.
    // At angle 0 the near centre is reported as 360, not 0.
    const struct {
        int x, y, angle;
        double expect;
    } cases[] = {
        { 3, 0, 0, 270.0 }, // right end
        { 0, -1, 0, 360.0 }, // near rim centre
        { -3, 0, 0, 90.0 }, // left end
        { 0, 1, 0, 180.0 }, // far rim centre
        { 3, 0, 90, 180.0 },
        { -3, 0, 180, 270.0 },
        { 0, -1, 359, 1.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(view.AzimuthOfPoint(c.x, c.y, c.angle), c.expect, 1e-7)
            << c.x << "," << c.y << " " << c.angle;

    // Relative orientation: the visible half shows the whole line, whatever
    // the angle.
    const TCylinderView relative = MakeView(360, 2, 18, 2);
    // With this reference the angle of 45 has no effect: the left end stays at 0 and the right end
    // at 180.
    EXPECT_NEAR(relative.AzimuthOfPoint(3, 0, 45), 180.0, 1e-7);
    EXPECT_NEAR(relative.AzimuthOfPoint(-3, 0, 45), 0.0, 1e-7);
    EXPECT_NEAR(relative.AzimuthOfPoint(0, 1, 45), 90.0, 1e-7);
}

TEST(CylinderView, ProjectsTiltedWallsByHand)
{
    // 36 px a turn: source column = azimuth / 10.
    const TCylinderView view = MakeView(36, 0, 18, 2);
    RDIBitmap source;
    MakeCodedSource(source, 36, 2);

    // On the outer wall the five inner columns follow the near rim and start one row (b = 1) below
    // the ends, so row 0 holds just 9 and 27, the columns at azimuths 90 and 270. On the inner
    // wall they follow the far rim and start one row above the ends. 49 is column 9 of source row
    // 1, 9 + 40, and 255 marks pixels left alone.
    const struct {
        bool outer;
        Rows expect;
    } cases[] = {
        { true,
            { { 9, 255, 255, 255, 255, 255, 27 }, { 49, 4, 1, 35, 34, 31, 67 },
                { 255, 44, 41, 75, 74, 71, 255 } } },
        { false,
            { { 255, 13, 16, 18, 19, 22, 255 }, { 9, 53, 56, 58, 59, 62, 27 },
                { 49, 255, 255, 255, 255, 255, 67 } } },
    };
    for (const auto& c : cases) {
        RDIBitmap target;
        MakeBitmap(target, 7, 3, 8, 255);
        view.Project3D(source, target, 0, false, c.outer);
        EXPECT_EQ(Pixels8(target), c.expect) << (c.outer ? "outer" : "inner");
    }
}

TEST(CylinderView, CoveredRowsAreTheRowsTheProjectionWrites)
{
    // The third size is a target smaller than its picture of 121 x 46, so the row ranges must be
    // cut to the target just as the projection is.
    const struct {
        int shownWidth;
        int height;
        int targetWidth;
        int targetHeight;
    } sizes[] = { { 18, 2, 7, 3 }, { 360, 20, 121, 46 }, { 360, 20, 101, 30 }, { 1440, 8, 485, 112 } };
    for (const auto& z : sizes) {
        const TCylinderView view = MakeView(360, 0, z.shownWidth, z.height);
        RDIBitmap source;
        MakeBitmap(source, 360, z.height, 8, 7);
        // The four kinds pair the two flags: 0 and 1 are tilted, 2 and 3 upright, and the even
        // ones show the outer wall.
        for (int kind = 0; kind < 4; ++kind) {
            const bool upright = kind >= 2;
            const bool outer = kind % 2 == 0;
            SCOPED_TRACE(testing::Message() << z.targetWidth << " kind " << kind);
            RDIBitmap target;
            MakeBitmap(target, z.targetWidth, z.targetHeight, 8, 255);
            view.Project3D(source, target, 30, upright, outer);
            std::vector<int> top;
            std::vector<int> bottom;
            view.CoveredRows(z.targetWidth, z.targetHeight, upright, outer, top, bottom);
            ASSERT_EQ(top.size(), static_cast<std::size_t>(z.targetWidth));
            int wrong = 0;
            // The source is all 7 and the target began as 255, so a 7 means the pixel was written.
            // The range takes in top and leaves out bottom.
            for (int x = 0; x < z.targetWidth; ++x)
                for (int r = 0; r < z.targetHeight; ++r)
                    wrong += (target.RowPointer(r)[x] == 7) != (r >= top[x] && r < bottom[x]);
            EXPECT_EQ(wrong, 0);
        }
    }
    TCylinderView none;
    // Old contents are there to be replaced: without tables both lists still get one entry per
    // target column, all 0, which is an empty range.
    std::vector<int> top { 1 };
    std::vector<int> bottom { 2 };
    none.CoveredRows(3, 3, false, true, top, bottom);
    EXPECT_EQ(top, std::vector<int>(3, 0));
    EXPECT_EQ(bottom, std::vector<int>(3, 0));
}

TEST(CylinderView, ProjectsUprightAndRotatedAndScaled)
{
    const TCylinderView view = MakeView(36, 0, 18, 2);
    RDIBitmap source;
    MakeCodedSource(source, 36, 4);

    // Upright: every column from row 0; four source rows on two picture
    // rows take rows 0 and 2.
    RDIBitmap upright;
    MakeBitmap(upright, 7, 2, 8, 255);
    view.Project3D(source, upright, 0, true, true);
    EXPECT_EQ(Pixels8(upright), (Rows { { 9, 4, 1, 35, 34, 31, 27 }, { 89, 84, 81, 115, 114, 111, 107 } }));

    // Turned by 90: the near rim's centre faces azimuth 270 (a hair below it:
    // the degree factor is a rounded one).
    RDIBitmap turned;
    MakeBitmap(turned, 7, 2, 8, 255);
    view.Project3D(source, turned, 90, true, true);
    // The left end faces 90 - 90 = 0 and takes column 0, and the right end faces 270 - 90 = 180
    // and takes column 18. The centre falls just short of 270, so it takes 26 instead of 27.
    EXPECT_EQ(Pixels8(turned)[0], (std::vector<int> { 0, 31, 28, 26, 25, 22, 18 }));
}

TEST(CylinderView, ProjectsTwentyFourBitPixelsWhole)
{
    const TCylinderView view = MakeView(36, 0, 18, 1);
    RDIBitmap source;
    MakeBitmap(source, 36, 1, 24, 0);
    for (int m = 0; m < 36; ++m) {
        // The three bytes of a pixel differ by 100, so a projection that mixed bytes of
        // neighbouring pixels would be noticed. The largest, 200 + 35, still fits in a byte.
        std::uint8_t* p = source.RowPointer(0) + 3 * m;
        p[0] = static_cast<std::uint8_t>(m);
        p[1] = static_cast<std::uint8_t>(100 + m);
        p[2] = static_cast<std::uint8_t>(200 + m);
    }
    RDIBitmap target;
    MakeBitmap(target, 7, 1, 24, 0);
    view.Project3D(source, target, 0, true, true);
    // The picture is 7 wide, so pixel 3 is its centre, and 3 bytes for each pixel put it at byte
    // 9.
    const std::uint8_t* centre = target.RowPointer(0) + 3 * 3;
    EXPECT_EQ(centre[0], 35);
    EXPECT_EQ(centre[1], 135);
    EXPECT_EQ(centre[2], 235);
    const std::uint8_t* left = target.RowPointer(0);
    EXPECT_EQ(left[0], 9);
    EXPECT_EQ(left[2], 209);
}

TEST(CylinderView, RefusedProjectionsLeaveTheTargetAlone)
{
    RDIBitmap source;
    MakeCodedSource(source, 36, 2);
    const Rows untouched(3, std::vector<int>(7, 255));
    const struct {
        const char* what;
        int angle;
        int targetBits;
        bool setup;
    } cases[] = {
        { "negative angle", -1, 8, true },
        { "angle past a turn", 361, 8, true },
        { "pixel forms differ", 0, 24, true },
        { "no tables", 0, 8, false },
    };
    for (const auto& c : cases) {
        // A fresh view for each case, because the last one needs a view with an image but without
        // tables.
        TCylinderView view;
        view.SetImage(36, 0);
        if (c.setup)
            view.Setup3D(18, 2);
        RDIBitmap target;
        MakeBitmap(target, 7, 3, c.targetBits, 255);
        view.Project3D(source, target, c.angle, false, true);
        if (c.targetBits == 8) {
            EXPECT_EQ(Pixels8(target), untouched) << c.what;
        } else {
            // All 7 x 3 bytes of a 24-bit row are compared; Pixels8 would look at the first 7
            // alone.
            for (int r = 0; r < 3; ++r)
                for (int i = 0; i < 21; ++i)
                    EXPECT_EQ(target.RowPointer(r)[i], 255) << c.what;
        }
    }
}

TEST(CylinderView, NeverReadsOrWritesOutsideTheBitmaps)
{
    // Sanitizers watch these: targets smaller than the picture, a source
    // narrower than the line, views narrower than 6 px, a cylinder taller
    // than the source.
    const struct {
        int lineWidth, shown, height, sourceWidth, sourceHeight, targetWidth, targetHeight;
    } cases[] = {
        { 36, 18, 2, 36, 2, 3, 1 },
        { 360, 360, 50, 100, 50, 121, 76 },
        { 36, 5, 4, 36, 4, 1, 4 },
        { 36, 2, 4, 36, 4, 1, 4 },
        { 36, 1440, 30, 36, 3, 485, 134 },
        { 4000, 4000, 8, 4000, 8, 50, 8 },
    };
    for (const auto& c : cases) {
        const TCylinderView view = MakeView(c.lineWidth, 0, c.shown, c.height);
        RDIBitmap source;
        MakeBitmap(source, c.sourceWidth, c.sourceHeight, 8, 7);
        for (bool outer : { false, true }) {
            for (bool upright : { false, true }) {
                RDIBitmap target;
                MakeBitmap(target, c.targetWidth, c.targetHeight, 8, 0);
                // 360 is the largest angle accepted, one below the 361 refused above. There is
                // nothing to compare in this loop; running without a bad access is the test.
                view.Project3D(source, target, 360, upright, outer);
            }
        }
    }
    const TCylinderView narrow = MakeView(36, 0, 4, 3);
    RDIBitmap source;
    MakeCodedSource(source, 36, 3);
    RDIBitmap target;
    MakeBitmap(target, 1, 3, 8, 255);
    narrow.Project3D(source, target, 0, false, true);
    // A rim of a single point still shows the wall at the near centre: source column 35 in each
    // row, so 35, 75 and 115.
    EXPECT_EQ(Pixels8(target), (Rows { { 35 }, { 75 }, { 115 } }));
}

TEST(CylinderView, EllipsePointForAnAngle)
{
    const TCylinderView view = MakeView(36, 0, 18, 2);
    // The index counts from the right end, which is angle 90, in sixteenths of a turn. 180 gives
    // 90 x 16 / 360 = 4. An angle below 90 is raised by a turn first, so 45 gives 315 and index
    // 14. Large angles are not wrapped: 1000 gives 910, which is held at the last index, 16.
    const struct {
        int angle;
        TEllipsePoint expect;
    } cases[] = {
        { 90, { true, 3, 0 } }, // index 0
        { 180, { true, 0, -1 } }, // index 4
        { 0, { true, 0, 1 } }, // 270 -> index 12
        { 45, { true, 2, 1 } }, // 315 -> index 14
        { 450, { true, 3, 0 } }, // 360 -> index 16
        { 1000, { true, 3, 0 } }, // past the table: its last point
    };
    for (const auto& c : cases)
        EXPECT_EQ(view.EllipsePointAt(c.angle), c.expect) << c.angle;
}

TEST(CylinderView, DirectionArrowFigure)
{
    TCylinderView view;
    view.SetImage(36, 0);
    view.BuildDirectionArrow(24, 0);
    const std::array<TFigurePoint, 6> upright { { { 0, -8 }, { -2, -4 }, { 2, -4 }, { -4, 0 }, { 4, 0 },
        { 0, 8 } } };
    EXPECT_EQ(view.ArrowPoints(), upright);

    view.BuildDirectionArrow(24, 90);
    // The turn is truncated after a rotation by a rounded quarter.
    const std::array<TFigurePoint, 6> turned { { { 7, 0 }, { 3, -2 }, { 4, 1 }, { 0, -3 }, { 0, 3 },
        { -7, 0 } } };
    EXPECT_EQ(view.ArrowPoints(), turned);

    view.BuildDirectionArrow(3, 0); // below 8: s = 1
    EXPECT_EQ(view.ArrowPoints()[0], (TFigurePoint { 0, 0 }));

    // The build at size 3 replaced the points, so the figure is built again at 24 before its lines
    // are checked.
    view.BuildDirectionArrow(24, 0);
    ASSERT_TRUE(view.DirectionArrow(100, 50, 30, 20).has_value());
    const TArrowFigure f = *view.DirectionArrow(100, 50, 30, 20);
    // Half of the 30 x 20 box less 1 gives the radii, 14 and 9. The centre lies one horizontal
    // radius to the right of the given x, 100 + 14, at the given y. The line ends are the arrow
    // points moved to this centre: (0, -8) becomes (114, 42).
    EXPECT_EQ(f.centre, (TFigurePoint { 114, 50 }));
    EXPECT_EQ(f.radiusX, 14);
    EXPECT_EQ(f.radiusY, 9);
    EXPECT_EQ(f.lines[0][0], (TFigurePoint { 114, 42 }));
    EXPECT_EQ(f.lines[0][1], (TFigurePoint { 114, 58 }));
    EXPECT_EQ(f.lines[1][1], (TFigurePoint { 112, 46 }));
    EXPECT_EQ(f.lines[2][1], (TFigurePoint { 116, 46 }));
    EXPECT_EQ(f.lines[3][0], (TFigurePoint { 110, 50 }));
    EXPECT_EQ(f.lines[3][1], (TFigurePoint { 118, 50 }));
}

TEST(CylinderView, RotationStepsSpeedAndLimits)
{
    // The step is brought into 1 to 90 before it is used, and a negative step does not reverse the
    // direction: -20 to the left counts as 1 to the left. Results stay in 0 to 359, so 355 + 5
    // gives 0 and 0 - 5 gives 355.
    const struct {
        int angle, step;
        bool left;
        int expect;
    } cases[] = {
        { 355, 5, false, 0 },
        { 0, 5, true, 355 },
        { 270, 90, false, 0 },
        { 10, 0, false, 11 }, // step 0 taken as 1
        { 10, 500, false, 100 }, // step past 90 taken as 90
        { 10, -20, true, 9 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RotateAngle(c.angle, c.step, c.left), c.expect) << c.angle << " " << c.step;
    int angle = 0;
    for (int expect : { 90, 180, 270, 0 }) {
        angle = RotateAngle(angle, 90, false);
        EXPECT_EQ(angle, expect);
    }
    // The interval is 1000 divided by the speed, truncated: 1000 / 16 gives 62. Speeds are first
    // held to 1 to 16, which also keeps the division away from 0.
    const int speeds[][2] = { { 1, 1000 }, { 8, 125 }, { 16, 62 }, { 0, 1000 }, { -3, 1000 }, { 40, 62 } };
    for (const auto& s : speeds)
        EXPECT_EQ(AutoRotateInterval(s[0]), s[1]) << s[0];
    EXPECT_EQ(ClampRotationStep(0), 1);
    EXPECT_EQ(ClampRotationStep(91), 90);
    EXPECT_EQ(ClampRotationSpeed(17), 16);
}

TEST(CylinderView, ShownWallOfTheLinesRead)
{
    // Every second line from a depth between two lines: the upper one is read.
    TShownWall w = ShownWall(360, 50, 0, false, 1000050, 1000000, 100, 2);
    EXPECT_EQ(w.width, 360);
    EXPECT_EQ(w.rows, 50);
    EXPECT_DOUBLE_EQ(w.leftAzimuth, -180.0);
    EXPECT_DOUBLE_EQ(w.turn, 360.0);
    EXPECT_FALSE(w.turned);
    // 1000050 is half a line step past the first line at 1000000, so that line is read; depths are
    // scaled by 100000, giving 10. Each row advances two lines of 100, hence 0.002.
    EXPECT_DOUBLE_EQ(w.firstDepth, 10.0);
    EXPECT_DOUBLE_EQ(w.rowDepth, 0.002);
    // Above the image's start the first line is read; a half-turn image
    // from 90 degrees.
    w = ShownWall(720, 8, 3, true, 900000, 1000000, 250, 1);
    EXPECT_DOUBLE_EQ(w.firstDepth, 10.0);
    EXPECT_DOUBLE_EQ(w.rowDepth, 0.0025);
    EXPECT_DOUBLE_EQ(w.leftAzimuth, 90.0);
    EXPECT_DOUBLE_EQ(w.turn, 180.0);
    EXPECT_TRUE(w.turned);
}

namespace {

constexpr double kTraceDepth = 10.05;
constexpr double kTracePhase = 110.0;

// Source row (line centres at whole rows) of the trace at a continuous
// source column, as the wall puts it.
double TraceRowAt(const TShownWall& w, double amplitude, double u)
{
    const double column = w.turned ? w.width - u : u;
    const double azimuth = w.leftAzimuth + column * w.turn / w.width;
    const double depth = kTraceDepth + amplitude * std::sin((azimuth - kTracePhase) * M_PI / 180.0);
    const double line = (depth - w.firstDepth) / w.rowDepth;
    return w.turned ? w.rows - 1 - line : line;
}

// Source pixels on the trace (within reach rows of it) are 255, the rest 0.
void MakeTraceSource(RDIBitmap& source, const TShownWall& w, double amplitude, double reach)
{
    MakeBitmap(source, w.width, w.rows, 8, 0);
    for (int m = 0; m < w.width; ++m) {
        // The trace is taken at the left and right edges of the pixel, so a steep stretch fills
        // all the rows it crosses. A reach of 0.75 spans at least 1.5 rows, which always contains
        // a whole row; the clipping then keeps the writes inside the bitmap.
        const double a = TraceRowAt(w, amplitude, m);
        const double b = TraceRowAt(w, amplitude, m + 1);
        const int from = std::max(0, static_cast<int>(std::ceil(std::min(a, b) - reach)));
        const int to = std::min(w.rows - 1, static_cast<int>(std::floor(std::max(a, b) + reach)));
        for (int r = from; r <= to; ++r)
            source.RowPointer(r)[m] = 255;
    }
}

} // namespace

TEST(CylinderView, TracePointsLieOnThePixelsShowingTheirWallPoints)
{
    constexpr int kHeight = 100;
    const struct {
        int reference;
        bool turned;
        int sourceRows; // a row each picture row, every row twice, every second row
        double reach;
    } walls[] = {
        { 0, false, 100, 0.75 },
        { 0, true, 50, 0.75 },
        { 3, false, 200, 1.75 },
        { 0, true, 200, 1.75 },
    };
    for (const auto& wc : walls) {
        const TCylinderView view = MakeView(360, wc.reference, 360, kHeight);
        // The image covers depths 10.0 to 10.1 however many rows it has, so the trace around 10.05
        // stays in its middle. Reference 3 takes a half turn starting at 90, the others a full
        // turn from -180.
        const TShownWall wall { 360, wc.sourceRows, wc.reference == 3 ? 90.0 : -180.0,
            wc.reference == 3 ? 180.0 : 360.0, wc.turned, 10.0, 0.1 / wc.sourceRows };
        // The trace spans half the picture's height.
        const double amplitude = 0.025;
        RDIBitmap source;
        MakeTraceSource(source, wall, amplitude, wc.reach);
        for (int kind = 0; kind < 4; ++kind) {
            const bool upright = kind >= 2;
            const bool outer = kind % 2 == 0;
            for (int angle : { 0, 45, 130, 270 }) {
                SCOPED_TRACE(testing::Message() << "reference " << wc.reference << " rows " << wc.sourceRows
                                                << " kind " << kind << " angle " << angle);
                const TCylinderSize size = view.Get3DSize(360, kHeight, upright);
                RDIBitmap target;
                MakeBitmap(target, size.width, size.height, 8, 0);
                view.Project3D(source, target, angle, upright, outer);
                TTrace3DGeometry g;
                // 7 and 11 place the picture away from the origin. The points come back with that
                // offset, and it is taken off again below before the target is read.
                Prepare3DTraces(view, { wall, size.width, size.height, angle, upright, outer, 7, 11 }, g);
                std::vector<std::vector<TFigurePoint>> paths;
                Trace3DPaths(g, amplitude, kTracePhase, kTraceDepth, paths);
                // One point in every picture column, each on a trace pixel.
                ASSERT_EQ(paths.size(), 1u);
                EXPECT_EQ(paths[0].size(), static_cast<std::size_t>(size.width));
                int off = 0;
                int x = 7;
                for (const TFigurePoint& p : paths[0]) {
                    EXPECT_EQ(p.x, x++);
                    off += target.RowPointer(p.y - 11)[p.x - 7] != 255;
                }
                EXPECT_EQ(off, 0);
            }
        }
    }
}

TEST(CylinderView, TracesStayOnThePicture)
{
    constexpr int kHeight = 60;
    const TCylinderView view = MakeView(360, 0, 360, kHeight);
    const TShownWall wall { 360, kHeight, -180.0, 360.0, false, 10.0, 0.001 };
    for (int kind = 0; kind < 4; ++kind) {
        const bool upright = kind >= 2;
        const bool outer = kind % 2 == 0;
        SCOPED_TRACE(kind);
        const TCylinderSize size = view.Get3DSize(360, kHeight, upright);
        std::vector<int> top;
        std::vector<int> bottom;
        view.CoveredRows(size.width, size.height, upright, outer, top, bottom);
        TTrace3DGeometry g;
        Prepare3DTraces(view, { wall, size.width, size.height, 200, upright, outer, 0, 0 }, g);
        std::vector<std::vector<TFigurePoint>> paths;
        // Cut by the picture's top, by its bottom; above it, below it.
        const struct {
            // The wall covers 10.0 to 10.06 and the trace swings 0.02 either way. At 10.0 it runs
            // from 9.98 to 10.02 and is cut at the top, and at 10.059 it is cut at the bottom. At
            // 9.95 it reaches 9.97 at most and at 10.1 no less than 10.08, so nothing is drawn.
            double depth;
            bool drawn;
        } cases[] = { { 10.0, true }, { 10.059, true }, { 9.95, false }, { 10.1, false } };
        for (const auto& c : cases) {
            Trace3DPaths(g, 0.02, 0.0, c.depth, paths);
            EXPECT_EQ(!paths.empty(), c.drawn) << c.depth;
            std::size_t points = 0;
            for (const auto& path : paths) {
                // A lone point makes no line, so paths shorter than two points must not be
                // returned.
                EXPECT_GE(path.size(), 2u);
                points += path.size();
                for (const TFigurePoint& p : path) {
                    ASSERT_GE(p.x, 0);
                    ASSERT_LT(p.x, size.width);
                    EXPECT_GE(p.y, top[p.x]) << c.depth;
                    EXPECT_LT(p.y, bottom[p.x]) << c.depth;
                }
            }
            if (c.drawn) {
                // Fewer points than columns shows that the trace was really cut rather than moved
                // to the edge.
                EXPECT_LT(points, static_cast<std::size_t>(size.width)) << c.depth;
            }
        }
    }
}

namespace {

// The trace points as first computed, each row through std::round: the
// points a faster rounding must give.
std::vector<std::vector<TFigurePoint>> TracePathsByStdRound(
    const TTrace3DGeometry& g, double amplitude, double phase, double depth)
{
    // Starts with one empty path, so back() is valid from the first column on.
    std::vector<std::vector<TFigurePoint>> out(1);
    const TShownWall& w = g.wall;
    const double sinPhase = std::sin(phase * 0.01745329252);
    const double cosPhase = std::cos(phase * 0.01745329252);
    // rowStep counts source rows per picture row in units of 1/1024, so 2048 gives 0.5 picture
    // rows for each source row.
    const double rowsPerSourceRow = 1024.0 / static_cast<double>(g.rowStep);
    // When source rows are repeated, half a row is added before scaling and taken off after it,
    // which puts the point in the middle of the repeated rows: at a factor of 2, source row 0
    // gives (0 + 0.5) x 2 - 0.5 = 0.5. When rows are skipped there is no such group, so no shift
    // is made.
    const double rowShift = rowsPerSourceRow >= 1.0 ? 0.5 : 0.0;
    for (std::size_t k = 0; k < g.columns.size(); ++k) {
        const TCylinderColumn& c = g.columns[k];
        // The sine of azimuth minus phase, formed from the sines and cosines stored for each
        // column, so no trigonometric call is needed per point.
        const double sine = g.sinAzimuth[k] * cosPhase - g.cosAzimuth[k] * sinPhase;
        const double line = (depth + amplitude * sine - w.firstDepth) / w.rowDepth;
        const double sourceRow = w.turned ? w.rows - 1 - line : line;
        const double row = std::round((sourceRow + rowShift) * rowsPerSourceRow - rowShift);
        // Written as a negated range so that NaN, which fails both comparisons, is treated as
        // outside and never reaches the cast to int.
        if (!(row >= 0.0 && row < c.rows)) {
            // A gap ends the current path. One with two or more points is kept and a new one
            // begun; a shorter one is emptied and used again, so several gaps in a row add no
            // empty paths.
            if (out.back().size() >= 2)
                out.emplace_back();
            else
                out.back().clear();
            continue;
        }
        out.back().push_back({ g.left + c.column, g.top + c.firstRow + static_cast<int>(row) });
    }
    // The last path may be empty or hold a single point when the trace ends in or next to a gap.
    if (out.back().size() < 2)
        out.pop_back();
    return out;
}

} // namespace

TEST(CylinderView, TracePointsMatchRoundingByStdRound)
{
    constexpr int kHeight = 100;
    unsigned seed = 99;
    const auto uniform = [&seed](double low, double high) {
        // Unsigned overflow wraps by the rules of the language, so the sequence is the same on
        // each run. Sixteen of the bits are spread over low to high.
        seed = seed * 1103515245u + 12345u;
        return low + (high - low) * ((seed >> 8) & 0xFFFF) / 65535.0;
    };
    // The seed runs on across these loops, so the second 100 meets other random planes than the
    // first.
    for (const int sourceRows : { 37, 100, 100, 250 }) {
        for (const bool turned : { false, true }) {
            const TCylinderView view = MakeView(360, 0, 360, kHeight);
            const TShownWall wall { 360, sourceRows, -180.0, 360.0, turned, 10.0, 0.001 };
            for (int kind = 0; kind < 4; ++kind) {
                const bool upright = kind >= 2;
                const bool outer = kind % 2 == 0;
                const TCylinderSize size = view.Get3DSize(360, kHeight, upright);
                TTrace3DGeometry g;
                Prepare3DTraces(view, { wall, size.width, size.height, 33, upright, outer, 5, 9 }, g);
                std::vector<std::vector<TFigurePoint>> paths;
                // Random planes, and level rings on every half row, where
                // the rounding is decided by the last bit.
                for (int t = 0; t < 400; ++t) {
                    // The random depths reach past both ends of the wall, which starts at 10.0 and
                    // ends at 10.25 for 250 rows. In the second half, with 100 source rows, each t
                    // moves the ring by 0.00025, a quarter of a row, so t = 202 lies half a row
                    // down.
                    const double depth
                        = t < 200 ? uniform(9.98, 10.27) : 10.0 + (t - 200) * 0.0005 * sourceRows / 200;
                    const double amplitude = t < 200 ? uniform(0.0, 0.05) : 0.0;
                    const double phase = uniform(0.0, 360.0);
                    Trace3DPaths(g, amplitude, phase, depth, paths);
                    ASSERT_EQ(paths, TracePathsByStdRound(g, amplitude, phase, depth))
                        << "rows " << sourceRows << " kind " << kind << " trace " << t;
                }
            }
        }
    }
}

TEST(CylinderView, TracesNeedAPictureAndKeepTheirStorage)
{
    const TCylinderView view = MakeView(360, 0, 360, 60);
    const TShownWall wall { 360, 60, -180.0, 360.0, false, 10.0, 0.001 };
    // Filled beforehand to show that old paths are replaced, not added to.
    std::vector<std::vector<TFigurePoint>> paths(3, std::vector<TFigurePoint>(5));
    TTrace3DGeometry g;
    Prepare3DTraces(view, { wall, 121, 86, 0, false, true, 0, 0 }, g);
    Trace3DPaths(g, 0.0, 0.0, 10.03, paths);
    ASSERT_EQ(paths.size(), 1u);
    // A level ring: the near rim's edge, 30 rows down.
    EXPECT_EQ(paths[0][60].y, 26 + 30);
    // Depth 10.03 is row 30 of the wall. At the left end the rim does not dip, so the point stays
    // at 30, while the centre column adds the vertical radius of 26.
    EXPECT_EQ(paths[0][0].y, 30);
    // NaN fits no range, and 1e300 throws the rows far off the picture. Both must be dropped
    // before a row is turned into an int.
    for (double bad : { std::nan(""), 1e300 }) {
        Trace3DPaths(g, bad, 0.0, 10.03, paths);
        EXPECT_TRUE(paths.empty()) << bad;
    }
    // No picture, or no rows to draw from.
    Prepare3DTraces(view, { wall, 0, 0, 0, false, true, 0, 0 }, g);
    Trace3DPaths(g, 0.0, 0.0, 10.03, paths);
    EXPECT_TRUE(paths.empty());
    TShownWall empty = wall;
    empty.rows = 0;
    Prepare3DTraces(view, { empty, 121, 86, 0, false, true, 0, 0 }, g);
    Trace3DPaths(g, 0.0, 0.0, 10.03, paths);
    EXPECT_TRUE(paths.empty());
    // A view without tables has no rim to follow, even though the picture size given is a valid
    // one.
    Prepare3DTraces(TCylinderView {}, { wall, 121, 86, 0, false, true, 0, 0 }, g);
    Trace3DPaths(g, 0.0, 0.0, 10.03, paths);
    EXPECT_TRUE(paths.empty());
}
