#pragma once

#include "images/TraceColumns.h"
#include "model/DataRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The mark overlay of a linked Lum image window: copies of the visible
// discontinuities, widths and comments with their label rows and handle
// buttons, the frames of linked KIV images, and the mapping between overlay
// pixels and wall points. The window owns one overlay, sets its geometry from
// the layout, refills it from the document after every change (ClearAll,
// then adds) and paints the scene DrawMarks returns; the overlay never
// changes the document. Buttons are described here (place, visibility) and
// made real by the window.
//
// Label rows. The label column right of the image is cut into N rows of the
// font height + 2. Every mark that owns a label (a discontinuity, a width that
// is not linked, a comment) gets a first row about 50 px above its anchor,
// taken in depth order; a taken row pushes the label to the next free row
// below, or, at the bottom, shifts the labels above up. Labels of several
// rows (a linked width, an attached comment, wrapped comment text) then take
// further rows below their first, pushing blocks of labels down (or up at the
// bottom). The row table names, per row, the mark whose label starts there
// (slot) or continues there (-slot). N never exceeds kMaxLabelRows, so the
// table keeps its end marker on any view height; labels beyond N keep the
// row they had.

inline constexpr int kMaxMarks = 300;
inline constexpr int kMaxRangeBoxes = 300;
inline constexpr int kMaxLabelRows = 299;

struct TOverlayPoint {
    int x;
    int y;
    bool operator==(const TOverlayPoint&) const = default;
};

// Pen style 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; colour RGB.
struct TOverlayPen {
    int colour;
    int width;
    int style;
};

// A connected polyline in overlay pixels (relative to the origin).
struct TOverlayPath {
    TOverlayPen pen;
    std::vector<TOverlayPoint> points;
};

// What a label says; the window formats numbers in the document's units.
enum class TOverlayTextKind {
    Plain, // text holds Shift-JIS bytes
    Attitude, // dipDirection, dip in the overlay's notation
    Width, // value in millimetres with unit, in the overlay's width decimals
    Depth, // value in metres with unit
};

struct TOverlayText {
    int x; // top left, overlay pixels
    int y;
    TOverlayTextKind kind;
    std::string text;
    int dipDirection;
    int dip;
    double value;
};

struct TOverlayScene {
    std::vector<TOverlayPath> paths;
    std::vector<TOverlayText> texts;
    // Counts the builds of the overlay's scene, so a painter that keeps
    // what it made of one knows when it is out of date.
    std::uint64_t revision = 0;
};

// A handle button of a mark or a KIV frame, in window pixels.
struct TOverlayButton {
    bool exists;
    bool visible;
    int x;
    int y;
    int size;
};

struct TOverlayMark {
    double anchorDepth; // metres
    double anchorAzimuth; // degrees
    int labelRow;
    int labelRows;
    int lineType;
    int lineWidth;
    int lineColour;
    int partner; // linked width slot (> 0), or minus the owner's slot
    int attachedComment; // slot, 0 none
    int kind; // 1 discontinuity, 2 width, 4 comment
    int recordNumber;
    std::variant<std::monostate, tagDiscontinuityRecord, tagWidthRecord, tagCommentRecord> record;
    TOverlayButton button;
    std::vector<std::string> commentLines; // a comment's label text, wrapped once when added
};

struct TOverlayRangeBox {
    int identifier;
    double topDepth;
    double bottomDepth;
    int leftAzimuth; // whole degrees, -180..180
    int rightAzimuth;
    TOverlayButton button;
};

struct TOverlayRect {
    int x;
    int y;
    int width;
    int height;
};

struct TRemovedMark {
    int kind;
    int recordNumber;
    int attachedComment;
    int ownerRecordNumber; // record number of the mark it belonged to, 0 none
};

// Width in pixels of a run of Shift-JIS bytes on the window's canvas.
using TTextWidth = std::function<int(std::string_view)>;

// Lines of a comment text no wider than limitPixels, never split inside a
// double-byte character; at least one character a line.
std::vector<std::string> WrapCommentText(std::string_view text, int limitPixels, const TTextWidth& width);

class TDrawLines {
public:
    TDrawLines();

    // Font height of the window's canvas (rows are 2 px taller) and its
    // text measure; a default of 6 px a byte serves until the window sets it.
    void SetFontHeight(int pixels);
    void SetTextMeasure(TTextWidth width);

    void SetViewGeometry(int originX, int originY, int viewWidth, int viewHeight, int labelColumnEnd,
        int labelColumnStart, double topDepth, double scaleY, double scaleX);
    void SetOriginX(int x)
    {
        originX_ = x;
        Stale();
    }
    void SetTopDepth(double depth);
    void SetHorizontalRange(int viewWidth, double leftAzimuth);
    void SetViewSize(int width, int height);
    void SetScaleX(double pixelsPerDegree);
    void SetScaleY(double pixelsPerMetre);
    void SetFlips(bool mirrorAzimuth, bool reverseDepth);
    // Azimuth of the picture's first column before any sideways scroll:
    // marks are drawn within the turn that starts there (-180 by default).
    void SetTurnStart(double azimuth)
    {
        turnStart_ = azimuth;
        Stale();
    }
    void SetButtonSize(int size);

    void SetNotation(int notation) { notation_ = notation; }
    void SetShowDrawLine(bool on)
    {
        showDrawLine_ = on;
        Stale();
    }
    void SetShowCuttingLine(bool on)
    {
        showCuttingLine_ = on;
        Stale();
    }
    void SetShowKivFrame(bool on)
    {
        showKivFrame_ = on;
        Stale();
    }
    void SetTextColour(int rgb) { textColour_ = rgb; }
    void SetWidthDecimals(int decimals) { widthDecimals_ = decimals; }

    int Notation() const { return notation_; }
    bool ShowDrawLine() const { return showDrawLine_; }
    bool ShowCuttingLine() const { return showCuttingLine_; }
    bool ShowKivFrame() const { return showKivFrame_; }
    int TextColour() const { return textColour_; }
    int WidthDecimals() const { return widthDecimals_; }
    int ButtonSize() const { return buttonSize_; }
    double TopDepth() const { return topDepth_; }
    double BottomDepth() const { return bottomDepth_; }
    double LeftAzimuth() const { return leftAzimuth_; }
    double RightAzimuth() const { return rightAzimuth_; }
    int RowHeight() const { return rowHeight_; }
    int LabelRowCount() const { return rowCount_; }

    TOverlayPoint AzDepthToPixel(double depth, double azimuth) const;
    // (azimuth, depth) of an overlay pixel.
    std::pair<double, double> PixelToAzDepth(int x, int y) const;
    int TracePixelY(double amplitude, double centreDepth, double phase, double azimuth) const;

    int AddCrackMark(int recordNumber, const tagDiscontinuityRecord& record);
    int AddWidthMark(int recordNumber, const tagWidthRecord& record);
    int AddCommentMark(int recordNumber, const tagCommentRecord& record);
    int AddAttachedComment(int ownerSlot, int commentNumber, const tagCommentRecord& record);
    int AddRangeBox(
        int identifier, double rightAzimuth, double leftAzimuth, double bottomDepth, double topDepth);

    int LinkWidthMark(int discontinuityNumber, int widthNumber);
    int UnlinkMark(int slot);
    TRemovedMark RemoveMark(int slot);
    void ClearAll();

    int MarkCount() const { return markCount_; }
    // Slot 1..MarkCount(); nothing for any other slot.
    const TOverlayMark* GetMark(int slot) const;
    int GetPartner(int slot) const;
    int RangeBoxCount() const { return boxCount_; }
    const TOverlayRangeBox* GetRangeBox(int index) const;
    std::optional<TOverlayRect> GetRangeBoxRect(int identifier) const;

    void LayoutLabels();
    int LabelBaseY(int slot) const;
    int LabelRowOffset(int slot) const;
    int LabelAtY(int windowY) const;
    int RowEntry(int row) const;
    int FindLabelNear(int y, int slot) const;
    bool MoveLabelToRow(int slot);
    // The label button of a slot being dragged stays at a window height
    // while marks are drawn; slot 0 lets it go.
    void DragButton(int slot, int windowY);
    void AssignFreeRow(int slot);

    // Lays out the labels, places the buttons and returns what to paint.
    // The scene is built again only after a change to the marks or the
    // view; until then every call answers the one kept.
    const TOverlayScene& DrawMarks();
    // The straight line between two wall points, clipped to the view; empty
    // when none of it lies inside.
    std::vector<TOverlayPoint> LineAzDepth(
        double depth2, double azimuth2, double depth1, double azimuth1) const;
    // Polylines of one trace across the view, clipped to it.
    std::vector<std::vector<TOverlayPoint>> SinusoidPaths(
        int lineType, double amplitude, double phase, double centreDepth) const;
    void HideButtons();

private:
    // Anything the scene or the buttons hang on changed.
    void Stale() { sceneStale_ = true; }
    TOverlayMark& Mark(int slot) { return marks_[slot - 1]; }
    const TOverlayMark& Mark(int slot) const { return marks_[slot - 1]; }
    bool ValidSlot(int slot) const { return slot >= 1 && slot <= markCount_; }
    int AddMark(int kind, int recordNumber, bool renumber);
    void PlaceNewButton(TOverlayMark& mark);
    void UpdateDerived();
    void EraseSlot(int slot);
    void DetachFromOwner(int slot);
    int FindMark(int kind, int recordNumber) const;
    bool OwnsLabel(const TOverlayMark& mark) const;
    TTraceColumns::View ColumnView() const
    {
        return { leftAzimuth_, rightAzimuth_, viewWidth_, scaleX_, mirrorAzimuth_ };
    }
    // `columns` holds the rows of the view's columns, or is null to have them worked out.
    void AppendSinusoid(std::vector<TOverlayPath>& paths, TOverlayPen style, int lineType, double amplitude,
        double phase, double centreDepth, TTraceColumns* columns) const;
    void AddCommentTexts(TOverlayScene& scene, const TOverlayMark& comment, int firstRow) const;

    int originX_ = 0;
    int originY_ = 0;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    int labelColumnEnd_ = 0;
    int labelColumnStart_ = 0;
    int notation_ = 5;
    bool showDrawLine_ = true;
    bool showCuttingLine_ = true;
    bool showKivFrame_ = true;
    int textColour_ = 0;
    double topDepth_ = 0.0;
    double bottomDepth_ = 0.0;
    double leftAzimuth_ = -180.0;
    double rightAzimuth_ = -180.0;
    double scaleX_ = 1.0;
    double scaleY_ = 2000.0;
    int fontHeight_ = 12;
    int rowHeight_ = 14;
    int rowCount_ = 0;
    double turnStart_ = -180.0;
    bool mirrorAzimuth_ = false;
    bool reverseDepth_ = false;
    int buttonSize_ = 6;
    int widthDecimals_ = 2;
    TTextWidth textWidth_;
    int markCount_ = 0;
    int draggedButton_ = 0;
    std::array<TOverlayMark, kMaxMarks> marks_ {};
    std::array<int, kMaxLabelRows + 1> rows_ {};
    int boxCount_ = 0;
    std::array<TOverlayRangeBox, kMaxRangeBoxes> boxes_ {};
    bool sceneStale_ = true;
    TOverlayScene scene_;
    TTraceColumns columns_;
};
