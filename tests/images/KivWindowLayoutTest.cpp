/*
 * Checks the calculations behind a KIV window, from the choice of its picture file to the
 * positions of its scales. ComputeKivLayout turns text metrics, picture size and zoom index into
 * pixel positions, and the depth and azimuth tick functions then place their ticks from that
 * layout. The numbers expected here depend on each other, so a change to a margin or a metric
 * moves many of them at once.
 */
#include "images/KivWindowLayout.h"

#include "TempDir.h"
#include "model/LumImageHeader.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// Several expectations can be traced to these sizes: depth labels run from 12 to 72, which is 60
// wide, and azimuth labels from 31 to 44, which is 13 high.
const tagKivTextMetrics kMetrics { 6, 12, 60, 13, 30, 13, 16, 16 };

} // namespace

TEST(KivWindowLayout, CaptionsAreTheKivWindowsOwn)
{
    EXPECT_STREQ(KivUntitledCaption(9), "KIV Image - (UnTitled)");
    EXPECT_STREQ(KivUntitledCaption(17), "KIV画像 - (無題)");
    EXPECT_STREQ(KivCaptionBase(9), "KIV Image");
    EXPECT_STREQ(KivCaptionBase(17), "KIV画像");
}

TEST(KivWindowLayout, TiffIsPreferredOverBmp)
{
    TempDir dir;
    const std::string header = dir.File("a.HDR");
    WriteWholeFile(header, "h");

    tagKivPicture picture = ChooseKivPicture(NativePath(header));
    EXPECT_EQ(picture.path.Text(), dir.File("a.bmp")); // neither exists: the load fails later
    EXPECT_FALSE(picture.tiff);

    WriteWholeFile(dir.File("a.bmp"), "b");
    picture = ChooseKivPicture(NativePath(header));
    EXPECT_EQ(picture.path.Text(), dir.File("a.bmp"));
    EXPECT_FALSE(picture.tiff);
    EXPECT_EQ(picture.dpi, 96);

    // Both a.bmp and a.tif exist from here on, so the result shows which one wins. The resolution
    // goes with the kind of file: 400 for the TIFF, 96 for the bitmap.
    WriteWholeFile(dir.File("a.tif"), "t");
    picture = ChooseKivPicture(NativePath(header));
    EXPECT_EQ(picture.path.Text(), dir.File("a.tif"));
    EXPECT_TRUE(picture.tiff);
    EXPECT_EQ(picture.dpi, 400);

    // Names written on Windows in capitals are found without case.
    WriteWholeFile(dir.File("B.TIF"), "t");
    picture = ChooseKivPicture(NativePath(dir.File("B.hdr")));
    // The path comes back as the name stands on disk, not as the spelling that was looked for.
    EXPECT_EQ(picture.path.Text(), dir.File("B.TIF"));
    EXPECT_TRUE(picture.tiff);

    // Only the last component's extension goes.
    const std::string nested = dir.File("d.x");
    std::filesystem::create_directory(nested);
    // The only dot is in the directory's name. Cutting at the last dot of the whole path would
    // give d.bmp instead of d.x/name.bmp.
    EXPECT_EQ(ChooseKivPicture(NativePath(nested + "/name")).path.Text(), nested + "/name.bmp");
}

TEST(KivWindowLayout, HeaderColourCorrectionIsHeldToItsRange)
{
    tagLumImageHeader header;
    std::memset(&header, 0, sizeof header);
    header.colorRed = 12;
    // Offsets are held to -99..99, so INT_MAX becomes 99 and -500 becomes -99, while 12 passes
    // unchanged.
    header.colorGreen = INT_MAX;
    header.colorBlue = -500;
    const tagColorOffsets offsets = KivColorOffsets(header);
    EXPECT_EQ(offsets.red, 12);
    EXPECT_EQ(offsets.green, 99);
    EXPECT_EQ(offsets.blue, -99);
}

TEST(KivWindowLayout, FrameAzimuthsComeIntoOneTurn)
{
    const struct {
        // Both ends are brought into 0 up to, but not including, 360: -60 becomes 300, 420 becomes
        // 60 and 360 becomes 0. Afterwards `from` may be larger than `to`, which means that the
        // frame passes through north.
        double from, to, expectFrom, expectTo;
    } cases[] = {
        { -60, 60, 300, 60 },
        { 300, 420, 300, 60 },
        { 10, 360, 10, 0 },
        { 0, 90, 0, 90 },
    };
    for (const auto& c : cases) {
        const tagKivFrame f = NormalizeKivFrame({ 1.0, 2.0, c.from, c.to });
        EXPECT_DOUBLE_EQ(f.azimuthFrom, c.expectFrom) << c.from << ".." << c.to;
        EXPECT_DOUBLE_EQ(f.azimuthTo, c.expectTo) << c.from << ".." << c.to;
        EXPECT_DOUBLE_EQ(f.topDepth, 1.0);
    }
}

TEST(KivWindowLayout, LayoutOfScalesPictureAndCanvas)
{
    // The default zoom shows a quarter of the picture's size: 1200 x 900 becomes 300 x 225.
    const tagKivLayout l = ComputeKivLayout(kMetrics, 1200, 900, kKivZoomSteps.defaultIndex);
    EXPECT_EQ(l.scaleWidth, 72);
    EXPECT_EQ(l.scaleLineX, 84);
    EXPECT_EQ(l.depthTickLeft, 78);
    EXPECT_EQ(l.depthLabelLeft, 12);
    EXPECT_EQ(l.depthLabelRight, 72);
    EXPECT_EQ(l.bandUnit, 19);
    EXPECT_EQ(l.azimuthLineY, 50);
    EXPECT_EQ(l.azimuthTickTop, 44);
    EXPECT_EQ(l.azimuthLabelTop, 31);
    EXPECT_EQ(l.azimuthLabelBottom, 44);
    EXPECT_EQ(l.pictureLeft, 90);
    EXPECT_EQ(l.pictureTop, 56);
    EXPECT_EQ(l.shownWidth, 300);
    EXPECT_EQ(l.shownHeight, 225);
    EXPECT_EQ(l.tickCount, 3);
    // Left edge of the picture, its shown width, then the margins to its right: 433 in all.
    EXPECT_EQ(l.canvasWidth, 90 + 300 + 12 + 16 + 15);
    EXPECT_EQ(l.canvasHeight, 56 + 225 + 12 + 16);
    EXPECT_EQ(l.minTrackWidth, 300);
    EXPECT_EQ(l.minTrackHeight, 225);
    // Bands are given as left, top, right, bottom. The azimuth band reaches 15 pixels past the
    // picture on both sides, half of a 30-pixel label.
    const int depthBand[4] = { 12, 56 - 6, 84, 56 + 225 + 13 };
    const int azimuthBand[4] = { 90 - 15, 12, 90 + 300 + 15, 12 + 38 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.depthBand[i], depthBand[i]) << i;
        EXPECT_EQ(l.azimuthBand[i], azimuthBand[i]) << i;
    }
    // The azimuth labels stand inside their band, above the line.
    EXPECT_GE(l.azimuthLabelTop, l.azimuthBand[1]);
    EXPECT_LE(l.azimuthLabelBottom, l.azimuthLineY);

    // Zoom index 0 doubles the picture, 1201 to 2402, but the smallest window size stays at the
    // quarter: 1201 / 4 and 903 / 4, cut to 300 and 225.
    const tagKivLayout big = ComputeKivLayout(kMetrics, 1201, 903, 0);
    EXPECT_EQ(big.shownWidth, 2402);
    EXPECT_EQ(big.tickCount, 5);
    EXPECT_EQ(big.minTrackWidth, 300);
    EXPECT_EQ(big.minTrackHeight, 225);
}

TEST(KivWindowLayout, DepthTicksEndExactlyAtTheBottom)
{
    const tagKivLayout l = ComputeKivLayout(kMetrics, 100, 101, 0); // shown 200 x 202, 5 ticks
    const std::vector<tagDepthTick> ticks = KivDepthTicks(l, 10.0, 12.0);
    ASSERT_EQ(ticks.size(), 5u);
    // Four steps share 202 pixels, and 202 / 4 is cut to 50. Adding up steps would end at 256, so
    // the last tick is set to the bottom itself, 56 + 202 = 258.
    const int ys[] = { 56, 106, 156, 206, 258 };
    const double depths[] = { 10.0, 10.5, 11.0, 11.5, 12.0 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ticks[i].y, ys[i]) << i;
        EXPECT_DOUBLE_EQ(ticks[i].depth, depths[i]) << i;
    }
}

TEST(KivWindowLayout, AzimuthTicksRunThroughNorth)
{
    const struct {
        // A `to` below `from` runs on through north: 300 to 60 spans 120 degrees, so the middle
        // tick is 360, written as 0.0. Equal ends span 360 degrees, which puts the middle of
        // 90..90 at 270.
        double from, to;
        int zoom;
        std::vector<std::string> labels;
    } cases[] = {
        { 300, 60, 1, { "300.0", "0.0", "60.0" } },
        { 10, 100, 1, { "10.0", "55.0", "100.0" } },
        { 90, 90, 1, { "90.0", "270.0", "90.0" } }, // a whole turn
        { 350, 10, 0, { "350.0", "355.0", "0.0", "5.0", "10.0" } },
    };
    for (const auto& c : cases) {
        const tagKivLayout l = ComputeKivLayout(kMetrics, 1201, 900, c.zoom);
        const std::vector<tagAzimuthTick> ticks = KivAzimuthTicks(l, c.from, c.to);
        ASSERT_EQ(ticks.size(), c.labels.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_EQ(ticks[i].label, c.labels[i]) << c.from << ".." << c.to << " tick " << i;
            EXPECT_GE(ticks[i].angle, 0.0);
            EXPECT_LT(ticks[i].angle, 360.0);
        }
        // The outer ticks must stand exactly on the picture's edges, whatever the rounding between
        // them.
        EXPECT_EQ(ticks.front().x, l.pictureLeft);
        EXPECT_EQ(ticks.back().x, l.pictureLeft + l.shownWidth);
    }
    const tagKivLayout l = ComputeKivLayout(kMetrics, 1201, 900, 1);
    // The middle tick stands at half of 1201, cut to 600, to the right of the picture's edge at
    // 90.
    EXPECT_EQ(KivAzimuthTicks(l, 300, 60)[1].x, 90 + 600);
}
