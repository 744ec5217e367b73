#pragma once

#include "platform/VirtualBlock.h"

#include <array>
#include <cstdint>
#include <memory>

// Record lists of the data model.
//
// A list holds fixed-size records in one block of address space reserved for
// its whole capacity at construction and committed in growth steps, so a
// record never moves because the list grows. Positions are 1-based and
// records are copied in and out whole.
//
// Misuse and exhaustion are reported by throwing a plain int (TListError):
// 1 reserve failed, 2 commit failed, 3 full (or empty for Delete), 4 position
// outside the list. Every operation checks before it changes anything, so a
// call that throws leaves the list exactly as it was. The record managers
// catch these codes and answer a refusal.
//
// The sorted lists never check that their records are in key order; their
// owners keep the order by inserting where FindPosition points, or by
// appending and calling Sort once.
//
// TVariableListSortDouble stores each record as up to 33 columns (the key's
// column and one for each of a template's 32 user items), each column
// in its own TVirtualListEx, indexed by a 4-byte record identifier. The key
// order lives only in the identifier list: sorting and inserting move
// identifiers, never column records. Identifiers of deleted records wait
// after the live ones and are reused by the next add, so identifier n always
// has a record in every column (except columns made by InsertColumn).

// Keys closer than this are one key to the sorted lists' searches.
inline constexpr double kKeyTolerance = 1e-8;

enum TListError : int {
    ListReserveFailed = 1,
    ListCommitFailed = 2,
    ListFull = 3,
    ListOutOfRange = 4,
};

// Owned by its record store; releases its block when destroyed.
class TVirtualList {
public:
    TVirtualList(uint32_t recordSize, uint32_t capacity, uint32_t initialCount, uint32_t growthStep);
    virtual ~TVirtualList() = default;
    TVirtualList(const TVirtualList&) = delete;
    TVirtualList& operator=(const TVirtualList&) = delete;

    virtual int32_t Add(const void* record);
    virtual int32_t Set(int32_t position, const void* record);
    virtual int32_t Insert(int32_t position, const void* record);
    virtual int32_t Delete(int32_t position);
    virtual int32_t Get(int32_t position, void* buffer);
    virtual int32_t Count() const { return static_cast<int32_t>(count_); }

    uint32_t Capacity() const { return capacity_; }
    uint32_t CommittedCount() const { return committed_; }
    uint32_t RecordSize() const { return recordSize_; }
    uint32_t GrowthStep() const { return step_; }

protected:
    char* RecordAt(int32_t position) const
    {
        return static_cast<char*>(block_.Base()) + static_cast<std::size_t>(position - 1) * recordSize_;
    }
    void CheckPosition(int32_t position) const;
    // Makes room for one more record; throws 3 or 2 without changing anything.
    void ReserveOne();

    VirtualBlock block_;
    uint32_t capacity_ = 0;
    uint32_t committed_ = 0;
    uint32_t step_ = 0;
    uint32_t count_ = 0;
    uint32_t recordSize_ = 0;
};

// A list kept in ascending order of a double at a byte offset of each record.
class TStaticListSortDouble : public TVirtualList {
public:
    static constexpr double kEmptySmallest = 999999.9999;
    static constexpr double kEmptyLargest = -999999.9999;

    TStaticListSortDouble(uint32_t recordSize, uint32_t capacity, uint32_t initialCount, uint32_t growthStep,
        uint32_t keyOffset);

    int32_t Add(const void* record) override;
    int32_t Set(int32_t position, const void* record) override;
    int32_t Insert(int32_t position, const void* record) override;
    int32_t Delete(int32_t position) override;

    virtual int32_t AddSorted(const void* record);
    // First record whose key equals `key` within 1e-8, else the last record
    // below it; 1 for a key at or below the smallest, 0 above the largest.
    virtual int32_t FindPosition(double key) const;
    virtual bool Sort();

    double KeyAt(int32_t position) const { return KeyOf(RecordAt(position)); }
    double Smallest() const { return smallest_; }
    double Largest() const { return largest_; }

private:
    double KeyOf(const void* record) const;
    void Extend(double key);

    uint32_t keyOffset_ = 0;
    double smallest_ = kEmptySmallest;
    double largest_ = kEmptyLargest;
};

// Positions of the records from top to bottom of a sorted list: first the
// record FindPosition gives for top, last the one it gives for bottom advanced
// over records of that key (the count when bottom lies below the last
// record). 0 when the list is empty or top lies below the last record.
int32_t RangeIndexes(
    const TStaticListSortDouble& list, double top, double bottom, int32_t& first, int32_t& last);

// Column store of the multi-column list: adds typed reads in place.
class TVirtualListEx : public TVirtualList {
public:
    using TVirtualList::TVirtualList;

    // The caller passes an existing record number.
    double GetDouble(int32_t recordNumber, uint32_t offset) const;
    int32_t GetInt(int32_t recordNumber, uint32_t offset) const;
};

// The discontinuity store: records of up to 33 columns, kept in key order
// through the identifier list. A record is passed as an array of pointers,
// one per column, each to the caller's buffer for that column's part.
// Owns its column stores.
class TVariableListSortDouble {
public:
    static constexpr int32_t kMaxColumns = 33;
    static constexpr double kInitialSmallest = 999999.999;
    static constexpr double kInitialLargest = -999999.999;

    TVariableListSortDouble(uint32_t firstColumnSize, uint32_t capacity, uint32_t initialCount,
        uint32_t growthStep, uint32_t keyOffset);
    ~TVariableListSortDouble();
    TVariableListSortDouble(const TVariableListSortDouble&) = delete;
    TVariableListSortDouble& operator=(const TVariableListSortDouble&) = delete;

    // Both go to the record's sorted place, after records of equal key; the
    // position given to Insert is not used.
    int32_t Add(const void* const* columns);
    int32_t Insert(int32_t position, const void* const* columns);
    int32_t Set(int32_t position, const void* const* columns);
    int32_t Delete(int32_t position);
    // 0 and nothing copied for a position outside 1..Count().
    int32_t Get(int32_t position, void* const* columns) const;
    int32_t Count() const { return static_cast<int32_t>(live_); }

    // The position at which a new record with this key would go (after an
    // equal interior key); 1 at or below the smallest, 0 above the largest.
    int32_t FindPosition(double key) const;
    // First live position whose key is >= key, and the last whose key is <=
    // key; Count() + 1 and 0 when there is none.
    int32_t LowerBound(double key) const;
    int32_t UpperBound(double key) const;
    bool Sort();
    int32_t AddSorted(const void* const* columns);

    int32_t AddColumn(uint32_t recordSize, const void* defaultRecord);
    // Refuses the last column, and the key's column when the column that
    // would take the key over cannot hold it.
    bool RemoveColumn(int32_t n);
    int32_t InsertColumn(int32_t n, uint32_t recordSize);
    int32_t MoveColumn(int32_t n, int32_t m);
    // False when the column's records cannot hold a double at the offset.
    bool SetKey(int32_t column, uint32_t keyOffset);
    int32_t ColumnCount() const { return columnCount_; }

    double KeyAt(int32_t position) const { return KeyOfId(IdAt(position)); }
    double Smallest() const { return smallest_; }
    double Largest() const { return largest_; }

private:
    // The identifier list, with direct access to its slots.
    class TIdList : public TVirtualList {
    public:
        using TVirtualList::TVirtualList;
        int32_t* Slot(int32_t position) const { return reinterpret_cast<int32_t*>(RecordAt(position)); }
    };

    int32_t& IdAt(int32_t position) const { return *ids_.Slot(position); }
    double KeyOfId(int32_t id) const { return keyStore_->GetDouble(id, keyOffset_); }
    double KeyOfColumns(const void* const* columns) const;
    int32_t KeyColumnIndex() const;
    static bool HoldsKey(const TVirtualListEx& column, uint32_t keyOffset);
    // First live position whose key is above `key`, skipping `skip`; 0 when none.
    int32_t FirstAbove(double key, int32_t skip) const;
    // Moves the identifier at `from` to `to`, shifting those between.
    void MoveId(int32_t from, int32_t to);
    void Extend(double key);

    TIdList ids_;
    uint32_t live_ = 0;
    int32_t columnCount_ = 0;
    std::array<std::unique_ptr<TVirtualListEx>, kMaxColumns> columns_;
    TVirtualListEx* keyStore_ = nullptr;
    uint32_t keyOffset_ = 0;
    double smallest_ = kInitialSmallest;
    double largest_ = kInitialLargest;
};
