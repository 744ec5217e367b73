#pragma once

#include "model/LinkedRecords.h"

#include <cstdint>
#include <memory>

class IRecordStoreOwner;
class TStaticListSortDouble;
struct tagWidthRecord;

// The widths of a document in order of their first recorded depth. Owned by
// the data manager, whose other stores it reaches through the owner; owns its
// list. Record numbers are 1-based list positions; every operation answers 0
// for a list error and leaves the list as it was.
//
// Comment links held by widths are shifted by the comment store whenever a
// comment is inserted, deleted or moved (see TCommentManager); width links
// held by discontinuities are shifted by the document manager after inserts
// and deletes, and here when a modified width moves to its sorted place.
class TWidthManager {
public:
    explicit TWidthManager(IRecordStoreOwner* owner);
    ~TWidthManager();
    TWidthManager(const TWidthManager&) = delete;
    TWidthManager& operator=(const TWidthManager&) = delete;

    int32_t InsertRecord(const tagWidthRecord& record);
    // Answers the record's number after it moved to its sorted place.
    int32_t ModifyRecord(int32_t n, const tagWidthRecord& record);
    int32_t GetRecord(int32_t n, tagWidthRecord& record) const;
    int32_t GetWidthValue(int32_t n, double& value) const;
    double GetMeanDepth(int32_t n) const;
    int32_t GetCount() const;
    bool HasRecords(bool& flag, int32_t& count) const;
    int32_t DeleteRecord(int32_t n);
    void SetRange(double top, double bottom);

    // The new comment's number; 0 when refused.
    int32_t AttachComment(int32_t n, const char* text);
    int32_t DeleteLinkedComment(int32_t n);

    void ShiftCommentLinksUp(int32_t c);
    void ShiftCommentLinksDown(int32_t c);
    // A comment moved from number `from` to `to`; the ones between shift by one.
    void MoveCommentLinks(int32_t from, int32_t to);

    int32_t GetRangeIndexes(double top, double bottom, int32_t& first, int32_t& last) const;
    int32_t RecomputeAfterAdjust(
        int32_t reason, int32_t& first, int32_t& last, double endDepth, double startDepth);
    int32_t RecomputeAll();

    // The list itself, which the document reader fills and the writer walks.
    TStaticListSortDouble& List()
    {
        Changed();
        return *list_;
    }
    // The widest depth span of any width, 0 when none: a depth window
    // widened by it finds by first depth every width that reaches into it.
    double WidestSpan();
    double Top() const { return top_; }
    double Bottom() const { return bottom_; }

private:
    // Any change but a comment link shift.
    void Changed()
    {
        commentLinked_.Forget();
        spanKnown_ = false;
    }
    int32_t CommentLinkAt(int32_t n) const;
    void SetCommentLink(int32_t n, int32_t link);

    double top_ = 0;
    double bottom_ = 0;
    IRecordStoreOwner* owner_;
    std::unique_ptr<TStaticListSortDouble> list_;
    TLinkedRecords commentLinked_;
    bool spanKnown_ = false;
    double widestSpan_ = 0;
};
