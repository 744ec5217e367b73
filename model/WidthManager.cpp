/*
 * Keeps the width records in a list sorted by their first recorded depth. A width's number is its
 * position in that list, so inserting or deleting renumbers the widths after it. ModifyRecord
 * reports a move so that discontinuity links can follow, and the link shifting methods renumber
 * the widths' own comment links. Adjusted depths and width values are derived data, recomputed
 * here from the recorded depths.
 */
#include "model/WidthManager.h"

#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataModelInterfaces.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/RecordLists.h"
#include "model/WidestDepthSpan.h"

namespace {

constexpr uint32_t kCapacity = 32000;
constexpr uint32_t kStep = 128;

// Where a width with this first depth goes: before the first width when it
// lies above it, after an equal first width, and before an equal last one.
int32_t PlaceFor(const TStaticListSortDouble& list, double depth)
{
    // With depths 10, 20, 30: 5 goes to 1, 10 to 2, 25 to 3, 30 to 3 and 35 to 4.
    const int32_t count = list.Count();
    const int32_t g = list.FindPosition(depth);
    if (g == 0)
        return count + 1;
    if (g == 1)
        return depth < list.KeyAt(1) ? 1 : 2;
    if (g < count)
        return g + 1;
    return count;
}

} // namespace

TWidthManager::TWidthManager(IRecordStoreOwner* owner)
    : owner_(owner)
    , list_(std::make_unique<TStaticListSortDouble>(sizeof(tagWidthRecord), kCapacity, kStep, kStep, 0))
{
}

TWidthManager::~TWidthManager() = default;

// A place past the end means append. A full list or a failed commit throws before altering the
// list, and the caller gets 0.
int32_t TWidthManager::InsertRecord(const tagWidthRecord& record)
{
    Changed();
    try {
        const int32_t place = PlaceFor(*list_, record.recordedDepth1);
        if (place > list_->Count())
            return list_->Add(&record);
        return list_->Insert(place, &record);
    } catch (int) {
        return 0;
    }
}

int32_t TWidthManager::ModifyRecord(int32_t n, const tagWidthRecord& record)
{
    const int32_t count = list_->Count();
    if (n < 1 || n > count)
        return 0;
    const double key = record.recordedDepth1;
    // Equal neighbours count as in order, so such a width keeps its number. The tests on n also
    // keep KeyAt from reading before the first or past the last record.
    const bool inOrder = (n == 1 || list_->KeyAt(n - 1) <= key) && (n == count || key <= list_->KeyAt(n + 1));
    if (inOrder) {
        list_->Set(n, &record);
        Changed();
        return n;
    }
    Changed();
    // The freed slot stays committed, so the re-insert cannot fail.
    list_->Delete(n);
    // Looked up after the delete, so the place counts in the shortened list: with 10, 20, 30,
    // changing the first to 25 leaves 20, 30 and goes in at 2.
    const int32_t place = PlaceFor(*list_, key);
    const int32_t moved = place > list_->Count() ? list_->Add(&record) : list_->Insert(place, &record);
    if (TDiscontinuityManager* discontinuities = owner_ != nullptr ? owner_->Discontinuities() : nullptr)
        discontinuities->MoveWidthLinks(n, moved);
    return moved;
}

// The range check turns a bad number into 0, where the list itself would throw.
int32_t TWidthManager::GetRecord(int32_t n, tagWidthRecord& record) const
{
    if (n < 1 || n > list_->Count())
        return 0;
    return list_->Get(n, &record);
}

int32_t TWidthManager::GetWidthValue(int32_t n, double& value) const
{
    tagWidthRecord record;
    if (GetRecord(n, record) == 0)
        return 0;
    value = record.widthValue;
    return n;
}

double TWidthManager::GetMeanDepth(int32_t n) const
{
    tagWidthRecord record;
    if (GetRecord(n, record) == 0)
        return 0;
    return (record.recordedDepth1 + record.recordedDepth2) / 2;
}

int32_t TWidthManager::GetCount() const
{
    return list_->Count();
}

bool TWidthManager::HasRecords(bool& flag, int32_t& count) const
{
    count = list_->Count();
    flag = count > 0;
    return flag;
}

int32_t TWidthManager::DeleteRecord(int32_t n)
{
    if (n < 1 || n > list_->Count())
        return 0;
    Changed();
    return list_->Delete(n);
}

void TWidthManager::SetRange(double top, double bottom)
{
    top_ = top;
    bottom_ = bottom;
}

int32_t TWidthManager::AttachComment(int32_t n, const char* text)
{
    TCommentManager* comments = owner_ != nullptr ? owner_->Comments() : nullptr;
    if (comments == nullptr || n < 1 || n > list_->Count())
        return 0;
    const int32_t c = comments->CreateAttached(CommentOfWidth, n, text);
    if (c == 0)
        return 0;
    // Read only after the comment exists, so link changes made to the stored widths while it is
    // created are not overwritten by an older copy.
    tagWidthRecord record;
    list_->Get(n, &record);
    record.commentLink = c;
    list_->Set(n, &record);
    Changed();
    return c;
}

// The width's own link is not cleared here; ShiftCommentLinksDown is the method that turns a link
// to the deleted number into 0.
int32_t TWidthManager::DeleteLinkedComment(int32_t n)
{
    TCommentManager* comments = owner_ != nullptr ? owner_->Comments() : nullptr;
    tagWidthRecord record;
    if (comments == nullptr || GetRecord(n, record) == 0 || record.commentLink == 0)
        return 0;
    return comments->DeleteRecord(record.commentLink);
}

int32_t TWidthManager::CommentLinkAt(int32_t n) const
{
    tagWidthRecord record;
    list_->Get(n, &record);
    return record.commentLink;
}

void TWidthManager::SetCommentLink(int32_t n, int32_t link)
{
    tagWidthRecord record;
    list_->Get(n, &record);
    record.commentLink = link;
    list_->Set(n, &record);
}

// Makes room for a new comment number c: with c = 3, link 2 stays, 3 becomes 4, and 0, meaning no
// comment, stays 0.
void TWidthManager::ShiftCommentLinksUp(int32_t c)
{
    commentLinked_.Shift(
        list_->Count(), [this](int32_t n) { return CommentLinkAt(n); },
        [this](int32_t n, int32_t link) { SetCommentLink(n, link); },
        [c](int32_t link) { return link == 0 || link < c ? link : link + 1; });
}

// Closes the gap left by comment c: with c = 3, link 3 becomes 0, 4 becomes 3 and 2 stays.
void TWidthManager::ShiftCommentLinksDown(int32_t c)
{
    commentLinked_.Shift(
        list_->Count(), [this](int32_t n) { return CommentLinkAt(n); },
        [this](int32_t n, int32_t link) { SetCommentLink(n, link); },
        [c](int32_t link) { return link == c ? 0 : (link > c ? link - 1 : link); });
}

void TWidthManager::MoveCommentLinks(int32_t from, int32_t to)
{
    if (from == to)
        return;
    commentLinked_.Shift(
        list_->Count(), [this](int32_t n) { return CommentLinkAt(n); },
        [this](int32_t n, int32_t link) { SetCommentLink(n, link); },
        [from, to](int32_t link) { return MovedNumber(link, from, to); });
}

double TWidthManager::WidestSpan()
{
    if (!spanKnown_) {
        widestSpan_ = WidestDepthSpan<tagWidthRecord>(*list_);
        spanKnown_ = true;
    }
    return widestSpan_;
}

int32_t TWidthManager::GetRangeIndexes(double top, double bottom, int32_t& first, int32_t& last) const
{
    return RangeIndexes(*list_, top, bottom, first, last);
}

// Returns 0 with first and last untouched when no width reaches startDepth. For a reason other
// than DepthAdjustChanged only first is set and nothing is recomputed.
int32_t TWidthManager::RecomputeAfterAdjust(
    int32_t reason, int32_t& first, int32_t& last, double endDepth, double startDepth)
{
    Changed();
    const int32_t count = list_->Count();
    int32_t i = 1;
    tagWidthRecord record;
    for (; i <= count; ++i) {
        list_->Get(i, &record);
        if (record.recordedDepth1 >= startDepth || record.recordedDepth2 >= startDepth)
            break;
    }
    if (i > count)
        return 0;
    first = i;
    if (reason != DepthAdjustChanged)
        return 1;
    for (; i <= count; ++i) {
        list_->Get(i, &record);
        if (record.recordedDepth1 > endDepth && record.recordedDepth2 > endDepth)
            break;
        record.adjustedDepth1 = ConvertToAdjusted(owner_, record.recordedDepth1);
        record.adjustedDepth2 = ConvertToAdjusted(owner_, record.recordedDepth2);
        list_->Set(i, &record);
    }
    // The loop stops on a width wholly beyond endDepth, so a stop at 7 gives 6. If the first width
    // found is already beyond it, last is first - 1, an empty range.
    last = i - 1;
    return 1;
}

// The result is one more than the count, so an empty list gives 1, not 0. Without an owner the
// stored width values are kept.
int32_t TWidthManager::RecomputeAll()
{
    Changed();
    const int32_t count = list_->Count();
    for (int32_t i = 1; i <= count; ++i) {
        tagWidthRecord record;
        list_->Get(i, &record);
        record.adjustedDepth1 = ConvertToAdjusted(owner_, record.recordedDepth1);
        record.adjustedDepth2 = ConvertToAdjusted(owner_, record.recordedDepth2);
        if (owner_ != nullptr)
            record.widthValue = owner_->WallDistance(
                record.recordedDepth1, record.recordedDepth2, record.azimuth1, record.azimuth2);
        list_->Set(i, &record);
    }
    return count + 1;
}
