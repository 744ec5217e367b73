/*
 * Keeps a trace and its four handles consistent while the trace is being placed. Start or Resume
 * comes first; after that a press or release moves a handle, refits the trace through the three
 * trace handles and puts the label handle back on the curve. PlaceForView goes the other way and
 * derives the handles from the trace. The overlay converts between pixels and wall points in both
 * directions.
 */
#include "images/TraceHandles.h"

#include "images/DrawLines.h"

#include <algorithm>
#include <cstdlib>

std::array<int, kTraceHandleCount> NewTraceHandleColumns(int clickX, int turnWidth)
{
    // Without a turn width the remainder below would divide by zero, so the three handles share
    // the clicked column.
    if (turnWidth <= 0)
        return { clickX, clickX, clickX };
    // A click at 500 on a turn of 720 gives 500, 740 wrapped to 20, and 980 wrapped to 260.
    return { clickX, (clickX + turnWidth / 3) % turnWidth, (clickX + 2 * turnWidth / 3) % turnWidth };
}

int NearestTraceHandle(int pressX, const std::array<int, kTraceHandleCount>& handleX)
{
    const int d0 = std::abs(handleX[0] - pressX);
    const int d1 = std::abs(handleX[1] - pressX);
    const int d2 = std::abs(handleX[2] - pressX);
    if (d0 < d1)
        return d2 <= d0 ? 2 : 0;
    return d2 < d1 ? 2 : 1;
}

double DefaultLabelAzimuth(bool mirrored, bool relativeOrientation, int orientationReference)
{
    struct Row {
        double plain;
        double mirrored;
    };
    static constexpr Row kRows[] = { { 140, 220 }, { 70, 290 }, { 160, 20 }, { 250, 110 }, { 340, 200 } };
    // Row 0 serves images without relative orientation and also any reference outside 1..4, which
    // keeps the index inside the table.
    const int row = relativeOrientation && orientationReference >= 1 && orientationReference <= 4
        ? orientationReference
        : 0;
    return mirrored ? kRows[row].mirrored : kRows[row].plain;
}

int ClampHandleCentreX(int x, int maskLeft, int turnWidth)
{
    // The left limit is applied last, so it wins if the turn ends left of the mask.
    return std::max(maskLeft, std::min(x, turnWidth));
}

bool HandleVisible(const THandlePoint& centre, int maskWidth, int maskHeight)
{
    return centre.x >= 0 && centre.x < maskWidth && centre.y >= 0 && centre.y < maskHeight;
}

THandlePoint HandleTopLeft(const THandlePoint& centre)
{
    return { centre.x - kHandleCentreOffset, centre.y - kHandleCentreOffset };
}

void TTraceEdit::Start(
    const THandlePoint& click, int turnWidth, double labelAzimuth, const TDrawLines& overlay)
{
    trace_ = { overlay.PixelToAzDepth(click.x, click.y).second, 0.0, 0.0 };
    const auto columns = NewTraceHandleColumns(click.x, turnWidth);
    for (int i = 0; i < kTraceHandleCount; ++i)
        handles_[i] = { columns[i], click.y };
    activeHandle_ = 0;
    // Must be set before the label is placed, since PutLabelOnTrace reads it together with the
    // trace.
    labelAzimuth_ = labelAzimuth;
    PutLabelOnTrace(overlay);
}

void TTraceEdit::Resume(
    const TSineTrace& trace, double labelAzimuth, const TDrawLines& overlay, int viewWidth)
{
    trace_ = trace;
    labelAzimuth_ = labelAzimuth;
    activeHandle_ = 0;
    PlaceForView(overlay, viewWidth);
}

bool TTraceEdit::Press(const THandlePoint& press, int turnWidth, const TDrawLines& overlay)
{
    if (press.x >= turnWidth)
        return false;
    // The choice goes by column alone, yet the chosen handle then takes the row of the press too.
    const int tag = NearestTraceHandle(press.x, { handles_[0].x, handles_[1].x, handles_[2].x });
    handles_[tag] = press;
    Refit(overlay);
    PutLabelOnTrace(overlay);
    return true;
}

void TTraceEdit::ReleaseHandle(int tag, const THandlePoint& centre, const TDrawLines& overlay)
{
    // The tag indexes the handle array below, so values outside 0..3 are dropped before anything
    // changes.
    if (tag < 0 || tag > kLabelHandleTag)
        return;
    activeHandle_ = tag;
    handles_[tag] = centre;
    if (tag == kLabelHandleTag) {
        // The column decides the azimuth and the trace stays as it is. The handle remains at the
        // release point, perhaps off the curve, until the label is next placed.
        labelAzimuth_ = CutDecimals(overlay.PixelToAzDepth(centre.x, centre.y).first, 2);
        return;
    }
    Refit(overlay);
    PutLabelOnTrace(overlay);
}

void TTraceEdit::PlaceForView(const TDrawLines& overlay, int viewWidth)
{
    // A view 600 wide puts the handles at 100, 300 and 500. The trace is not refitted from them,
    // so repeated scrolling cannot let pixel rounding creep into it.
    const int columns[kTraceHandleCount] = { viewWidth / 6, viewWidth / 2, viewWidth * 5 / 6 };
    // Each handle takes the azimuth its column shows: a mirrored view runs
    // right to left, and the trace is drawn the same way.
    for (int i = 0; i < kTraceHandleCount; ++i) {
        // Just the azimuth is taken from this mapping, so row 0 serves as well as any other.
        const double azimuth = overlay.PixelToAzDepth(columns[i], 0).first;
        handles_[i] = { columns[i], overlay.AzDepthToPixel(TraceDepthAt(trace_, azimuth), azimuth).y };
    }
    PutLabelOnTrace(overlay);
}

void TTraceEdit::Refit(const TDrawLines& overlay)
{
    std::array<TWallPoint, kTraceHandleCount> points {};
    for (int i = 0; i < kTraceHandleCount; ++i) {
        const auto [azimuth, depth] = overlay.PixelToAzDepth(handles_[i].x, handles_[i].y);
        points[i] = { azimuth, depth };
    }
    trace_ = FitTraceToHandles(points);
    // This rounds the label azimuth as well, so callers place the label after Refit, not before.
    RoundTrace(trace_, labelAzimuth_);
}

void TTraceEdit::PutLabelOnTrace(const TDrawLines& overlay)
{
    handles_[kLabelHandleTag] = [&] {
        const TOverlayPoint p = overlay.AzDepthToPixel(TraceDepthAt(trace_, labelAzimuth_), labelAzimuth_);
        return THandlePoint { p.x, p.y };
    }();
}
