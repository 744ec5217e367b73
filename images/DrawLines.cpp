/*
 * Keeps the marks laid over a picture of azimuth against depth, each with its record, a button and
 * a label, and turns them into a scene of clipped paths and texts. Marks live in 1-based slots; a
 * positive partner is the width slot a discontinuity holds, a negative one the slot of the mark's
 * owner. rows_ says which slot a label row belongs to. Changes call Stale, and the next DrawMarks
 * lays out the labels, places the buttons and builds the scene again.
 */
#include "images/DrawLines.h"

#include "images/SineFit.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kRadiansPerDegree = 0.01745329252;
constexpr int kEndMarker = 10000;
constexpr int kRed = 0x0000FF; // 0x00BBGGRR
constexpr int kCommentLineLimit = 78;
constexpr std::size_t kCommentTextLimit = 128;

double Fold(double azimuth)
{
    return azimuth > 180.0 ? azimuth - 360.0 : azimuth;
}

int Trunc(double v)
{
    // Converting a non-finite or too large double to int is undefined. Holding the rest to 1e9
    // either way also lets the difference of two results, at most 2e9, fit an int.
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

std::string_view CommentText(const tagCommentRecord& record)
{
    // The text may fill its field without a terminator, so the scan is bounded. The view points
    // into the record and must not outlive it.
    return std::string_view(
        record.text, strnlen(record.text, std::min<std::size_t>(kCommentTextLimit, sizeof record.text)));
}

// Polylines clipped to x >= 0 and 0 <= y <= height: a pen that moves and
// draws, whose drawn runs become paths.
class TClippedPen {
public:
    TClippedPen(std::vector<TOverlayPath>& paths, TOverlayPen pen, int height)
        : paths_(paths)
        , pen_(pen)
        , height_(height)
    {
    }
    void MoveTo(TOverlayPoint p)
    {
        at_ = p;
        open_ = false;
    }
    void LineTo(TOverlayPoint p)
    {
        // Only the copies are cut. at_ keeps the point as given, because the next segment has to
        // start from the true position to keep its slope.
        TOverlayPoint a = at_, b = p;
        at_ = p;
        if (!Clip(a, b)) {
            open_ = false;
            return;
        }
        // A path goes on only while a segment starts where the last one ended, so a line that
        // leaves and comes back elsewhere begins a new path. open_ is tested first because paths_
        // may be empty.
        if (!open_ || paths_.back().points.back() != a) {
            paths_.push_back({ pen_, { a } });
            open_ = true;
        }
        paths_.back().points.push_back(b);
    }
    void Line(TOverlayPoint a, TOverlayPoint b)
    {
        MoveTo(a);
        LineTo(b);
    }

private:
    // Cuts a segment to the view by integer interpolation; false when
    // nothing of it lies inside.
    bool Clip(TOverlayPoint& a, TOverlayPoint& b) const
    {
        // Cuts at the left edge first, then at top and bottom. From (-10, 0) to (10, 20) the start
        // moves to x 0, y 0 + 20 * 10 / 20 = 10. The right side stays uncut, since leader lines
        // run on into the label columns.
        if (a.x < 0 && b.x < 0)
            return false;
        if (a.x < 0)
            a = { 0, a.y + Interpolate(b.y - a.y, -a.x, b.x - a.x) };
        else if (b.x < 0)
            b = { 0, b.y + Interpolate(a.y - b.y, -b.x, a.x - b.x) };
        for (int edge : { 0, height_ }) {
            const bool aOut = edge == 0 ? a.y < 0 : a.y > height_;
            const bool bOut = edge == 0 ? b.y < 0 : b.y > height_;
            if (aOut && bOut)
                return false;
            if (aOut)
                a = { a.x + Interpolate(b.x - a.x, edge - a.y, b.y - a.y), edge };
            else if (bOut)
                b = { b.x + Interpolate(a.x - b.x, edge - b.y, a.y - b.y), edge };
        }
        return true;
    }
    static int Interpolate(int delta, int part, int whole)
    {
        return whole == 0 ? 0 : static_cast<int>(static_cast<long long>(delta) * part / whole);
    }

    std::vector<TOverlayPath>& paths_;
    TOverlayPen pen_;
    int height_;
    TOverlayPoint at_ { 0, 0 };
    bool open_ = false;
};

const std::vector<int>& DashPattern(int lineType)
{
    // Each entry stands for one view column: 1 draws the step into it, 0 only moves the pen. A
    // line type outside 1..4 falls back to solid.
    static const std::vector<int> kSolid { 1 };
    static const std::vector<int> kDash { 1, 1, 1, 1, 0, 0 };
    static const std::vector<int> kDot { 1, 1, 0, 0 };
    static const std::vector<int> kDashDot { 1, 1, 1, 1, 0, 0, 1, 1, 0, 0 };
    static const std::vector<int> kDashDotDot { 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0 };
    switch (lineType) {
    case 1:
        return kDash;
    case 2:
        return kDot;
    case 3:
        return kDashDot;
    case 4:
        return kDashDotDot;
    default:
        return kSolid;
    }
}
// A mark carries its record and draws in the record's line style.
template <class Record> void TakeRecord(TOverlayMark& mark, const Record& record)
{
    mark.record = record;
    mark.lineType = record.lineType;
    mark.lineWidth = record.lineWidth;
    mark.lineColour = record.colour;
}

} // namespace

// Fills a line while its measured width stays within the limit, then steps back to the last
// allowed break if a word would be split. At 6 pixels a byte and a limit of 78, 13 bytes fit:
// "fractured zone here" reaches "fractured zon", steps back and gives "fractured" and "zone here".
std::vector<std::string> WrapCommentText(std::string_view text, int limitPixels, const TTextWidth& width)
{
    text = text.substr(0, std::min(text.size(), kCommentTextLimit));
    const auto isBlank = [&text](std::size_t i) { return text[i] == ' '; };
    // A line may end at a blank, or between two characters of which one is
    // double-byte (Japanese has no blanks between words); never inside a word.
    const auto wordBreakAt = [&text, &isBlank](std::size_t i, bool previousDoubleByte) {
        return isBlank(i) || isBlank(i - 1) || previousDoubleByte
            || IsSjisLeadByte(static_cast<unsigned char>(text[i]));
    };
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        std::size_t fits = 0;
        std::size_t lastBreak = 0;
        bool previousDoubleByte = false;
        while (end < text.size()) {
            const bool doubleByte = IsSjisLeadByte(static_cast<unsigned char>(text[end]));
            const std::size_t next = std::min(end + (doubleByte ? 2 : 1), text.size());
            if (width(text.substr(start, next - start)) > limitPixels)
                break;
            if (end > start && wordBreakAt(end, previousDoubleByte))
                lastBreak = end - start;
            previousDoubleByte = doubleByte;
            fits = next - start;
            end = next;
        }
        // Not even one character fits. One is taken regardless, since a step of 0 would loop
        // forever.
        if (fits == 0) {
            fits = IsSjisLeadByte(static_cast<unsigned char>(text[start])) ? 2 : 1;
            fits = std::min(fits, text.size() - start);
        } else if (start + fits < text.size() && lastBreak > 0
            && !wordBreakAt(start + fits, previousDoubleByte)) {
            // Reached when text remains and the cut falls inside a word. A single word wider than
            // the line has no earlier break and stays cut where the width ran out.
            fits = lastBreak;
        }
        std::size_t cut = fits;
        while (cut > 0 && isBlank(start + cut - 1))
            --cut;
        lines.emplace_back(text.substr(start, cut == 0 ? fits : cut));
        start += fits;
        while (start < text.size() && isBlank(start))
            ++start;
    }
    return lines;
}

TDrawLines::TDrawLines()
    : textWidth_([](std::string_view s) { return static_cast<int>(6 * s.size()); })
{
}

void TDrawLines::SetFontHeight(int pixels)
{
    Stale();
    fontHeight_ = std::max(pixels, 1);
    UpdateDerived();
}

// Comment lines are wrapped when a comment is added and not again here, so set the measure first.
// An empty function is ignored.
void TDrawLines::SetTextMeasure(TTextWidth width)
{
    Stale();
    if (width)
        textWidth_ = std::move(width);
}

// A scale of 0 or less keeps the previous one, which guards the divisions in UpdateDerived. The
// left azimuth goes back to -180, so a SetHorizontalRange meant to last has to come afterwards.
void TDrawLines::SetViewGeometry(int originX, int originY, int viewWidth, int viewHeight, int labelColumnEnd,
    int labelColumnStart, double topDepth, double scaleY, double scaleX)
{
    Stale();
    originX_ = originX;
    originY_ = originY;
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
    labelColumnEnd_ = labelColumnEnd;
    labelColumnStart_ = labelColumnStart;
    topDepth_ = topDepth;
    if (scaleY > 0.0)
        scaleY_ = scaleY;
    if (scaleX > 0.0)
        scaleX_ = scaleX;
    leftAzimuth_ = -180.0;
    UpdateDerived();
}

void TDrawLines::SetTopDepth(double depth)
{
    Stale();
    topDepth_ = depth;
    UpdateDerived();
}

void TDrawLines::SetHorizontalRange(int viewWidth, double leftAzimuth)
{
    Stale();
    viewWidth_ = viewWidth;
    leftAzimuth_ = leftAzimuth;
    UpdateDerived();
}

void TDrawLines::SetViewSize(int width, int height)
{
    Stale();
    viewWidth_ = width;
    viewHeight_ = height;
    UpdateDerived();
}

void TDrawLines::SetScaleX(double pixelsPerDegree)
{
    Stale();
    if (pixelsPerDegree > 0.0)
        scaleX_ = pixelsPerDegree;
    UpdateDerived();
}

void TDrawLines::SetScaleY(double pixelsPerMetre)
{
    Stale();
    if (pixelsPerMetre > 0.0)
        scaleY_ = pixelsPerMetre;
    UpdateDerived();
}

void TDrawLines::SetFlips(bool mirrorAzimuth, bool reverseDepth)
{
    Stale();
    mirrorAzimuth_ = mirrorAzimuth;
    reverseDepth_ = reverseDepth;
}

void TDrawLines::SetButtonSize(int size)
{
    Stale();
    if (size >= 5)
        buttonSize_ = size;
}

// Must run after a change to the view size, a scale, the top depth, the left azimuth or the font.
// With 10 m at the top, 500 pixels and 1000 pixels a metre, the bottom is 10.5 m. The row cap
// leaves one entry of rows_ for the end marker.
void TDrawLines::UpdateDerived()
{
    bottomDepth_ = topDepth_ + viewHeight_ / scaleY_;
    rightAzimuth_ = leftAzimuth_ + viewWidth_ / scaleX_;
    rowHeight_ = fontHeight_ + 2;
    rowCount_ = std::clamp(viewHeight_ / rowHeight_, 0, kMaxLabelRows);
}

// The result is relative to the view, without the origin, and may lie outside it. With a turn from
// -180, azimuth 190 is 10 past the end, so one turn comes off and -170 is drawn; exactly 180 stays
// at the far edge.
TOverlayPoint TDrawLines::AzDepthToPixel(double depth, double azimuth) const
{
    // Into the turn the picture shows: -180..180, or 90..450 for one that
    // starts at 90 (reference 3), so no azimuth it shows is folded off it.
    if (azimuth > turnStart_ + 360.0)
        azimuth -= 360.0 * std::ceil((azimuth - turnStart_ - 360.0) / 360.0);
    else if (azimuth < turnStart_)
        azimuth += 360.0 * std::ceil((turnStart_ - azimuth) / 360.0);
    const double x
        = mirrorAzimuth_ ? (rightAzimuth_ - azimuth) * scaleX_ : (azimuth - leftAzimuth_) * scaleX_;
    const double y = reverseDepth_ ? (bottomDepth_ - depth) * scaleY_ : (depth - topDepth_) * scaleY_;
    return { Trunc(x), Trunc(y) };
}

// Undoes the scaling and flips of AzDepthToPixel but does not fold the azimuth. x and y are view
// pixels, without the window origin.
std::pair<double, double> TDrawLines::PixelToAzDepth(int x, int y) const
{
    const double azimuth = mirrorAzimuth_ ? rightAzimuth_ - x / scaleX_ : x / scaleX_ + leftAzimuth_;
    const double depth = reverseDepth_ ? bottomDepth_ - y / scaleY_ : y / scaleY_ + topDepth_;
    return { azimuth, depth };
}

// The trace crosses the centre depth at the phase azimuth. Centre 10, amplitude 0.05 and phase 30
// give depth 10.05 at azimuth 120, where the sine is 1.
int TDrawLines::TracePixelY(double amplitude, double centreDepth, double phase, double azimuth) const
{
    const double depth = centreDepth + amplitude * std::sin((azimuth - phase) * kRadiansPerDegree);
    return AzDepthToPixel(depth, azimuth).y;
}

// Takes the next slot without checking for room, which the Add methods do beforehand. With
// renumber the record counts as inserted: adding number 3 turns the existing 3 and 4 of that kind
// into 4 and 5.
int TDrawLines::AddMark(int kind, int recordNumber, bool renumber)
{
    if (renumber) {
        for (int s = 1; s <= markCount_; ++s) {
            TOverlayMark& m = Mark(s);
            if (m.kind == kind && m.recordNumber >= recordNumber)
                ++m.recordNumber;
        }
    }
    ++markCount_;
    TOverlayMark& m = Mark(markCount_);
    m = TOverlayMark {};
    m.kind = kind;
    m.recordNumber = recordNumber;
    m.labelRows = 1;
    return markCount_;
}

void TDrawLines::PlaceNewButton(TOverlayMark& mark)
{
    mark.button = { true, false, 0, 0, buttonSize_ };
    mark.button.visible = mark.button.x <= originX_ + viewWidth_ + labelColumnEnd_ && leftAzimuth_ < 365.0;
}

// A full table leaves the count unchanged. The anchor is the point of the trace at the mark's
// azimuth, so the leader line starts on the curve.
int TDrawLines::AddCrackMark(int recordNumber, const tagDiscontinuityRecord& record)
{
    Stale();
    if (markCount_ >= kMaxMarks)
        return markCount_;
    const int slot = AddMark(1, recordNumber, true);
    TOverlayMark& m = Mark(slot);
    TakeRecord(m, record);
    m.anchorAzimuth = record.markAzimuth;
    m.anchorDepth = TraceDepthAt(
        { record.recordedDepth, record.traceAmplitude, record.tracePhase }, record.markAzimuth);
    PlaceNewButton(m);
    AssignFreeRow(slot);
    return markCount_;
}

int TDrawLines::AddWidthMark(int recordNumber, const tagWidthRecord& record)
{
    Stale();
    if (markCount_ >= kMaxMarks)
        return markCount_;
    // The negated comparison refuses NaN as well as azimuths above 360.
    if (!(record.azimuth1 <= 360.0) || !(record.azimuth2 <= 360.0))
        return 0;
    const int slot = AddMark(2, recordNumber, true);
    TOverlayMark& m = Mark(slot);
    TakeRecord(m, record);
    // Folding before averaging keeps the anchor between the ends: 350 and 20 become -10 and 20,
    // with 5 in the middle, where the raw values would give 185.
    const int a1 = Trunc(Fold(record.azimuth1));
    const int a2 = Trunc(Fold(record.azimuth2));
    m.anchorAzimuth = (a1 + a2) / 2;
    m.anchorDepth = (record.recordedDepth1 + record.recordedDepth2) / 2.0;
    PlaceNewButton(m);
    AssignFreeRow(slot);
    return markCount_;
}

int TDrawLines::AddCommentMark(int recordNumber, const tagCommentRecord& record)
{
    Stale();
    if (markCount_ >= kMaxMarks)
        return markCount_;
    const int slot = AddMark(4, recordNumber, true);
    TOverlayMark& m = Mark(slot);
    TakeRecord(m, record);
    m.commentLines = WrapCommentText(CommentText(record), kCommentLineLimit, textWidth_);
    m.labelRows = static_cast<int>(m.commentLines.size());
    switch (record.type) {
    case 0:
        m.anchorDepth = record.recordedDepth1;
        m.anchorAzimuth = record.azimuth1;
        break;
    case 1:
        m.anchorDepth = (record.recordedDepth1 + record.recordedDepth2) / 2.0;
        m.anchorAzimuth = 180 - labelColumnStart_ / 2;
        break;
    case 2:
    case 3:
        m.anchorDepth = record.recordedDepth1;
        m.anchorAzimuth = 175.0;
        break;
    // The mark stays in the table but gets neither button nor row. OwnsLabel turns down such a
    // type too, so LayoutLabels passes it over.
    default:
        return markCount_;
    }
    PlaceNewButton(m);
    AssignFreeRow(slot);
    return markCount_;
}

// The comment shares its owner's label. Only discontinuities and widths take one, one at a time; a
// refusal returns the count unchanged. Other comments are not renumbered.
int TDrawLines::AddAttachedComment(int ownerSlot, int commentNumber, const tagCommentRecord& record)
{
    Stale();
    if (markCount_ >= kMaxMarks || !ValidSlot(ownerSlot))
        return markCount_;
    TOverlayMark& owner = Mark(ownerSlot);
    if ((owner.kind != 1 && owner.kind != 2) || owner.attachedComment != 0)
        return markCount_;
    const int slot = AddMark(4, commentNumber, false);
    TOverlayMark& m = Mark(slot);
    TakeRecord(m, record);
    m.commentLines = WrapCommentText(CommentText(record), kCommentLineLimit, textWidth_);
    m.labelRows = static_cast<int>(m.commentLines.size());
    m.partner = -ownerSlot;
    owner.attachedComment = slot;
    // One row for the label, one for each comment line and one for a linked width: a linked
    // discontinuity with a two-line comment needs 1 + 2 + 1 = 4.
    owner.labelRows = 1 + m.labelRows + (owner.kind == 1 && owner.partner > 0 ? 1 : 0);
    if (auto* d = std::get_if<tagDiscontinuityRecord>(&owner.record))
        d->commentLink = commentNumber;
    else if (auto* w = std::get_if<tagWidthRecord>(&owner.record))
        w->commentLink = commentNumber;
    return markCount_;
}

// Returns 0 for a NaN, an azimuth above 360 or an identifier already present, and the unchanged
// count when the table is full. Folding may leave the left azimuth greater than the right, which
// means the frame crosses the seam at 180.
int TDrawLines::AddRangeBox(
    int identifier, double rightAzimuth, double leftAzimuth, double bottomDepth, double topDepth)
{
    Stale();
    if (!(rightAzimuth <= 360.0) || !(leftAzimuth <= 360.0))
        return 0;
    for (int i = 0; i < boxCount_; ++i)
        if (boxes_[i].identifier == identifier)
            return 0;
    if (boxCount_ >= kMaxRangeBoxes)
        return boxCount_;
    TOverlayRangeBox& b = boxes_[boxCount_++];
    b = TOverlayRangeBox {};
    b.identifier = identifier;
    b.topDepth = topDepth;
    b.bottomDepth = bottomDepth;
    b.leftAzimuth = Trunc(Fold(leftAzimuth));
    b.rightAzimuth = Trunc(Fold(rightAzimuth));
    b.button = { true, false, 0, 0, 6 };
    return boxCount_;
}

int TDrawLines::FindMark(int kind, int recordNumber) const
{
    for (int s = 1; s <= markCount_; ++s)
        if (Mark(s).kind == kind && Mark(s).recordNumber == recordNumber)
            return s;
    return 0;
}

// Returns the slot of the width linked before, 0 for none, or -1 when either mark is missing.
int TDrawLines::LinkWidthMark(int discontinuityNumber, int widthNumber)
{
    Stale();
    const int d = FindMark(1, discontinuityNumber);
    const int w = FindMark(2, widthNumber);
    if (d == 0 || w == 0)
        return -1;
    TOverlayMark& disc = Mark(d);
    TOverlayMark& width = Mark(w);
    const int previous = disc.partner;
    if (previous == w)
        return previous;
    // The old width's row is given back here and taken again below, so replacing a width leaves
    // labelRows unchanged.
    if (previous > 0) {
        Mark(previous).partner = 0;
        --disc.labelRows;
    }
    // A width already linked elsewhere leaves that discontinuity, so both
    // sides of every link keep naming each other.
    if (width.partner < 0 && Mark(-width.partner).kind == 1)
        UnlinkMark(-width.partner);
    disc.partner = w;
    width.partner = -d;
    ++disc.labelRows;
    return previous;
}

int TDrawLines::UnlinkMark(int slot)
{
    Stale();
    if (!ValidSlot(slot) || Mark(slot).kind != 1 || Mark(slot).partner <= 0)
        return 0;
    TOverlayMark& disc = Mark(slot);
    Mark(disc.partner).partner = 0;
    disc.partner = 0;
    if (auto* d = std::get_if<tagDiscontinuityRecord>(&disc.record))
        d->widthLink = 0;
    --disc.labelRows;
    return 1;
}

// Cuts the mark's partner link from both sides, then frees its rows and button. The owner's row
// count shrinks but stays at least 1. A comment attached to this mark is not handled here, so
// RemoveMark detaches that first.
void TDrawLines::DetachFromOwner(int slot)
{
    TOverlayMark& m = Mark(slot);
    if (m.partner > 0) {
        TOverlayMark& width = Mark(m.partner);
        width.partner = 0;
    } else if (m.partner < 0) {
        TOverlayMark& owner = Mark(-m.partner);
        if (m.kind == 4) {
            owner.attachedComment = 0;
            owner.labelRows = std::max(owner.labelRows - m.labelRows, 1);
            if (auto* d = std::get_if<tagDiscontinuityRecord>(&owner.record))
                d->commentLink = 0;
            else if (auto* w = std::get_if<tagWidthRecord>(&owner.record))
                w->commentLink = 0;
        } else {
            owner.partner = 0;
            owner.labelRows = std::max(owner.labelRows - 1, 1);
            if (auto* d = std::get_if<tagDiscontinuityRecord>(&owner.record))
                d->widthLink = 0;
        }
    }
    m.partner = 0;
    for (int r = 0; r <= kMaxLabelRows; ++r)
        if (rows_[r] == slot || rows_[r] == -slot)
            rows_[r] = 0;
    m.button = {};
}

// Fills the gap with the last mark so that slots stay 1..markCount_ without holes. With 5 marks,
// erasing 2 moves mark 5 there and turns 5 into 2 and -5 into -2 in rows and links. The slot must
// be detached beforehand.
void TDrawLines::EraseSlot(int slot)
{
    const int last = markCount_;
    if (slot != last) {
        Mark(slot) = Mark(last);
        for (int& entry : rows_) {
            if (entry == last)
                entry = slot;
            else if (entry == -last)
                entry = -slot;
        }
        for (int s = 1; s < last; ++s) {
            TOverlayMark& m = Mark(s);
            if (m.partner == last)
                m.partner = slot;
            else if (m.partner == -last)
                m.partner = -slot;
            if (m.attachedComment == last)
                m.attachedComment = slot;
        }
    }
    Mark(last) = TOverlayMark {};
    --markCount_;
}

TRemovedMark TDrawLines::RemoveMark(int slot)
{
    Stale();
    TRemovedMark removed {};
    if (!ValidSlot(slot))
        return removed;
    const TOverlayMark& m = Mark(slot);
    removed.kind = m.kind;
    removed.recordNumber = m.recordNumber;
    removed.attachedComment = m.attachedComment;
    if (m.partner < 0)
        removed.ownerRecordNumber = Mark(-m.partner).recordNumber;
    const int comment = m.attachedComment;
    if (comment != 0)
        DetachFromOwner(comment);
    DetachFromOwner(slot);
    // The higher slot goes first, because erasing moves the last mark down. With slot 2 and its
    // comment in slot 5 of 5, erasing 2 first would move the comment to 2, and 5 would name
    // nothing.
    if (comment > slot) {
        EraseSlot(comment);
        EraseSlot(slot);
    } else if (comment != 0) {
        EraseSlot(slot);
        EraseSlot(comment);
    } else {
        EraseSlot(slot);
    }
    return removed;
}

void TDrawLines::ClearAll()
{
    Stale();
    for (int s = 1; s <= markCount_; ++s)
        Mark(s) = TOverlayMark {};
    for (int i = 0; i < boxCount_; ++i)
        boxes_[i] = TOverlayRangeBox {};
    markCount_ = 0;
    boxCount_ = 0;
    draggedButton_ = 0;
    rows_.fill(0);
}

// The pointer names the slot, not the mark: after a RemoveMark it may show another one.
const TOverlayMark* TDrawLines::GetMark(int slot) const
{
    return ValidSlot(slot) ? &Mark(slot) : nullptr;
}

int TDrawLines::GetPartner(int slot) const
{
    return ValidSlot(slot) ? Mark(slot).partner : 0;
}

const TOverlayRangeBox* TDrawLines::GetRangeBox(int index) const
{
    return index >= 1 && index <= boxCount_ ? &boxes_[index - 1] : nullptr;
}

std::optional<TOverlayRect> TDrawLines::GetRangeBoxRect(int identifier) const
{
    for (int i = 0; i < boxCount_; ++i) {
        const TOverlayRangeBox& b = boxes_[i];
        if (b.identifier != identifier)
            continue;
        // From the left azimuth eastward, across the seam too; a mirrored
        // view shows that span leftward from the left azimuth's column.
        const TOverlayPoint a = AzDepthToPixel(b.topDepth, b.leftAzimuth);
        const TOverlayPoint c = AzDepthToPixel(b.bottomDepth, b.rightAzimuth);
        // Adding a turn before the remainder keeps the span positive across the seam: left 170 and
        // right -170 give 20 degrees.
        const int width = Trunc(std::fmod(b.rightAzimuth - b.leftAzimuth + 360.0, 360.0) * scaleX_);
        return TOverlayRect { mirrorAzimuth_ ? a.x - width : a.x, std::min(a.y, c.y), width,
            std::abs(c.y - a.y) };
    }
    return std::nullopt;
}

bool TDrawLines::OwnsLabel(const TOverlayMark& m) const
{
    if (m.partner < 0)
        return false;
    if (const auto* c = std::get_if<tagCommentRecord>(&m.record))
        return c->type >= 0 && c->type <= 3;
    return true;
}

// A provisional single row, the topmost free one, until LayoutLabels places the labels by depth.
// With no free row the mark gets no entry.
void TDrawLines::AssignFreeRow(int slot)
{
    Stale();
    if (!ValidSlot(slot))
        return;
    for (int k = 0; k < rowCount_; ++k) {
        if (rows_[k] == 0) {
            rows_[k] = slot;
            Mark(slot).labelRow = k;
            return;
        }
    }
}

// Places labels near their anchors in the order the view shows them from top to bottom, then hands
// out the extra rows. Afterwards a positive entry in rows_ is the slot whose label starts there, a
// negative one the slot it continues, and 0 a free row.
void TDrawLines::LayoutLabels()
{
    Stale();
    const int n = rowCount_;
    rows_.fill(0);
    rows_[n] = kEndMarker;
    if (n == 0)
        return;

    std::vector<int> order;
    for (int s = 1; s <= markCount_; ++s)
        if (OwnsLabel(Mark(s)))
            order.push_back(s);
    // Selection sort: among equal depths the earlier slot comes first.
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const double dj = Mark(order[j]).anchorDepth, db = Mark(order[best]).anchorDepth;
            if (reverseDepth_ ? dj > db : dj < db)
                best = j;
        }
        // Rotating keeps the labels passed over in order; a swap could put an earlier slot behind
        // one of equal depth.
        std::rotate(order.begin() + i, order.begin() + best, order.begin() + best + 1);
    }
    // A label needs at least one row, so those furthest down the view drop out when rows run
    // short.
    if (int(order.size()) > n)
        order.resize(n);

    // The working table names labels by their 1-based place in `order`.
    std::array<int, kMaxLabelRows + 1>& t = rows_;
    auto firstRowOf = [&](int label) {
        for (int r = 0; r < n; ++r)
            if (t[r] == label)
                return r;
        return -1;
    };
    auto freeBelow = [&](int from) {
        for (int r = from; r < n; ++r)
            if (t[r] == 0)
                return r;
        return -1;
    };
    auto freeAbove = [&](int from) {
        for (int r = from; r >= 0; --r)
            if (t[r] == 0)
                return r;
        return -1;
    };

    for (std::size_t i = 0; i < order.size(); ++i) {
        const int label = int(i) + 1;
        const TOverlayMark& m = Mark(order[i]);
        // The label aims 50 pixels above its anchor. With rows of 14 pixels, an anchor at 190
        // wants row 140 / 14 = 10.
        const int wanted
            = std::clamp((AzDepthToPixel(m.anchorDepth, m.anchorAzimuth).y - 50) / rowHeight_, 0, n - 1);
        if (t[wanted] == 0) {
            t[wanted] = label;
            continue;
        }
        const int below = freeBelow(wanted + 1);
        if (below >= 0) {
            t[below] = label;
            continue;
        }
        const int above = freeAbove(wanted - 1);
        if (above < 0)
            continue;
        // No row is free below, so entries move up into the nearest gap above and the last row
        // opens: 0, 1, 2 becomes 1, 2, 3 for label 3.
        for (int r = above; r < n - 1; ++r)
            t[r] = t[r + 1];
        t[n - 1] = label;
    }

    // Every further row of a label is kept for it, however many its text wraps to.
    int tallest = 1;
    for (int slot : order)
        tallest = std::max(tallest, Mark(slot).labelRows);
    // One pass for each further row: second rows are offered before any third, so a long comment
    // cannot take the space first.
    for (int pass = 2; pass <= std::min(tallest, n); ++pass) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (freeBelow(0) < 0)
                break;
            const int label = int(i) + 1;
            if (Mark(order[i]).labelRows < pass)
                continue;
            const int first = firstRowOf(label);
            if (first < 0)
                continue;
            const int wanted = first + pass - 1;
            if (wanted >= n)
                continue;
            if (t[wanted] == 0) {
                t[wanted] = -label;
                continue;
            }
            const int below = freeBelow(wanted + 1);
            if (below >= 0) {
                // Entries down to the gap move one row to make room: 1, 2, 0 becomes 1, -1, 2 when
                // label 1 takes its second row.
                for (int r = below; r > wanted; --r)
                    t[r] = t[r - 1];
                t[wanted] = -label;
                continue;
            }
            const int above = freeAbove(first - 1);
            if (above < 0)
                continue;
            // The gap is above, so the label itself moves up too and its new row lands one higher:
            // 0, 1, 2 becomes 1, -1, 2.
            for (int r = above; r < wanted - 1; ++r)
                t[r] = t[r + 1];
            t[wanted - 1] = -label;
        }
    }

    for (int r = 0; r < n; ++r) {
        const int entry = t[r];
        if (entry == 0)
            continue;
        // Places in order become slots, with the sign carried over. A linked width has no entry of
        // its own and gets the row below its discontinuity.
        const int slot = order[std::abs(entry) - 1];
        t[r] = entry > 0 ? slot : -slot;
        if (entry > 0) {
            TOverlayMark& m = Mark(slot);
            m.labelRow = r;
            if (m.kind == 1 && m.partner > 0)
                Mark(m.partner).labelRow = r + 1;
        }
    }
}

int TDrawLines::LabelBaseY(int slot) const
{
    return ValidSlot(slot) ? (Mark(slot).labelRow + 1) * rowHeight_ : 0;
}

int TDrawLines::LabelRowOffset(int slot) const
{
    if (!ValidSlot(slot))
        return 0;
    const int row = Mark(slot).labelRow;
    return (reverseDepth_ ? rowCount_ - row : row) * rowHeight_;
}

// The result is negative on a row where a label merely continues; its absolute value is the slot.
int TDrawLines::LabelAtY(int windowY) const
{
    const int y = windowY - originY_;
    // Division rounds toward 0, so without this test a point just above the view would hit row 0.
    if (y < 0)
        return 0;
    return RowEntry(y / rowHeight_);
}

int TDrawLines::RowEntry(int row) const
{
    return row >= 0 && row < rowCount_ ? rows_[row] : 0;
}

// Finds the lowest other slot whose button top lies from y - 3 to y + 10. The result is positive
// for a discontinuity with a width, negative for another pairing and 0 when none is near.
int TDrawLines::FindLabelNear(int y, int slot) const
{
    if (!ValidSlot(slot))
        return 0;
    const int kind = Mark(slot).kind;
    for (int s = 1; s <= markCount_; ++s) {
        if (s == slot)
            continue;
        const TOverlayMark& m = Mark(s);
        if (!m.button.exists || m.button.y <= y - 4 || m.button.y >= y + 11)
            continue;
        const bool pair = (kind == 1 && m.kind == 2) || (kind == 2 && m.kind == 1);
        return pair ? s : -s;
    }
    return 0;
}

// Moves a label to the row where its button now lies, taking a linked width along on the row
// below. The checks come before the first change, so a refusal leaves rows and button alone.
bool TDrawLines::MoveLabelToRow(int slot)
{
    Stale();
    if (!ValidSlot(slot) || rowHeight_ <= 0)
        return false;
    const int buttonTop = Mark(slot).button.y - originY_;
    if (buttonTop < 0)
        return false;
    const int row = buttonTop / rowHeight_;
    if (row >= rowCount_)
        return false;
    int disc = slot, width = 0;
    const TOverlayMark& m = Mark(slot);
    if (m.kind == 1 && m.partner > 0)
        width = m.partner;
    else if (m.kind == 2 && m.partner < 0) {
        disc = -m.partner;
        width = slot;
    }
    // Rows the pair already holds count as free, or the label could block its own move by one row.
    auto freeFor = [&](int r, int owner, int other) {
        const int e = rows_[r];
        return e == 0 || std::abs(e) == owner || (other != 0 && std::abs(e) == other);
    };
    if (!freeFor(row, disc, width))
        return false;
    if (width != 0 && (row + 1 >= rowCount_ || !freeFor(row + 1, disc, width)))
        return false;
    // Both slots are matched, because a width given a row before it was linked holds that row
    // until the next layout.
    for (int r = 0; r < rowCount_; ++r)
        if (std::abs(rows_[r]) == disc || (width != 0 && std::abs(rows_[r]) == width))
            rows_[r] = 0;
    rows_[row] = disc;
    Mark(disc).labelRow = row;
    if (width != 0) {
        rows_[row + 1] = -disc;
        Mark(width).labelRow = row + 1;
    }
    Mark(slot).button.y = (row + 1) * rowHeight_ + originY_ - 6;
    return true;
}

std::vector<std::vector<TOverlayPoint>> TDrawLines::SinusoidPaths(
    int lineType, double amplitude, double phase, double centreDepth) const
{
    std::vector<TOverlayPath> paths;
    AppendSinusoid(paths, {}, lineType, amplitude, phase, centreDepth, nullptr);
    std::vector<std::vector<TOverlayPoint>> result;
    for (TOverlayPath& p : paths)
        result.push_back(std::move(p.points));
    return result;
}

// Draws centre + amplitude * sin(azimuth - phase), one point a view column. Dashes are cut into
// the paths here by lineType, which is why DrawMarks passes a pen with line type 0.
void TDrawLines::AppendSinusoid(std::vector<TOverlayPath>& paths, TOverlayPen style, int lineType,
    double amplitude, double phase, double centreDepth, TTraceColumns* columns) const
{
    TClippedPen pen(paths, style, viewHeight_);
    // A negative amplitude selects two vertical lines half a turn apart: phase 200 gives 200 and
    // 20.
    if (amplitude < 0.0) {
        const double opposite = phase >= 180.0 ? phase - 180.0 : phase + 180.0;
        for (double azimuth : { phase, opposite }) {
            const int x = AzDepthToPixel(topDepth_, azimuth).x;
            pen.Line({ x, 0 }, { x, viewHeight_ });
        }
    } else if (viewWidth_ > 0) {
        const TTraceColumns::View view = ColumnView();
        std::vector<double> worked;
        const double* offsets = nullptr;
        const double* sines = nullptr;
        if (columns != nullptr) {
            offsets = columns->Offsets(view);
            sines = columns->Sines(view, phase);
        } else {
            const std::size_t n = static_cast<std::size_t>(viewWidth_);
            worked.resize(2 * n);
            TTraceColumns::FillOffsets(view, worked.data());
            TTraceColumns::FillSines(view, phase, worked.data() + n);
            offsets = worked.data();
            sines = worked.data() + n;
        }
        const std::vector<int>& pattern = DashPattern(lineType);
        std::size_t dash = 0;
        // The dash position also advances where nothing is drawn, so the pattern stays tied to the
        // columns when the trace leaves the view and returns.
        for (int i = 0; i < viewWidth_; ++i, ++dash) {
            if (dash == pattern.size())
                dash = 0;
            const double depth = centreDepth + amplitude * sines[i];
            const double dy
                = reverseDepth_ ? (bottomDepth_ - depth) * scaleY_ : (depth - topDepth_) * scaleY_;
            const TOverlayPoint p { Trunc(offsets[i]), Trunc(dy) };
            // The first column only sets the start. Outside the view the pen waits on the nearer
            // edge, and a returning trace starts from there.
            if (i == 0)
                pen.MoveTo(p);
            else if (p.y < 0 || p.y > viewHeight_)
                pen.MoveTo({ p.x, std::clamp(p.y, 0, viewHeight_) });
            else if (pattern[dash] == 1)
                pen.LineTo(p);
            else
                pen.MoveTo(p);
        }
    }
}

// One segment yields at most one path, so the first is the whole result. It is empty when the line
// misses the view.
std::vector<TOverlayPoint> TDrawLines::LineAzDepth(
    double depth2, double azimuth2, double depth1, double azimuth1) const
{
    std::vector<TOverlayPath> paths;
    TClippedPen pen(paths, {}, viewHeight_);
    pen.Line(AzDepthToPixel(depth1, azimuth1), AzDepthToPixel(depth2, azimuth2));
    return paths.empty() ? std::vector<TOverlayPoint>() : std::move(paths.front().points);
}

void TDrawLines::HideButtons()
{
    Stale();
    for (int s = 1; s <= markCount_; ++s)
        Mark(s).button.visible = false;
    for (int i = 0; i < boxCount_; ++i)
        boxes_[i].button.visible = false;
}

void TDrawLines::AddCommentTexts(TOverlayScene& scene, const TOverlayMark& comment, int firstRow) const
{
    const std::vector<std::string>& lines = comment.commentLines;
    for (std::size_t k = 0; k < lines.size(); ++k)
        scene.texts.push_back({ viewWidth_ + labelColumnStart_, (firstRow + int(k)) * rowHeight_,
            TOverlayTextKind::Plain, lines[k], 0, 0, 0.0 });
}

// windowY includes the window origin, as button positions do. An invalid slot ends the drag;
// otherwise DrawMarks leaves the height of a label's dragged button alone.
void TDrawLines::DragButton(int slot, int windowY)
{
    Stale();
    draggedButton_ = ValidSlot(slot) ? slot : 0;
    if (draggedButton_ != 0)
        Mark(slot).button.y = windowY;
}

const TOverlayScene& TDrawLines::DrawMarks()
{
    // Nothing changed since the last call, whose labels, buttons and scene
    // stand: laying the labels out again would give the same rows.
    if (!sceneStale_)
        return scene_;
    TOverlayScene& scene = scene_;
    scene.paths.clear();
    scene.texts.clear();
    ++scene.revision;
    columns_.NextBuild();
    if (markCount_ > 0)
        LayoutLabels();
    const int labelLeft = viewWidth_ + labelColumnStart_;
    const int labelRight = viewWidth_ + labelColumnEnd_;
    for (int s = 1; s <= markCount_; ++s) {
        TOverlayMark& m = Mark(s);
        TClippedPen pen(scene.paths, { m.lineColour, m.lineWidth, m.lineType }, viewHeight_);
        if (m.button.exists)
            m.button.visible = showDrawLine_;
        const int baseY = (m.labelRow + 1) * rowHeight_;
        const bool owns = OwnsLabel(m);
        const bool linkedWidth = m.kind == 2 && m.partner < 0;
        if (owns) {
            if (showDrawLine_) {
                pen.MoveTo(AzDepthToPixel(m.anchorDepth, m.anchorAzimuth));
                pen.LineTo({ labelLeft, baseY - 2 });
                if (m.kind != 4)
                    pen.LineTo({ labelRight, baseY - 2 });
            }
            // Button positions carry the window origin, while paths and texts stay relative to the
            // view.
            m.button.x = originX_ + labelLeft;
            if (s != draggedButton_)
                m.button.y = originY_ + baseY - 6;
        } else if (linkedWidth) {
            m.button.x = originX_ + labelLeft + 10;
            m.button.y = originY_ + baseY - rowHeight_ + 3;
        }

        std::optional<TOverlayText> label;
        if (const auto* d = std::get_if<tagDiscontinuityRecord>(&m.record)) {
            label = TOverlayText { 0, 0, TOverlayTextKind::Attitude, {}, d->dipDirection, d->dip, 0.0 };
            if (showCuttingLine_)
                AppendSinusoid(scene.paths, { m.lineColour, m.lineWidth, 0 }, m.lineType, d->traceAmplitude,
                    d->tracePhase, d->recordedDepth, &columns_);
        } else if (const auto* w = std::get_if<tagWidthRecord>(&m.record)) {
            label = TOverlayText { 0, 0, TOverlayTextKind::Width, {}, 0, 0, w->widthValue };
            if (showCuttingLine_)
                pen.Line(AzDepthToPixel(w->recordedDepth1, w->azimuth1),
                    AzDepthToPixel(w->recordedDepth2, w->azimuth2));
        } else if (const auto* c = std::get_if<tagCommentRecord>(&m.record)) {
            const int y1 = AzDepthToPixel(c->recordedDepth1, 0.0).y;
            switch (c->type) {
            case 0:
            case 1:
            case 2:
                if (showDrawLine_)
                    AddCommentTexts(scene, m, m.labelRow);
                if (c->type == 1 && showCuttingLine_) {
                    const int x = viewWidth_ - labelColumnStart_ / 2;
                    pen.Line({ x, y1 }, { x, AzDepthToPixel(c->recordedDepth2, 0.0).y });
                }
                if (c->type == 2 && showCuttingLine_)
                    pen.Line({ 0, y1 }, { labelLeft, y1 });
                break;
            case 3: {
                // The depth value takes the label's first row, so the text starts one row lower
                // than for the other types.
                if (showDrawLine_)
                    AddCommentTexts(scene, m, m.labelRow + 1);
                if (showCuttingLine_)
                    pen.Line({ 0, y1 }, { labelLeft, y1 });
                const int v = viewWidth_;
                // A triangle with its tip at the recorded depth and two bars below it, drawn
                // whatever the two line flags say.
                pen.MoveTo({ v - 12, y1 - 5 });
                pen.LineTo({ v - 2, y1 - 5 });
                pen.LineTo({ v - 7, y1 });
                pen.LineTo({ v - 12, y1 - 5 });
                pen.Line({ v - 12, y1 + 2 }, { v - 2, y1 + 2 });
                pen.Line({ v - 10, y1 + 4 }, { v - 4, y1 + 4 });
                label = TOverlayText { 0, 0, TOverlayTextKind::Depth, {}, 0, 0, c->recordedDepth1 };
                break;
            }
            default:
                break;
            }
        }
        if (showDrawLine_ && label && (owns || linkedWidth)) {
            label->x = owns ? labelLeft + 6 : labelLeft + 16;
            label->y = owns ? baseY - rowHeight_ : baseY - rowHeight_ - 1;
            scene.texts.push_back(*label);
        }
        // The comment lines follow the label, or the linked width below it, which matches the
        // count AddAttachedComment puts in labelRows.
        if (showDrawLine_ && m.attachedComment != 0 && ValidSlot(m.attachedComment)) {
            if (const TOverlayMark& c = Mark(m.attachedComment); c.kind == 4)
                AddCommentTexts(scene, c, m.labelRow + (m.kind == 1 && m.partner > 0 ? 2 : 1));
        }
    }

    if (showKivFrame_) {
        for (int i = 0; i < boxCount_; ++i) {
            TOverlayRangeBox& b = boxes_[i];
            TClippedPen pen(scene.paths, { kRed, 1, 0 }, viewHeight_);
            const TOverlayPoint a = AzDepthToPixel(b.topDepth, b.leftAzimuth);
            const TOverlayPoint c = AzDepthToPixel(b.bottomDepth, b.rightAzimuth);
            // A frame taller than the view keeps its button at the view's top.
            const int buttonY = std::clamp(std::min(a.y, c.y), 0, std::max(std::max(a.y, c.y), 0));
            b.button = { true, true, originX_ + a.x - 6, originY_ + buttonY - 6, 6 };
            // A left azimuth below the right gives a plain rectangle. Otherwise, as with left 170
            // and right -170, the frame is drawn in two parts, one from the -180 column and one up
            // to the 180 column, each open at the seam.
            if (b.leftAzimuth < b.rightAzimuth) {
                pen.MoveTo(a);
                pen.LineTo({ c.x, a.y });
                pen.LineTo(c);
                pen.LineTo({ a.x, c.y });
                pen.LineTo(a);
            } else {
                const int west = AzDepthToPixel(b.topDepth, -180.0).x;
                const int east = AzDepthToPixel(b.topDepth, 180.0).x;
                pen.MoveTo({ west, a.y });
                pen.LineTo({ c.x, a.y });
                pen.LineTo(c);
                pen.LineTo({ west, c.y });
                pen.MoveTo({ east, a.y });
                pen.LineTo(a);
                pen.LineTo({ a.x, c.y });
                pen.LineTo({ east, c.y });
            }
        }
    } else {
        for (int i = 0; i < boxCount_; ++i)
            boxes_[i].button.visible = false;
    }
    // Cleared last because LayoutLabels calls Stale during the build, which would otherwise make
    // the next call build everything again.
    sceneStale_ = false;
    return scene;
}
