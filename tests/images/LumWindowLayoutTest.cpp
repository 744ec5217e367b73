/*
 * Pins the arithmetic behind the window layout: plain numbers go in, and sizes, positions, tick
 * marks or labels come out. Depths are integers in units of 0.00001 m, so 2000 is 0.02 m, and zoom
 * and aspect are table indices where a higher index means a smaller factor. Results feed one
 * another: the depth span decides the line sampling, image sizes and layout together place the 3D
 * frame, and depth ticks are turned into labels. A change to one factor or gap can therefore show
 * up in several tests further down.
 */
#include "images/LumWindowLayout.h"

#include <gtest/gtest.h>

TEST(LumWindowLayout, ZoomAndAspectTables)
{
    const double zoom[] = { 100, 50, 20, 10, 5, 2, 1.5, 1, 0.5, 1.0 / 3.0, 0.25, 0.2, 0.125, 0.1 };
    for (int i = 0; i < kZoomCount; ++i)
        EXPECT_DOUBLE_EQ(ZoomFactor(i), zoom[i]) << i;
    EXPECT_EQ(ZoomFactor(-1), 1.0);
    EXPECT_EQ(ZoomFactor(14), 1.0);
    EXPECT_EQ(AspectFactor(0), 2.0);
    EXPECT_EQ(AspectFactor(1), 1.0);
    EXPECT_EQ(AspectFactor(2), 0.5);
    EXPECT_EQ(AspectFactor(7), 1.0);
}

TEST(LumWindowLayout, FlatWidthByZoomAspectAndDisplay)
{
    // On the scale display a whole turn is 360 pixels and a referenced image 180, times both
    // factors and capped at 1440: zoom 13 with aspect 2 gives 360 * 0.1 * 0.5 = 18. Pixel display
    // starts from the image's own width, ignores the reference and has no cap, so 1000 at zoom 6
    // and aspect 2 gives 1000 * 1.5 * 0.5 = 750.
    const struct {
        int imageWidth;
        bool pixel, reference;
        int zoom, aspect, expect;
    } cases[] = {
        { 500, false, false, 7, 1, 360 },
        { 500, false, false, 0, 1, 1440 }, // 36000 capped
        { 500, false, false, 6, 1, 540 },
        { 500, false, false, 8, 1, 180 },
        { 500, false, false, 9, 1, 120 },
        { 500, false, false, 12, 1, 45 },
        { 500, false, false, 13, 2, 18 },
        { 500, false, false, 5, 0, 1440 },
        { 500, false, true, 7, 1, 180 },
        { 500, true, true, 7, 1, 500 },
        { 1000, true, false, 5, 1, 2000 }, // no cap with pixel display
        { 1000, true, false, 6, 2, 750 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeFlatWidth(c.imageWidth, c.pixel, c.reference, c.zoom, c.aspect), c.expect)
            << c.imageWidth << " zoom " << c.zoom << " aspect " << c.aspect;
}

TEST(LumWindowLayout, DepthSpanByZoom)
{
    // 40 px cover 0.02 m at 1/1 with the fixed width.
    EXPECT_EQ(ComputeDepthSpan(40, 100, false, 7), 2000);
    // A pixel on the scale display is 50 units deep at 1/1, so 400 pixels at factor 1.5 span
    // 13333.3, rounded up to 13334. With pixel display a row is one image line: 400 * 300 =
    // 120000, and three times that at one third.
    const struct {
        int height, step;
        bool pixel;
        int zoom;
        std::int64_t expect;
    } cases[] = {
        { 400, 100, false, 7, 20000 },
        { 400, 100, false, 5, 10000 },
        { 400, 100, false, 6, 13334 },
        { 400, 100, false, 8, 40000 },
        { 400, 100, false, 13, 200000 },
        { 400, 300, true, 7, 120000 },
        { 400, 300, true, 9, 360000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeDepthSpan(c.height, c.step, c.pixel, c.zoom), c.expect) << c.zoom;
}

// The loaded rows cover the span the scale shows, and overshoot it by less
// than one line step, at every zoom, for coarse and fine images.
TEST(LumWindowLayout, LoadedRowsMatchTheDepthScaleAtEveryZoom)
{
    for (int imageStep : { 7, 50, 100, 250, 333 }) {
        for (int height : { 40, 200, 440 }) {
            for (int zoom = 0; zoom < kZoomCount; ++zoom) {
                const bool pixel = ChoosePixelDisplay(imageStep);
                const std::int64_t span = ComputeDepthSpan(height, imageStep, pixel, zoom);
                const std::int64_t lines = span / imageStep;
                const TLineSampling s = ComputeLineSampling(span, imageStep, height);
                ASSERT_GE(s.lineStep, 1);
                // Together the two bounds say that rows is lines / lineStep rounded up: one row
                // fewer would leave the bottom of the view uncovered, one more would load lines
                // beyond it.
                EXPECT_GE(std::int64_t(s.rows) * s.lineStep, lines)
                    << imageStep << " " << height << " " << zoom;
                EXPECT_LT(std::int64_t(s.rows) * s.lineStep - lines, s.lineStep);
                EXPECT_LT(s.rows, 2 * height + 1);
            }
        }
    }
    // Three and a half screens of lines: every third line, 467 rows.
    const TLineSampling s = ComputeLineSampling(1400 * 10, 10, 400);
    EXPECT_EQ(s.lineStep, 3);
    EXPECT_EQ(s.rows, 467);
    EXPECT_EQ(ComputeLineSampling(1000, 0, 400).rows, 0);
}

TEST(LumWindowLayout, ViewHeightRoundsToWholeSteps)
{
    // What the client area leaves after the fixed part is rounded to the nearest multiple of 40,
    // halves up, but not below 40: 479 - 60 = 419 gives 400, and 480 - 60 = 420 gives 440.
    const struct {
        int client, fixed, expect;
    } cases[] = {
        { 50, 60, 40 },
        { 60, 60, 40 },
        { 79, 60, 40 },
        { 80, 60, 40 },
        { 479, 60, 400 },
        { 480, 60, 440 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundViewHeight(c.client, c.fixed), c.expect) << c.client;
    EXPECT_EQ(FitViewHeight(400, 500, 500), 400);
    // One pixel too many costs a whole step of 40, and 41 too many cost two. At 40 the height
    // stops shrinking, even if it still does not fit.
    EXPECT_EQ(FitViewHeight(400, 501, 500), 360);
    EXPECT_EQ(FitViewHeight(400, 541, 500), 320);
    EXPECT_EQ(FitViewHeight(40, 900, 500), 40);
}

TEST(LumWindowLayout, PixelDisplayAndWideImages)
{
    EXPECT_TRUE(ChoosePixelDisplay(250));
    EXPECT_FALSE(ChoosePixelDisplay(249));
    EXPECT_TRUE(IsWideImage(true, 721));
    EXPECT_FALSE(IsWideImage(true, 720));
    EXPECT_FALSE(IsWideImage(false, 2000));
    EXPECT_EQ(ReportedZoomLimits(true).zoomLimit, 7);
    EXPECT_EQ(ReportedZoomLimits(true).aspectLimit, 1);
    EXPECT_EQ(ReportedZoomLimits(false).zoomLimit, 5);
    EXPECT_EQ(ReportedZoomLimits(false).aspectLimit, 0);
}

// Steps, menu items and keys all pass the one clamp.
TEST(LumWindowLayout, ZoomCommandsStayInsideTheRange)
{
    // The normal range runs from index 5 to 13. The wide one has room for 7 alone, so ClampZoom
    // moves 5 as well as 8 to 7.
    const TZoomRange normal = ZoomRangeFor(false);
    const TZoomRange wide = ZoomRangeFor(true);
    EXPECT_EQ(normal.ClampZoom(0), 5);
    EXPECT_EQ(normal.ClampZoom(13), 13);
    EXPECT_EQ(normal.ClampZoom(20), 13);
    EXPECT_EQ(normal.ClampAspect(2), 2);
    EXPECT_EQ(wide.ClampZoom(8), 7);
    EXPECT_EQ(wide.ClampZoom(5), 7);
    EXPECT_EQ(wide.ClampAspect(2), 1);
    EXPECT_EQ(wide.ClampAspect(0), 0);

    int zoom = 7;
    // A positive step lowers the index, which enlarges the picture. The answer tells whether
    // another step that way is left: going from 7 to 6 leaves one, while arriving at 5 or 13
    // answers false although the zoom did change.
    EXPECT_TRUE(StepZoom(zoom, 1, normal));
    EXPECT_EQ(zoom, 6);
    EXPECT_FALSE(StepZoom(zoom, 1, normal));
    EXPECT_EQ(zoom, 5);
    EXPECT_FALSE(StepZoom(zoom, 1, normal));
    EXPECT_EQ(zoom, 5);
    zoom = 12;
    EXPECT_FALSE(StepZoom(zoom, -1, normal));
    EXPECT_EQ(zoom, 13);
    EXPECT_FALSE(StepZoom(zoom, -1, normal));
    EXPECT_EQ(zoom, 13);
    zoom = 7;
    StepZoom(zoom, -1, wide);
    EXPECT_EQ(zoom, 7);
}

namespace {
TLumTextMetrics Metrics()
{
    TLumTextMetrics m {};
    m.gapSmall = 6;
    m.gapLarge = 11;
    m.depthTextWidth = 54;
    m.letterWidth = 11;
    m.letterHeight = 12;
    m.attitudeTextWidth = 60;
    m.horzBarHeight = 16;
    m.vertBarWidth = 16;
    return m;
}
}

TEST(LumWindowLayout, PlacesScaleBandImageAndLabelColumn)
{
    const TLumTextMetrics m = Metrics();
    TLumImageSizes flat { 360, 400, 300, 500, 70, TLumViewMode::Flat, true };
    // The edges are built up from the text metrics. Ticks end at 66 + 11 = 77 and start a small
    // gap of 6 before that, labels end another small gap further left at 65, and the picture
    // begins at 78. Vertically, the direction line lies at 29 and the image starts a small gap
    // below it, at 35.
    const TLumLayout l = ComputeLayout(m, flat, false);
    EXPECT_EQ(l.scaleColumnWidth, 66);
    EXPECT_EQ(l.tickRight, 77);
    EXPECT_EQ(l.tickLeft, 71);
    EXPECT_EQ(l.labelRight, 65);
    EXPECT_EQ(l.labelRowHeight, 18);
    EXPECT_EQ(l.directionLineY, 29);
    EXPECT_EQ(l.directionTickTop, 23);
    EXPECT_EQ(l.rightColumnWidth, 94);
    EXPECT_EQ(l.pictureLeft, 78);
    EXPECT_EQ(l.imageLeft, 6);
    EXPECT_EQ(l.imageTop, 35);
    EXPECT_EQ(l.scaleTickCount, 11);
    EXPECT_EQ(l.shownWidth, 360);
    EXPECT_EQ(l.turnRight, 366);
    EXPECT_EQ(l.labelColumnLeft, 377);
    EXPECT_EQ(l.pictureWidth, 460);
    EXPECT_EQ(FixedHeight(m), 6 + 36 + 22 + 16);
    // The cylinder's height of 500 counts even in the flat view: 12 + 2 * 500 - 400 = 612 exceeds
    // the 80 + 400 of the fixed parts and the image.
    EXPECT_EQ(l.pictureHeight, std::max(80 + 400, 12 + 1000 - 400));
    EXPECT_EQ(l.directionLabelCount, 5);
    EXPECT_EQ(ComputeLayout(m, flat, true).directionLabelCount, 3);

    TLumImageSizes inner = flat;
    inner.viewMode = TLumViewMode::Inner3D;
    const TLumLayout li = ComputeLayout(m, inner, false);
    EXPECT_EQ(li.imageTop, 76);
    // The inner view is lifted by the 100 pixels the cylinder has over the image, which brings
    // both bottoms level: -24 + 500 = 76 + 400. Without tilt the flat position of 35 holds.
    EXPECT_EQ(li.imageOffsetY, 76 + 400 - 500);
    EXPECT_EQ(li.shownWidth, 300);
    inner.tilted3D = false;
    EXPECT_EQ(ComputeLayout(m, inner, false).imageOffsetY, 35);

    // Here the cylinder is lower than the image, so the fixed 80 pixels count. In the flat sizes
    // above it is 100 pixels taller, and 12 + 100 exceeds 80 and takes its place, giving a height
    // of 168 instead of 136.
    const TClientSize flatMin
        = MinimumClientSize(m, l, TLumImageSizes { 360, 400, 300, 300, 0, TLumViewMode::Flat, true });
    EXPECT_EQ(flatMin.width, 78 + 94 + 16 + 90);
    EXPECT_EQ(flatMin.height, 80 + 16 + 40);
    EXPECT_EQ(MinimumClientSize(m, l, flat).height, 12 + 100 + 16 + 40);
}

TEST(LumWindowLayout, ThreeDViewsPlaceTheCylinderAndItsFurniture)
{
    const TLumTextMetrics m = Metrics();
    // One turn 360 px wide: rim radii 60 and 26, 121 x (400 + 26) tilted;
    // 1440 px: 242 and 104.
    const struct {
        TLumViewMode mode;
        bool tilted;
        int cylinderWidth;
        int cylinderHeight;
        int imageTop;
        int imageOffsetY;
        int pictureHeight;
        int rimY; // rim radius y
    } cases[] = {
        { TLumViewMode::Flat, true, 121, 426, 35, 35, 480, 0 },
        { TLumViewMode::Outer3D, true, 121, 426, 32, 32, 480, 26 },
        { TLumViewMode::Inner3D, true, 121, 426, 32, 6, 480, 26 },
        { TLumViewMode::Inner3D, false, 121, 400, 35, 35, 480, 0 },
        { TLumViewMode::Outer3D, true, 485, 504, 110, 110, 12 + 1008 - 400, 104 },
        { TLumViewMode::Inner3D, true, 485, 504, 110, 6, 12 + 1008 - 400, 104 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cylinderWidth * 10 + int(c.mode));
        const TLumImageSizes s
            = ComputeImageSizes(360, 400, c.mode, c.tilted, c.cylinderWidth, c.cylinderHeight);
        const TLumLayout l = ComputeLayout(m, s, false);
        const bool flat = c.mode == TLumViewMode::Flat;
        EXPECT_EQ(l.imageTop, c.imageTop);
        EXPECT_EQ(l.imageOffsetY, c.imageOffsetY);
        EXPECT_EQ(l.imageHeight, 400);
        EXPECT_EQ(l.shownWidth, flat ? 360 : c.cylinderWidth);
        EXPECT_EQ(l.shownHeight, flat ? 400 : c.cylinderHeight);
        EXPECT_EQ(l.pictureWidth, 6 + l.shownWidth + 94);
        EXPECT_EQ(l.pictureHeight, c.pictureHeight);
        // The label column stays where one turn of the flat image ends.
        EXPECT_EQ(l.turnRight, 366);
        if (flat)
            continue;
        const TLum3DFrame f = Frame3D(m, l, s, (c.cylinderWidth - 1) / 2, c.rimY);
        EXPECT_EQ(f.rimCentreX, 6 + (c.cylinderWidth - 1) / 2);
        EXPECT_EQ(f.rimCentreY, c.imageTop);
        EXPECT_EQ(f.radiusY, c.rimY);
        if (!c.tilted)
            continue;
        // The compass stands above the view, centred on the rim.
        EXPECT_EQ(f.arrowSize, c.rimY);
        EXPECT_EQ(f.arrowLeft + f.arrowWidth / 2 - 1, f.rimCentreX);
        EXPECT_EQ(f.arrowCentreY - f.arrowHeight / 2, m.gapSmall);
        EXPECT_LE(f.arrowCentreY + f.arrowHeight / 2, l.imageTop);
    }
}

TEST(LumWindowLayout, FrontLabelStandsWhereTheRimPutsTheAngle)
{
    // At the rotation angle, ellipseX counts from the centre of a cylinder 121 pixels wide and is
    // scaled to the view: in a view twice as wide, 30 becomes 60 to the right of the centre at
    // 120, hence 180.
    const struct {
        TFrontLabelPlace place;
        int viewWidth;
        int ellipseX;
        int x;
    } cases[] = {
        { TFrontLabelPlace::Middle, 121, 40, 60 },
        { TFrontLabelPlace::LeftEdge, 121, 40, 0 },
        { TFrontLabelPlace::RightEdge, 121, 40, 121 },
        { TFrontLabelPlace::AtRotationAngle, 121, 0, 60 },
        { TFrontLabelPlace::AtRotationAngle, 121, 60, 120 },
        { TFrontLabelPlace::AtRotationAngle, 121, -60, 0 },
        { TFrontLabelPlace::AtRotationAngle, 242, 30, 180 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrontLabelX(c.place, c.viewWidth, 121, c.ellipseX), c.x)
            << c.viewWidth << " " << c.ellipseX;
    EXPECT_EQ(FrontLabelX(TFrontLabelPlace::AtRotationAngle, 100, 0, 5), 50);
}

TEST(LumWindowLayout, DepthTicksFortyPixelsApart)
{
    const auto ticks = DepthScaleTicks(35, 400, 1000000, 20000, false);
    ASSERT_EQ(ticks.size(), 11u);
    EXPECT_EQ(ticks[0].y, 35);
    EXPECT_EQ(ticks[0].depth, 1000000);
    EXPECT_EQ(ticks[1].y, 75);
    EXPECT_EQ(ticks[1].depth, 1002000);
    EXPECT_EQ(ticks[10].y, 435);
    EXPECT_EQ(ticks[10].depth, 1020000);
    // In an upward hole depth grows toward the top: the first tick keeps the start depth but moves
    // to the bottom edge at 435.
    const auto up = DepthScaleTicks(35, 400, 1000000, 20000, true);
    EXPECT_EQ(up[0].y, 435);
    EXPECT_EQ(up[10].y, 35);
    EXPECT_EQ(up[10].depth, 1020000);
    EXPECT_TRUE(DepthScaleTicks(35, 0, 0, 0, false).empty());
}

TEST(LumWindowLayout, DirectionLabelsByRowAndReference)
{
    // Rows 0 to 2 label a whole turn and rows 3 to 5 a half turn, so a true third argument adds 3.
    // Row 1, with the letters for up and down, needs the first argument false and the second true.
    EXPECT_EQ(DirectionLabelRow(true, true, false), 0);
    EXPECT_EQ(DirectionLabelRow(false, true, false), 1);
    EXPECT_EQ(DirectionLabelRow(false, false, false), 0);
    EXPECT_EQ(DirectionLabelRow(false, true, true), 4);
    EXPECT_EQ(DirectionLabelRow(true, false, true), 3);
    // The turned view of an upward hole takes the mirrored rows.
    EXPECT_EQ(DirectionLabelRow(true, true, false, true), 2);
    EXPECT_EQ(DirectionLabelRow(true, false, true, true), 5);

    // The reference picks where a half turn starts: in row 3, 1 gives WNE and 2 gives NES. Numbers
    // wrap at the full turn, so reference 4 goes from 270 over 360 to 90.
    const struct {
        bool letters;
        int row, reference;
        const char* expect;
    } cases[] = {
        { true, 0, 0, "SWNES" }, { true, 1, 0, "DLURD" }, { true, 3, 1, "WNE" }, { true, 3, 2, "NES" },
        { true, 4, 3, "RDL" }, { true, 5, 4, "SEN" }, { false, 0, 0, "0 90 180 270 360" },
        { false, 3, 2, "90 180 270" }, { false, 3, 4, "270 360 90" },
        { true, 0, 9, "SWNES" }, // an unknown reference shows a whole turn
    };
    for (const auto& c : cases) {
        const auto labels = DirectionLabels(361, c.letters, c.row, c.reference);
        std::string joined;
        for (const auto& l : labels)
            joined += (c.letters || joined.empty() ? "" : " ") + l.text;
        EXPECT_EQ(joined, c.expect) << c.row << " " << c.reference;
        EXPECT_EQ(labels.back().x, 361);
        EXPECT_EQ(labels.front().x, 0);
        EXPECT_EQ(labels[0].boxLetters, c.letters ? 1 : 3);
    }
    const auto five = DirectionLabels(361, true, 0, 0);
    EXPECT_EQ(five[1].x, 90);
    EXPECT_EQ(five[3].x, 270);
}

TEST(LumWindowLayout, OverlayScales)
{
    // Zoom 8 halves and aspect 0 doubles, so x stays at 1 pixel a degree, while y, which the
    // aspect leaves alone, halves from 2000 to 1000 pixels a metre.
    const TOverlayScales fixed = OverlayScales(8, 0, false, 1000, 100);
    EXPECT_DOUBLE_EQ(fixed.x, 1.0);
    EXPECT_DOUBLE_EQ(fixed.y, 1000.0);
    const TOverlayScales pixel = OverlayScales(7, 2, true, 720, 250);
    EXPECT_DOUBLE_EQ(pixel.x, 1.0);
    EXPECT_DOUBLE_EQ(pixel.y, 400.0);
    // A referenced image's line spans 180 degrees, so its pixels are twice as many a degree.
    EXPECT_DOUBLE_EQ(OverlayScales(7, 1, true, 720, 250, true).x, 4.0);
    EXPECT_DOUBLE_EQ(OverlayScales(7, 1, false, 720, 250, true).x, 1.0);
}

TEST(LumWindowLayout, WideImagesAreClampedAndUpright)
{
    const struct {
        int zoom, aspect, type;
        int expectZoom, expectAspect, expectType;
        bool changed;
    } cases[] = {
        { 7, 1, 1, 7, 1, 1, false },
        { 8, 1, 1, 7, 1, 1, true },
        { 13, 2, 0, 7, 1, 1, true },
        { 6, 0, 1, 6, 0, 1, false },
        { 7, 1, 0, 7, 1, 1, true },
    };
    for (const auto& c : cases) {
        // The three values are changed in place, and the result is true if at least one of them
        // was. Zoom 6 passes here, although the wide TZoomRange has no room for it: indices above
        // 7 are pulled back, and type 0 becomes 1.
        int zoom = c.zoom, aspect = c.aspect, type = c.type;
        EXPECT_EQ(ClampZoomForWideImage(zoom, aspect, type), c.changed) << c.zoom << " " << c.aspect;
        EXPECT_EQ(zoom, c.expectZoom);
        EXPECT_EQ(aspect, c.expectAspect);
        EXPECT_EQ(type, c.expectType);
    }
}

TEST(LumWindowLayout, DisplayOptionChangesRedoWhatTheyAffect)
{
    const TLumDisplaySettings base { false, 0, 0 };
    TDisplayOptionSteps s = DisplayOptionSteps(base, base, false);
    EXPECT_FALSE(s.reportZoomLimits);
    EXPECT_TRUE(s.relayout);
    EXPECT_FALSE(s.redoProjection);
    s = DisplayOptionSteps(base, { true, 0, 0 }, false);
    EXPECT_TRUE(s.reportZoomLimits);
    EXPECT_FALSE(DisplayOptionSteps(base, { false, 0, 1 }, false).redoProjection);
    // The projection is redone when the third setting changes and the last argument is true; a
    // change of the second setting alone leaves it as it is.
    EXPECT_TRUE(DisplayOptionSteps(base, { false, 0, 1 }, true).redoProjection);
    EXPECT_FALSE(DisplayOptionSteps(base, { false, 2, 0 }, true).redoProjection);
}

TEST(LumWindowLayout, FrontLabelOfTheUprightView)
{
    // The inner view shows the wall opposite to the outer one, so at angle 0 they show N and S. At
    // 90 and 270 both letters have moved to the edges and both are listed, the left one first. The
    // referenced case has a single label in the middle.
    const struct {
        int angle;
        bool inner;
        int reference;
        std::vector<TFrontLabelPlace> places;
        std::string texts;
    } cases[] = {
        { 0, true, 0, { TFrontLabelPlace::AtRotationAngle }, "N" },
        { 0, false, 0, { TFrontLabelPlace::AtRotationAngle }, "S" },
        { 180, false, 0, { TFrontLabelPlace::AtRotationAngle }, "N" },
        { 300, true, 0, { TFrontLabelPlace::AtRotationAngle }, "N" },
        { 90, true, 0, { TFrontLabelPlace::LeftEdge, TFrontLabelPlace::RightEdge }, "SN" },
        { 270, true, 0, { TFrontLabelPlace::LeftEdge, TFrontLabelPlace::RightEdge }, "NS" },
        { 45, true, 2, { TFrontLabelPlace::Middle }, "N" },
    };
    for (const auto& c : cases) {
        const int row = c.reference ? 3 : 0;
        const auto labels = FrontLabels3D(c.angle, c.inner, true, row, c.reference);
        std::vector<TFrontLabelPlace> places;
        std::string texts;
        for (const auto& l : labels) {
            places.push_back(l.place);
            texts += l.text;
        }
        EXPECT_EQ(places, c.places) << c.angle;
        EXPECT_EQ(texts, c.texts) << c.angle;
    }
    EXPECT_EQ(FrontLabels3D(0, true, false, 0, 0)[0].text, "180");
    EXPECT_EQ(FrontLabels3D(0, true, false, 0, 0)[0].boxLetters, 3);
}

TEST(LumWindowLayout, DepthLabelsByDepthType)
{
    const auto ticks = DepthScaleTicks(35, 80, 1000000, 4000, false);
    // Type 0 labels the recorded depth, 2 the adjusted one, and 1 writes both at a tick, adjusted
    // first, which turns three ticks into six labels.
    const struct {
        int type;
        std::vector<bool> adjusted;
    } cases[] = {
        { 0, { false, false, false } },
        { 2, { true, true, true } },
        { 1, { true, false, true, false, true, false } },
    };
    for (const auto& c : cases) {
        const auto labels = DepthScaleLabels(ticks, c.type, 65, 54, 12);
        ASSERT_EQ(labels.size(), c.adjusted.size()) << c.type;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].adjusted, c.adjusted[i]) << c.type << " " << i;
            EXPECT_EQ(labels[i].left, 11);
            EXPECT_EQ(labels[i].right, 65);
            EXPECT_EQ(labels[i].bottom - labels[i].top, 12);
        }
        EXPECT_EQ(labels[0].top, 29); // centred on the first tick
        EXPECT_EQ(labels.back().depth, 1004000);
    }
    const auto both = DepthScaleLabels(ticks, 1, 65, 54, 12);
    EXPECT_EQ(both[1].top, 41); // the recorded depth one line lower
}
