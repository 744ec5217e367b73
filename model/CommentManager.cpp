/*
 * Keeps the comment records sorted by recordedDepth1 and edits them by position. An edit that
 * renumbers records changes the list first and then passes the affected number to the
 * discontinuity and width stores, so a failed insertion leaves their links alone. Text goes
 * through StoreText on its way into a record. The widest depth span is cached until the next edit
 * or the next call of List.
 */
#include "model/CommentManager.h"

#include "model/AdjustManagers.h"
#include "model/DataModelInterfaces.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/RecordLists.h"
#include "model/WidestDepthSpan.h"
#include "model/WidthManager.h"
#include "platform/Sjis.h"

#include <cstring>

namespace {

constexpr uint32_t kCapacity = 32000;
constexpr uint32_t kStep = 128;

// The whole field is zeroed first, so no bytes of an older, longer text stay behind the
// terminator. For the same reason `text` must not point into `target`.
void StoreText(char (&target)[kCommentTextSize], const char* text)
{
    std::memset(target, 0, sizeof target);
    Sjis::CopyToBuffer(target, sizeof target, text);
}

// Before the comments of equal first depth: after the last one more than
// the tolerance above it.
int32_t PlaceFor(const TStaticListSortDouble& list, double depth)
{
    // Binary search over 1..Count()+1, where the upper end means "append". With keys 0, 0, 2, 5
    // and depth 2 it tries 3, then 2, and answers 3, in front of the equal key.
    int32_t low = 1;
    int32_t high = list.Count() + 1;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (depth - list.KeyAt(mid) > kKeyTolerance)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

TCommentManager::TCommentManager(IRecordStoreOwner* owner)
    : owner_(owner)
    , list_(std::make_unique<TStaticListSortDouble>(
          sizeof(tagCommentRecord), kCapacity, kStep, kStep, offsetof(tagCommentRecord, recordedDepth1)))
{
}

TCommentManager::~TCommentManager() = default;

void TCommentManager::LinksInserted(int32_t c)
{
    if (owner_ == nullptr)
        return;
    if (TDiscontinuityManager* discontinuities = owner_->Discontinuities())
        discontinuities->ShiftCommentLinksUp(c);
    if (TWidthManager* widths = owner_->Widths())
        widths->ShiftCommentLinksUp(c);
}

void TCommentManager::LinksDeleted(int32_t c)
{
    if (owner_ == nullptr)
        return;
    if (TDiscontinuityManager* discontinuities = owner_->Discontinuities())
        discontinuities->ShiftCommentLinksDown(c);
    if (TWidthManager* widths = owner_->Widths())
        widths->ShiftCommentLinksDown(c);
}

void TCommentManager::LinksMoved(int32_t from, int32_t to)
{
    if (owner_ == nullptr || from == to)
        return;
    if (TDiscontinuityManager* discontinuities = owner_->Discontinuities())
        discontinuities->MoveCommentLinks(from, to);
    if (TWidthManager* widths = owner_->Widths())
        widths->MoveCommentLinks(from, to);
}

int32_t TCommentManager::Place(const tagCommentRecord& record)
{
    const int32_t place = PlaceFor(*list_, record.recordedDepth1);
    if (place > list_->Count())
        return list_->Add(&record);
    return list_->Insert(place, &record);
}

int32_t TCommentManager::CreateAttached(int32_t type, int32_t owner, const char* text)
{
    spanKnown_ = false;
    if (type != CommentOfWidth && type != CommentOfDiscontinuity)
        return 0;
    tagCommentRecord record {};
    record.type = type;
    record.owner = owner;
    StoreText(record.text, text);
    int32_t c;
    try {
        // The zeroed record has key 0, so it belongs among the attached comments at the front. An
        // answer of 0 from FindPosition leads to an append instead.
        const int32_t at = list_->FindPosition(0);
        c = at != 0 ? list_->Insert(at, &record) : list_->Add(&record);
    } catch (int) {
        return 0;
    }
    LinksInserted(c);
    return c;
}

int32_t TCommentManager::AddRecord(const tagCommentRecord& record)
{
    spanKnown_ = false;
    tagCommentRecord stored = record;
    StoreText(stored.text, record.text);
    int32_t c;
    try {
        c = Place(stored);
    } catch (int) {
        return 0;
    }
    LinksInserted(c);
    return c;
}

int32_t TCommentManager::SetText(int32_t n, const char* text)
{
    spanKnown_ = false;
    tagCommentRecord record;
    if (GetRecord(n, record) == 0)
        return 0;
    // The depths stay as they are, so the record can be written back in place and no link changes.
    StoreText(record.text, text);
    return list_->Set(n, &record);
}

int32_t TCommentManager::ModifyRecord(int32_t n, const tagCommentRecord& record)
{
    spanKnown_ = false;
    const int32_t count = list_->Count();
    if (n < 1 || n > count)
        return 0;
    tagCommentRecord stored = record;
    StoreText(stored.text, record.text);
    const double key = stored.recordedDepth1;
    // The neighbours are compared without the tolerance, and an equal key counts as in order, so a
    // record whose depth still fits keeps its number.
    const bool inOrder = (n == 1 || list_->KeyAt(n - 1) <= key) && (n == count || key <= list_->KeyAt(n + 1));
    if (inOrder)
        return list_->Set(n, &stored);
    // The freed slot stays committed, so the re-insert cannot fail.
    list_->Delete(n);
    // The place is found with the record already taken out, so it is the final number. Moving
    // record 2 behind record 4 gives 4: the old 4 is 3 by then. This is the from/to pair that
    // MovedNumber describes.
    const int32_t moved = Place(stored);
    LinksMoved(n, moved);
    return moved;
}

int32_t TCommentManager::GetText(int32_t n, char* buffer) const
{
    tagCommentRecord record;
    if (GetRecord(n, record) == 0)
        return 0;
    // Copies the full field whatever the text length, so a buffer sized to the text alone would be
    // overrun.
    std::memcpy(buffer, record.text, kCommentTextSize);
    buffer[kCommentTextSize - 1] = 0;
    return n;
}

int32_t TCommentManager::GetRecord(int32_t n, tagCommentRecord& record) const
{
    // On refusal `record` is left untouched, so callers must test the answer before reading it.
    if (n < 1 || n > list_->Count())
        return 0;
    return list_->Get(n, &record);
}

int32_t TCommentManager::DeleteRecord(int32_t n)
{
    spanKnown_ = false;
    if (n < 1 || n > list_->Count())
        return 0;
    list_->Delete(n);
    LinksDeleted(n);
    return n;
}

int32_t TCommentManager::GetCount() const
{
    return list_->Count();
}

bool TCommentManager::HasRecords(bool& flag, int32_t& count) const
{
    count = list_->Count();
    flag = count > 0;
    return flag;
}

void TCommentManager::SetRange(double top, double bottom)
{
    top_ = top;
    bottom_ = bottom;
}

double TCommentManager::WidestSpan()
{
    // Any new method that changes depths or the set of records must clear spanKnown_, or this
    // keeps answering the old span.
    if (!spanKnown_) {
        widestSpan_ = WidestDepthSpan<tagCommentRecord>(*list_);
        spanKnown_ = true;
    }
    return widestSpan_;
}

int32_t TCommentManager::GetRangeIndexes(double top, double bottom, int32_t& first, int32_t& last) const
{
    return RangeIndexes(*list_, top, bottom, first, last);
}

int32_t TCommentManager::RecomputeAfterAdjust(int32_t reason, int32_t& first, int32_t& last, double endDepth)
{
    spanKnown_ = false;
    first = 1;
    // For any other reason `last` is not written.
    if (reason != DepthAdjustChanged)
        return 1;
    const int32_t count = list_->Count();
    int32_t i = 1;
    for (; i <= count; ++i) {
        tagCommentRecord record;
        list_->Get(i, &record);
        // Both depths must lie below the end, since a comment that starts below it may still have
        // its second depth inside the changed range.
        if (record.recordedDepth1 > endDepth && record.recordedDepth2 > endDepth)
            break;
        record.adjustedDepth1 = ConvertToAdjusted(owner_, record.recordedDepth1);
        record.adjustedDepth2 = ConvertToAdjusted(owner_, record.recordedDepth2);
        list_->Set(i, &record);
    }
    // The number of the last record recomputed. Depth pairs 1-2, 4-6 and 9-10 with end depth 5
    // stop at the third record and give 2; an empty list gives 0, less than `first`.
    last = i - 1;
    return 1;
}
