#pragma once

#include <cstdint>
#include <memory>

class IRecordStoreOwner;
class TStaticListSortDouble;
struct tagCommentRecord;

// The comments of a document in order of their first recorded depth;
// attached comments have no depths and sort before the free ones. Owned by
// the data manager; owns its list. Record numbers are 1-based positions.
//
// This store is the one place where comment links are renumbered: every
// insert, delete or move of a comment here shifts the comment links of the
// discontinuities and the widths (reached through the owner) exactly once,
// whichever operation caused it. Callers never shift comment links
// themselves.
class TCommentManager {
public:
    explicit TCommentManager(IRecordStoreOwner* owner);
    ~TCommentManager();
    TCommentManager(const TCommentManager&) = delete;
    TCommentManager& operator=(const TCommentManager&) = delete;

    // Type 4 (width) or 5 (discontinuity); 0 for any other type.
    int32_t CreateAttached(int32_t type, int32_t owner, const char* text);
    int32_t AddRecord(const tagCommentRecord& record);
    int32_t SetText(int32_t n, const char* text);
    // Answers the record's number after it moved to its sorted place.
    int32_t ModifyRecord(int32_t n, const tagCommentRecord& record);
    // `buffer` of 129 bytes.
    int32_t GetText(int32_t n, char* buffer) const;
    int32_t GetRecord(int32_t n, tagCommentRecord& record) const;
    int32_t DeleteRecord(int32_t n);
    int32_t GetCount() const;
    bool HasRecords(bool& flag, int32_t& count) const;
    void SetRange(double top, double bottom);
    int32_t GetRangeIndexes(double top, double bottom, int32_t& first, int32_t& last) const;

    int32_t RecomputeAfterAdjust(int32_t reason, int32_t& first, int32_t& last, double endDepth);

    // The list itself, which the document reader fills and the writer walks.
    TStaticListSortDouble& List()
    {
        spanKnown_ = false;
        return *list_;
    }
    // The widest depth span of any comment, 0 when none (see TWidthManager).
    double WidestSpan();
    double Top() const { return top_; }
    double Bottom() const { return bottom_; }

private:
    int32_t Place(const tagCommentRecord& record);
    void LinksInserted(int32_t c);
    void LinksDeleted(int32_t c);
    void LinksMoved(int32_t from, int32_t to);

    double top_ = 0;
    double bottom_ = 0;
    IRecordStoreOwner* owner_;
    std::unique_ptr<TStaticListSortDouble> list_;
    bool spanKnown_ = false;
    double widestSpan_ = 0;
};
