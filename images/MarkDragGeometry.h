#pragma once

#include <array>
#include <optional>

class TDrawLines;
struct tagCommentRecord;
struct tagDiscontinuityRecord;
struct tagWidthRecord;
struct TSineTrace;

// Geometry and defaults of the marks drawn with the mouse on a flat Lum view
// (widths and comments by a rubber line, capture ranges by a box) and of the
// records they become. Points are in overlay pixels (relative to the image
// mask); plain functions, the window keeps the drag state.

struct TDragPoint {
    int x;
    int y;
    bool operator==(const TDragPoint&) const = default;
};

// A measure-mode move that stays within 1 px of the press in both
// directions draws nothing.
bool MeasureMoveIgnored(const TDragPoint& press, const TDragPoint& mouse);
// A comment-mode move of exactly 1 px from the press in either direction
// draws nothing.
bool CommentMoveIgnored(const TDragPoint& press, const TDragPoint& mouse);

// Free end of the rubber line: held at the end of one turn while the mouse
// is right of the view (in the label column).
TDragPoint RubberEnd(const TDragPoint& mouse, int viewWidth, int turnWidth);

// Widths of 0.01 mm or less are not stored.
bool WidthWorthStoring(double widthMillimetres);

// A comment drawn from press to release. Released in the label column it
// points at the press; else it is a horizontal line when the drag ran more
// across than down, and a band otherwise.
struct TCommentShape {
    int type; // 0 pointing, 1 band, 2 horizontal line
    TDragPoint point2;
};
TCommentShape CommentShapeOfDrag(const TDragPoint& press, const TDragPoint& release, int viewWidth);

// A capture range from press to the mouse, whichever way it was drawn.
struct TRangeRect {
    int left;
    int top;
    int width;
    int height;
    bool operator==(const TRangeRect&) const = default;
};
TRangeRect RangeRectOfDrag(const TDragPoint& press, const TDragPoint& mouse);
// The capture rectangle (left, top, right, bottom) of a finished range; none
// for a box without area.
struct TCaptureRect {
    int left;
    int top;
    int right;
    int bottom;
    bool operator==(const TCaptureRect&) const = default;
};
std::optional<TCaptureRect> CaptureRectOfRange(const TRangeRect& range);

// Records as a finished drag or trace makes them: default line (type 0,
// width 1, colour 0xFFFFFF), no links. Depths in metres, azimuths in degrees.
inline constexpr int kDefaultMarkColour = 0xFFFFFF;
tagWidthRecord NewWidthRecord(double recordedDepth1, double adjustedDepth1, double azimuth1,
    double recordedDepth2, double adjustedDepth2, double azimuth2, double widthMillimetres);
tagDiscontinuityRecord NewDiscontinuityRecord(const TSineTrace& trace, double labelAzimuth);
// Comment points from the rubber line; the text comes later.
tagCommentRecord NewCommentRecord(
    int type, double recordedDepth1, double azimuth1, double recordedDepth2, double azimuth2);

// A re-measured width before it is stored: depths and azimuths cut to 5
// decimals, azimuths into 0..360.
void FinishRemeasuredWidth(tagWidthRecord& record);

// A width or comment being re-measured shows handles 0 and 1 on its two
// points; a dragged handle's wall point becomes point 1 (handle 0) or point
// 2 (handle 1). Other tags change nothing.
std::array<TDragPoint, 2> WidthHandlePoints(const tagWidthRecord& record, const TDrawLines& overlay);
std::array<TDragPoint, 2> CommentHandlePoints(const tagCommentRecord& record, const TDrawLines& overlay);
void MoveWidthPoint(tagWidthRecord& record, int tag, const TDragPoint& centre, const TDrawLines& overlay);
void MoveCommentPoint(tagCommentRecord& record, int tag, const TDragPoint& centre, const TDrawLines& overlay);

// Line type of a line-type menu tag (0..4, anything else 0) and the colour
// of a line-colour menu tag (0..15, anything else the default).
int LineTypeOfTag(int tag);
int LineColourOfTag(int tag);

// Which records the overlay shows for a depth window [top, bottom).
bool WidthInView(const tagWidthRecord& record, double top, double bottom);
bool TraceInView(double centre, double amplitude, double top, double bottom);
// Attached comments (types 4 and 5) and empty ones get no mark of their own.
bool CommentInView(const tagCommentRecord& record, double top, double bottom);
bool KivFrameInView(double frameTop, double frameBottom, double top, double bottom);
