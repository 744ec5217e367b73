/*
 * Works out what a KIV image window shows and where, from plain values and without drawing
 * anything. ChooseKivPicture turns the header's path into a picture path and its resolution, and
 * NormalizeKivFrame brings the azimuths into the form KivAzimuthTicks expects. ComputeKivLayout
 * places scales and picture for one zoom index; both tick functions then need that layout, so it
 * has to be computed again before them after a zoom.
 */
#include "images/KivWindowLayout.h"

#include "images/ColorAdjustModel.h"
#include "model/LumImageHeader.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr int kJapanese = 17;

// Windows names match without case: where the exact name is missing, an
// entry of the folder that matches it so is taken.
bool FindFile(const NativePath& wanted, NativePath& found)
{
    found = MatchNativeCase(wanted);
    // A folder that happens to bear the picture's name does not count as found.
    struct stat info;
    return stat(found.CStr(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

const char* KivCaptionBase(int language)
{
    return language == kJapanese ? "KIV画像" : "KIV Image";
}

const char* KivUntitledCaption(int language)
{
    return language == kJapanese ? "KIV画像 - (無題)" : "KIV Image - (UnTitled)";
}

tagKivPicture ChooseKivPicture(const NativePath& headerPath)
{
    const std::string base = headerPath.WithoutExtension().Text();
    NativePath found;
    if (FindFile(NativePath(base + ".tif"), found))
        return { found, true, kKivTiffDpi };
    if (FindFile(NativePath(base + ".bmp"), found))
        return { found, false, kKivBmpDpi };
    // Neither file exists, yet the caller still gets a path it can try to open or name.
    return { NativePath(base + ".bmp"), false, kKivBmpDpi };
}

tagColorOffsets KivColorOffsets(const tagLumImageHeader& header)
{
    return { ClampColorOffset(header.colorRed), ClampColorOffset(header.colorGreen),
        ClampColorOffset(header.colorBlue) };
}

tagKivFrame NormalizeKivFrame(tagKivFrame frame)
{
    // One turn at most is added or taken off: -30..20 becomes 330..20, and 0..360 becomes 0..0,
    // which KivAzimuthTicks reads as a full circle.
    if (frame.azimuthFrom < 0)
        frame.azimuthFrom += 360;
    if (frame.azimuthTo >= 360)
        frame.azimuthTo -= 360;
    return frame;
}

tagKivLayout ComputeKivLayout(const tagKivTextMetrics& m, int pictureWidth, int pictureHeight, int zoomIndex)
{
    tagKivLayout l {};
    // Positions build up from the left edge. With gaps of 6 and 12 and a depth text 60 wide, the
    // scale line is at 84, ticks start at 78, labels fill 12..72 and the picture starts at 90.
    l.scaleWidth = 2 * m.gapSmall + m.depthTextWidth;
    l.scaleLineX = m.gapLarge + l.scaleWidth;
    l.depthTickLeft = l.scaleLineX - m.gapSmall;
    l.depthLabelRight = l.scaleLineX - 2 * m.gapSmall;
    l.depthLabelLeft = l.depthLabelRight - m.depthTextWidth;
    l.bandUnit = m.azimuthTextHeight + m.gapSmall;
    l.azimuthLineY = 2 * l.bandUnit + m.gapLarge;
    l.azimuthTickTop = l.azimuthLineY - m.gapSmall;
    l.azimuthLabelBottom = l.azimuthLineY - m.gapSmall;
    l.azimuthLabelTop = l.azimuthLabelBottom - m.azimuthTextHeight;
    l.pictureLeft = l.scaleLineX + m.gapSmall;
    l.pictureTop = l.azimuthLineY + m.gapSmall;
    l.shownWidth = ZoomedExtent(pictureWidth, zoomIndex, kKivZoomSteps);
    l.shownHeight = ZoomedExtent(pictureHeight, zoomIndex, kKivZoomSteps);
    // The tick functions divide by the count less one, so it must stay at 2 or more.
    l.tickCount = zoomIndex == 0 ? 5 : 3;
    l.canvasWidth = l.pictureLeft + l.shownWidth + m.gapLarge + m.vertBarWidth + m.azimuthTextWidth / 2;
    l.canvasHeight = l.pictureTop + l.shownHeight + m.gapLarge + m.horzBarHeight;
    // Taken from the unzoomed picture, so zooming does not change the smallest window: a picture
    // 1024 wide gives 256.
    l.minTrackWidth = pictureWidth / 4;
    l.minTrackHeight = pictureHeight / 4;
    l.depthBand[0] = m.gapLarge;
    l.depthBand[1] = l.pictureTop - m.depthTextHeight / 2;
    l.depthBand[2] = m.gapLarge + l.scaleWidth;
    l.depthBand[3] = l.pictureTop + l.shownHeight + m.depthTextHeight;
    l.azimuthBand[0] = l.pictureLeft - m.azimuthTextWidth / 2;
    l.azimuthBand[1] = m.gapLarge;
    l.azimuthBand[2] = l.pictureLeft + l.shownWidth + m.azimuthTextWidth / 2;
    l.azimuthBand[3] = m.gapLarge + 2 * l.bandUnit;
    return l;
}

std::vector<tagDepthTick> KivDepthTicks(const tagKivLayout& layout, double topDepth, double bottomDepth)
{
    const int n = layout.tickCount;
    std::vector<tagDepthTick> ticks;
    for (int i = 0; i < n; ++i) {
        // The whole-number spacing drops a remainder. At height 1002 with 5 ticks it is 250, which
        // would put the last tick at 1000, so that one is set to the bottom edge directly.
        const int y = i == n - 1 ? layout.pictureTop + layout.shownHeight
                                 : layout.pictureTop + i * (layout.shownHeight / (n - 1));
        ticks.push_back({ y, topDepth + i * (bottomDepth - topDepth) / (n - 1) });
    }
    return ticks;
}

std::vector<tagAzimuthTick> KivAzimuthTicks(const tagKivLayout& layout, double azimuthFrom, double azimuthTo)
{
    const int n = layout.tickCount;
    // A range through north is measured across 360: 350 to 10 spans 20. Equal ends span 360, not
    // 0.
    const double span = azimuthFrom >= azimuthTo ? azimuthTo + 360 - azimuthFrom : azimuthTo - azimuthFrom;
    std::vector<tagAzimuthTick> ticks;
    for (int i = 0; i < n; ++i) {
        const int x = i == n - 1 ? layout.pictureLeft + layout.shownWidth
                                 : layout.pictureLeft + i * (layout.shownWidth / (n - 1));
        double angle = azimuthFrom + i * span / (n - 1);
        // Wrapped before the label is printed: from 350 over a span of 20, three ticks read 350.0,
        // 0.0 and 10.0.
        if (angle >= 360)
            angle -= 360;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", angle);
        ticks.push_back({ x, angle, text });
    }
    return ticks;
}
