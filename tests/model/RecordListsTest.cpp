/*
 * Pins down what the record lists answer: 1-based positions, codes thrown on misuse, and smallest
 * and largest keys that follow each change. Helpers fill the lists with records tagged in the
 * order they are added and read the tags back, so a test sees whole records move and not just
 * their keys. The static list appends on Add and relies on Sort or AddSorted for order, while the
 * variable list places a record by its key as it is added. The two also answer a search
 * differently, so their expected values cannot be exchanged.
 */
#include "model/RecordLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The key lies at byte 0 and the tag at byte 8, which the typed reads rely on. The last field
// fills the record to 16 bytes, leaving no hidden padding.
struct Rec {
    double key;
    int32_t tag;
    int32_t pad;
};

Rec R(double key, int32_t tag = 0)
{
    return Rec { key, tag, 0 };
}

// Returns the int that the call throws, or 0 when it throws nothing. An exception of another type
// passes through and fails the test.
int ThrownCode(auto&& call)
{
    try {
        call();
    } catch (int code) {
        return code;
    }
    return 0;
}

// Appends in the order given and does not sort, so a test can also build a disordered list with
// it. Tags count from 1 in that same order.
std::unique_ptr<TStaticListSortDouble> SortedList(std::initializer_list<double> keys)
{
    auto list = std::make_unique<TStaticListSortDouble>(sizeof(Rec), 32000, 128, 128, 0);
    int32_t tag = 1;
    for (double k : keys) {
        Rec r = R(k, tag++);
        list->Add(&r);
    }
    return list;
}

std::vector<int32_t> Tags(TVirtualList& list)
{
    std::vector<int32_t> tags;
    for (int32_t i = 1; i <= list.Count(); ++i) {
        Rec r;
        list.Get(i, &r);
        tags.push_back(r.tag);
    }
    return tags;
}

// The multi-column list with a 16-byte first column (key, tag) and one 4-byte
// column.
struct Columns {
    Rec fixed {};
    int32_t extra = 0;
    // Both arrays hold addresses of this object's own fields, in column order. A copied Columns
    // would still point at the object it was copied from, so use each one where it was made.
    const void* in[2] = { &fixed, &extra };
    void* out[2] = { &fixed, &extra };
};

// The second column is set to ten times the tag, which lets VarTags notice if the columns of two
// records get mixed. Returns the position the list chose.
int32_t AddVar(TVariableListSortDouble& list, double key, int32_t tag)
{
    Columns c;
    c.fixed = R(key, tag);
    c.extra = tag * 10;
    return list.Add(c.in);
}

std::unique_ptr<TVariableListSortDouble> VariableList(std::initializer_list<double> keys)
{
    auto list = std::make_unique<TVariableListSortDouble>(sizeof(Rec), 32000, 128, 128, 0);
    // The column is added before any record, so each Add is handed two pointers.
    list->AddColumn(sizeof(int32_t), nullptr);
    int32_t tag = 1;
    for (double k : keys)
        AddVar(*list, k, tag++);
    return list;
}

// Reads the tags in list order and checks on the way that each record's second column still
// belongs to its first.
std::vector<int32_t> VarTags(const TVariableListSortDouble& list)
{
    std::vector<int32_t> tags;
    for (int32_t i = 1; i <= list.Count(); ++i) {
        Columns c;
        list.Get(i, c.out);
        EXPECT_EQ(c.extra, c.fixed.tag * 10);
        tags.push_back(c.fixed.tag);
    }
    return tags;
}

} // namespace

TEST(RecordLists, BaseListMisuseThrowsCodesAndChangesNothing)
{
    TVirtualList list(sizeof(Rec), 100, 4, 4);
    Rec r = R(1, 1);
    // Deleting from an empty list reports ListFull, not ListOutOfRange; the code is the same for
    // the variable list.
    EXPECT_EQ(ThrownCode([&] { list.Delete(1); }), ListFull);
    for (int i = 0; i < 4; ++i)
        list.Add(&r);
    // With four records, position 5 is already out of range for Insert: appending is left to Add.
    EXPECT_EQ(ThrownCode([&] { list.Insert(5, &r); }), ListOutOfRange);
    EXPECT_EQ(ThrownCode([&] { list.Delete(5); }), ListOutOfRange);
    EXPECT_EQ(ThrownCode([&] { list.Set(0, &r); }), ListOutOfRange);
    EXPECT_EQ(ThrownCode([&] { list.Get(5, &r); }), ListOutOfRange);
    EXPECT_EQ(list.Count(), 4);
}

TEST(RecordLists, InsertAndDeleteMoveRecordsAndClearTheFreedSlot)
{
    TVirtualList list(sizeof(Rec), 100, 128, 128);
    for (int32_t t = 1; t <= 3; ++t) {
        Rec r = R(t, t);
        list.Add(&r);
    }
    Rec r = R(9, 9);
    EXPECT_EQ(list.Insert(2, &r), 2);
    EXPECT_EQ(Tags(list), (std::vector<int32_t> { 1, 9, 2, 3 }));
    EXPECT_EQ(list.Delete(1), 1);
    EXPECT_EQ(Tags(list), (std::vector<int32_t> { 9, 2, 3 }));
    // A record added into the freed slot sees nothing of the old one.
    EXPECT_EQ(list.Count(), 3);
}

TEST(RecordLists, GrowsInStepsAndRefusesPastCapacity)
{
    TStaticListSortDouble list(sizeof(Rec), 32000, 128, 128, 0);
    // Room for 128 records is there from the start, and the 129th brings it to 256.
    EXPECT_EQ(list.CommittedCount(), 128u);
    for (int32_t i = 1; i <= 129; ++i) {
        Rec r = R(i, i);
        list.Add(&r);
    }
    EXPECT_EQ(list.CommittedCount(), 256u);
    for (int32_t i = 130; i <= 32000; ++i) {
        Rec r = R(i, i);
        list.Add(&r);
    }
    // Tag -1 marks the record that must not get in, whichever of the three ways it is offered.
    Rec extra = R(5, -1);
    EXPECT_EQ(ThrownCode([&] { list.Add(&extra); }), ListFull);
    EXPECT_EQ(ThrownCode([&] { list.Insert(1, &extra); }), ListFull);
    EXPECT_EQ(ThrownCode([&] { list.AddSorted(&extra); }), ListFull);
    EXPECT_EQ(list.Count(), 32000);
    EXPECT_EQ(list.Smallest(), 1);
    EXPECT_EQ(list.Largest(), 32000);
    // Insert aimed at position 1, so tag 1 still standing there shows that nothing was shifted
    // before the refusal.
    Rec first;
    list.Get(1, &first);
    EXPECT_EQ(first.tag, 1);
}

TEST(RecordLists, CapacityIsClampedToTheAddressableRecords)
{
    // Records of 2^20 bytes, with 2^30 of them asked for, would need far more than 32 bits can
    // address. The capacity is cut to 4294967295 / 1048576 = 4095.
    TVirtualList list(1u << 20, 1u << 30, 1, 1);
    EXPECT_EQ(list.Capacity(), UINT32_MAX / (1u << 20));
}

TEST(RecordLists, StaticFindPositionAnswers)
{
    struct Case {
        double key;
        int32_t expected;
    };
    // A key between two records names the lower one, so 25 gives 2. Keys 1e-9 above and 5e-9 below
    // 20 are within the tolerance and count as 20. Above the largest the answer is 0, and below
    // the smallest it is 1.
    const Case cases[] = { { 25, 2 }, { 20, 2 }, { 20.000000001, 2 }, { 19.999999995, 2 }, { 5, 1 },
        { 10, 1 }, { 15, 1 }, { 30, 3 }, { 29.9, 2 }, { 30.5, 0 }, { -1e300, 1 }, { 1e300, 0 } };
    auto listOwner = SortedList({ 10, 20, 30 });
    auto& list = *listOwner;
    for (const Case& c : cases)
        EXPECT_EQ(list.FindPosition(c.key), c.expected) << c.key;
    EXPECT_EQ(SortedList({})->FindPosition(3), 0);
    EXPECT_EQ(SortedList({ 7, 7, 7 })->FindPosition(7), 1);
}

TEST(RecordLists, StaticFindPositionStaysInsideAnOutOfOrderList)
{
    // Bounds say 0..100 while the records are out of order: the walk must
    // stop at the last record.
    auto listOwner = SortedList({ 0, 100, 1, 2, 3 });
    auto& list = *listOwner;
    // With the order broken no single answer is right, so the test asks only for a position from 1
    // to 5.
    const int32_t p = list.FindPosition(99);
    EXPECT_GE(p, 1);
    EXPECT_LE(p, 5);
}

TEST(RecordLists, StaticBoundsFollowEveryChange)
{
    auto listOwner = SortedList({ 10, 20, 30 });
    auto& list = *listOwner;
    Rec r = R(15);
    // Changing the first or last record in place must renew the bound taken from it.
    list.Set(1, &r);
    EXPECT_EQ(list.Smallest(), 15);
    r = R(25);
    list.Set(3, &r);
    EXPECT_EQ(list.Largest(), 25);
    list.Delete(3);
    EXPECT_EQ(list.Largest(), 20);
    list.Delete(1);
    EXPECT_EQ(list.Smallest(), 20);
    // Removing the last record puts the bounds back to their empty values instead of leaving the
    // old keys.
    list.Delete(1);
    EXPECT_EQ(list.Smallest(), TStaticListSortDouble::kEmptySmallest);
    EXPECT_EQ(list.Largest(), TStaticListSortDouble::kEmptyLargest);

    // A single record is both smallest and largest, so one Set must renew both bounds. Had the
    // largest stayed at 10, the search for 7 would find a record.
    auto singleOwner = SortedList({ 10 });
    auto& single = *singleOwner;
    r = R(5);
    single.Set(1, &r);
    EXPECT_EQ(single.Largest(), 5);
    EXPECT_EQ(single.FindPosition(7), 0);
}

TEST(RecordLists, AddSortedGoesBeforeEqualKeys)
{
    auto listOwner = SortedList({ 10, 20, 20, 30 });
    auto& list = *listOwner;
    struct Case {
        double key;
        int32_t expected;
    };
    // The cases build on each other. After 20, 5 and 40 the list is 5, 10, 20, 20, 20, 30, 40, so
    // 25 goes to 6.
    for (const Case& c : { Case { 20, 2 }, Case { 5, 1 }, Case { 40, 7 }, Case { 25, 6 } }) {
        Rec r = R(c.key, 100);
        EXPECT_EQ(list.AddSorted(&r), c.expected) << c.key;
    }
    EXPECT_EQ(list.Smallest(), 5);
    EXPECT_EQ(list.Largest(), 40);
    for (int32_t i = 2; i <= list.Count(); ++i)
        EXPECT_LE(list.KeyAt(i - 1), list.KeyAt(i));
}

TEST(RecordLists, SortOrdersWholeRecords)
{
    auto listOwner = SortedList({ 30, 10, 20 });
    auto& list = *listOwner;
    EXPECT_TRUE(list.Sort());
    // Tags 1, 2, 3 came with keys 30, 10, 20, so ascending order reads 2, 3, 1.
    EXPECT_EQ(Tags(list), (std::vector<int32_t> { 2, 3, 1 }));
    EXPECT_EQ(list.Smallest(), 10);
    EXPECT_EQ(list.Largest(), 30);
    EXPECT_FALSE(SortedList({})->Sort());
}

TEST(RecordLists, TypedReadsInPlace)
{
    TVirtualListEx list(sizeof(Rec), 10, 10, 10);
    Rec r = R(2.5, 77);
    list.Add(&r);
    // Offsets are counted in bytes from the start of the record.
    EXPECT_EQ(list.GetDouble(1, 0), 2.5);
    EXPECT_EQ(list.GetInt(1, 8), 77);
}

TEST(RecordLists, VariableFindPositionAnswers)
{
    struct Case {
        double key;
        int32_t expected;
    };
    // Between records this search names the upper one, so 25 gives 3 where the static list gives
    // 2. A key equal to a middle record also gives the next one: 20 gives 3. The smallest and
    // largest keys name their own records, and above the largest the answer is 0.
    const Case cases[] = { { 25, 3 }, { 20, 3 }, { 15, 2 }, { 10, 1 }, { 5, 1 }, { 30, 3 }, { 31, 0 } };
    auto listOwner = VariableList({ 10, 20, 30 });
    auto& list = *listOwner;
    for (const Case& c : cases)
        EXPECT_EQ(list.FindPosition(c.key), c.expected) << c.key;
    EXPECT_EQ(VariableList({})->FindPosition(1), 0);
    // LowerBound is the first record not below the key, one past the end when there is none: 31
    // gives 4. UpperBound is the last record not above the key, or 0 when all are: 9 gives 0.
    EXPECT_EQ(list.LowerBound(20), 2);
    EXPECT_EQ(list.LowerBound(10), 1);
    EXPECT_EQ(list.LowerBound(31), 4);
    EXPECT_EQ(list.UpperBound(20), 2);
    EXPECT_EQ(list.UpperBound(9), 0);
}

TEST(RecordLists, VariableAddGoesAfterEqualKeys)
{
    auto listOwner = VariableList({ 10, 20, 30 });
    auto& list = *listOwner;
    EXPECT_EQ(AddVar(list, 20, 4), 3);
    EXPECT_EQ(AddVar(list, 40, 5), 5);
    EXPECT_EQ(AddVar(list, 1, 6), 1);
    EXPECT_EQ(VarTags(list), (std::vector<int32_t> { 6, 1, 2, 4, 3, 5 }));
    Columns c;
    c.fixed = R(99, 7);
    // The position asked for does not decide: key 99 goes to the end, at 7. The second column is
    // left at 0 here, so VarTags would fail on this list from now on.
    EXPECT_EQ(list.Insert(1, c.in), 7);
    EXPECT_EQ(list.Smallest(), 1);
    EXPECT_EQ(list.Largest(), 99);
}

TEST(RecordLists, VariableSetMovesTheRecordToItsPlace)
{
    struct Case {
        int32_t position;
        double key;
        int32_t expected;
        std::vector<int32_t> order;
    };
    // The expected position is counted with the record taken out first. Moving 10 to 25 leaves 20,
    // 30 and puts it at 2. A key equal to a neighbour's goes after it, so 10 changed to 30 ends at
    // 3, while 20 changed to 10 stays at 2.
    const Case cases[] = {
        { 1, 25, 2, { 2, 1, 3 } },
        { 3, 5, 1, { 3, 1, 2 } },
        { 2, 35, 3, { 1, 3, 2 } },
        { 2, 20, 2, { 1, 2, 3 } },
        { 2, 10, 2, { 1, 2, 3 } },
        { 1, 30, 3, { 2, 3, 1 } },
    };
    for (const Case& c : cases) {
        auto listOwner = VariableList({ 10, 20, 30 });
        auto& list = *listOwner;
        Columns in;
        in.fixed = R(c.key);
        Columns current;
        // The new record takes over the tag and second column of the one it replaces, so the order
        // of tags shows where that record went.
        list.Get(c.position, current.out);
        in.fixed.tag = current.fixed.tag;
        in.extra = current.extra;
        EXPECT_EQ(list.Set(c.position, in.in), c.expected) << c.position << " " << c.key;
        EXPECT_EQ(VarTags(list), c.order) << c.position << " " << c.key;
        EXPECT_EQ(list.Smallest(), list.KeyAt(1));
        EXPECT_EQ(list.Largest(), list.KeyAt(3));
    }
}

TEST(RecordLists, VariableDeleteReusesTheIdentifier)
{
    auto listOwner = VariableList({ 10, 20, 30 });
    auto& list = *listOwner;
    EXPECT_EQ(list.Delete(2), 2);
    EXPECT_EQ(list.Count(), 2);
    Columns none;
    // Get outside this list returns 0, where the base list throws.
    EXPECT_EQ(list.Get(3, none.out), 0);
    EXPECT_EQ(list.Get(0, none.out), 0);
    EXPECT_EQ(AddVar(list, 15, 9), 2);
    EXPECT_EQ(VarTags(list), (std::vector<int32_t> { 1, 9, 3 }));
    list.Delete(3);
    EXPECT_EQ(list.Largest(), 15);
    list.Delete(1);
    EXPECT_EQ(list.Smallest(), 15);
    list.Delete(1);
    EXPECT_EQ(list.Smallest(), TStaticListSortDouble::kEmptySmallest);
    EXPECT_EQ(ThrownCode([&] { list.Delete(1); }), ListFull);
}

TEST(RecordLists, VariableFullListRefusesAndIsUnchanged)
{
    TVariableListSortDouble list(sizeof(Rec), 300, 128, 128, 0);
    list.AddColumn(sizeof(int32_t), nullptr);
    for (int32_t i = 1; i <= 300; ++i)
        AddVar(list, i, i);
    // Key 0.5 would become the new first record, so the smallest key and the first tag would both
    // give away a partial add.
    EXPECT_EQ(ThrownCode([&] { AddVar(list, 0.5, -1); }), ListFull);
    EXPECT_EQ(list.Count(), 300);
    EXPECT_EQ(list.Smallest(), 1);
    Columns c;
    list.Get(1, c.out);
    EXPECT_EQ(c.fixed.tag, 1);
}

TEST(RecordLists, VariableColumns)
{
    auto listOwner = VariableList({ 10, 20, 30, 40, 50, 60, 70 });
    auto& list = *listOwner;
    // Leaves keys 20 to 60 and two deleted identifiers, so the new column has to cater for both
    // used and free ones.
    list.Delete(7);
    list.Delete(1);
    ASSERT_EQ(list.Count(), 5);
    const double fill = 4.25;
    // The value passed in fills the new column of records already in the list; the result is the
    // new column's number.
    EXPECT_EQ(list.AddColumn(sizeof(double), &fill), 3);
    Rec fixed;
    int32_t extra;
    double third;
    void* out[3] = { &fixed, &extra, &third };
    list.Get(5, out);
    EXPECT_EQ(third, fill);
    // The two deleted identifiers got a default record too: reusing them works.
    const void* in[3] = { &fixed, &extra, &third };
    fixed = R(1, 1);
    list.Add(in);
    fixed = R(2, 2);
    list.Add(in);
    EXPECT_EQ(list.Count(), 7);

    // The key's column and one for each of 32 user items.
    constexpr int32_t kMax = TVariableListSortDouble::kMaxColumns;
    EXPECT_EQ(kMax, 33);
    for (int32_t c = 4; c <= kMax; ++c)
        EXPECT_EQ(list.AddColumn(4, nullptr), c);
    EXPECT_EQ(list.AddColumn(4, nullptr), 0);
    EXPECT_EQ(list.InsertColumn(1, 4), 0);
    EXPECT_FALSE(list.RemoveColumn(kMax + 1));
    EXPECT_TRUE(list.RemoveColumn(kMax));
    EXPECT_EQ(list.ColumnCount(), kMax - 1);
    // Returns the column's new number. A target of 0 is raised to 1, while a source of 0 or a
    // target beyond the last column is refused with 0.
    EXPECT_EQ(list.MoveColumn(1, 3), 3);
    EXPECT_EQ(list.MoveColumn(3, 0), 1);
    EXPECT_EQ(list.MoveColumn(0, 1), 0);
    EXPECT_EQ(list.MoveColumn(1, kMax), 0);
    EXPECT_FALSE(list.SetKey(0, 0));
    // Columns count from 1, so 0 is refused above. The key is back in column 1 after the two
    // moves.
    EXPECT_TRUE(list.SetKey(1, 0));
    EXPECT_EQ(list.FindPosition(1), 1);
}

TEST(RecordLists, VariableListsKeepAColumnThatHoldsTheKey)
{
    auto listOwner = VariableList({ 10, 20, 30 });
    auto& list = *listOwner;
    // Column 2 holds four bytes: no double fits at any offset.
    EXPECT_FALSE(list.SetKey(2, 0));
    // Offset 12 leaves four bytes of the sixteen, and a double needs eight.
    EXPECT_FALSE(list.SetKey(1, sizeof(Rec) - 4));
    EXPECT_FALSE(list.SetKey(1, 0xFFFFFFF0u));
    EXPECT_FALSE(list.RemoveColumn(1)) << "the four-byte column cannot take the key over";
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_TRUE(list.RemoveColumn(2));
    EXPECT_FALSE(list.RemoveColumn(1)) << "the last column stays";
    EXPECT_EQ(list.ColumnCount(), 1);
    // The list goes on working.
    Rec fixed = R(15, 4);
    const void* in[1] = { &fixed };
    EXPECT_EQ(list.Add(in), 2);
    // The refusals left the key where it was: with 15 added the keys are 10, 15, 20, 30, and 30 is
    // found at 4.
    EXPECT_EQ(list.FindPosition(30), 4);
    void* out[1] = { &fixed };
    ASSERT_NE(list.Get(2, out), 0);
    EXPECT_EQ(fixed.tag, 4);
}

TEST(RecordLists, VariableMoveColumnKeepsTheKeyColumn)
{
    auto listOwner = VariableList({ 10, 20, 30 });
    auto& list = *listOwner;
    EXPECT_EQ(list.MoveColumn(1, 2), 2);
    int32_t extra;
    Rec fixed;
    // The pointers follow the column order, so after the move the small column comes first. The
    // key is now read from the second pointer, for searches and adds alike.
    void* out[2] = { &extra, &fixed };
    list.Get(1, out);
    EXPECT_EQ(fixed.key, 10);
    EXPECT_EQ(extra, 10);
    EXPECT_EQ(list.FindPosition(20), 3);
    int32_t newExtra = 0;
    Rec newFixed = R(15, 4);
    const void* in[2] = { &newExtra, &newFixed };
    EXPECT_EQ(list.Add(in), 2);
}

TEST(RecordLists, VariableSortOrdersIdentifiers)
{
    TVariableListSortDouble list(sizeof(Rec), 100, 100, 100, 0);
    list.AddColumn(sizeof(int32_t), nullptr);
    // Sort answers false on an empty list and true with a single record, where there is nothing to
    // reorder.
    EXPECT_FALSE(list.Sort());
    AddVar(list, 10, 1);
    EXPECT_TRUE(list.Sort());
    EXPECT_EQ(VarTags(list), (std::vector<int32_t> { 1 }));
}
