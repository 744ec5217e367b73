/*
 * Turns mouse drags on a flat view into line ends, boxes and comment shapes, and fills the width,
 * discontinuity and comment records that come of them. The drag helpers work purely in pixels,
 * while the records hold depths and azimuths; TDrawLines converts between the two when handles are
 * placed or dragged. Nothing is kept between calls, so the caller holds the press point and passes
 * it in again. The tests at the end decide which marks fall into a depth window.
 */
#include "images/MarkDragGeometry.h"

#include "images/DrawLines.h"
#include "images/SineFit.h"
#include "model/DataRecords.h"

#include <algorithm>
#include <cstdlib>

bool MeasureMoveIgnored(const TDragPoint& press, const TDragPoint& mouse)
{
    return std::abs(mouse.x - press.x) <= 1 && std::abs(mouse.y - press.y) <= 1;
}

bool CommentMoveIgnored(const TDragPoint& press, const TDragPoint& mouse)
{
    return std::abs(mouse.x - press.x) == 1 || std::abs(mouse.y - press.y) == 1;
}

TDragPoint RubberEnd(const TDragPoint& mouse, int viewWidth, int turnWidth)
{
    // Only x is held; y still follows the mouse, so the end can slide along the edge of the turn.
    // With viewWidth and turnWidth both 360, a mouse at (400, 50) gives (360, 50).
    return mouse.x > viewWidth ? TDragPoint { turnWidth, mouse.y } : mouse;
}

bool WidthWorthStoring(double widthMillimetres)
{
    return widthMillimetres > 0.01;
}

TCommentShape CommentShapeOfDrag(const TDragPoint& press, const TDragPoint& release, int viewWidth)
{
    // Tested before the direction of the drag, because here the release point is dropped and the
    // press itself becomes point2. A release exactly at viewWidth still counts as inside the view.
    if (release.x > viewWidth)
        return { 0, press };
    // The comparison is strict, so an exact diagonal becomes a band. From (50, 100) to (70, 103)
    // the drag runs 20 across and 3 down, which gives type 2.
    const bool across = std::abs(release.y - press.y) < std::abs(release.x - press.x);
    return { across ? 2 : 1, release };
}

TRangeRect RangeRectOfDrag(const TDragPoint& press, const TDragPoint& mouse)
{
    // Taking the smaller coordinates as the corner keeps width and height from going negative.
    // Press (30, 80) and mouse (10, 20) give left 10, top 20, width 20, height 60, which
    // CaptureRectOfRange turns into (10, 20, 30, 80).
    return { std::min(press.x, mouse.x), std::min(press.y, mouse.y), std::abs(mouse.x - press.x),
        std::abs(mouse.y - press.y) };
}

std::optional<TCaptureRect> CaptureRectOfRange(const TRangeRect& range)
{
    if (range.width <= 0 || range.height <= 0)
        return std::nullopt;
    return TCaptureRect { range.left, range.top, range.left + range.width, range.top + range.height };
}

tagWidthRecord NewWidthRecord(double recordedDepth1, double adjustedDepth1, double azimuth1,
    double recordedDepth2, double adjustedDepth2, double azimuth2, double widthMillimetres)
{
    // The empty braces give the fields not assigned below a defined value, so no stray memory
    // reaches a stored record.
    tagWidthRecord r {};
    r.recordedDepth1 = recordedDepth1;
    r.adjustedDepth1 = adjustedDepth1;
    r.recordedDepth2 = recordedDepth2;
    r.adjustedDepth2 = adjustedDepth2;
    r.azimuth1 = azimuth1;
    r.azimuth2 = azimuth2;
    r.widthValue = widthMillimetres;
    r.commentLink = 0;
    r.lineType = 0;
    r.lineWidth = 1;
    r.colour = kDefaultMarkColour;
    return r;
}

tagDiscontinuityRecord NewDiscontinuityRecord(const TSineTrace& trace, double labelAzimuth)
{
    tagDiscontinuityRecord r {};
    r.recordedDepth = trace.centre;
    r.tracePhase = trace.phase;
    r.traceAmplitude = trace.amplitude;
    r.markAzimuth = labelAzimuth;
    r.widthLink = 0;
    r.commentLink = 0;
    r.widthValue = 0.0;
    r.lineType = 0;
    r.lineWidth = 1;
    r.colour = kDefaultMarkColour;
    return r;
}

tagCommentRecord NewCommentRecord(
    int type, double recordedDepth1, double azimuth1, double recordedDepth2, double azimuth2)
{
    // The text stays empty here, and CommentInView rejects a comment without text, so the new
    // record shows no mark until its text is set.
    tagCommentRecord r {};
    r.type = type;
    r.recordedDepth1 = recordedDepth1;
    r.azimuth1 = azimuth1;
    r.recordedDepth2 = recordedDepth2;
    r.azimuth2 = azimuth2;
    r.lineType = 0;
    r.lineWidth = 1;
    r.colour = kDefaultMarkColour;
    return r;
}

void FinishRemeasuredWidth(tagWidthRecord& record)
{
    record.recordedDepth1 = CutDecimals(record.recordedDepth1, 5);
    record.recordedDepth2 = CutDecimals(record.recordedDepth2, 5);
    record.azimuth1 = CutDecimals(record.azimuth1, 5);
    record.azimuth2 = CutDecimals(record.azimuth2, 5);
    // One turn is added at most once, so -10 becomes 350; the azimuth must therefore come in above
    // -360 to end up in range.
    if (record.azimuth1 < 0.0)
        record.azimuth1 += 360.0;
    if (record.azimuth2 < 0.0)
        record.azimuth2 += 360.0;
}

namespace {

TDragPoint PixelOf(const TDrawLines& overlay, double depth, double azimuth)
{
    // The overlay takes depth before azimuth here but returns azimuth before depth from
    // PixelToAzDepth; both are plain numbers, so a swap would compile unnoticed.
    const TOverlayPoint p = overlay.AzDepthToPixel(depth, azimuth);
    return { p.x, p.y };
}

} // namespace

std::array<TDragPoint, 2> WidthHandlePoints(const tagWidthRecord& record, const TDrawLines& overlay)
{
    return { PixelOf(overlay, record.recordedDepth1, record.azimuth1),
        PixelOf(overlay, record.recordedDepth2, record.azimuth2) };
}

std::array<TDragPoint, 2> CommentHandlePoints(const tagCommentRecord& record, const TDrawLines& overlay)
{
    return { PixelOf(overlay, record.recordedDepth1, record.azimuth1),
        PixelOf(overlay, record.recordedDepth2, record.azimuth2) };
}

void MoveWidthPoint(tagWidthRecord& record, int tag, const TDragPoint& centre, const TDrawLines& overlay)
{
    // Only the azimuth and recorded depth of the chosen point change. The adjusted depths and
    // widthValue keep their old values, so a caller that needs them to match the new points has to
    // set them itself.
    const auto [azimuth, depth] = overlay.PixelToAzDepth(centre.x, centre.y);
    if (tag == 0) {
        record.azimuth1 = azimuth;
        record.recordedDepth1 = depth;
    } else if (tag == 1) {
        record.azimuth2 = azimuth;
        record.recordedDepth2 = depth;
    }
}

void MoveCommentPoint(tagCommentRecord& record, int tag, const TDragPoint& centre, const TDrawLines& overlay)
{
    const auto [azimuth, depth] = overlay.PixelToAzDepth(centre.x, centre.y);
    if (tag == 0) {
        record.azimuth1 = azimuth;
        record.recordedDepth1 = depth;
    } else if (tag == 1) {
        record.azimuth2 = azimuth;
        record.recordedDepth2 = depth;
    }
}

int LineTypeOfTag(int tag)
{
    return tag >= 0 && tag <= 4 ? tag : 0;
}

int LineColourOfTag(int tag)
{
    // Colour words of the class library: blue in the high byte.
    static constexpr int kColours[] = { 0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
        0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF };
    // Tag 9 gives 0x0000FF, which is red in this byte order, and tag 12 gives 0xFF0000, which is
    // blue.
    return tag >= 0 && tag < 16 ? kColours[tag] : kDefaultMarkColour;
}

bool WidthInView(const tagWidthRecord& record, double top, double bottom)
{
    // One point inside is enough. The window includes top but not bottom, so with adjoining
    // windows 10..12 and 12..14 a point at 12.0 belongs to the second alone.
    const auto in = [&](double d) { return d >= top && d < bottom; };
    return in(record.recordedDepth1) || in(record.recordedDepth2);
}

bool TraceInView(double centre, double amplitude, double top, double bottom)
{
    // Overlap test for the span the trace covers, so a trace shows even when its centre lies
    // outside. Centre 10.0 with amplitude 0.5 reaches 10.5 and appears in a window 10.3..11.0. The
    // amplitude must not be negative.
    return centre + amplitude >= top && centre - amplitude < bottom;
}

bool CommentInView(const tagCommentRecord& record, double top, double bottom)
{
    if (record.text[0] == '\0' || record.type == CommentOfWidth || record.type == CommentOfDiscontinuity)
        return false;
    const auto in = [&](double d) { return d >= top && d < bottom; };
    return in(record.recordedDepth1) || in(record.recordedDepth2);
}

bool KivFrameInView(double frameTop, double frameBottom, double top, double bottom)
{
    const auto in = [&](double d) { return d >= top && d < bottom; };
    return in(frameTop) || in(frameBottom);
}
