/*
 * Turns mouse gestures on a picture into measurement records and runs the menus and text box that
 * edit them. MousePress hands a press either to a label button or to the picture; Move and Release
 * then follow measureState_ from a click or drag to a trace, a width, a comment or a range box.
 * Results go to the document, after which Changed rebuilds and repaints the marks. The menus act
 * on the mark in popupMark_, and Remeasure loads its record into a working copy that Ok writes
 * back.
 */
#include "images/ui/LumTraceController.h"

#include "images/DrawLines.h"
#include "model/MainCommandCodes.h"
#include "platform/Prompts.h"
#include "platform/ui/SjisQt.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Records keep wall azimuths in 0..360 whatever the overlay's axis starts at.
double WallAzimuth(double azimuth)
{
    // fmod keeps the sign of its argument, so a negative remainder needs one more turn: -30 gives
    // 330, 725 gives 5 and 360 gives 0.
    const double a = std::fmod(azimuth, 360.0);
    return a < 0 ? a + 360.0 : a;
}

constexpr int kDefaultColour = 0xFFFFFF;
// A dragged width must exceed this to be stored, so a tiny drag leaves no record.
constexpr double kMinWidth = 0.01;
// Side of the painted square only. Hit tests use kHandleCentreOffset, so a change here needs a
// matching one there.
constexpr int kHandleSize = 7;
constexpr std::size_t kCommentTextLimit = kCommentTextSize - 1;

// Picks out the part of a stored record that EditDiscontinuity takes. An update sends the whole
// part back, so a field left out here would reach the document as zero and wipe the stored value.
tagDiscontinuityFixed FixedPart(const tagDiscontinuityRecord& r)
{
    tagDiscontinuityFixed f {};
    f.recordedDepth = r.recordedDepth;
    f.adjustedDepth = r.adjustedDepth;
    f.dipDirection = r.dipDirection;
    f.dip = r.dip;
    f.tracePhase = r.tracePhase;
    f.traceAmplitude = r.traceAmplitude;
    f.markAzimuth = r.markAzimuth;
    f.widthValue = r.widthValue;
    f.widthLink = r.widthLink;
    f.commentLink = r.commentLink;
    f.lineType = r.lineType;
    f.lineWidth = r.lineWidth;
    f.colour = r.colour;
    return f;
}

// Zeroes the whole array before copying, so no tail of a longer old text remains. The copy stops
// one byte short of kCommentTextSize to leave room for a closing zero.
void CopyText(tagCommentRecord& record, const std::string& text)
{
    std::memset(record.text, 0, sizeof record.text);
    std::memcpy(record.text, text.data(), std::min(text.size(), kCommentTextLimit));
}

// The box between two corners, whichever way it was drawn.
QRect SpanRect(int x1, int y1, int x2, int y2)
{
    // Width and height are plain differences: a drag from x 10 to x 30 is 20 wide. Corners in the
    // same column or row give a zero side, which QRect counts as empty.
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

// Tells a click from a drag with one pixel of tolerance on each axis. From a press at (100, 100),
// (101, 99) is still a click and (102, 100) is a drag.
bool NearPress(int x, int y, int pressX, int pressY)
{
    return std::abs(x - pressX) <= 1 && std::abs(y - pressY) <= 1;
}

} // namespace

// The document may be null and either callback empty, as both are tested before use. Without a
// document, gestures still run and are drawn, but nothing is stored.
TLumTraceController::TLumTraceController(TDrawLines& overlay, TLumTraceDocument* document,
    std::function<void()> rebuild, std::function<void()> repaint)
    : overlay_(overlay)
    , document_(document)
    , rebuild_(std::move(rebuild))
    , repaint_(std::move(repaint))
{
}

// In mode 0 a click starts a trace and a drag draws a width, in mode 1 a drag draws a comment,
// mode 2 ignores presses and mode 3 draws a range box. Other values change nothing. A valid one
// cancels the running measurement first, even when the mode stays the same.
void TLumTraceController::SetEditModeIndex(int index)
{
    if (index < 0 || index > 3)
        return;
    Cancel();
    modeIndex_ = index;
    if (index == 3 && document_ != nullptr)
        document_->SetCaptureRect(-1, -1, -1, -1);
}

void TLumTraceController::SetViewWidths(int turnWidth, int viewWidth)
{
    turnWidth_ = turnWidth;
    viewWidth_ = viewWidth;
    // A running trace keeps its handles in pixels, so it is placed again at once, using the
    // overlay as it stands at this call.
    if (measureState_ == kMeasureTrace)
        trace_.PlaceForView(overlay_, viewWidth_);
}

// These sizes decide which handles count as visible, and the height is also the lower limit for
// starting a measurement.
void TLumTraceController::SetMaskSize(int width, int height)
{
    maskWidth_ = width;
    maskHeight_ = height;
}

// Changes its arguments in place, so it must run just once per event. Press, Move and Release do
// it on entry, and the helpers they call expect converted values. With the origin at x 100, window
// x 130 becomes 30.
void TLumTraceController::ToOverlay(int& x, int& y) const
{
    // The range mask covers the whole client area.
    if (modeIndex_ == 3)
        return;
    x -= origin_.x();
    y -= origin_.y();
}

// Ends the measuring state but leaves editedRecord_ alone, because Ok still reads it after this
// call.
void TLumTraceController::DeleteHandles()
{
    measureState_ = kMeasureNothing;
    dragHandle_ = -1;
    skipClick_ = false;
}

void TLumTraceController::Changed()
{
    // The rebuild comes before the repaint, so that the marks painted are the new ones.
    if (rebuild_)
        rebuild_();
    if (repaint_)
        repaint_();
}

// Counts down from the label handle, so where handles overlap the higher tag wins. Hidden handles
// cannot be hit, and -1 means that none was.
int TLumTraceController::HandleAt(int x, int y) const
{
    for (int tag = kLabelHandleTag; tag >= 0; --tag) {
        const THandlePoint& h = trace_.Handle(tag);
        if (HandleVisible(h, maskWidth_, maskHeight_) && std::abs(x - h.x) <= kHandleCentreOffset
            && std::abs(y - h.y) <= kHandleCentreOffset)
            return tag;
    }
    return -1;
}

// Handles a press off the label buttons and returns the menu the caller should open. Range mode is
// dealt with here; modes 0 and 1 go on to MeasurePress.
TLumPopup TLumTraceController::Press(int x, int y, bool rightButton)
{
    ToOverlay(x, y);
    if (modeIndex_ == 2)
        return TLumPopup::None;
    if (modeIndex_ == 3) {
        if (rightButton)
            return TLumPopup::None;
        // This press follows a menu opened by a right click, so it is used up without starting a
        // box.
        if (skipClick_) {
            skipClick_ = false;
            return TLumPopup::None;
        }
        pressX_ = x;
        pressY_ = y;
        range_ = QRect(x, y, 0, 0);
        measureState_ = kMeasureRange;
        dragging_ = true;
        return TLumPopup::None;
    }
    return MeasurePress(x, y, rightButton);
}

TLumPopup TLumTraceController::MeasurePress(int x, int y, bool rightButton)
{
    if (rightButton) {
        dragging_ = false;
        // During a trace, or while a stored record is being edited, the right button offers to
        // accept or cancel it. Otherwise it asks for the image menu and marks the next left press
        // to be skipped.
        if (measureState_ == kMeasureTrace || editedRecord_ != 0)
            return TLumPopup::Disco;
        skipClick_ = true;
        return TLumPopup::Image;
    }
    if (skipClick_) {
        skipClick_ = false;
        return TLumPopup::None;
    }
    // Measuring starts only on the image, never on its scales or below its end.
    if (x < 0 || x >= viewWidth_ || y < 0 || y >= maskHeight_)
        return TLumPopup::None;
    pressX_ = x;
    pressY_ = y;
    rubberX_ = x;
    rubberY_ = y;
    rubberShown_ = false;
    // A stored width or comment under edit reacts only at its two end handles. A press elsewhere
    // leaves dragging_ false, so Move and Release ignore the rest of the gesture.
    if (editedRecord_ != 0 && measureState_ != kMeasureTrace) {
        dragHandle_ = PointHandleAt(x, y);
        dragging_ = dragHandle_ >= 0;
        return TLumPopup::None;
    }
    if (measureState_ != kMeasureWidth)
        dragging_ = true;
    // A discontinuity re-measured from its label keeps its handles in any mode.
    if (measureState_ == kMeasureTrace) {
        dragHandle_ = HandleAt(x, y);
        // A press beside the handles is offered to the trace itself. dragging_ is still true then,
        // but with dragHandle_ at -1 Move and Release leave the trace as it is.
        if (dragHandle_ < 0 && trace_.Press({ x, y }, turnWidth_, overlay_) && repaint_)
            repaint_();
    }
    return TLumPopup::None;
}

// Follows a drag by updating only what Paint shows: the range box, the position of a held handle
// or the rubber line. Records and trace change at release.
void TLumTraceController::Move(int x, int y)
{
    ToOverlay(x, y);
    if (!dragging_)
        return;
    if (measureState_ == kMeasureRange) {
        range_ = SpanRect(pressX_, pressY_, x, y);
        if (repaint_)
            repaint_();
        return;
    }
    if (measureState_ == kMeasureTrace || editedRecord_ != 0) {
        if (dragHandle_ >= 0) {
            rubberX_ = ClampHandleCentreX(x, 0, turnWidth_);
            rubberY_ = y;
            if (repaint_)
                repaint_();
        }
        return;
    }
    // A new drag gets its kind only once the mouse has left the press point. Until then
    // measureState_ stays kMeasureNothing, which Release reads as a click. Coming back near the
    // press later does not undo the drag.
    if (NearPress(x, y, pressX_, pressY_))
        return;
    // Modes 2 and 3 do not reach this point, so anything but mode 1 is mode 0 and draws a width.
    measureState_ = modeIndex_ == 1 ? kMeasureComment : kMeasureWidth;
    // Past the right edge of the view the line snaps to the end of the turn: with both widths at
    // 720, x 730 gives 720. FinishWidth applies the same rule, so the stored end matches the drawn
    // one.
    rubberX_ = x > viewWidth_ ? turnWidth_ : x;
    rubberY_ = y;
    rubberShown_ = true;
    if (repaint_)
        repaint_();
}

// Closes the gesture according to the state Move left behind. Edited end points are tested first,
// since they share kMeasureWidth and kMeasureComment with fresh drags and must not reach
// FinishWidth or FinishComment, which begin new records.
void TLumTraceController::Release(int x, int y)
{
    ToOverlay(x, y);
    if (!dragging_)
        return;
    dragging_ = false;
    if (editedRecord_ != 0 && measureState_ != kMeasureTrace) {
        // Only the working copy changes here; the document gets the new end when Ok is called.
        if (dragHandle_ >= 0)
            MovePoint(dragHandle_, x, y);
        dragHandle_ = -1;
        if (repaint_)
            repaint_();
        return;
    }
    if (measureState_ == kMeasureRange) {
        range_ = SpanRect(pressX_, pressY_, x, y);
        measureState_ = kMeasureNothing;
        // A click without a drag is no box.
        if (range_.isEmpty()) {
            range_ = QRect();
        } else if (document_ != nullptr) {
            // QRect::right() is left + width - 1, so the far edges are computed by hand to pass
            // exclusive ones. A box from 10 with width 20 is sent as 10 and 30.
            document_->SetCaptureRect(
                range_.left(), range_.top(), range_.left() + range_.width(), range_.top() + range_.height());
        }
        if (repaint_)
            repaint_();
        return;
    }
    if (measureState_ == kMeasureTrace) {
        if (dragHandle_ >= 0) {
            trace_.ReleaseHandle(dragHandle_, { ClampHandleCentreX(x, 0, turnWidth_), y }, overlay_);
            dragHandle_ = -1;
            if (repaint_)
                repaint_();
        }
        return;
    }
    if (measureState_ == kMeasureWidth) {
        FinishWidth(x, y);
        return;
    }
    if (measureState_ == kMeasureComment) {
        FinishComment(x, y);
        return;
    }
    // The state is still kMeasureNothing, so the mouse never left the press point. In mode 0 this
    // click starts a trace, provided it lies within the turn.
    if (measureState_ == kMeasureNothing && modeIndex_ == 0 && x < turnWidth_) {
        trace_.Start({ x, y }, turnWidth_, defaultLabelAzimuth_, overlay_);
        measureState_ = kMeasureTrace;
        if (repaint_)
            repaint_();
    }
}

// Stores a freshly dragged width at once, without waiting for Ok. State and rubber line are reset
// before the document is checked, so the drag also ends cleanly without one.
void TLumTraceController::FinishWidth(int x, int y)
{
    const int endX = x > viewWidth_ ? turnWidth_ : x;
    const auto [a1, r1] = overlay_.PixelToAzDepth(pressX_, pressY_);
    const auto [a2, r2] = overlay_.PixelToAzDepth(endX, y);
    measureState_ = kMeasureNothing;
    rubberShown_ = false;
    if (document_ == nullptr) {
        if (repaint_)
            repaint_();
        return;
    }
    // Both slots start as the depth read from the picture. After ConvertDepth, slot 0 is stored as
    // the recorded depth and slot 1 as the adjusted one.
    double depth1[2] = { r1, r1 };
    double depth2[2] = { r2, r2 };
    document_->ConvertDepth(1, depth1);
    document_->ConvertDepth(1, depth2);
    const double width = document_->WallDistance(depth1, depth2, a1, a2);
    // A distance that is not finite is dropped like one that is too short. Changed still runs
    // below, so the rubber line disappears.
    if (std::isfinite(width) && width > kMinWidth) {
        tagWidthRecord record {};
        record.recordedDepth1 = depth1[0];
        record.adjustedDepth1 = depth1[1];
        record.recordedDepth2 = depth2[0];
        record.adjustedDepth2 = depth2[1];
        // The distance above was taken with the azimuths as read; only the stored values are
        // brought into one turn.
        record.azimuth1 = WallAzimuth(a1);
        record.azimuth2 = WallAzimuth(a2);
        record.widthValue = width;
        record.commentLink = 0;
        record.lineType = 0;
        record.lineWidth = 1;
        record.colour = kDefaultColour;
        int n = 0;
        document_->EditWidth(rcAdd, n, record);
    }
    Changed();
}

// Prepares a new comment from the dragged line but stores nothing. The record waits in comment_
// until CommitComment brings the text, and an empty text drops it.
void TLumTraceController::FinishComment(int x, int y)
{
    const auto [a1, r1] = overlay_.PixelToAzDepth(pressX_, pressY_);
    comment_ = {};
    comment_.recordedDepth1 = r1;
    comment_.azimuth1 = a1;
    // A release to the right of the view makes type 0, which needs just one point, so the second
    // end repeats the first.
    if (x > viewWidth_) {
        comment_.type = 0;
        comment_.recordedDepth2 = r1;
        comment_.azimuth2 = a1;
    } else {
        const auto [a2, r2] = overlay_.PixelToAzDepth(x, y);
        // A line wider than high gives type 2, otherwise type 1: 30 across and 10 down gives 2,
        // while 10 by 10 gives 1. Type 3 does not come from a drag, only from SetCommentType.
        comment_.type = std::abs(y - pressY_) < std::abs(x - pressX_) ? 2 : 1;
        comment_.recordedDepth2 = r2;
        comment_.azimuth2 = a2;
    }
    comment_.lineType = 0;
    comment_.lineWidth = 1;
    comment_.colour = kDefaultColour;
    // Slot 0 stands for a comment that has no mark yet, as marks are numbered from 1.
    // CommitComment tells a new comment from an edited one by this.
    popupMark_ = 0;
    commentPending_ = true;
    measureState_ = kMeasureNothing;
    rubberShown_ = false;
    if (repaint_)
        repaint_();
}

bool TLumTraceController::TraceStorable() const
{
    // Every finite fit is a plane, however steep; one along the hole carries
    // the parallel amplitude.
    const TSineTrace& t = trace_.Trace();
    if (!std::isfinite(t.centre) || !std::isfinite(t.amplitude) || !std::isfinite(t.phase))
        return false;
    return t.amplitude >= 0 || t.amplitude == kParallelAmplitude;
}

// Stores the running trace, or the edited width or comment. A trace that gives no plane is refused
// before anything is reset, so the user can still move its points and try again.
TLumConfirm TLumTraceController::Ok()
{
    // Kept in a local because DeleteHandles resets measureState_ before the branches below need
    // it.
    const int state = measureState_;
    if (state == kMeasureTrace && !TraceStorable())
        return TLumConfirm::NotAPlane;
    // There is nothing to store without a trace or a loaded width or comment, so accepting then
    // amounts to cancelling.
    if (state != kMeasureTrace
        && (editedRecord_ == 0 || (state != kMeasureWidth && state != kMeasureComment))) {
        Cancel();
        return TLumConfirm::Done;
    }
    // Stays 1 when there is no document, so the call then reports Done.
    int stored = 1;
    DeleteHandles();
    int n = editedRecord_;
    editedRecord_ = 0;
    if (document_ != nullptr && state == kMeasureTrace) {
        const TSineTrace& t = trace_.Trace();
        double depth[2] = { t.centre, t.centre };
        int attitude[2] = { 0, 0 };
        // The attitude is worked out from the depth as measured, before ConvertDepth runs on the
        // same array. Slot 0 of attitude is the dip direction and slot 1 the dip.
        document_->StrikeDipOfTrace(depth, t.phase, t.amplitude, attitude);
        document_->ConvertDepth(1, depth);
        // A re-measured trace starts from the loaded record, so its links, width value, line style
        // and colour survive. A new one starts from zeros and gets the default style below.
        tagDiscontinuityFixed record = n != 0 ? edited_ : tagDiscontinuityFixed {};
        record.recordedDepth = depth[0];
        record.adjustedDepth = depth[1];
        record.dipDirection = attitude[0];
        record.dip = attitude[1];
        record.tracePhase = t.phase;
        record.traceAmplitude = t.amplitude;
        record.markAzimuth = trace_.LabelAzimuth();
        if (n == 0) {
            record.lineType = 0;
            record.lineWidth = 1;
            record.colour = kDefaultColour;
        }
        stored = document_->EditDiscontinuity(n != 0 ? rcUpdate : rcAdd, n, record);
    } else if (document_ != nullptr && state == kMeasureWidth) {
        tagWidthRecord record = width_;
        // Depths and azimuths are cut before the distance is computed, so that the stored width
        // belongs to the stored ends.
        record.recordedDepth1 = CutDecimals(record.recordedDepth1, 5);
        record.recordedDepth2 = CutDecimals(record.recordedDepth2, 5);
        record.azimuth1 = CutDecimals(record.azimuth1, 5);
        record.azimuth2 = CutDecimals(record.azimuth2, 5);
        double depth1[2] = { record.recordedDepth1, record.recordedDepth1 };
        double depth2[2] = { record.recordedDepth2, record.recordedDepth2 };
        record.widthValue = document_->WallDistance(depth1, depth2, record.azimuth1, record.azimuth2);
        document_->ConvertDepth(1, depth1);
        document_->ConvertDepth(1, depth2);
        record.adjustedDepth1 = depth1[1];
        record.adjustedDepth2 = depth2[1];
        // Done after WallDistance, which gets the azimuths before they are brought into one turn.
        record.azimuth1 = WallAzimuth(record.azimuth1);
        record.azimuth2 = WallAzimuth(record.azimuth2);
        stored = document_->EditWidth(rcUpdate, n, record);
    } else if (document_ != nullptr && state == kMeasureComment) {
        tagCommentRecord record = comment_;
        double depth1[2] = { record.recordedDepth1, record.recordedDepth1 };
        double depth2[2] = { record.recordedDepth2, record.recordedDepth2 };
        document_->ConvertDepth(1, depth1);
        document_->ConvertDepth(1, depth2);
        record.adjustedDepth1 = depth1[1];
        record.adjustedDepth2 = depth2[1];
        record.azimuth1 = WallAzimuth(record.azimuth1);
        record.azimuth2 = WallAzimuth(record.azimuth2);
        stored = document_->EditComment(rcUpdate, n, record);
    }
    Changed();
    return stored > 0 ? TLumConfirm::Done : TLumConfirm::Refused;
}

// Drops any gesture, edit, pending comment and range box without touching the document. It also
// clears popupMark_, so a caller that still needs the mark must use it first, as LabelRelease
// does.
void TLumTraceController::Cancel()
{
    DeleteHandles();
    editedRecord_ = 0;
    dragging_ = false;
    rubberShown_ = false;
    labelDragging_ = false;
    // Slot 0 names no mark, so this call ends the dragging of a label button.
    overlay_.DragButton(0, 0);
    linkDrop_ = false;
    labelNear_ = 0;
    commentPending_ = false;
    popupMark_ = -1;
    range_ = QRect();
    if (repaint_)
        repaint_();
}

// Deletes the record behind the mark whose menu was opened. The mark leaves the overlay first, and
// its kind and record number come from what RemoveMark returns, since the slot can no longer be
// asked.
void TLumTraceController::Delete()
{
    if (overlay_.GetMark(popupMark_) == nullptr)
        return;
    const TRemovedMark removed = overlay_.RemoveMark(popupMark_);
    popupMark_ = -1;
    skipClick_ = false;
    if (document_ != nullptr) {
        int n = removed.recordNumber;
        // Kind 1 is a discontinuity, 2 a width and 4 a comment.
        if (removed.kind == 1) {
            document_->EditDiscontinuity(rcDelete, n, tagDiscontinuityFixed {});
        } else if (removed.kind == 2) {
            tagWidthRecord none {};
            document_->EditWidth(rcDelete, n, none);
        } else if (removed.kind == 4) {
            document_->EditComment(rcDelete, n, tagCommentRecord {});
        }
    }
    Changed();
}

// Works from the discontinuity's side only: a width or an unlinked mark is left alone.
void TLumTraceController::Unlink()
{
    const TOverlayMark* mark = overlay_.GetMark(popupMark_);
    if (mark == nullptr || mark->kind != 1 || mark->partner <= 0)
        return;
    // A link the document keeps stays shown.
    if (document_ != nullptr && !document_->UnlinkWidth(mark->recordNumber))
        return;
    overlay_.UnlinkMark(popupMark_);
    if (repaint_)
        repaint_();
}

void TLumTraceController::SetLineType(int lineType)
{
    // A type outside 0 to 4 becomes 0, so 7 gives 0. The -1 tells SetLineStyle to keep the colour.
    SetLineStyle(lineType < 0 || lineType > 4 ? 0 : lineType, -1);
}

void TLumTraceController::SetLineColour(int colour)
{
    // The mask keeps the value from being negative, which SetLineStyle would take as leaving the
    // colour unchanged.
    SetLineStyle(-1, colour & 0xFFFFFF);
}

// Writes a new line type or colour, or both, to the record behind popupMark_; a negative argument
// leaves that field as it is. The change is made on a copy, and the overlay shows it after
// Changed.
void TLumTraceController::SetLineStyle(int lineType, int colour)
{
    const TOverlayMark* mark = overlay_.GetMark(popupMark_);
    // A chosen command has already closed the menu, so no click is left to skip. If the flag
    // stayed set, the user's next press would be lost.
    skipClick_ = false;
    if (mark == nullptr || document_ == nullptr)
        return;
    int n = mark->recordNumber;
    // Generic because the three record types share these field names but no base is used here.
    auto apply = [&](auto& record) {
        if (lineType >= 0)
            record.lineType = lineType;
        if (colour >= 0)
            record.colour = colour;
    };
    if (const auto* d = std::get_if<tagDiscontinuityRecord>(&mark->record)) {
        tagDiscontinuityFixed record = FixedPart(*d);
        apply(record);
        document_->EditDiscontinuity(rcUpdate, n, record);
    } else if (const auto* w = std::get_if<tagWidthRecord>(&mark->record)) {
        tagWidthRecord record = *w;
        apply(record);
        document_->EditWidth(rcUpdate, n, record);
    } else if (const auto* c = std::get_if<tagCommentRecord>(&mark->record)) {
        tagCommentRecord record = *c;
        apply(record);
        document_->EditComment(rcUpdate, n, record);
    }
    Changed();
}

// Finds the comment that belongs to a mark: the mark itself if it is a comment, otherwise the one
// attached to it. Returns 0, which is no mark's slot, when there is none.
int TLumTraceController::CommentSlotOf(int slot) const
{
    const TOverlayMark* mark = overlay_.GetMark(slot);
    if (mark == nullptr)
        return 0;
    if (mark->kind == 4)
        return slot;
    return overlay_.GetMark(mark->attachedComment) != nullptr ? mark->attachedComment : 0;
}

// Also reaches the comment attached to a discontinuity or width, through CommentSlotOf. A type
// outside 0 to 3 is ignored.
void TLumTraceController::SetCommentType(int type)
{
    const TOverlayMark* mark = overlay_.GetMark(CommentSlotOf(popupMark_));
    if (mark == nullptr || document_ == nullptr || type < 0 || type > 3)
        return;
    const auto* c = std::get_if<tagCommentRecord>(&mark->record);
    if (c == nullptr)
        return;
    tagCommentRecord record = *c;
    record.type = type;
    int n = mark->recordNumber;
    document_->EditComment(rcUpdate, n, record);
    Changed();
}

// Ends text entry for the mark in popupMark_: 0 adds the comment prepared by FinishComment, a
// discontinuity or width gets an attached comment, and a comment mark gets its text replaced. The
// text is in the bytes the record stores, not Unicode.
void TLumTraceController::CommitComment(const std::string& text)
{
    // The slot is copied and then cleared before any return, so a second commit finds -1 and does
    // nothing.
    const int popup = popupMark_;
    popupMark_ = -1;
    commentPending_ = false;
    skipClick_ = false;
    if (popup < 0 || document_ == nullptr)
        return;
    if (popup == 0) {
        if (!text.empty()) {
            CopyText(comment_, text);
            // FinishComment left the adjusted depths at zero and the azimuths as read from the
            // picture; both are completed only now that the comment is really stored.
            double depth1[2] = { comment_.recordedDepth1, comment_.recordedDepth1 };
            double depth2[2] = { comment_.recordedDepth2, comment_.recordedDepth2 };
            document_->ConvertDepth(1, depth1);
            document_->ConvertDepth(1, depth2);
            comment_.adjustedDepth1 = depth1[1];
            comment_.adjustedDepth2 = depth2[1];
            comment_.azimuth1 = WallAzimuth(comment_.azimuth1);
            comment_.azimuth2 = WallAzimuth(comment_.azimuth2);
            int n = 0;
            document_->EditComment(rcAdd, n, comment_);
        }
        Changed();
        return;
    }
    const TOverlayMark* owner = overlay_.GetMark(popup);
    if (owner == nullptr)
        return;
    if (owner->kind == 1 || owner->kind == 2) {
        const bool attached = CommentSlotOf(popup) != 0;
        // No comment exists and none was typed, so there is nothing to add; only the view is
        // refreshed.
        if (!attached && text.empty()) {
            Changed();
            return;
        }
        int n = owner->recordNumber;
        const int number = document_->EditAttachedComment(attached ? rcUpdate : rcAdd,
            owner->kind == 1 ? CommentOfDiscontinuity : CommentOfWidth, n, text.c_str());
        // An emptied text clears the owner's link. If the document returns 7, the text "abc"
        // stores link 7 and an empty text stores 0.
        const int link = text.empty() ? 0 : number;
        // A return of 0 leaves the owner's record and its present link untouched.
        if (number != 0) {
            if (const auto* d = std::get_if<tagDiscontinuityRecord>(&owner->record)) {
                tagDiscontinuityFixed record = FixedPart(*d);
                record.commentLink = link;
                document_->EditDiscontinuity(rcUpdate, n, record);
            } else if (const auto* w = std::get_if<tagWidthRecord>(&owner->record)) {
                tagWidthRecord record = *w;
                record.commentLink = link;
                document_->EditWidth(rcUpdate, n, record);
            }
        }
        // This must stay last, because owner points into the overlay and the rebuild may replace
        // its marks.
        Changed();
        return;
    }
    const auto* c = std::get_if<tagCommentRecord>(&owner->record);
    if (c == nullptr)
        return;
    tagCommentRecord record = *c;
    CopyText(record, text);
    int n = owner->recordNumber;
    document_->EditComment(rcUpdate, n, record);
    Changed();
}

// Starts a label drag with the left button or picks the menu for the right one. While a
// measurement is running, the right button offers the accept and cancel menu and leaves popupMark_
// unchanged.
TLumPopup TLumTraceController::LabelPress(int slot, int y, bool rightButton)
{
    const TOverlayMark* mark = overlay_.GetMark(slot);
    if (mark == nullptr)
        return TLumPopup::None;
    if (rightButton) {
        skipClick_ = true;
        if (measureState_ != kMeasureNothing)
            return TLumPopup::Disco;
        popupMark_ = slot;
        return TLumPopup::Measure;
    }
    popupMark_ = slot;
    // Remembers where on the button it was grabbed, so it does not jump: pressed at y 105 on a
    // button at 100, a move to 150 draws it at 145.
    labelGrabY_ = y - mark->button.y;
    // A width that is linked to a partner cannot be dragged by its own label.
    labelDragging_ = !(mark->kind == 2 && mark->partner != 0);
    linkDrop_ = false;
    return TLumPopup::None;
}

void TLumTraceController::LabelMove(int y)
{
    if (!labelDragging_)
        return;
    // The button follows the mouse up and down; dropped, it names the new row.
    overlay_.DragButton(popupMark_, y - labelGrabY_);
    if (repaint_)
        repaint_();
    const TOverlayMark* dragged = overlay_.GetMark(popupMark_);
    // The dragged mark passes its own slot to the search, so that it is not offered as its own
    // neighbour.
    labelNear_ = overlay_.FindLabelNear(y, popupMark_);
    const TOverlayMark* near = overlay_.GetMark(labelNear_);
    // A drop makes a link only between a discontinuity and a width, in either order. Any other
    // pair counts as moving the label.
    linkDrop_ = dragged != nullptr && near != nullptr
        && ((dragged->kind == 1 && near->kind == 2) || (dragged->kind == 2 && near->kind == 1));
}

// Links the two marks or moves the label to the row where it was dropped. A plain click on a label
// ends here too, since LabelPress already sets labelDragging_.
void TLumTraceController::LabelRelease(int y)
{
    if (!labelDragging_)
        return;
    const TOverlayMark* dragged = overlay_.GetMark(popupMark_);
    const int nearSlot = overlay_.FindLabelNear(y, popupMark_);
    const TOverlayMark* near = overlay_.GetMark(nearSlot);
    // Runs once more so that linkDrop_ matches the row of the release and not that of the last
    // move.
    LabelMove(y);
    // linkDrop_ is set only when both marks were found, so neither pointer can be null in this
    // branch.
    if (linkDrop_ && document_ != nullptr) {
        const TOverlayMark* disco = dragged->kind == 1 ? dragged : near;
        const TOverlayMark* width = dragged->kind == 2 ? dragged : near;
        document_->LinkWidth(disco->recordNumber, width->recordNumber);
    } else if (dragged != nullptr) {
        overlay_.MoveLabelToRow(popupMark_);
    }
    // Cancel ends the button drag before the rebuild, so the rebuilt labels appear without its
    // offset.
    Cancel();
    Changed();
}

// Draws the measurement in progress over the picture. Lines invert the pixels below them and so
// show on dark and light images alike; the handles are filled in plain colours afterwards.
void TLumTraceController::Paint(QPainter& painter, int originX, int originY) const
{
    painter.save();
    // The range box is in window pixels: the mask covers the client area.
    if (measureState_ == kMeasureRange && !range_.isEmpty()) {
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(range_);
    }
    // From here on coordinates are overlay pixels, so the range box has to be drawn above this
    // line.
    painter.translate(originX, originY);
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    if (measureState_ == kMeasureTrace) {
        const TSineTrace& t = trace_.Trace();
        for (const auto& path : overlay_.SinusoidPaths(0, t.amplitude, t.phase, t.centre)) {
            QPolygon line;
            for (const TOverlayPoint& p : path)
                line << QPoint(p.x, p.y);
            painter.drawPolyline(line);
        }
    }
    // True for a stored width or comment under edit, which shows two handles and the line between
    // them. A fresh drag shares the state but has only the rubber line.
    const bool points
        = editedRecord_ != 0 && (measureState_ == kMeasureWidth || measureState_ == kMeasureComment);
    if (!points && (measureState_ == kMeasureWidth || measureState_ == kMeasureComment) && rubberShown_)
        painter.drawLine(pressX_, pressY_, rubberX_, rubberY_);
    std::array<THandlePoint, 2> ends {};
    if (points) {
        ends = PointHandles();
        // The held end is drawn at the mouse, while the working copy keeps the old position until
        // release.
        if (dragHandle_ >= 0)
            ends[dragHandle_] = { rubberX_, rubberY_ };
        painter.drawLine(ends[0].x, ends[0].y, ends[1].x, ends[1].y);
    }
    // Handles need normal painting, as the inverting mode would ignore their red and cyan.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (measureState_ == kMeasureTrace) {
        for (int tag = 0; tag <= kLabelHandleTag; ++tag) {
            THandlePoint centre = trace_.Handle(tag);
            if (tag == dragHandle_)
                centre = { rubberX_, rubberY_ };
            if (!HandleVisible(centre, maskWidth_, maskHeight_))
                continue;
            const THandlePoint corner = HandleTopLeft(centre);
            painter.fillRect(corner.x, corner.y, kHandleSize, kHandleSize,
                tag == kLabelHandleTag ? QColor(Qt::red) : QColor(Qt::cyan));
        }
    }
    for (int tag = 0; points && tag < 2; ++tag) {
        if (!HandleVisible(ends[tag], maskWidth_, maskHeight_))
            continue;
        const THandlePoint corner = HandleTopLeft(ends[tag]);
        painter.fillRect(corner.x, corner.y, kHandleSize, kHandleSize, QColor(Qt::cyan));
    }
    painter.restore();
}

// The origin takes window pixels to overlay pixels in ToOverlay. The label column's left and width
// place the comment box.
void TLumTraceController::SetPlacement(const QPoint& origin, int labelLeft, int labelWidth)
{
    origin_ = origin;
    labelLeft_ = labelLeft;
    labelWidth_ = labelWidth;
}

// Computes the end points from depth and azimuth at each call, so they follow a change of scale.
// Any state other than kMeasureWidth reads comment_, so call it only while a width or comment is
// being edited.
std::array<THandlePoint, 2> TLumTraceController::PointHandles() const
{
    auto at = [this](double depth, double azimuth) {
        const TOverlayPoint p = overlay_.AzDepthToPixel(depth, azimuth);
        return THandlePoint { p.x, p.y };
    };
    if (measureState_ == kMeasureWidth)
        return { at(width_.recordedDepth1, width_.azimuth1), at(width_.recordedDepth2, width_.azimuth2) };
    return { at(comment_.recordedDepth1, comment_.azimuth1), at(comment_.recordedDepth2, comment_.azimuth2) };
}

int TLumTraceController::PointHandleAt(int x, int y) const
{
    const auto handles = PointHandles();
    // The second end is tested first and wins when both handles lie on the same spot.
    for (int tag = 1; tag >= 0; --tag) {
        if (HandleVisible(handles[tag], maskWidth_, maskHeight_)
            && std::abs(x - handles[tag].x) <= kHandleCentreOffset
            && std::abs(y - handles[tag].y) <= kHandleCentreOffset)
            return tag;
    }
    return -1;
}

// Updates only the recorded depth and azimuth of one end. Adjusted depths and the width stay out
// of date until Ok works them out. PixelToAzDepth returns the azimuth first, while AzDepthToPixel
// takes the depth first.
void TLumTraceController::MovePoint(int tag, int x, int y)
{
    const auto [azimuth, depth] = overlay_.PixelToAzDepth(ClampHandleCentreX(x, 0, turnWidth_), y);
    if (measureState_ == kMeasureWidth) {
        (tag == 0 ? width_.recordedDepth1 : width_.recordedDepth2) = depth;
        (tag == 0 ? width_.azimuth1 : width_.azimuth2) = azimuth;
    } else {
        (tag == 0 ? comment_.recordedDepth1 : comment_.recordedDepth2) = depth;
        (tag == 0 ? comment_.azimuth1 : comment_.azimuth2) = azimuth;
    }
}

// Loads the record behind popupMark_ into a working copy and puts its handles on the picture. The
// stored record is untouched until Ok, so Cancel only has to forget the copy.
void TLumTraceController::Remeasure()
{
    const TOverlayMark* mark = overlay_.GetMark(popupMark_);
    skipClick_ = false;
    range_ = QRect();
    if (mark == nullptr)
        return;
    if (const auto* d = std::get_if<tagDiscontinuityRecord>(&mark->record)) {
        edited_ = FixedPart(*d);
        trace_.Resume(
            { d->recordedDepth, d->traceAmplitude, d->tracePhase }, d->markAzimuth, overlay_, viewWidth_);
        measureState_ = kMeasureTrace;
    } else if (const auto* w = std::get_if<tagWidthRecord>(&mark->record)) {
        width_ = *w;
        measureState_ = kMeasureWidth;
    } else if (const auto* c = std::get_if<tagCommentRecord>(&mark->record)) {
        comment_ = *c;
        measureState_ = kMeasureComment;
    } else {
        return;
    }
    // A number other than 0 makes Ok update this record instead of adding one.
    editedRecord_ = mark->recordNumber;
    dragHandle_ = -1;
    if (repaint_)
        repaint_();
}

// popupMark_ stays set, because CommitComment takes the owner of the text from it.
void TLumTraceController::BeginMarkComment()
{
    if (overlay_.GetMark(popupMark_) == nullptr)
        return;
    commentPending_ = true;
    skipClick_ = false;
}

std::string TLumTraceController::PopupCommentText() const
{
    const TOverlayMark* mark = overlay_.GetMark(CommentSlotOf(popupMark_));
    const auto* c = mark != nullptr ? std::get_if<tagCommentRecord>(&mark->record) : nullptr;
    if (c == nullptr)
        return {};
    // strnlen stops at the end of the array, so a text that fills it without a closing zero is
    // still read within bounds.
    return std::string(c->text, strnlen(c->text, sizeof c->text));
}

// Puts the box just under the mark's label, overlapping the row by two pixels: origin 40, row
// offset 60 and row height 16 give y 114. Without a mark the offset is 0.
QRect TLumTraceController::PopupCommentPlace() const
{
    const int row = overlay_.GetMark(popupMark_) != nullptr ? overlay_.LabelRowOffset(popupMark_) : 0;
    return QRect(labelLeft_, origin_.y() + row + overlay_.RowHeight() - 2, labelWidth_, overlay_.RowHeight());
}

int TLumTraceController::PopupMarkKind() const
{
    const TOverlayMark* mark = overlay_.GetMark(popupMark_);
    return mark != nullptr ? mark->kind : 0;
}

bool TLumTraceController::PopupMarkLinked() const
{
    const TOverlayMark* mark = overlay_.GetMark(popupMark_);
    return mark != nullptr && mark->kind == 1 && mark->partner > 0;
}

// Returns -1 when the mark is not a comment, so that no menu entry is ticked.
int TLumTraceController::PopupCommentType() const
{
    const TOverlayMark* mark = overlay_.GetMark(popupMark_);
    const auto* c = mark != nullptr ? std::get_if<tagCommentRecord>(&mark->record) : nullptr;
    return c != nullptr ? c->type : -1;
}

// Expects window pixels, not overlay pixels. Right and bottom edges are exclusive, the lowest slot
// wins on overlap, and 0 means no button was hit.
int TLumTraceController::LabelButtonAt(int x, int y) const
{
    for (int slot = 1; slot <= overlay_.MarkCount(); ++slot) {
        const TOverlayButton& b = overlay_.GetMark(slot)->button;
        if (b.exists && b.visible && x >= b.x && x < b.x + b.size && y >= b.y && y < b.y + b.size)
            return slot;
    }
    return 0;
}

// Label buttons take the press before the picture, but only in modes 0 and 1. The coordinates are
// passed on unconverted, as Press converts them itself.
TLumPopup TLumTraceController::MousePress(int x, int y, bool rightButton)
{
    if (modeIndex_ == 0 || modeIndex_ == 1) {
        if (const int slot = LabelButtonAt(x, y); slot > 0)
            return LabelPress(slot, y, rightButton);
    }
    return Press(x, y, rightButton);
}

// The route is fixed by where the press began: a label drag stays with the label even when the
// mouse moves over the picture.
void TLumTraceController::MouseMove(int x, int y)
{
    if (labelDragging_)
        LabelMove(y);
    else
        Move(x, y);
}

void TLumTraceController::MouseRelease(int x, int y)
{
    if (labelDragging_)
        LabelRelease(y);
    else
        Release(x, y);
}

namespace {

// The name becomes the action's object name, by which Open finds entries again. The texts are read
// as UTF-8.
struct TMenuText {
    const char* name;
    const char* japanese;
    const char* english;
};

struct TColourItem {
    TMenuText text;
    int colour;
};

// Red is in the low byte, so maroon is 0x000080 and navy 0x800000.
constexpr TColourItem kColours[] = {
    { { "pmlBlack", "黒(&K)", "Blac&k" }, 0x000000 },
    { { "pmlMaroon", "茶(&M)", "&Maroon" }, 0x000080 },
    { { "pmlGreen", "緑(&G)", "&Green" }, 0x008000 },
    { { "pmlOlive", "ｵﾘｰﾌﾞ(&O)", "&Olive" }, 0x008080 },
    { { "pmlNavy", "紺(&N)", "&Navy" }, 0x800000 },
    { { "pmlPurple", "紫(&P)", "&Purple" }, 0x800080 },
    { { "pmlTeal", "暗い水色(&T)", "&Teal" }, 0x808000 },
    { { "pmlSilver", "明灰色(&S)", "&Silver" }, 0xC0C0C0 },
    { { "pmlGray", "灰色(&G)", "&Gray" }, 0x808080 },
    { { "pmlRed", "赤(&R)", "&Red" }, 0x0000FF },
    { { "pmlLime", "新緑(&L)", "&Lime" }, 0x00FF00 },
    { { "pmlYellow", "黄(&Y)", "&Yellow" }, 0x00FFFF },
    { { "pmlBlue", "青(&B)", "&Blue" }, 0xFF0000 },
    { { "pmlFuchsia", "ﾋﾟﾝｸ(&F)", "&Fuchsia" }, 0xFF00FF },
    { { "pmlAqua", "水色(&A)", "&Aqua" }, 0xFFFF00 },
    { { "pmlWhite", "白(&W)", "&White" }, 0xFFFFFF },
};

// The position in this table is the line type stored in the record, so reordering the entries
// would change what is saved.
constexpr TMenuText kLineTypes[] = {
    { "pmpSolid", "直線(&L)", "&Solid" },
    { "pmpDash", "破線(&D)", "&Dash" },
    { "pmpDot", "点線(&O)", "D&ot" },
    { "pmpDashDot", "1点鎖線(&B)", "DashDot(&B)" },
    { "pmpDashDotDot", "2点鎖線(&E)", "DashDotDot(&E)" },
};

// The position is the comment type, matching the 0, 1 and 2 that FinishComment assigns. Open ticks
// entries by the same index.
constexpr TMenuText kCommentTypes[] = {
    { "pmcPointing", "引き出し型(&D)", "&Draw-out" },
    { "pmcBanding", "範囲型(&R)", "&Range" },
    { "pmcHorizLine", "水平線(&H)", "&Horizontal Line" },
    { "pmcWaterLine", "水位(&W)", "&Water Level" },
};

// Any other language value gives the English texts.
constexpr int kJapanese = 17;
constexpr int kCommentBoxLimit = 255;

} // namespace

// Builds both menus and the hidden text box as children of the window, which thus deletes them.
// The controller is fetched through a function whenever a command runs, so it may change or be
// absent between commands.
TLumTraceMenus::TLumTraceMenus(
    QWidget* window, int language, std::function<TLumTraceController*()> controller)
    : window_(window)
    , controller_(std::move(controller))
    , disco_(new QMenu(window))
    , measure_(new QMenu(window))
    , box_(new QLineEdit(window))
{
    const bool jp = language == kJapanese;
    auto item = [jp](QMenu* menu, const TMenuText& t) {
        QAction* action = menu->addAction(QString::fromUtf8(jp ? t.japanese : t.english));
        action->setObjectName(QString::fromLatin1(t.name));
        return action;
    };
    auto on = [this](QAction* action, auto command) {
        QObject::connect(action, &QAction::triggered, window_, [this, command] {
            if (TLumTraceController* c = controller_())
                command(*c);
        });
    };
    disco_->setObjectName(QStringLiteral("DiscoPopupMenu"));
    measure_->setObjectName(QStringLiteral("MeasurePopupMenu"));
    on(item(disco_, { "pmOk", "決定(&O)", "&Accept" }), [jp](TLumTraceController& c) {
        switch (c.Ok()) {
        case TLumConfirm::Done:
            break;
        case TLumConfirm::NotAPlane:
            Prompts::Current().Message(jp ? "計測" : "Measurement",
                jp ? "3点から面が求まりません。点を動かすか取り止めてください。"
                   : "The three points give no plane. Move a point or cancel the trace.",
                PromptButtons::Ok, PromptIcon::Warning);
            break;
        case TLumConfirm::Refused:
            Prompts::Current().Message(jp ? "計測" : "Measurement",
                jp ? "データを登録できませんでした（データ数が上限に達しています）。"
                   : "The record could not be stored: the document holds as many as it can.",
                PromptButtons::Ok, PromptIcon::Warning);
            break;
        }
    });
    on(item(disco_, { "pmCancel", "取り止め(&C)", "&Cancel" }), [this](TLumTraceController& c) {
        // Cancel clears the pending flag first, so that hiding the box cannot commit its text.
        c.Cancel();
        HideCommentBox();
    });
    on(item(disco_, { "pmRetry", "戻る(&R)", "&Return" }), [](TLumTraceController& c) { c.Retry(); });

    on(item(measure_, { "pmReMeasurement", "再計測(&R)", "&Retry" }),
        [](TLumTraceController& c) { c.Remeasure(); });
    on(item(measure_, { "pmDelete", "削除(&D)", "&Delete" }), [](TLumTraceController& c) { c.Delete(); });
    on(item(measure_, { "pmUnlink", "ｱﾝﾘﾝｸ(&U)", "&Unlink" }), [](TLumTraceController& c) { c.Unlink(); });
    on(item(measure_, { "pmComment", "ｺﾒﾝﾄ(&C)...", "&Comment..." }), [this](TLumTraceController& c) {
        c.BeginMarkComment();
        box_->setText(SjisToQString(c.PopupCommentText()));
        const QRect place = c.PopupCommentPlace();
        ShowCommentBox(place.x(), place.y(), place.width());
    });

    QMenu* lineType = measure_->addMenu(QString::fromUtf8(jp ? "線種(&P)..." : "Line Type(&P)..."));
    lineType->setObjectName(QStringLiteral("pmLineType"));
    // Gives the same type as the solid entry, 0.
    on(item(lineType, { "pmpDefault", "既定値(&D)", "&Default" }),
        [](TLumTraceController& c) { c.SetLineType(0); });
    for (int t = 0; t < 5; ++t)
        on(item(lineType, kLineTypes[t]), [t](TLumTraceController& c) { c.SetLineType(t); });

    QMenu* colour = measure_->addMenu(QString::fromUtf8(jp ? "線の色(&L)" : "Line Color(&L)..."));
    colour->setObjectName(QStringLiteral("pmLineColor"));
    on(item(colour, { "pmlDefault", "既定値(&D)", "&Default" }),
        [](TLumTraceController& c) { c.SetLineColour(0xFFFFFF); });
    for (const TColourItem& ci : kColours)
        on(item(colour, ci.text), [value = ci.colour](TLumTraceController& c) { c.SetLineColour(value); });
    on(item(colour, { "pmlColorPallette", "ｶﾗｰﾊﾟﾚｯﾄ(&C)", "&ColorPalette..." }),
        [this](TLumTraceController& c) {
            const QColor chosen = QColorDialog::getColor(Qt::white, window_);
            // Closing the dialog without a choice returns an invalid colour, and the line keeps
            // its own.
            if (chosen.isValid())
                c.SetLineColour(chosen.red() | chosen.green() << 8 | chosen.blue() << 16);
        });

    QMenu* commentType = measure_->addMenu(QString::fromUtf8(jp ? "ｺﾒﾝﾄﾀｲﾌﾟ(&T)..." : "Comment Type(&T)..."));
    commentType->setObjectName(QStringLiteral("pmCommentType"));
    commentType->menuAction()->setObjectName(QStringLiteral("pmCommentType"));
    for (int t = 0; t < 4; ++t) {
        QAction* a = item(commentType, kCommentTypes[t]);
        a->setCheckable(true);
        on(a, [t](TLumTraceController& c) { c.SetCommentType(t); });
    }

    box_->setObjectName(QStringLiteral("CommentBox"));
    box_->setMaxLength(kCommentBoxLimit);
    box_->hide();
    // Qt emits this on Enter and again on loss of focus, so CommitBox has to cope with being
    // called twice for one entry.
    QObject::connect(box_, &QLineEdit::editingFinished, window_, [this] { CommitBox(); });
}

TLumTraceMenus::~TLumTraceMenus()
{
    // The box outlives this object until the window deletes its children,
    // and losing the focus then must not commit through it.
    QObject::disconnect(box_, nullptr, window_, nullptr);
}

// Shows the accept or the mark menu at the given screen position. Image and None open nothing
// here.
void TLumTraceMenus::Open(TLumPopup popup, const QPoint& globalPos)
{
    TLumTraceController* c = controller_();
    if (c == nullptr)
        return;
    if (popup == TLumPopup::Disco) {
        disco_->popup(globalPos);
        return;
    }
    if (popup != TLumPopup::Measure)
        return;
    const int kind = c->PopupMarkKind();
    // Entries are found by the object names set in the constructor; the result is not tested, so a
    // renamed entry would give a null pointer here.
    measure_->findChild<QAction*>(QStringLiteral("pmUnlink"))->setVisible(kind == 1 && c->PopupMarkLinked());
    // Submenu and menu action share this name, and the QMenu type in the search selects the
    // submenu.
    QMenu* types = measure_->findChild<QMenu*>(QStringLiteral("pmCommentType"));
    types->menuAction()->setVisible(kind == 4);
    const QList<QAction*> items = types->actions();
    for (int t = 0; t < items.size(); ++t)
        items[t]->setChecked(t == c->PopupCommentType());
    measure_->popup(globalPos);
}

// The width is at least 40 pixels, so the box stays usable beside a narrow label column. It takes
// the focus, since losing it is one way to commit.
void TLumTraceMenus::ShowCommentBox(int x, int y, int width)
{
    box_->setGeometry(x, y, std::max(width, 40), box_->sizeHint().height());
    box_->show();
    box_->setFocus();
}

// Discards the typed text; storing it is left to CommitBox.
void TLumTraceMenus::HideCommentBox()
{
    box_->hide();
    box_->clear();
}

void TLumTraceMenus::CommitBox()
{
    // A hidden box has been committed or dismissed already. This also stops the second signal that
    // hiding a focused box can cause.
    if (box_->isHidden())
        return;
    box_->hide();
    // Text typed when no comment is pending any more, as after a Cancel, is dropped.
    if (TLumTraceController* c = controller_(); c != nullptr && c->CommentPending())
        c->CommitComment(QStringToSjis(box_->text()));
    box_->clear();
}

// Run after the controller has handled a mouse release. It opens an empty box at the release
// height for a newly drawn comment and hides the box when no comment is pending.
void TLumTraceMenus::AfterRelease(int windowY)
{
    TLumTraceController* c = controller_();
    if (c == nullptr || !c->CommentPending()) {
        HideCommentBox();
        return;
    }
    // A comment for an existing mark gets its box from the menu command, and a visible box may
    // already hold typed text, so neither is reset.
    if (c->PopupMark() != 0 || box_->isVisible())
        return;
    box_->clear();
    const QRect place = c->PopupCommentPlace();
    ShowCommentBox(place.x(), windowY, place.width());
}
