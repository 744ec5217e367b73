#pragma once

#include "images/TraceHandles.h"
#include "model/DataRecords.h"

#include <QPoint>
#include <QRect>

#include <functional>
#include <string>

class QPainter;
class TDrawLines;

// The document services a Lum window's mark edits call; the document
// manager implements them (commands 2 add, 4 update, 8 delete; results
// 0 or -1 refuse).
class TLumTraceDocument {
public:
    virtual void StrikeDipOfTrace(const double depth[2], double phase, double amplitude, int attitude[2]) = 0;
    virtual bool ConvertDepth(int mode, double depth[2]) = 0;
    virtual double WallDistance(
        const double depth1[2], const double depth2[2], double azimuth1, double azimuth2)
        = 0;
    virtual int EditDiscontinuity(int command, int& n, const tagDiscontinuityFixed& record) = 0;
    virtual int EditWidth(int command, int& n, tagWidthRecord& record) = 0;
    virtual int EditComment(int command, int& n, const tagCommentRecord& record) = 0;
    // The comment attached to a discontinuity (owner kind 5) or width (4):
    // 2 add, 4 update, an empty text deletes; the comment's number, 0 refused.
    virtual int EditAttachedComment(int command, int ownerKind, int& owner, const char* text) = 0;
    virtual bool LinkWidth(int discontinuity, int width) = 0;
    virtual bool UnlinkWidth(int discontinuity) = 0;
    // Left, top, right, bottom of the image capture; -1 resets it.
    virtual void SetCaptureRect(int left, int top, int right, int bottom) = 0;

protected:
    ~TLumTraceDocument() = default;
};

// Which popup a press asks the window to open.
enum class TLumPopup { None, Disco, Image, Measure };

inline constexpr int kMeasureNothing = 0;
inline constexpr int kMeasureTrace = 1;
inline constexpr int kMeasureWidth = 2;
inline constexpr int kMeasureComment = 32;
inline constexpr int kMeasureRange = 64;

// What confirming an edit came to.
enum class TLumConfirm {
    Done, // stored, or nothing was in progress
    NotAPlane, // the handles give no plane; the trace stays to be moved or cancelled
    Refused, // the document refused the record
};

// The edit modes and mouse state machine of a linked Lum window: new and
// confirmed traces, widths, comments, range boxes and label links. Points
// are overlay pixels (relative to the image mask). Owned by the window; the
// overlay and the document outlive it. After every change to the document
// the rebuild callback refills the overlay; repaint asks for a paint, whose
// last step is Paint.
class TLumTraceController {
public:
    TLumTraceController(TDrawLines& overlay, TLumTraceDocument* document, std::function<void()> rebuild,
        std::function<void()> repaint);

    // 0 measure, 1 comment, 2 RQD, 3 range; a change cancels the edit.
    void SetEditModeIndex(int index);
    int EditModeIndex() const { return modeIndex_; }
    // Shown width of one turn and the overlay's view width, in pixels.
    void SetViewWidths(int turnWidth, int viewWidth);
    // Size of the image mask; a handle whose centre lies outside is neither
    // drawn nor grabbed.
    void SetMaskSize(int width, int height);
    // Window position of the overlay's (0, 0) and the label column (left
    // edge and width, window pixels), for the comment box.
    void SetPlacement(const QPoint& origin, int labelLeft, int labelWidth);
    const QPoint& Origin() const { return origin_; }
    void SetDefaultLabelAzimuth(double azimuth) { defaultLabelAzimuth_ = azimuth; }
    // Hole diameter in metres; 0 leaves the amplitude unchecked.

    // Window mouse events: a press on a label button goes to the label,
    // any other to the image.
    TLumPopup MousePress(int x, int y, bool rightButton);
    void MouseMove(int x, int y);
    void MouseRelease(int x, int y);
    // Label button of the mark under a window point, 0 none.
    int LabelButtonAt(int x, int y) const;

    TLumPopup Press(int x, int y, bool rightButton);
    void Move(int x, int y);
    void Release(int x, int y);

    // A label button of the overlay's mark in this slot.
    TLumPopup LabelPress(int slot, int y, bool rightButton);
    void LabelMove(int y);
    void LabelRelease(int y);

    // Re-measure the popup's mark: a discontinuity's trace gets handles
    // again, a width or comment its two points.
    void Remeasure();
    TLumConfirm Ok();
    void Cancel();
    void Retry() { skipClick_ = false; }
    void Delete();
    void Unlink();
    void SetLineType(int lineType);
    void SetLineColour(int colour);
    void SetCommentType(int type);
    // Text of the comment box: the new comment drawn last, or the comment
    // of the popup's mark; empty text adds nothing and drops an attached comment.
    void CommitComment(const std::string& text);
    bool CommentPending() const { return popupMark_ >= 0 && commentPending_; }
    // The comment command of the popup's mark: its comment's text and where
    // the box goes (window pixels).
    void BeginMarkComment();
    std::string PopupCommentText() const;
    QRect PopupCommentPlace() const;
    // Kind (1, 2, 4; 0 none) of the popup's mark, whether a discontinuity has
    // a linked width, and a comment's type (-1 none).
    int PopupMarkKind() const;
    bool PopupMarkLinked() const;
    int PopupCommentType() const;

    // Work in progress, inverted, over the marks; origin is the window
    // position of the overlay's (0, 0).
    void Paint(QPainter& painter, int originX, int originY) const;

    int MeasureState() const { return measureState_; }
    const TTraceEdit& Trace() const { return trace_; }
    int PopupMark() const { return popupMark_; }
    int EditedRecord() const { return editedRecord_; }
    bool LinkDropAllowed() const { return linkDrop_; }
    bool LabelDragging() const { return labelDragging_; }
    // While a label is dragged: 1 over a label it may be linked to, -1 over
    // any other label, 0 elsewhere.
    int LabelDropCursor() const { return linkDrop_ ? 1 : labelNear_ != 0 ? -1 : 0; }
    // The range box in overlay pixels; empty while none.
    QRect RangeBox() const { return range_; }

private:
    void ToOverlay(int& x, int& y) const;
    void DeleteHandles();
    std::array<THandlePoint, 2> PointHandles() const;
    int PointHandleAt(int x, int y) const;
    void MovePoint(int tag, int x, int y);
    TLumPopup MeasurePress(int x, int y, bool rightButton);
    void FinishWidth(int x, int y);
    void FinishComment(int x, int y);
    bool TraceStorable() const;
    int HandleAt(int x, int y) const;
    void Changed();
    // Slot of the comment a mark's comment commands act on, 0 none.
    int CommentSlotOf(int slot) const;
    // -1 keeps the line type or colour.
    void SetLineStyle(int lineType, int colour);

    TDrawLines& overlay_;
    TLumTraceDocument* document_;
    std::function<void()> rebuild_;
    std::function<void()> repaint_;

    int modeIndex_ = 0;
    int measureState_ = kMeasureNothing;
    int turnWidth_ = 0;
    int viewWidth_ = 0;
    int maskWidth_ = 0;
    int maskHeight_ = 0;
    double defaultLabelAzimuth_ = 140.0;
    TTraceEdit trace_;
    tagCommentRecord comment_ {};
    bool commentPending_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
    int rubberX_ = 0;
    int rubberY_ = 0;
    bool rubberShown_ = false;
    bool dragging_ = false;
    int dragHandle_ = -1;
    bool skipClick_ = false;
    int popupMark_ = -1;
    // Mouse height within the dragged label button.
    int labelGrabY_ = 0;
    bool labelDragging_ = false;
    bool linkDrop_ = false;
    int labelNear_ = 0;
    QRect range_;
    int editedRecord_ = 0;
    tagDiscontinuityFixed edited_ {};
    tagWidthRecord width_ {};
    QPoint origin_;
    int labelLeft_ = 0;
    int labelWidth_ = 0;
};

class QLineEdit;
class QMenu;
class QWidget;

// The popup menus and the comment box of a linked Lum window's edits,
// children of the window (which deletes them). They act on the window's
// current controller, reached through the getter because the controller
// is remade with the overlay.
class TLumTraceMenus {
public:
    TLumTraceMenus(QWidget* window, int language, std::function<TLumTraceController*()> controller);
    ~TLumTraceMenus();
    TLumTraceMenus(const TLumTraceMenus&) = delete;
    TLumTraceMenus& operator=(const TLumTraceMenus&) = delete;

    // Opens the menu a press asked for at a global position; the image
    // popup belongs to the window.
    void Open(TLumPopup popup, const QPoint& globalPos);
    // Shows the box for a new comment at the label column at a window row.
    void ShowCommentBox(int x, int y, int width);
    // A cancelled edit takes the box and its text away without a commit.
    void HideCommentBox();
    // After a release: a new comment drawn takes its text in the box at the
    // release row (window pixels); a box whose comment was dropped goes.
    void AfterRelease(int windowY);

    QMenu* DiscoPopupMenu() const { return disco_; }
    QMenu* MeasurePopupMenu() const { return measure_; }
    QLineEdit* CommentBox() const { return box_; }

private:
    void CommitBox();

    QWidget* window_;
    std::function<TLumTraceController*()> controller_;
    QMenu* disco_;
    QMenu* measure_;
    QLineEdit* box_;
};
