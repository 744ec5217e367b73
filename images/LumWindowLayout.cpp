/*
 * Works out sizes, zoom steps, scales and label texts for the image window without drawing
 * anything or keeping state. Zoom and aspect indices lead to a flat width and a depth span; these
 * go through ComputeImageSizes into ComputeLayout, whose result Frame3D and MinimumClientSize take
 * up. Ticks and labels are computed apart from that and must agree with the layout on tick count
 * and label count. Width and depth span react to zoom in opposite ways, and OverlayScales has to
 * follow the same factors, or overlay and picture drift apart.
 */
#include "images/LumWindowLayout.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace {
// One column per degree in the fixed display.
constexpr int kFixedTurnWidth = 360;
constexpr int kMaxFixedWidth = 1440;
constexpr int kWideImageWidth = 720;
constexpr int kPixelDisplayStep = 250;

// Integer zoom of a length: factors above 1 multiply, below 1 divide.
std::int64_t ZoomLength(std::int64_t length, int zoomIndex, bool forWidth)
{
    static constexpr int kDivisor[kZoomCount] = { 100, 50, 20, 10, 5, 2, 0, 1, 2, 3, 4, 5, 8, 10 };
    // Index 7 is factor 1, and an index outside the table is treated like it. Index 6 is handled
    // next, so the 0 in its place is never used as a divisor.
    if (zoomIndex < 0 || zoomIndex >= kZoomCount || zoomIndex == 7)
        return length;
    // Factor 1.5 in whole numbers: a width of 100 becomes 150, a span of 300 becomes 200.
    if (zoomIndex == 6)
        return forWidth ? length + length / 2 : length - length / 3;
    const std::int64_t k = kDivisor[zoomIndex];
    // Zooming in widens the picture and shortens the depth shown. Index 5 turns a width of 360
    // into 720 and a span of 20000 into 10000; index 9 turns them into 120 and 60000.
    if (forWidth)
        return zoomIndex < 6 ? length * k : length / k;
    return zoomIndex < 6 ? length / k : length * k;
}
}

double ZoomFactor(int zoomIndex)
{
    // Same order as kDivisor in ZoomLength; a change to one table needs the same change in the
    // other, since this one scales the overlay and the other the picture.
    static constexpr double kFactors[kZoomCount]
        = { 100, 50, 20, 10, 5, 2, 1.5, 1, 0.5, 1.0 / 3.0, 0.25, 0.2, 0.125, 0.1 };
    return zoomIndex >= 0 && zoomIndex < kZoomCount ? kFactors[zoomIndex] : 1.0;
}

double AspectFactor(int aspectIndex)
{
    // ComputeFlatWidth applies the same factors in whole numbers, so the two have to stay alike.
    switch (aspectIndex) {
    case 0:
        return 2.0;
    case 2:
        return 0.5;
    default:
        return 1.0;
    }
}

int TZoomRange::ClampZoom(int zoomIndex) const
{
    return std::clamp(zoomIndex, lowestZoom, highestZoom);
}

int TZoomRange::ClampAspect(int aspectIndex) const
{
    return std::clamp(aspectIndex, 0, highestAspect);
}

bool IsWideImage(bool pixelDisplay, int imageWidth)
{
    // Exactly 720 columns is not yet wide, and in the fixed display no image is.
    return pixelDisplay && imageWidth > kWideImageWidth;
}

TZoomRange ZoomRangeFor(bool wideImage)
{
    // A wide image is held at index 7 alone and cannot use aspect 2; others run from index 5,
    // factor 2, to index 13, factor 0.1.
    return wideImage ? TZoomRange { 7, 7, 1 } : TZoomRange { 5, 13, 2 };
}

TZoomLimits ReportedZoomLimits(bool wideImage)
{
    return wideImage ? TZoomLimits { 7, 1 } : TZoomLimits { 5, 0 };
}

bool StepZoom(int& zoomIndex, int direction, const TZoomRange& range)
{
    // A lower index is a larger picture, so a positive direction counts down. Zero and negative
    // directions zoom out.
    zoomIndex = range.ClampZoom(direction > 0 ? zoomIndex - 1 : zoomIndex + 1);
    // Tells whether a further step is possible both ways, not whether this one moved: going from
    // 12 to 13 changes the index and still returns false. For a wide image the answer is always
    // false.
    return zoomIndex != range.lowestZoom && zoomIndex != range.highestZoom;
}

bool ChoosePixelDisplay(int lineStep)
{
    return lineStep >= kPixelDisplayStep;
}

int ComputeFlatWidth(
    int imageWidth, bool pixelDisplay, bool orientationReference, int zoomIndex, int aspectIndex)
{
    // The fixed display ignores the image's own width; a referenced image spans half a turn and so
    // gets 180 columns.
    std::int64_t width
        = pixelDisplay ? std::max(imageWidth, 0) : (orientationReference ? 180 : kFixedTurnWidth);
    if (aspectIndex == 0)
        width *= 2;
    else if (aspectIndex == 2)
        width /= 2;
    width = ZoomLength(width, zoomIndex, true);
    // Only the fixed display is capped. 360 columns at aspect 2 and zoom 2 just reach 1440; at
    // zoom 5 the 3600 are cut to 1440.
    if (!pixelDisplay)
        width = std::min<std::int64_t>(width, kMaxFixedWidth);
    return static_cast<int>(std::min<std::int64_t>(width, INT32_MAX));
}

std::int64_t ComputeDepthSpan(int viewHeight, int lineStep, bool pixelDisplay, int zoomIndex)
{
    // The fixed display gives each row 50 depth units, which matches the 2000 pixels per metre in
    // OverlayScales. A view of 400 rows spans 20000 units, or 0.2 m, at index 7.
    const std::int64_t base = std::int64_t(viewHeight) * (pixelDisplay ? lineStep : 50);
    return ZoomLength(base, zoomIndex, false);
}

TLineSampling ComputeLineSampling(std::int64_t depthSpan, int imageLineStep, int viewHeight)
{
    if (imageLineStep <= 0 || viewHeight <= 0 || depthSpan <= 0)
        return { 1, 0 };
    const std::int64_t lines = depthSpan / imageLineStep;
    if (lines <= viewHeight)
        return { 1, static_cast<int>(lines) };
    // The step is rounded down, so the second value can exceed viewHeight: 1000 lines on 400 rows
    // give step 2 and 500 lines. Storage for the lines has to follow that value, not the view
    // height.
    const std::int64_t step = lines / viewHeight;
    return { static_cast<int>(step), static_cast<int>((lines + step - 1) / step) };
}

int RoundViewHeight(int clientHeight, int fixedHeight)
{
    if (clientHeight < fixedHeight)
        return kViewHeightStep;
    const int room = clientHeight - fixedHeight;
    // Rounds to the nearest whole step, so the height may come out up to half a step larger than
    // the room; FitViewHeight can take that back.
    int steps = room / kViewHeightStep + (room % kViewHeightStep >= kViewHeightStep / 2 ? 1 : 0);
    return std::max(steps, 1) * kViewHeightStep;
}

int FitViewHeight(int viewHeight, int neededHeight, int clientHeight)
{
    if (neededHeight <= clientHeight)
        return viewHeight;
    const int excess = neededHeight - clientHeight;
    // Rounded up, because a partly removed excess would still not fit.
    const int steps = std::max((excess + kViewHeightStep - 1) / kViewHeightStep, 1);
    // One step always remains, even if the window is too low for it.
    return std::max(viewHeight - steps * kViewHeightStep, kViewHeightStep);
}

int FixedHeight(const TLumTextMetrics& m)
{
    const int labelRowHeight = m.letterHeight + m.gapSmall;
    // The horizontal bar is counted whether it shows or not, so the image height does not depend
    // on its visibility.
    return m.gapSmall + 2 * labelRowHeight + 2 * m.gapLarge + m.horzBarHeight;
}

TLumLayout ComputeLayout(const TLumTextMetrics& m, const TLumImageSizes& s, bool orientationReference)
{
    TLumLayout l {};
    // The scale column is measured from the left of the window. From imageLeft on, horizontal
    // values count from the picture's own left edge, which stands at pictureLeft; pictureWidth
    // therefore leaves the scale column out.
    l.scaleColumnWidth = 2 * m.gapSmall + m.depthTextWidth;
    l.tickRight = m.gapLarge + l.scaleColumnWidth;
    l.tickLeft = l.tickRight - m.gapSmall;
    l.labelRight = l.tickLeft - m.gapSmall;
    l.labelRowHeight = m.letterHeight + m.gapSmall;
    l.directionLineY = m.gapLarge + l.labelRowHeight;
    l.directionTickTop = l.directionLineY - m.gapSmall;
    l.rightColumnWidth = 2 * m.gapLarge + m.attitudeTextWidth + 2 * m.gapSmall;
    l.pictureLeft = m.gapLarge + l.scaleColumnWidth + 1;
    l.imageLeft = std::max(m.gapSmall, m.letterWidth / 2 + 1);
    const bool flat = s.viewMode == TLumViewMode::Flat;
    // A tilted cylinder is higher than the flat image, so its top moves down by the extra height.
    l.imageTop = (flat || !s.tilted3D) ? l.directionLineY + m.gapSmall : s.cylinderExtraHeight + m.gapSmall;
    l.imageHeight = s.flatHeight;
    // Must stay equal to the count in DepthScaleTicks.
    l.scaleTickCount = l.imageHeight / kViewHeightStep + 1;
    l.shownWidth = flat ? s.flatWidth : s.cylinderWidth;
    l.shownHeight = flat ? s.flatHeight : s.cylinderHeight;
    l.imageOffsetX = l.imageLeft;
    l.imageOffsetY = l.imageTop;
    // Lines up the bottom edges: with imageTop 90, a flat height of 400 and a cylinder height of
    // 460 the offset is 30, and both end at 490.
    if (s.viewMode == TLumViewMode::Inner3D && s.tilted3D)
        l.imageOffsetY = l.imageTop + s.flatHeight - s.cylinderHeight;
    l.turnRight = l.imageLeft + s.flatWidth;
    l.labelColumnLeft = l.turnRight + m.gapLarge;
    l.pictureWidth = l.imageLeft + l.shownWidth + l.rightColumnWidth;
    // The second term leaves the cylinder's extra height free twice: for 400 and 460 it is 520
    // plus the gaps.
    l.pictureHeight
        = std::max(FixedHeight(m) + s.flatHeight, 2 * m.gapSmall + 2 * s.cylinderHeight - s.flatHeight);
    // DirectionLabels makes the same choice between 3 and 5.
    l.directionLabelCount = orientationReference ? 3 : 5;
    return l;
}

TLumImageSizes ComputeImageSizes(
    int flatWidth, int viewHeight, TLumViewMode mode, bool tilted, int cylinderWidth, int cylinderHeight)
{
    // Without usable cylinder sizes the flat ones stand in, so a 3D mode still yields a valid
    // layout; mode and tilt are passed on unchanged.
    if (mode == TLumViewMode::Flat || cylinderWidth <= 0 || cylinderHeight <= 0)
        return { flatWidth, viewHeight, flatWidth, viewHeight, 0, mode, tilted };
    const int extra = tilted ? std::max(cylinderHeight - viewHeight, 0) : 0;
    return { flatWidth, viewHeight, cylinderWidth, cylinderHeight, extra, mode, tilted };
}

TLum3DFrame Frame3D(const TLumTextMetrics& m, const TLumLayout& l, const TLumImageSizes& s, int a, int b)
{
    TLum3DFrame f {};
    f.tilted = s.tilted3D;
    f.radiusX = std::max(a, 0);
    // Seen without tilt the rim is a straight line, hence no vertical radius.
    f.radiusY = s.tilted3D ? std::max(b, 0) : 0;
    f.rimCentreX = l.imageOffsetX + f.radiusX;
    f.rimCentreY = l.imageTop;
    // The compass fills the rim's upper half: a circle as high as that half.
    const int size = std::max(l.imageTop - m.gapSmall, 0);
    f.arrowSize = size;
    f.arrowWidth = size;
    f.arrowHeight = size;
    f.arrowLeft = f.rimCentreX - size / 2 + 1;
    f.arrowCentreY = m.gapSmall + size / 2;
    return f;
}

TClientSize MinimumClientSize(const TLumTextMetrics& m, const TLumLayout& l, const TLumImageSizes& s)
{
    // Leaves 90 pixels beside the two columns and the vertical bar.
    const int width = l.pictureLeft + l.rightColumnWidth + m.vertBarWidth + 90;
    const int furniture
        = s.cylinderHeight < s.flatHeight ? FixedHeight(m) : 2 * m.gapSmall + s.cylinderHeight - s.flatHeight;
    return { width, furniture + m.horzBarHeight + kViewHeightStep };
}

std::vector<TDepthTick> DepthScaleTicks(
    int imageTop, int imageHeight, std::int64_t topDepth, std::int64_t depthSpan, bool upwardHole)
{
    const int count = std::max(imageHeight, 0) / kViewHeightStep + 1;
    std::vector<TDepthTick> ticks;
    // A single tick has no interval, and count - 1 would be a division by zero below.
    if (count < 2)
        return ticks;
    ticks.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The last tick sits on the image's end even if the height is no multiple of the step.
        const int offset = i == count - 1 ? imageHeight : i * kViewHeightStep;
        // For an upward hole the first tick, with the top depth, stands at the bottom and depth
        // grows upward.
        const int y = upwardHole ? imageTop + imageHeight - offset : imageTop + offset;
        // Multiplied before dividing, so rounding does not add up: five ticks from 1000000 over
        // 20000 lie 5000 apart and end exactly at 1020000.
        ticks.push_back({ y, topDepth + i * depthSpan / (count - 1) });
    }
    return ticks;
}

std::vector<TDepthLabel> DepthScaleLabels(
    const std::vector<TDepthTick>& ticks, int depthType, int labelRight, int textWidth, int textHeight)
{
    std::vector<TDepthLabel> labels;
    const int left = labelRight - textWidth;
    for (const TDepthTick& tick : ticks) {
        const int top = tick.y - textHeight / 2;
        // Type 1 shows two labels per tick, the second right below the first; only the first is
        // centred on the tick.
        if (depthType == 1) {
            labels.push_back({ left, top, labelRight, top + textHeight, tick.depth, true });
            labels.push_back({ left, top + textHeight, labelRight, top + 2 * textHeight, tick.depth, false });
        } else {
            labels.push_back({ left, top, labelRight, top + textHeight, tick.depth, depthType == 2 });
        }
    }
    return labels;
}

int DirectionLabelRow(bool holeVertical, bool orientedImage, bool orientationReference, bool mirrored)
{
    // A view turned for an upward hole runs its azimuths right to left: the
    // letters take the mirrored row, as the picture and the picks do.
    const int base = mirrored ? 2 : (!holeVertical && orientedImage ? 1 : 0);
    // The result indexes kLetters in DirectionText: rows 0 to 2 for a whole turn, 3 to 5 for a
    // referenced image. A mirrored view takes row 2 or 5 whatever the hole's direction.
    return base + (orientationReference ? 3 : 0);
}

namespace {
// Label text at a position of the letter row or the degree list, with the
// width of its box in letters.
std::pair<std::string, int> DirectionText(bool azimuthEnabled, int labelRow, int position)
{
    // The last three rows have six letters because reference 4 reads positions 3 to 5. Row 3 with
    // reference 2 reads N, E, S, starting at azimuth 0 as UnscrolledLeftAzimuth does.
    static const char* const kLetters[] = { "SWNES", "DLURD", "SENWS", "WNESWN", "LURDLU", "ENWSEN" };
    static const char* const kDegrees[] = { "0", "90", "180", "270", "360", "90", "180" };
    static const char* const kMirroredDegrees[] = { "360", "270", "180", "90", "0", "270", "180" };
    const bool mirrored = labelRow == 2 || labelRow == 5;
    if (azimuthEnabled) {
        const std::string letters = kLetters[std::clamp(labelRow, 0, 5)];
        if (position < 0 || position >= int(letters.size()))
            return { std::string(), 1 };
        return { std::string(1, letters[position]), 1 };
    }
    if (position < 0 || position >= int(std::size(kDegrees)))
        return { std::string(), 3 };
    return { mirrored ? kMirroredDegrees[position] : kDegrees[position], 3 };
}
}

std::vector<TDirectionLabel> DirectionLabels(
    int viewWidth, bool azimuthEnabled, int labelRow, int orientationReference)
{
    const bool referenced = orientationReference >= 1 && orientationReference <= 4;
    const int count = referenced ? 3 : 5;
    const int first = referenced ? orientationReference - 1 : 0;
    const int spacing = viewWidth / (count - 1);
    std::vector<TDirectionLabel> labels;
    for (int i = 0; i < count; ++i) {
        auto [text, box] = DirectionText(azimuthEnabled, labelRow, first + i);
        // The last label takes the full width, as the spacing is rounded down: a width of 362
        // gives 0, 90, 180, 270 and 362.
        labels.push_back({ i == count - 1 ? viewWidth : i * spacing, std::move(text), box });
    }
    return labels;
}

TOverlayScales OverlayScales(
    int zoomIndex, int aspectIndex, bool pixelDisplay, int imageWidth, int lineStep, bool halfTurn)
{
    const double zoom = ZoomFactor(zoomIndex);
    const double aspect = AspectFactor(aspectIndex);
    // First pixels per degree, then pixels per metre. A whole turn of 720 columns with line step
    // 250 gives 2 and 400 at factor 1. The aspect stretches only the first.
    if (pixelDisplay && lineStep > 0)
        return { zoom * (imageWidth / (halfTurn ? 180.0 : 360.0)) * aspect, zoom * (100000.0 / lineStep) };
    return { zoom * aspect, zoom * 2000.0 };
}

bool ClampZoomForWideImage(int& zoomIndex, int& aspectIndex, int& threeDType)
{
    // The three corrections are independent, and one is enough to return true.
    bool changed = false;
    if (zoomIndex >= 8) {
        zoomIndex = 7;
        changed = true;
    }
    if (aspectIndex > 1) {
        aspectIndex = 1;
        changed = true;
    }
    if (threeDType == 0) {
        threeDType = 1;
        changed = true;
    }
    return changed;
}

TDisplayOptionSteps DisplayOptionSteps(
    const TLumDisplaySettings& before, const TLumDisplaySettings& after, bool view3D)
{
    TDisplayOptionSteps steps {};
    // Pixel display decides whether an image counts as wide, so switching it can change the zoom
    // limits.
    steps.reportZoomLimits = before.pixelDisplay != after.pixelDisplay;
    steps.relayout = true;
    steps.redoProjection = view3D && before.threeDType != after.threeDType;
    return steps;
}

std::vector<TFrontLabel> FrontLabels3D(
    int rotationAngle, bool innerView, bool azimuthEnabled, int labelRow, int orientationReference)
{
    auto label = [&](TFrontLabelPlace place, int position) {
        auto [text, box] = DirectionText(azimuthEnabled, labelRow, position);
        return TFrontLabel { place, std::move(text), box };
    };
    // A referenced image gets one label, and the rotation plays no part in it.
    if (orientationReference >= 1 && orientationReference <= 4)
        return { label(TFrontLabelPlace::Middle, orientationReference - 1) };
    // Brings negative and repeated turns into 0 to 359, so -90 is handled as 270.
    const int angle = ((rotationAngle % 360) + 360) % 360;
    if (angle == 90)
        return { label(TFrontLabelPlace::LeftEdge, 4), label(TFrontLabelPlace::RightEdge, 2) };
    if (angle == 270)
        return { label(TFrontLabelPlace::LeftEdge, 2), label(TFrontLabelPlace::RightEdge, 4) };
    // At exactly 90 or 270 both labels stood at the edges; elsewhere one is in front. The inner
    // view sees the opposite wall, which swaps the choice: at 30 degrees in row 0 it shows N, the
    // outer view S.
    const bool nearNorth = angle < 90 || angle > 270;
    return { label(TFrontLabelPlace::AtRotationAngle, nearNorth == innerView ? 2 : 4) };
}

int FrontLabelX(TFrontLabelPlace place, int viewWidth, int cylinderWidth, int ellipseX)
{
    switch (place) {
    case TFrontLabelPlace::Middle:
        return viewWidth / 2;
    case TFrontLabelPlace::LeftEdge:
        return 0;
    case TFrontLabelPlace::RightEdge:
        return viewWidth;
    case TFrontLabelPlace::AtRotationAngle:
        break;
    }
    if (cylinderWidth <= 0)
        return viewWidth / 2;
    // ellipseX counts from the cylinder's centre and is scaled to the view: 50 on a cylinder of
    // 200 in a view of 400 gives 300.
    const std::int64_t x = cylinderWidth / 2 + ellipseX;
    return static_cast<int>(x * viewWidth / cylinderWidth);
}
