/*
 * Tests the store of discontinuity records that a template shapes, using real managers joined by
 * FakeRecordOwner. Most tests build a template, hand it to SetTemplate and only then add records,
 * because a store without a template refuses them. Record numbers start at 1 and follow depth, so
 * a number can change after an insert, a modify or a delete. Width links are numbers of records in
 * the owner's width manager, which is why some tests fill both stores. The last test edits depth
 * corrections at random and checks that the reported ranges are enough to bring the dependent
 * depths up to date.
 */
#include "FakeRecordOwner.h"

#include "model/DataRecords.h"
#include "model/LumTemplate.h"
#include "model/RecordLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Builds a list whose entries start at index 1, leaving entry 0 zero. LineType equals the choice
// number and LineWidth is 3, so a test can tell which choice a style came from. The first colour
// is the small code 2, the others are multiples of 0x123456.
tagItemChoiceList Choices(std::initializer_list<const char*> names)
{
    tagItemChoiceList list {};
    int32_t i = 0;
    for (const char* name : names) {
        ++i;
        // The list starts zeroed and the copy stops one byte short, so a long name still ends in a
        // terminator.
        std::strncpy(list.Choices[i].Name, name, kChoiceNameSize - 1);
        list.Choices[i].LineType = i;
        list.Choices[i].LineWidth = 3;
        list.Choices[i].Color = i == 1 ? 2 : 0x123456 * i;
    }
    list.Count = i;
    return list;
}

// One template item as the tests write it; the identifier also serves as the display name.
struct Item {
    const char* id;
    int32_t type;
    const tagItemChoiceList* choices = nullptr;
};

void Build(TLumTemplate& t, std::initializer_list<Item> items)
{
    t.Reset();
    for (const Item& item : items)
        t.AddItem(item.id, item.id, item.type, item.choices);
}

// Fills a record with fixed non-zero attributes, so a field lost in storage shows up. Values go in
// as integers from slot 0 and the remaining slots stay zero; a test that needs a real number sets
// that slot itself afterwards. The list must not be longer than the slot array.
tagDiscontinuityRecord Record(double depth, std::initializer_list<int32_t> values = {})
{
    tagDiscontinuityRecord r {};
    r.recordedDepth = depth;
    r.adjustedDepth = depth;
    r.tracePhase = 30;
    r.traceAmplitude = 0.05;
    r.widthValue = 1.5;
    r.lineWidth = 1;
    r.colour = kDefaultRecordColour;
    int k = 0;
    for (int32_t v : values)
        r.userValues[k++].integer = v;
    return r;
}

std::vector<double> Depths(TDiscontinuityManager& m)
{
    std::vector<double> depths;
    for (int32_t n = 1; n <= m.GetCount(); ++n)
        depths.push_back(m.GetRecordedDepth(n));
    return depths;
}

std::vector<int32_t> WidthLinks(TDiscontinuityManager& m)
{
    std::vector<int32_t> links;
    for (int32_t n = 1; n <= m.GetCount(); ++n) {
        tagDiscontinuityRecord r;
        m.GetRecord(n, r);
        links.push_back(r.widthLink);
    }
    return links;
}

// Makes a short width entry with its second end 0.01 below the first. The adjusted depths stay
// zero.
tagWidthRecord Width(double depth, double value)
{
    tagWidthRecord w {};
    w.recordedDepth1 = depth;
    w.recordedDepth2 = depth + 0.01;
    w.widthValue = value;
    return w;
}

} // namespace

TEST(DiscontinuityManager, ListFollowsTheTemplateShape)
{
    // In these rows the column count is the number of user items plus one. Items with fixed
    // identifiers, such as REC_DEPTH or WRT_COMMENT, add none, while a string item of its own,
    // such as NOTE, does.
    const tagItemChoiceList choices = Choices({ "open", "closed" });
    struct Case {
        std::vector<Item> items;
        int32_t columns, userItems, styleIndex;
    };
    // The style index counts user items from 1, with 0 for none. The first ITEM_SORT wins even
    // behind an ITEM_ATTR: A, S1, S2 gives 2. Without a sort item the first ITEM_ATTR is taken, so
    // A1, A2 gives 1.
    const Case cases[] = {
        { { { REC_DEPTH, ITEM_LENGTH }, { "ATR_SORT", ITEM_SORT, &choices }, { REC_STR_DIP, ITEM_STRIKE_DIP },
              { "ATR_FORM", ITEM_ATTR, &choices } },
            3, 2, 1 },
        { { { "A", ITEM_ATTR }, { "S1", ITEM_SORT }, { "S2", ITEM_SORT } }, 4, 3, 2 },
        { { { "A1", ITEM_ATTR }, { "A2", ITEM_ATTR } }, 3, 2, 1 },
        { { { "L", ITEM_LENGTH }, { WRT_COMMENT, ITEM_STRING } }, 2, 1, 0 },
        { { { "A1", ITEM_ATTR }, { "NOTE", ITEM_STRING }, { "A2", ITEM_ATTR } }, 4, 3, 1 },
        { {}, 1, 0, 0 },
    };
    for (const Case& c : cases) {
        FakeRecordOwner owner;
        TLumTemplate t;
        t.Reset();
        for (const Item& item : c.items)
            t.AddItem(item.id, item.id, item.type, item.choices);
        EXPECT_EQ(owner.discontinuities->GetCount(), 0);
        ASSERT_TRUE(owner.discontinuities->SetTemplate(t));
        EXPECT_EQ(owner.discontinuities->List()->ColumnCount(), c.columns);
        EXPECT_EQ(owner.discontinuities->UserItemCount(), c.userItems);
        EXPECT_EQ(owner.discontinuities->StyleValueIndex(), c.styleIndex);
    }
}

TEST(DiscontinuityManager, NoTemplateRefusesRecords)
{
    FakeRecordOwner owner;
    EXPECT_EQ(owner.discontinuities->AddRecord(Record(1)), 0);
    tagDiscontinuityRecord r;
    EXPECT_EQ(owner.discontinuities->GetRecord(1, r), 0);
    // Zero here means that there is no list to work on; with three records stored, RecomputeAll
    // returns 4.
    EXPECT_EQ(owner.discontinuities->RecomputeAll(), 0);
    int32_t first = 0;
    int32_t last = 0;
    EXPECT_EQ(owner.discontinuities->GetRangeIndexes(0, 1, first, last), 0);
}

TEST(DiscontinuityManager, ValuesKeepTheirPositionsAroundAStringItem)
{
    FakeRecordOwner owner;
    TLumTemplate t;
    Build(t, { { "A1", ITEM_ATTR }, { "NOTE", ITEM_STRING }, { "A2", ITEM_ATTR }, { "LEN", ITEM_LENGTH } });
    owner.discontinuities->SetTemplate(t);
    tagDiscontinuityRecord in = Record(5, { 3, 0, 7 });
    // A slot holds an integer or a real according to its item, so the length goes in as a real
    // beside the integer attributes.
    in.userValues[3].real = 2.25;
    ASSERT_EQ(owner.discontinuities->AddRecord(in), 1);
    tagDiscontinuityRecord out;
    // A pattern that is neither zero nor a stored value, so a zero read back below must have been
    // written by GetRecord.
    std::memset(&out, 0xA5, sizeof out);
    ASSERT_EQ(owner.discontinuities->GetRecord(1, out), 1);
    EXPECT_EQ(out.userValues[0].integer, 3);
    EXPECT_EQ(out.userValues[2].integer, 7);
    EXPECT_EQ(out.userValues[3].real, 2.25);
    // Unused slots come out zero, never as the caller's old bytes.
    for (int k = 4; k < kUserValueSlots; ++k)
        EXPECT_EQ(out.userValues[k].real, 0) << k;
    EXPECT_EQ(out.pad1, 0);
    EXPECT_EQ(out.widthValue, 1.5);
}

TEST(DiscontinuityManager, OrderByDepthAndModifyMovesTheRecord)
{
    FakeRecordOwner owner;
    TLumTemplate t;
    Build(t, { { "A", ITEM_ATTR } });
    owner.discontinuities->SetTemplate(t);
    TDiscontinuityManager& m = *owner.discontinuities;
    // The result is the record's position. Depth 10 goes in front of 20, and the second 20 goes
    // behind its equal, at 3.
    EXPECT_EQ(m.AddRecord(Record(20, { 2 })), 1);
    EXPECT_EQ(m.AddRecord(Record(10, { 1 })), 1);
    EXPECT_EQ(m.AddRecord(Record(20, { 3 })), 3);
    tagDiscontinuityFixed fixed {};
    fixed.recordedDepth = 30;
    fixed.widthValue = 4;
    // A record added through the fixed part alone starts with zero user values, and the width of 4
    // passed in is not taken over either.
    EXPECT_EQ(m.AddFixedRecord(fixed), 4);
    tagDiscontinuityRecord r;
    m.GetRecord(4, r);
    EXPECT_EQ(r.widthValue, 0);
    EXPECT_EQ(r.userValues[0].integer, 0);

    // Record 1 moves below the others of depth 20 and keeps its values.
    fixed = {};
    fixed.recordedDepth = 20;
    fixed.dip = 45;
    // Taking the depth 10 record out leaves 20, 20, 30. It goes back in behind its equals, hence
    // position 3, and the user value 1 travels with it.
    EXPECT_EQ(m.ModifyFixed(1, fixed), 3);
    EXPECT_EQ(Depths(m), (std::vector<double> { 20, 20, 20, 30 }));
    m.GetRecord(3, r);
    EXPECT_EQ(r.userValues[0].integer, 1);
    EXPECT_EQ(r.dip, 45);
    EXPECT_EQ(m.ModifyFixed(9, fixed), 0);
    EXPECT_EQ(m.DeleteRecord(1), 1);
    EXPECT_EQ(m.DeleteRecord(4), 0);
    EXPECT_EQ(m.GetCount(), 3);
}

TEST(DiscontinuityManager, WidthLinksAndWidthValues)
{
    FakeRecordOwner owner;
    TLumTemplate t;
    Build(t, { { "A", ITEM_ATTR } });
    owner.discontinuities->SetTemplate(t);
    for (int32_t w = 1; w <= 5; ++w)
        owner.widths->InsertRecord(Width(w, w * 10));
    TDiscontinuityManager& m = *owner.discontinuities;
    m.AddRecord(Record(1));
    tagDiscontinuityRecord r;
    m.GetRecord(1, r);
    // Width 2 holds the value 20, so setting the link replaces the record's 1.5 with 20.
    r.widthLink = 2;
    r.userValues[0].integer = 4;
    EXPECT_EQ(m.SetRecord(1, r), 1);
    m.GetRecord(1, r);
    EXPECT_EQ(r.widthValue, 20);
    EXPECT_EQ(r.userValues[0].integer, 4);
    EXPECT_EQ(m.FindDiscontinuityOfWidth(2), 1);
    EXPECT_EQ(m.FindDiscontinuityOfWidth(3), 0);

    // A link past the width count falls back to the record's own width.
    owner.widths->DeleteRecord(5);
    owner.widths->DeleteRecord(4);
    owner.widths->DeleteRecord(3);
    owner.widths->DeleteRecord(2);
    // Makes sure that the 20 checked next is read back and not left over in r.
    r.widthValue = -1;
    m.GetRecord(1, r);
    EXPECT_EQ(r.widthValue, 20);
    EXPECT_EQ(r.widthLink, 2);

    // Dropping the link keeps the last width as the record's own. From here on the width that is
    // passed in counts: 7 through SetRecord, then 8 as the second argument of SetRowValues.
    r.widthLink = 0;
    EXPECT_EQ(m.SetRecord(1, r), 1);
    m.GetRecord(1, r);
    EXPECT_EQ(r.widthValue, 20);
    r.widthValue = 7;
    m.SetRecord(1, r);
    m.GetRecord(1, r);
    EXPECT_EQ(r.widthValue, 7);
    EXPECT_EQ(m.SetRowValues(1, 8, r.userValues), 1);
    m.GetRecord(1, r);
    EXPECT_EQ(r.widthValue, 8);
}

TEST(DiscontinuityManager, DeletingWidthThreeOfFiveRepairsTheLinks)
{
    FakeRecordOwner owner;
    TLumTemplate t;
    Build(t, { { "A", ITEM_ATTR } });
    owner.discontinuities->SetTemplate(t);
    for (int32_t w = 1; w <= 5; ++w) {
        owner.widths->InsertRecord(Width(w, w * 10));
        tagDiscontinuityRecord r = Record(w);
        r.widthLink = w;
        owner.discontinuities->AddRecord(r);
    }
    TDiscontinuityManager& m = *owner.discontinuities;
    // Clearing must come before shifting. If the shift ran first, old link 4 would become 3 and be
    // cleared along with the link that is really meant. In this order 1, 2, 3, 4, 5 becomes 1, 2,
    // 0, 4, 5 and then 1, 2, 0, 3, 4.
    m.ClearWidthLinks(3);
    m.ShiftWidthLinksDown(3);
    EXPECT_EQ(WidthLinks(m), (std::vector<int32_t> { 1, 2, 0, 3, 4 }));
    // Makes room for a new width at 2: links of 2 and above rise by one, while link 1 and the
    // cleared 0 stay.
    m.ShiftWidthLinksUp(2);
    EXPECT_EQ(WidthLinks(m), (std::vector<int32_t> { 1, 3, 0, 4, 5 }));

    // A record linked to width 2 reports width 2's value, and its own again
    // once unlinked.
    tagDiscontinuityRecord r;
    // Record 2 now carries link 3. The width store itself was not changed, so width 3 still has
    // the value 30.
    m.GetRecord(2, r);
    EXPECT_EQ(r.widthValue, 30);
    // The depth stays 3, so the width keeps its number and the link still meets it when
    // RefreshWidthValues carries 33 to the record.
    owner.widths->ModifyRecord(3, Width(3, 33));
    m.RefreshWidthValues();
    tagDiscontinuityFixed fixed;
    m.GetFixed(2, fixed);
    EXPECT_EQ(fixed.widthValue, 33);
}

TEST(DiscontinuityManager, LineStyleFollowsTheStyleChoice)
{
    FakeRecordOwner owner;
    const tagItemChoiceList choices = Choices({ "open", "closed", "filled" });
    TLumTemplate t;
    Build(t, { { "LEN", ITEM_LENGTH }, { "KIND", ITEM_SORT, &choices } });
    owner.discontinuities->SetTemplate(t);
    TDiscontinuityManager& m = *owner.discontinuities;
    tagDiscontinuityRecord r = Record(1);
    // KIND is the second user item, so its choice is in slot 1. The style set below matches none
    // of the three choices, so any restyling is visible.
    r.userValues[1].integer = 2;
    r.lineType = 4;
    r.lineWidth = 5;
    r.colour = 0x0F0F0F;
    m.AddRecord(r);

    struct Case {
        int32_t choice;
        int32_t lineType, lineWidth, colour;
    };
    // The rows run on one record in this order, and each starts from the choice left by the row
    // before. The first must stay first, since it repeats the stored choice 2. A changed choice
    // takes its line type and colour but width 1, not the list's 3; choices 9 and 0 have no entry
    // and give type 0 and colour 0.
    const Case cases[] = {
        { 2, 4, 5, 0x0F0F0F }, // unchanged choice keeps the custom style
        { 1, 1, 1, 0xFF }, // colour code 2
        { 3, 3, 1, 0x123456 * 3 },
        { 9, 0, 1, 0 },
        { 0, 0, 1, 0 },
    };
    for (const Case& c : cases) {
        tagUserValue values[kUserValueSlots] {};
        values[1].integer = c.choice;
        ASSERT_EQ(m.SetRowValues(1, 0, values), 1);
        m.GetRecord(1, r);
        EXPECT_EQ(r.userValues[1].integer, c.choice);
        EXPECT_EQ(r.lineType, c.lineType) << c.choice;
        EXPECT_EQ(r.lineWidth, c.lineWidth) << c.choice;
        EXPECT_EQ(r.colour, c.colour) << c.choice;
    }

    tagUserValue values[kUserValueSlots] {};
    values[1].integer = 1;
    m.SetRowValues(1, 0, values);
    // Restyling applies even though the choice is unchanged. It takes the list's width 3 and the
    // raw colour 2, where SetRowValues gave 1 and 0xFF.
    m.RestyleAll();
    m.GetRecord(1, r);
    EXPECT_EQ(r.lineType, 1);
    EXPECT_EQ(r.lineWidth, 3);
    EXPECT_EQ(r.colour, 2);
}

TEST(DiscontinuityManager, RemapCarriesValuesByIdentifierAndChoiceName)
{
    const tagItemChoiceList oldChoices = Choices({ "open", "closed", "gone" });
    const tagItemChoiceList newChoices = Choices({ "closed", "open" });
    TLumTemplate oldT;
    Build(oldT,
        { { "KIND", ITEM_SORT, &oldChoices }, { "LEN", ITEM_LENGTH }, { "LAST", ITEM_ATTR, &oldChoices } });
    // The user slots move: KIND from 0 to 2, LEN from 1 to 3 and LAST from 2 to 0. NEW takes slot
    // 1, and REC_DEPTH is fixed and takes none, which makes four user items.
    TLumTemplate newT;
    Build(newT,
        { { "LAST", ITEM_ATTR, &oldChoices }, { REC_DEPTH, ITEM_LENGTH }, { "NEW", ITEM_ANGLE1 },
            { "KIND", ITEM_SORT, &newChoices }, { "LEN", ITEM_WIDTH } });
    struct Case {
        int32_t mode;
        int32_t oldChoice;
        int32_t newChoice;
    };
    // Mode 1 matches choices by name: open goes from 1 to 2, closed from 2 to 1, and gone, which
    // has no counterpart, becomes 0. Mode 0 carries the number over, so 3 stays 3 although the new
    // list has only two choices.
    for (const Case& c : { Case { 1, 1, 2 }, Case { 1, 2, 1 }, Case { 1, 3, 0 }, Case { 0, 3, 3 } }) {
        FakeRecordOwner owner;
        owner.discontinuities->SetTemplate(oldT);
        tagDiscontinuityRecord r = Record(4, { c.oldChoice });
        r.userValues[1].real = 9.5;
        r.userValues[2].integer = 2;
        owner.discontinuities->AddRecord(r);
        // This shallower record sorts to the front, so the record under test is read back as
        // number 2.
        owner.discontinuities->AddRecord(Record(2, { 1 }));
        ASSERT_EQ(owner.discontinuities->RemapToTemplate(newT, c.mode), 1);
        EXPECT_EQ(owner.discontinuities->UserItemCount(), 4);
        ASSERT_EQ(owner.discontinuities->GetCount(), 2);
        tagDiscontinuityRecord out;
        owner.discontinuities->GetRecord(2, out);
        EXPECT_EQ(out.recordedDepth, 4);
        EXPECT_EQ(out.userValues[0].integer, 2) << "LAST";
        EXPECT_EQ(out.userValues[1].integer, 0) << "NEW";
        EXPECT_EQ(out.userValues[2].integer, c.newChoice) << "KIND " << c.mode << " " << c.oldChoice;
        // Same identifier but another type: no value.
        EXPECT_EQ(out.userValues[3].real, 0) << "LEN";
    }
    FakeRecordOwner empty;
    // A store that never had a template accepts the remap and takes on the new shape.
    EXPECT_EQ(empty.discontinuities->RemapToTemplate(newT, 1), 1);
    EXPECT_EQ(empty.discontinuities->UserItemCount(), 4);
}

TEST(DiscontinuityManager, RangeSearchesIncludeRecordsOnTheirEnds)
{
    FakeRecordOwner owner;
    TLumTemplate t;
    Build(t, { { "A", ITEM_ATTR } });
    owner.discontinuities->SetTemplate(t);
    for (double d : { 10, 20, 20, 30, 40 })
        owner.discontinuities->AddRecord(Record(d));
    struct Case {
        double top, bottom;
        int32_t result, first, last;
    };
    // For depths 10, 20, 20, 30, 40 the range 15 to 25 gives records 2 to 3. Both ends count, so
    // 20 to 30 gives 2 to 4. When nothing lies inside, the result is 0 and both indexes keep the
    // -1 they came in with.
    const Case cases[] = {
        { 20, 30, 1, 2, 4 },
        { 10, 40, 1, 1, 5 },
        { 15, 25, 1, 2, 3 },
        { 0, 100, 1, 1, 5 },
        { 21, 29, 0, -1, -1 },
        { 41, 50, 0, -1, -1 },
    };
    for (const Case& c : cases) {
        int32_t first = -1;
        int32_t last = -1;
        EXPECT_EQ(owner.discontinuities->GetRangeIndexes(c.top, c.bottom, first, last), c.result) << c.top;
        EXPECT_EQ(first, c.first) << c.top;
        EXPECT_EQ(last, c.last) << c.top;
    }
}

TEST(DiscontinuityManager, RecomputeIncludesTheRecordAtTheStartDepth)
{
    FakeRecordOwner owner;
    TLumTemplate t;
    Build(t, { { "A", ITEM_ATTR } });
    owner.discontinuities->SetTemplate(t);
    for (double d : { 10, 20, 30 })
        owner.discontinuities->AddRecord(Record(d));
    // Raised after the records are stored, so a recomputed record shows 30 + 7 = 37, while an
    // untouched one keeps the 0 it was added with.
    owner.epoch = 7;
    int32_t first = 0;
    int32_t last = 0;
    // The end depth is passed before the start depth. The range from 20 to 25 holds just the
    // record at its start, number 2.
    ASSERT_EQ(owner.discontinuities->RecomputeAfterAdjust(DirectionAdjustChanged, first, last, 25, 20), 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 2);
    std::vector<int32_t> dipDirections;
    for (int32_t n = 1; n <= 3; ++n) {
        tagDiscontinuityRecord r;
        owner.discontinuities->GetRecord(n, r);
        dipDirections.push_back(r.dipDirection);
    }
    EXPECT_EQ(dipDirections, (std::vector<int32_t> { 0, 37, 0 }));
    ASSERT_EQ(owner.discontinuities->RecomputeAfterAdjust(DirectionAdjustChanged, first, last, 100, 0), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(owner.discontinuities->RecomputeAfterAdjust(DirectionAdjustChanged, first, last, 100, 31), 0);
    EXPECT_EQ(owner.discontinuities->RecomputeAll(), 4);
}

TEST(DiscontinuityManager, FullStoreRefusesTheNextRecordAndIsUnchanged)
{
    FakeRecordOwner owner;
    TLumTemplate t;
    Build(t, { { "A", ITEM_ATTR }, { "L", ITEM_LENGTH } });
    owner.discontinuities->SetTemplate(t);
    for (int32_t i = 1; i <= 32000; ++i)
        ASSERT_EQ(owner.discontinuities->AddRecord(Record(i, { i })), i);
    // Depth 0.5 would sort to the front, so finding depth 1 and value 1 still in record 1 shows
    // that the refused insert shifted nothing.
    EXPECT_EQ(owner.discontinuities->AddRecord(Record(0.5, { -1 })), 0);
    tagDiscontinuityFixed fixed {};
    EXPECT_EQ(owner.discontinuities->AddFixedRecord(fixed), 0);
    EXPECT_EQ(owner.discontinuities->GetCount(), 32000);
    tagDiscontinuityRecord r;
    owner.discontinuities->GetRecord(1, r);
    EXPECT_EQ(r.recordedDepth, 1);
    EXPECT_EQ(r.userValues[0].integer, 1);
}

// After any sequence of correction edits, recomputing the ranges the edits
// report leaves no record with a stale adjusted depth.
TEST(Recompute, ReportedRangesLeaveNoStaleAdjustedDepth)
{
    // The fixed seed repeats the same edits on each run, so a failing step can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    FakeRecordOwner owner;
    TLumTemplate t;
    Build(t, { { "A", ITEM_ATTR } });
    owner.discontinuities->SetTemplate(t);
    owner.depth->SetRange(0, 100);
    TDirectionAdjustManager direction(&owner);
    direction.SetRange(0, 100);
    for (int i = 0; i < 200; ++i) {
        const double d = unit(random) * 100;
        owner.discontinuities->AddRecord(Record(d));
        tagWidthRecord w = Width(d, 1);
        // The second end lies up to 1 below the first, so a width can straddle the edge of a
        // reported range and needs both of its ends corrected.
        w.recordedDepth2 = d + unit(random);
        owner.widths->InsertRecord(w);
        int32_t position;
        double start;
        double end;
        direction.InsertPoint(position, start, end, tagDirectionPoint { d, d, 0, -90, 0, 0 });
    }
    // Compares stored adjusted depths with values converted afresh from the recorded depth, over
    // every record and not just those in the last range. A range reported too short therefore
    // fails here.
    auto check = [&](int step) {
        for (int32_t n = 1; n <= owner.discontinuities->GetCount(); ++n) {
            tagDiscontinuityRecord r;
            owner.discontinuities->GetRecord(n, r);
            ASSERT_DOUBLE_EQ(r.adjustedDepth, owner.depth->RecordedToAdjusted(r.recordedDepth)) << step;
        }
        for (int32_t n = 1; n <= owner.widths->GetCount(); ++n) {
            tagWidthRecord w;
            owner.widths->GetRecord(n, w);
            ASSERT_DOUBLE_EQ(w.adjustedDepth1, owner.depth->RecordedToAdjusted(w.recordedDepth1)) << step;
            ASSERT_DOUBLE_EQ(w.adjustedDepth2, owner.depth->RecordedToAdjusted(w.recordedDepth2)) << step;
        }
        for (int32_t n = 1; n <= direction.GetCount(); ++n) {
            tagDirectionPoint p;
            direction.GetPoint(n, p);
            ASSERT_DOUBLE_EQ(p.adjustedDepth, owner.depth->RecordedToAdjusted(p.recordedDepth)) << step;
        }
    };
    // Passes a reported range to the three dependent stores. They take the end before the start;
    // the record numbers that come back are not used.
    auto recompute = [&](double start, double end) {
        int32_t first;
        int32_t last;
        owner.discontinuities->RecomputeAfterAdjust(DepthAdjustChanged, first, last, end, start);
        owner.widths->RecomputeAfterAdjust(DepthAdjustChanged, first, last, end, start);
        direction.UpdateAdjustedDepths(DepthAdjustChanged, first, last, end, start);
    };
    // A full pass first, so a later mismatch comes from an edit and not from the initial state.
    recompute(0, 100);
    for (int step = 0; step < 300; ++step) {
        // Runs from 1 to one past the last point, so modify and delete are also tried where there
        // is no point.
        int32_t position = 1 + static_cast<int32_t>(unit(random) * (owner.depth->GetCount() + 1));
        double start = 0;
        double end = 0;
        const double r = unit(random) * 100;
        // The adjusted depth is drawn within 2 of the recorded one.
        const double a = r + (unit(random) - 0.5) * 4;
        int32_t result = 0;
        switch (step % 4) {
        case 0:
        case 1:
            result = owner.depth->InsertPoint(position, start, end, r, a);
            break;
        case 2: {
            tagDepthAdjustPoint p { r, a };
            tagDepthAdjustPoint current;
            // Half of the changes keep the recorded depth.
            if (unit(random) < 0.5 && owner.depth->GetPoint(position, current) != 0)
                p.recordedDepth = current.recordedDepth;
            result = owner.depth->ModifyPoint(position, start, end, p);
            break;
        }
        case 3:
            result = owner.depth->DeletePoint(position, start, end);
            break;
        }
        // A refused edit reports no range and must have changed nothing, so the check below runs
        // either way.
        if (result != 0)
            recompute(start, end);
        check(step);
        // An ASSERT inside the lambda leaves only the lambda, so the loop has to stop itself.
        if (HasFatalFailure())
            return;
    }
}
