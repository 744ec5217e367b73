/*
 * Keeps fixed-size records in growing blocks, addressed by positions from 1, and orders them by a
 * double key in two kinds of list. The static list holds whole records side by side, so inserting
 * and sorting move the records themselves. The variable list splits a record over columns and
 * orders only a list of identifiers, an identifier being the record number in the columns. Both
 * cache the smallest and largest key, which FindPosition tests first, so code that changes keys or
 * their order must refresh these bounds too.
 */
#include "model/RecordLists.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

// Throws a plain int, so a handler must catch int, not TListError; the rollback in
// TVariableListSortDouble::Add relies on this.
[[noreturn]] void Throw(TListError code)
{
    throw static_cast<int>(code);
}

// 0-based start of the interpolated walk, kept inside 0..count-1 even for
// keys far outside the bounds.
int32_t InterpolatedIndex(double key, double smallest, double largest, uint32_t count)
{
    // Equal bounds would divide by zero below.
    if (smallest == largest)
        return 0;
    // With bounds 10 and 20 and 8 records, key 15 gives 0.5 * 8 = 4.
    const double guess = (key - smallest) / (largest - smallest) * count;
    // Written as a negation so that a NaN also ends here, before the cast to an integer.
    if (!(guess > 0))
        return 0;
    if (guess >= count)
        return static_cast<int32_t>(count);
    return static_cast<int32_t>(std::trunc(guess));
}

// The first of positions first..last where `before` no longer holds, last + 1
// when it holds throughout; `before` holds for a leading run of positions.
template <class Before> int32_t FirstNotBefore(int32_t first, int32_t last, Before before)
{
    // `before` holds below low and fails from high on. For positions 1..5 where it holds for 1..3,
    // low and high go from 1, 6 to 4, 6, then 4, 5, then 4, 4.
    int32_t low = first;
    int32_t high = last + 1;
    while (low < high) {
        // Adding half the distance avoids the overflow that low + high could cause.
        const int32_t mid = low + (high - low) / 2;
        if (before(mid))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

template <class Before> int32_t FirstNotBefore(int32_t last, Before before)
{
    return FirstNotBefore(1, last, before);
}

// The same answer as FirstNotBefore(last, before) where `before` holds for a
// leading run, without a branch to mispredict at each step.
template <class Before> int32_t FirstNotBeforeEvenly(int32_t last, Before before)
{
    if (last <= 0)
        return 1;
    // The answer stays within low..low + length, and the number of steps depends on last alone.
    // With last 5 and `before` true for 1..3, low goes 1, 3, 4, 4 while length goes 5, 3, 2, 1.
    int32_t low = 1;
    int32_t length = last;
    while (length > 1) {
        const int32_t half = length / 2;
        low = before(low + half - 1) ? low + half : low;
        length -= half;
    }
    // One candidate is left untested, so this last test chooses between it and the position after
    // it.
    return before(low) ? low + 1 : low;
}

} // namespace

// Reserves room for the whole capacity at once but commits only the initial records. A record size
// of 0 counts as 1, which keeps the division below defined.
TVirtualList::TVirtualList(uint32_t recordSize, uint32_t capacity, uint32_t initialCount, uint32_t growthStep)
    : recordSize_(recordSize == 0 ? 1 : recordSize)
{
    // Keeps capacity times record size within 32 bits: records of 16 bytes allow at most 268435455
    // of them.
    capacity_ = std::min<uint32_t>(capacity, UINT32_MAX / recordSize_);
    // With a step of 0, ReserveOne would never enlarge the committed part.
    step_ = std::max<uint32_t>(growthStep, 1);
    if (!block_.Reserve((static_cast<std::size_t>(capacity_) + 1) * recordSize_))
        Throw(ListReserveFailed);
    const uint32_t initial = std::min(initialCount, capacity_);
    if (initial > 0 && !block_.Commit(static_cast<std::size_t>(initial) * recordSize_))
        Throw(ListCommitFailed);
    committed_ = initial;
}

void TVirtualList::CheckPosition(int32_t position) const
{
    if (position < 1 || static_cast<uint32_t>(position) > count_)
        Throw(ListOutOfRange);
}

// Makes the slot behind the last record usable without changing count_. Add and Insert call it
// before they touch any data, so a throw leaves the records as they were.
void TVirtualList::ReserveOne()
{
    if (count_ >= capacity_)
        Throw(ListFull);
    if (count_ < committed_)
        return;
    // The 64-bit sum cannot wrap before it is capped: 90 committed, step 20 and capacity 100 give
    // 100.
    const uint32_t wanted = std::min<uint64_t>(static_cast<uint64_t>(committed_) + step_, capacity_);
    if (!block_.Commit(static_cast<std::size_t>(wanted) * recordSize_))
        Throw(ListCommitFailed);
    // Raised only after the commit succeeded, so a failed one is tried again by the next call.
    committed_ = wanted;
}

int32_t TVirtualList::Add(const void* record)
{
    ReserveOne();
    ++count_;
    std::memcpy(RecordAt(static_cast<int32_t>(count_)), record, recordSize_);
    return static_cast<int32_t>(count_);
}

int32_t TVirtualList::Set(int32_t position, const void* record)
{
    CheckPosition(position);
    std::memcpy(RecordAt(position), record, recordSize_);
    return position;
}

// The position must name an existing record, so this can neither append nor fill an empty list;
// Add does that. The source record must not lie in the part of the list that is shifted.
int32_t TVirtualList::Insert(int32_t position, const void* record)
{
    CheckPosition(position);
    ReserveOne();
    char* at = RecordAt(position);
    // With 5 records and position 3, records 3..5 move up: 5 - 3 + 1 = 3. The ranges overlap,
    // hence memmove.
    std::memmove(at + recordSize_, at, static_cast<std::size_t>(count_ - position + 1) * recordSize_);
    std::memcpy(at, record, recordSize_);
    ++count_;
    return position;
}

int32_t TVirtualList::Delete(int32_t position)
{
    // An empty list reports the same code as a full one.
    if (count_ == 0)
        Throw(ListFull);
    CheckPosition(position);
    char* at = RecordAt(position);
    std::memmove(at, at + recordSize_, static_cast<std::size_t>(count_ - position) * recordSize_);
    // Clears the vacated last slot while count_ still includes it; the slot stays committed for
    // the next Add.
    std::memset(RecordAt(static_cast<int32_t>(count_)), 0, recordSize_);
    --count_;
    return position;
}

int32_t TVirtualList::Get(int32_t position, void* buffer)
{
    CheckPosition(position);
    std::memcpy(buffer, RecordAt(position), recordSize_);
    return position;
}

// The key offset is pulled back until all eight key bytes lie inside the record: size 24 with
// offset 20 becomes 16.
TStaticListSortDouble::TStaticListSortDouble(
    uint32_t recordSize, uint32_t capacity, uint32_t initialCount, uint32_t growthStep, uint32_t keyOffset)
    : TVirtualList(recordSize, capacity, initialCount, growthStep)
    , keyOffset_(
          std::min<uint32_t>(keyOffset, RecordSize() < sizeof(double) ? 0 : RecordSize() - sizeof(double)))
{
}

double TStaticListSortDouble::KeyOf(const void* record) const
{
    double key;
    // Copying bytes lets the key sit at an unaligned offset.
    std::memcpy(&key, static_cast<const char*>(record) + keyOffset_, sizeof key);
    return key;
}

void TStaticListSortDouble::Extend(double key)
{
    if (key < smallest_)
        smallest_ = key;
    if (key >= largest_)
        largest_ = key;
}

// Appends without comparing keys. Callers must add in ascending order, or call Sort before
// searching.
int32_t TStaticListSortDouble::Add(const void* record)
{
    const int32_t position = TVirtualList::Add(record);
    Extend(KeyOf(record));
    return position;
}

// The record stays where it is whatever its new key, so the key must fit between its neighbours
// for searches to keep working.
int32_t TStaticListSortDouble::Set(int32_t position, const void* record)
{
    // Checked before the base method does so, because neighbours are read and bounds changed
    // first.
    CheckPosition(position);
    const double key = KeyOf(record);
    if (count_ == 1) {
        smallest_ = largest_ = key;
    } else {
        // Extend only widens the bounds, so an end record's old key must be dropped first. With
        // keys 10, 20, 30, replacing the first by 12 sets smallest_ to 20, then Extend lowers it
        // to 12.
        if (position == 1)
            smallest_ = KeyAt(2);
        if (static_cast<uint32_t>(position) == count_)
            largest_ = KeyAt(position - 1);
    }
    TVirtualList::Set(position, record);
    Extend(key);
    return position;
}

int32_t TStaticListSortDouble::Insert(int32_t position, const void* record)
{
    TVirtualList::Insert(position, record);
    const double key = KeyOf(record);
    if (position == 1)
        smallest_ = key;
    else
        Extend(key);
    return position;
}

int32_t TStaticListSortDouble::Delete(int32_t position)
{
    TVirtualList::Delete(position);
    // count_ is already lowered here, so position count_ + 1 means the former last record.
    if (count_ == 0) {
        smallest_ = kEmptySmallest;
        largest_ = kEmptyLargest;
    } else if (static_cast<uint32_t>(position) == count_ + 1) {
        largest_ = KeyAt(static_cast<int32_t>(count_));
    } else if (position == 1) {
        smallest_ = KeyAt(1);
    }
    return position;
}

// Gives the record at the key or else the last one before it; 0 for an empty list or a key above
// the largest, 1 for a key at or below the smallest. With keys 10, 20, 30 and a tolerance well
// under 4, both 20 and 24 give 2.
int32_t TStaticListSortDouble::FindPosition(double key) const
{
    if (count_ == 0 || key > largest_)
        return 0;
    if (key <= smallest_)
        return 1;
    const int32_t count = static_cast<int32_t>(count_);
    // A key that interpolates to the end and equals the last record finds
    // that record, not the first of its equals.
    const int32_t start = std::clamp(InterpolatedIndex(key, smallest_, largest_, count_) - 1, 0, count - 1);
    if (start == count - 1 && KeyAt(count) == key)
        return count;
    // The last record more than the tolerance below the key, then the next
    // one when it lies within the tolerance; a search, so uneven depths cost
    // no more than even ones.
    const int32_t below
        = FirstNotBeforeEvenly(count, [&](int32_t p) { return key - KeyAt(p) > kKeyTolerance; }) - 1;
    // The key is above the smallest, but by no more than the tolerance.
    if (below == 0)
        return 1;
    if (below < count && std::fabs(KeyAt(below + 1) - key) < kKeyTolerance)
        return below + 1;
    return below;
}

int32_t TStaticListSortDouble::AddSorted(const void* record)
{
    const double key = KeyOf(record);
    // A key equal to the largest goes behind its equals. An empty list must also take this path,
    // since Insert needs an existing position.
    if (count_ == 0 || key >= largest_)
        return Add(record);
    if (key < smallest_)
        return Insert(1, record);
    // Before the records of equal key: after the last one more than the
    // tolerance below.
    const int32_t low = FirstNotBefore(
        static_cast<int32_t>(count_), [&](int32_t p) { return key - KeyAt(p) > kKeyTolerance; });
    // Insert does not accept position count_ + 1.
    if (low > static_cast<int32_t>(count_))
        return Add(record);
    return Insert(low, record);
}

bool TStaticListSortDouble::Sort()
{
    if (count_ == 0)
        return false;
    std::vector<std::pair<double, uint32_t>> order(count_);
    for (uint32_t i = 0; i < count_; ++i)
        order[i] = { KeyAt(static_cast<int32_t>(i + 1)), i };
    // Compares exactly, because closeness within a tolerance is not transitive and would break the
    // ordering the sort requires. Records of equal key keep their present order.
    std::stable_sort(
        order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Gathers into a second buffer, since copying in place would overwrite records still to be
    // read; this briefly needs memory for the whole list again.
    std::vector<char> sorted(static_cast<std::size_t>(count_) * recordSize_);
    for (uint32_t i = 0; i < count_; ++i)
        std::memcpy(sorted.data() + static_cast<std::size_t>(i) * recordSize_,
            RecordAt(static_cast<int32_t>(order[i].second + 1)), recordSize_);
    std::memcpy(RecordAt(1), sorted.data(), sorted.size());
    smallest_ = KeyAt(1);
    largest_ = KeyAt(static_cast<int32_t>(count_));
    return true;
}

// Returns 1 with the range first..last, or 0 with both left untouched. The first record may lie
// before top, because FindPosition falls back to the preceding one. Keys 10, 20, 20, 20, 30 with
// top 15 and bottom 20 give 1..4.
int32_t RangeIndexes(
    const TStaticListSortDouble& list, double top, double bottom, int32_t& first, int32_t& last)
{
    const int32_t count = list.Count();
    if (count == 0 || top > list.Largest())
        return 0;
    first = list.FindPosition(top);
    if (bottom > list.Largest()) {
        last = count;
        return 1;
    }
    // If the search below would start past count, it ends at once with count + 1, and last becomes
    // count.
    last = list.FindPosition(bottom);
    // Over the records that equal bottom within the tolerance; past the
    // first of them only their distance above bottom can end the run.
    if (last < count && std::fabs(list.KeyAt(last + 1) - bottom) < kKeyTolerance)
        last = FirstNotBefore(last + 2, count, [&](int32_t p) {
            return list.KeyAt(p) - bottom < kKeyTolerance;
        }) - 1;
    return 1;
}

// The caller must keep offset + 8 within the record size.
double TVirtualListEx::GetDouble(int32_t recordNumber, uint32_t offset) const
{
    double value;
    std::memcpy(&value, RecordAt(recordNumber) + offset, sizeof value);
    return value;
}

int32_t TVirtualListEx::GetInt(int32_t recordNumber, uint32_t offset) const
{
    int32_t value;
    std::memcpy(&value, RecordAt(recordNumber) + offset, sizeof value);
    return value;
}

// The first column takes its capacity and committed count from ids_, after the limits applied
// there. Wide records can lower the column's own capacity further, so a column may fill up before
// ids_ does.
TVariableListSortDouble::TVariableListSortDouble(uint32_t firstColumnSize, uint32_t capacity,
    uint32_t initialCount, uint32_t growthStep, uint32_t keyOffset)
    : ids_(sizeof(int32_t), capacity, initialCount, growthStep)
{
    columns_[0] = std::make_unique<TVirtualListEx>(
        firstColumnSize, ids_.Capacity(), ids_.CommittedCount(), growthStep);
    columnCount_ = 1;
    // Points at the store itself, not at its place in columns_, so it stays valid when columns are
    // shifted.
    keyStore_ = columns_[0].get();
    keyOffset_ = std::min<uint32_t>(
        keyOffset, keyStore_->RecordSize() < sizeof(double) ? 0 : keyStore_->RecordSize() - sizeof(double));
}

TVariableListSortDouble::~TVariableListSortDouble() = default;

// Expects one record pointer per column in the current column order, so a caller's array must
// follow any moved, inserted or removed column.
double TVariableListSortDouble::KeyOfColumns(const void* const* columns) const
{
    double key;
    std::memcpy(&key, static_cast<const char*>(columns[KeyColumnIndex()]) + keyOffset_, sizeof key);
    return key;
}

int32_t TVariableListSortDouble::KeyColumnIndex() const
{
    for (int32_t c = 0; c < columnCount_; ++c)
        if (columns_[c].get() == keyStore_)
            return c;
    return 0;
}

void TVariableListSortDouble::Extend(double key)
{
    if (key < smallest_)
        smallest_ = key;
    if (key >= largest_)
        largest_ = key;
}

// Takes one identifier out and closes the gap up to its new place. For identifiers 1 2 3 4 5,
// moving 2 to 4 gives 1 3 4 2 5, and moving 4 to 2 gives 1 4 2 3 5.
void TVariableListSortDouble::MoveId(int32_t from, int32_t to)
{
    if (from == to)
        return;
    int32_t* base = ids_.Slot(1);
    const int32_t id = base[from - 1];
    if (from < to)
        std::memmove(base + from - 1, base + from, static_cast<std::size_t>(to - from) * sizeof(int32_t));
    else
        std::memmove(base + to, base + to - 1, static_cast<std::size_t>(from - to) * sizeof(int32_t));
    base[to - 1] = id;
}

// Finds the first live record with a key strictly above the given one, or 0. A nonzero `skip`
// leaves out an entry that may be out of order.
int32_t TVariableListSortDouble::FirstAbove(double key, int32_t skip) const
{
    // The live identifiers other than `skip` are in key order.
    auto keyAt = [&](int32_t p) { return KeyAt(skip != 0 && p >= skip ? p + 1 : p); };
    const int32_t last = skip != 0 ? static_cast<int32_t>(live_) - 1 : static_cast<int32_t>(live_);
    const int32_t low = FirstNotBefore(last, [&](int32_t p) { return !(keyAt(p) > key); });
    if (low > last)
        return 0;
    // Turns the numbering without `skip` back into real positions: for keys 10, 20, 30, 40 with
    // skip 2 and key 35, low is 3 and the result 4.
    return skip != 0 && low >= skip ? low + 1 : low;
}

// Stores the data under an identifier first, then moves that identifier in front of the first
// greater key, so a new record lands behind its equals.
int32_t TVariableListSortDouble::Add(const void* const* columns)
{
    const double key = KeyOfColumns(columns);
    // Identifiers behind the live ones belong to deleted records, whose column slots can be
    // overwritten.
    const bool reuse = static_cast<uint32_t>(ids_.Count()) > live_;
    int32_t id;
    if (reuse) {
        id = IdAt(static_cast<int32_t>(live_) + 1);
        for (int32_t c = 0; c < columnCount_; ++c)
            columns_[c]->Set(id, columns[c]);
    } else {
        // Nothing is free to reuse, so live_ equals the count of ids_ and the new identifier is
        // the next record number.
        id = static_cast<int32_t>(live_) + 1;
        ids_.Add(&id);
        int32_t c = 0;
        try {
            for (; c < columnCount_; ++c)
                columns_[c]->Add(columns[c]);
        } catch (int) {
            // c is the column that failed, so undoing starts with the one before it. Leftover
            // records would shift the numbering of later ones against their identifiers.
            while (c-- > 0)
                columns_[c]->Delete(id);
            ids_.Delete(id);
            throw;
        }
    }
    ++live_;
    int32_t position = static_cast<int32_t>(live_);
    // The new identifier is already counted as live but not yet in order, so the search skips it.
    const int32_t above = FirstAbove(key, position);
    if (above != 0) {
        MoveId(position, above);
        position = above;
    }
    Extend(key);
    return position;
}

// The position is ignored, because the key alone decides the place.
int32_t TVariableListSortDouble::Insert(int32_t, const void* const* columns)
{
    return Add(columns);
}

int32_t TVariableListSortDouble::AddSorted(const void* const* columns)
{
    return Add(columns);
}

int32_t TVariableListSortDouble::Set(int32_t position, const void* const* columns)
{
    if (position < 1 || static_cast<uint32_t>(position) > live_)
        Throw(ListOutOfRange);
    const int32_t id = IdAt(position);
    const double oldKey = KeyOfId(id);
    const double key = KeyOfColumns(columns);
    for (int32_t c = 0; c < columnCount_; ++c)
        columns_[c]->Set(id, columns[c]);
    if (live_ == 1) {
        smallest_ = largest_ = key;
        return position;
    }
    // Neighbours are read before the move, while position still names the changed record.
    if (position == 1)
        smallest_ = KeyAt(2);
    if (static_cast<uint32_t>(position) == live_)
        largest_ = KeyAt(position - 1);
    // An unchanged key keeps its place among its equals.
    if (key != oldKey) {
        // Taking the entry out lowers later positions by one. With keys 10, 20, 30, 40 and the
        // second set to 35, above is 4 and target 3, giving 10, 30, 35, 40.
        const int32_t above = FirstAbove(key, position);
        int32_t target;
        if (above == 0)
            target = static_cast<int32_t>(live_);
        else
            target = above > position ? above - 1 : above;
        MoveId(position, target);
        position = target;
    }
    Extend(key);
    return position;
}

// Moves the identifier behind the live ones and leaves the column data in place; the next Add
// reuses that identifier first.
int32_t TVariableListSortDouble::Delete(int32_t position)
{
    if (live_ == 0)
        Throw(ListFull);
    if (position < 1 || static_cast<uint32_t>(position) > live_)
        Throw(ListOutOfRange);
    MoveId(position, static_cast<int32_t>(live_));
    --live_;
    if (live_ == 0) {
        smallest_ = TStaticListSortDouble::kEmptySmallest;
        largest_ = TStaticListSortDouble::kEmptyLargest;
    } else if (static_cast<uint32_t>(position) == live_ + 1) {
        largest_ = KeyAt(static_cast<int32_t>(live_));
    } else if (position == 1) {
        smallest_ = KeyAt(1);
    }
    return position;
}

// Returns 0 for a bad position where Set and Delete throw. Each buffer must hold a full record of
// its column.
int32_t TVariableListSortDouble::Get(int32_t position, void* const* columns) const
{
    if (position < 1 || static_cast<uint32_t>(position) > live_)
        return 0;
    const int32_t id = IdAt(position);
    for (int32_t c = 0; c < columnCount_; ++c)
        columns_[c]->Get(id, columns[c]);
    return position;
}

// First position whose key is not below the given one, live_ + 1 if there is none. Keys 10, 20,
// 20, 30 give 2 for 20 and 4 for 25.
int32_t TVariableListSortDouble::LowerBound(double key) const
{
    return FirstNotBefore(static_cast<int32_t>(live_), [&](int32_t p) { return KeyAt(p) < key; });
}

// Last position whose key is not above the given one, 0 if there is none. The same keys give 3 for
// both 20 and 25.
int32_t TVariableListSortDouble::UpperBound(double key) const
{
    return FirstNotBefore(static_cast<int32_t>(live_), [&](int32_t p) { return KeyAt(p) <= key; }) - 1;
}

// Compares keys exactly, without the tolerance of the static list.
int32_t TVariableListSortDouble::FindPosition(double key) const
{
    if (live_ == 0 || key > largest_)
        return 0;
    if (key <= smallest_)
        return 1;
    const int32_t live = static_cast<int32_t>(live_);
    if (key == largest_ && KeyAt(live) == key)
        return live;
    const int32_t first = LowerBound(key);
    if (first <= live && KeyAt(first) == key)
        return first + 1;
    return first;
}

// Reorders the live identifiers only; column data and freed identifiers stay put. The result is
// true even when all records were deleted, as long as identifiers remain.
bool TVariableListSortDouble::Sort()
{
    if (ids_.Count() == 0)
        return false;
    if (live_ == 0)
        return true;
    int32_t* base = ids_.Slot(1);
    std::stable_sort(base, base + live_, [this](int32_t a, int32_t b) { return KeyOfId(a) < KeyOfId(b); });
    smallest_ = KeyAt(1);
    largest_ = KeyAt(static_cast<int32_t>(live_));
    return true;
}

bool TVariableListSortDouble::HoldsKey(const TVirtualListEx& column, uint32_t keyOffset)
{
    // The first test keeps the unsigned subtraction from wrapping. In a 12-byte record offset 4
    // fits, while offset 8 leaves only 4 bytes.
    return keyOffset <= column.RecordSize() && column.RecordSize() - keyOffset >= sizeof(double);
}

// Returns the number of the new column, or 0 when no more fit. A null default fills it with zero
// bytes.
int32_t TVariableListSortDouble::AddColumn(uint32_t recordSize, const void* defaultRecord)
{
    if (columnCount_ >= kMaxColumns)
        return 0;
    auto store = std::make_unique<TVirtualListEx>(
        recordSize, ids_.Capacity(), ids_.CommittedCount(), ids_.GrowthStep());
    std::vector<char> zeros;
    if (defaultRecord == nullptr) {
        zeros.assign(store->RecordSize(), 0);
        defaultRecord = zeros.data();
    }
    // Deleted records get an entry too, because Add later reuses their identifiers through Set,
    // which needs an existing record.
    for (int32_t i = 0; i < ids_.Count(); ++i)
        store->Add(defaultRecord);
    // Attached last, so a throw while filling leaves the columns unchanged.
    columns_[columnCount_++] = std::move(store);
    return columnCount_;
}

bool TVariableListSortDouble::RemoveColumn(int32_t n)
{
    // Every read goes through the key's column, so one must stay that holds it.
    if (n < 1 || n > columnCount_ || columnCount_ == 1)
        return false;
    // Must be known before the shift below destroys the removed store.
    const bool wasKey = columns_[n - 1].get() == keyStore_;
    // The column that will come first takes over the key at the same offset, so it must have room
    // for it there.
    if (wasKey && !HoldsKey(*columns_[n == 1 ? 1 : 0], keyOffset_))
        return false;
    // For the last column nothing shifts, and the reset below frees it.
    std::move(columns_.begin() + n, columns_.begin() + columnCount_, columns_.begin() + n - 1);
    columns_[--columnCount_].reset();
    // Order and bounds still follow the old key, so Sort has to run before the next search.
    if (wasKey)
        keyStore_ = columnCount_ > 0 ? columns_[0].get() : nullptr;
    return true;
}

int32_t TVariableListSortDouble::InsertColumn(int32_t n, uint32_t recordSize)
{
    if (columnCount_ >= kMaxColumns || n < 1 || n > columnCount_)
        return 0;
    auto store = std::make_unique<TVirtualListEx>(
        recordSize, ids_.Capacity(), ids_.CommittedCount(), ids_.GrowthStep());
    // Shifts from the end, as the ranges overlap and a forward move would overwrite columns not
    // yet moved.
    std::move_backward(
        columns_.begin() + n - 1, columns_.begin() + columnCount_, columns_.begin() + columnCount_ + 1);
    columns_[n - 1] = std::move(store);
    ++columnCount_;
    return n;
}

// Places column n behind column m, with 0 meaning the front. From A B C D, moving 1 behind 3 gives
// B C A D, and 4 behind 1 gives A D B C.
int32_t TVariableListSortDouble::MoveColumn(int32_t n, int32_t m)
{
    if (n < 1 || n > columnCount_ || m < 0 || m > columnCount_)
        return 0;
    // m counts columns before the move; after taking n out, the ones past it
    // are one lower.
    const int32_t target = m < n ? m + 1 : m;
    auto moved = std::move(columns_[n - 1]);
    if (target > n)
        std::move(columns_.begin() + n, columns_.begin() + target, columns_.begin() + n - 1);
    else
        std::move_backward(columns_.begin() + target - 1, columns_.begin() + n - 1, columns_.begin() + n);
    columns_[target - 1] = std::move(moved);
    return target;
}

// A refused call changes nothing. An accepted one leaves order and bounds as they were, so Sort
// must follow before searching by the new key.
bool TVariableListSortDouble::SetKey(int32_t column, uint32_t keyOffset)
{
    if (column < 1 || column > columnCount_ || !HoldsKey(*columns_[column - 1], keyOffset))
        return false;
    keyStore_ = columns_[column - 1].get();
    keyOffset_ = keyOffset;
    return true;
}
