/*
 * Converts between depths, scroll bar positions and azimuths with plain integer and floating-point
 * sums. LayoutVertScroll builds a TVertScroll, and the other vertical functions rely on what it
 * ensures: a step of at least 1 and a maximum of at least 1. An upward hole changes nothing in the
 * depth sums; the position is merely mirrored as maximum - p when it enters or leaves. The
 * functions keep no state, so a changed zoom or image needs a new layout, after which
 * KeptVertPosition finds the old place again.
 */
#include "images/LumScrollMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Being a double, it also makes depth / kUnitsPerMetre a floating-point division; an integer one
// would cut to whole metres.
constexpr double kUnitsPerMetre = 100000.0;

// Whole steps toward zero; 3 m in steps of 0.1 m are 30 steps although
// 3 / 0.1 falls a hair short of 30 in binary.
std::int64_t StepFloor(std::int64_t depth, double stepMetres)
{
    const double steps = depth / kUnitsPerMetre / stepMetres;
    // The nudge follows the sign, so that near-whole negative quotients also reach their whole
    // number: 0.3 / 0.1 gives 2.9999999999999996 and must count as 3, its negative as -3.
    const double whole = std::trunc(steps + (steps < 0 ? -1e-9 : 1e-9));
    return std::llround(whole * stepMetres * kUnitsPerMetre);
}
}

std::int64_t TVertScroll::DepthOfPosition(int position, std::int64_t imageStart) const
{
    const int p = upwardHole ? maximum - position : position;
    // The origin is cut to a whole step and may lie before the image. With origin 1200000 and
    // image start 1203000, the first position shows 1203000.
    return std::max(originDepth + std::int64_t(p) * depthPerStep, imageStart);
}

std::optional<int> TVertScroll::PositionOfDepth(std::int64_t depth) const
{
    const std::int64_t steps = (depth - originDepth) / depthPerStep;
    // The division cuts toward zero, so a depth just before the origin also gives 0 steps; only
    // the comparison of the depths themselves rejects it.
    if (depth < originDepth || steps > maximum)
        return std::nullopt;
    const int p = static_cast<int>(steps);
    return upwardHole ? maximum - p : p;
}

int TVertScroll::Clamp(int position) const
{
    return std::clamp(position, 0, maximum);
}

TVertScroll LayoutVertScroll(double scaleStepMetres, std::int64_t imageTop, std::int64_t imageBottom,
    std::int64_t depthSpan, bool upwardHole)
{
    TVertScroll bar {};
    bar.upwardHole = upwardHole;
    // Written as a negation so that NaN is caught as well; the step then falls back to one depth
    // unit.
    if (!(scaleStepMetres > 0.0))
        scaleStepMetres = 1.0 / kUnitsPerMetre;
    bar.originDepth = StepFloor(imageTop, scaleStepMetres);
    // A scale step under half a unit would round to 0 and make the later divisions fail.
    bar.depthPerStep = std::max<std::int64_t>(std::llround(scaleStepMetres * kUnitsPerMetre), 1);
    const std::int64_t end = std::max(StepFloor(imageBottom, scaleStepMetres), bar.originDepth);
    const std::int64_t steps = (end - bar.originDepth) / bar.depthPerStep;
    const std::int64_t page = depthSpan / bar.depthPerStep;
    bar.largeChange = static_cast<int>(std::clamp<std::int64_t>(page, 1, INT32_MAX));
    // For an image from 10.04 to 50 m, a step of 0.1 m and a span of 10 m, the origin is 10 m,
    // steps is 400, page is 100 and the maximum 301. An image shorter than a page still gets a
    // maximum of 1.
    bar.maximum = static_cast<int>(std::clamp<std::int64_t>(steps + 1 - page, 1, INT32_MAX));
    return bar;
}

int KeptVertPosition(bool wasVisible, std::int64_t topDepth, const TVertScroll& bar)
{
    if (!wasVisible)
        return 0;
    if (const std::optional<int> position = bar.PositionOfDepth(topDepth))
        return *position;
    const bool aboveBar = topDepth < bar.originDepth;
    // The shallow end is position 0 on a normal bar and the maximum on an inverted one, so a depth
    // above the bar gives 0 or the maximum accordingly, and a depth below it the reverse.
    return aboveBar != bar.upwardHole ? 0 : bar.maximum;
}

int ScrollByCommand(int command, int position, const TVertScroll& bar)
{
    // A page may be as long as the bar itself, so the sums are taken wide.
    const auto moved = [&](std::int64_t by) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(position) + by, 0, bar.maximum));
    };
    // Moves count in bar positions, not depth: on an inverted bar, one step down leads to a
    // shallower depth.
    switch (command) {
    case 0:
        return moved(-1);
    case 1:
        return moved(1);
    case 2:
        return moved(-std::int64_t(bar.largeChange));
    case 3:
        return moved(bar.largeChange);
    case 6:
        return 0;
    case 7:
        return bar.maximum;
    default:
        return bar.Clamp(position);
    }
}

std::optional<int> CentringPosition(double topMetres, const TVertScroll& bar, std::int64_t depthSpan)
{
    if (const std::optional<int> position = PositionOfDepthMetres(topMetres, bar))
        return position;
    const std::int64_t top = std::llround(topMetres * kUnitsPerMetre);
    const std::int64_t lastTop = bar.originDepth + std::int64_t(bar.maximum) * bar.depthPerStep;
    const std::int64_t reach = std::max<std::int64_t>(depthSpan, 0);
    // Going through PositionOfDepth keeps the mirroring right for an upward hole. With origin 10 m
    // and a span of 10 m, a top of 3 m goes to the origin, while -1 m gives nothing.
    if (top < bar.originDepth && top >= bar.originDepth - reach)
        return bar.PositionOfDepth(bar.originDepth);
    if (top > lastTop && top <= lastTop + reach)
        return bar.PositionOfDepth(lastTop);
    return std::nullopt;
}

std::optional<int> PositionOfDepthMetres(double depthMetres, const TVertScroll& bar)
{
    // The bound keeps the product within 1e14, which fits a 64-bit integer.
    if (!std::isfinite(depthMetres) || std::fabs(depthMetres) > 1e9)
        return std::nullopt;
    return bar.PositionOfDepth(std::llround(depthMetres * kUnitsPerMetre));
}

int ReadFromPosition(double depthMetres, const TVertScroll& bar)
{
    if (!std::isfinite(depthMetres) || std::fabs(depthMetres) > 1e9)
        return bar.Clamp(0);
    const std::int64_t steps
        = (std::llround(depthMetres * kUnitsPerMetre) - bar.originDepth) / bar.depthPerStep;
    // Clamped before the cast, so a depth far outside goes to the nearer end, where
    // PositionOfDepth would return nothing.
    const int p = static_cast<int>(std::clamp<std::int64_t>(steps, 0, bar.maximum));
    return bar.upwardHole ? bar.maximum - p : p;
}

TRowRange BlackRows(int rowsLoaded, int bitmapRows)
{
    // With 80 of 100 rows loaded the range is 80 and 20; a count beyond the bitmap gives an empty
    // range at its end, and a negative one blackens all rows.
    const int first = std::clamp(rowsLoaded, 0, std::max(bitmapRows, 0));
    return { first, std::max(bitmapRows, 0) - first };
}

THorzScroll LayoutHorzScroll(
    int clientWidth, int vertBarWidth, int pictureLeft, int pictureWidth, bool wasVisible, int position)
{
    const int room = clientWidth - vertBarWidth - pictureLeft;
    if (room >= pictureWidth)
        return { false, 0, 1, 1, 0 };
    THorzScroll bar {};
    bar.visible = true;
    // The maximum is the number of columns that do not fit: a picture of 900 in a room of 580
    // gives 320, with steps of 20 and 80. Negative room counts as none.
    bar.maximum = pictureWidth - std::max(room, 0);
    bar.smallChange = std::max(bar.maximum / 16, 1);
    bar.largeChange = std::max(bar.maximum / 4, 1);
    bar.position = wasVisible ? std::clamp(position, 0, bar.maximum) : 0;
    return bar;
}

double UnscrolledLeftAzimuth(int orientationReference)
{
    switch (orientationReference) {
    case 1:
        return -90.0;
    case 2:
        return 0.0;
    case 3:
        return 90.0;
    default:
        return -180.0;
    }
}

double OverlayLeftAzimuth(const TAzimuthOrigin& o)
{
    const double scale = o.pixelsPerDegree > 0.0 ? o.pixelsPerDegree : 1.0;
    const double base = UnscrolledLeftAzimuth(o.orientationReference);
    if (!o.mirrored)
        return base + o.hidden / scale;
    const double mirroredBase = o.orientationReference == 4 ? 0.0 : base;
    // Mirroring swaps the ends, so the left azimuth comes from the column after the last shown
    // one, with its sign turned. Without a reference, at 2 pixels per degree, 90 hidden and 270
    // shown give 180 - 180 = 0.
    return -mirroredBase - (o.hidden + o.shown) / scale;
}

int DepthBoxY(int barTop, int barHeight, int position, int maximum)
{
    if (maximum <= 0)
        return barTop;
    // The product is taken in 64 bits, as height times position can exceed an int; dividing last
    // keeps the precision.
    return barTop + static_cast<int>(std::int64_t(barHeight) * position / maximum);
}

std::string DepthBoxText(std::int64_t depth)
{
    char text[64];
    // Padded to at least eight characters: 1234500 gives 12.345 with two spaces before it.
    std::snprintf(text, sizeof text, "%8.3lf", depth / kUnitsPerMetre);
    return text;
}
