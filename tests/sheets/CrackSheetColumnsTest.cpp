/*
 * Checks how the items of a template become the columns of the crack sheet, and how choices are
 * stored in a row and shown. Most tests build the columns from a template with an item of each
 * type; columns count from 1, and the row number column is described separately. Two smaller
 * calculations are checked at the end: the size of the grid of examples and the command for an
 * attached comment.
 */
#include "sheets/CrackSheetColumns.h"
#include "controls/GridRecords.h"
#include "model/DataRecords.h"
#include "model/LumTemplate.h"
#include "sheets/AttachedComment.h"
#include "tests/sheets/CrackTemplates.h"

#include <gtest/gtest.h>

#include <string>

TEST(CrackSheetColumnsTest, EachItemTypeGetsItsAttributes)
{
    TLumTemplate tpl;
    EveryTypeTemplate(tpl);
    TCrackSheetColumns columns;
    columns.Build(tpl);
    ASSERT_EQ(columns.Count(), 16);
    // The expected attributes of one column. A slot is the index into a row's values, and -1 marks
    // a column that has none.
    struct Row {
        int col;
        const char* caption;
        int fixed, numeric, negative, decimals, intMin, intMax;
        double realMin, realMax;
        int alignment, lengthKind, slot, minimumWidth;
    };
    // For the choice columns intMax is the number of entries: Sort has 3, and 0 means that nothing
    // is chosen. A choice item without entries still gets a column and a slot.
    const Row rows[] = {
        { 1, "Depth", 1, 1, 1, 3, 0, 0, 0, 0, 1, lkRecorded, -1, 60 },
        { 2, "Adj", 1, 1, 1, 3, 0, 0, 0, 0, 1, lkAdjusted, -1, 60 },
        { 3, "Elev", 1, 1, 1, 3, 0, 0, 0, 0, 1, lkElevation, -1, 60 },
        { 4, "Aperture", 1, 1, 1, 3, 0, 0, 0, 0, 1, lkNone, -1, 60 },
        { 5, "Strike", 1, 0, 0, 0, 0, 0, 0, 0, 0, lkNone, -1, 65 },
        { 6, "DipDir", 1, 0, 0, 0, 0, 0, 0, 0, 0, lkNone, -1, 65 },
        { 7, "Right", 1, 0, 0, 0, 0, 0, 0, 0, 0, lkNone, -1, 65 },
        { 8, "Width", 0, 1, 0, 1, 0, 0, 0.0, 8192000.0, 1, lkNone, -1, 45 },
        { 9, "Width2", 0, 1, 0, 1, 0, 0, 0.0, 8192000.0, 1, lkNone, -1, 45 },
        // Choice items take their own item's slot: two user items come before.
        { 10, "Sort", 0, 1, 0, 0, 0, 3, 0, 0, 0, lkNone, 2, 60 },
        { 11, "Attr", 0, 1, 0, 0, 0, 2, 0, 0, 0, lkNone, 3, 60 },
        { 12, "Angle1", 1, 1, 0, 0, 0, 360, 0, 0, 1, lkNone, -1, 40 },
        { 13, "Angle2", 1, 1, 1, 0, -90, 90, 0, 0, 1, lkNone, -1, 40 },
        { 14, "Remark", 0, 0, 0, 0, 0, 128, 0, 0, 0, lkNone, -1, 100 },
        { 15, "Comment", 0, 0, 0, 0, 0, 128, 0, 0, 0, lkNone, -1, 100 },
        { 16, "Empty", 0, 1, 0, 0, 0, 0, 0, 0, 0, lkNone, 7, 60 },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        tagCOLUMNATR a;
        columns.SetAttributes(r.col, a);
        const tagCrackColumnInfo& info = columns.Column(r.col);
        EXPECT_EQ(a.Caption, r.caption);
        EXPECT_EQ(a.Fixed, r.fixed);
        EXPECT_EQ(a.Numeric, r.numeric);
        EXPECT_EQ(a.Negative, r.negative);
        EXPECT_EQ(a.Decimals, r.decimals);
        EXPECT_EQ(a.IntMin, r.intMin);
        EXPECT_EQ(a.IntMax, r.intMax);
        EXPECT_EQ(a.RealMin, r.realMin);
        EXPECT_EQ(a.RealMax, r.realMax);
        EXPECT_EQ(a.Alignment, r.alignment);
        EXPECT_EQ(info.lengthKind, r.lengthKind);
        EXPECT_EQ(info.slot, r.slot);
        EXPECT_EQ(TCrackSheetColumns::MinimumWidth(info.type), r.minimumWidth);
    }
    // Sort, Attr and Empty: the choice without entries is counted too. The largest list is that of
    // Sort.
    EXPECT_EQ(columns.ChoiceColumnCount(), 3);
    EXPECT_EQ(columns.LargestChoiceCount(), 3);
    // Of the two width columns, just the first is the one that carries the link.
    EXPECT_TRUE(columns.IsWidthLinkColumn(8));
    EXPECT_FALSE(columns.IsWidthLinkColumn(9));
    tagCOLUMNATR number;
    TCrackSheetColumns::SetRowNumberAttributes(number);
    EXPECT_EQ(number.Caption, "No.");
    EXPECT_EQ(number.Fixed, 1);
    EXPECT_EQ(number.IntMax, 16383);
    // Types without a column of their own get no minimum width. Type 0 is also what a column
    // number beyond the last one reports.
    EXPECT_EQ(TCrackSheetColumns::MinimumWidth(0), 0);
    EXPECT_EQ(TCrackSheetColumns::MinimumWidth(11), 0);
}

TEST(CrackSheetColumnsTest, AChoiceEditLeavesTheValuesOfOtherUserItems)
{
    TLumTemplate tpl;
    EveryTypeTemplate(tpl);
    TCrackSheetColumns columns;
    columns.Build(tpl);
    tagCrackRow row;
    // These two values belong to the user items that come before the choices. Columns 10 and 11
    // write to slots 2 and 3; an index that counted the choice items alone would start at 0 and
    // overwrite them.
    row.values[0].real = 3.25;
    row.values[1].real = 1.5;
    ASSERT_TRUE(columns.SetChosenEntry(10, row, 2));
    ASSERT_TRUE(columns.SetChosenEntry(11, row, 1));
    EXPECT_EQ(row.values[0].real, 3.25);
    EXPECT_EQ(row.values[1].real, 1.5);
    EXPECT_EQ(columns.ChosenEntry(10, row), 2);
    EXPECT_EQ(columns.ChosenEntry(11, row), 1);
    EXPECT_EQ(columns.ChoiceName(10, 2), "Closed");
    // Entries count from 1. For a list of three, 0 (nothing chosen) and 4 (past the end) give an
    // empty name rather than an error, as does any entry of an empty list.
    EXPECT_EQ(columns.ChoiceName(10, 0), "");
    EXPECT_EQ(columns.ChoiceName(10, 4), "");
    EXPECT_EQ(columns.ChoiceName(16, 1), "");
    // A column that is no choice has no slot to write.
    EXPECT_FALSE(columns.SetChosenEntry(4, row, 2));
    EXPECT_EQ(columns.ChosenEntry(4, row), 0);
}

TEST(CrackSheetColumnsTest, ExampleTextsNumberTheChoicesFromZero)
{
    TLumTemplate tpl;
    EveryTypeTemplate(tpl);
    TCrackSheetColumns columns;
    columns.Build(tpl);
    // Entry 0 is listed as well, with its number and no name, so that the user can see how to
    // clear a choice.
    EXPECT_EQ(columns.ExampleText(10, 0), "0: ");
    EXPECT_EQ(columns.ExampleText(10, 3), "3: Hair");
}

TEST(CrackSheetColumnsTest, OnlyALinkedRowsWidthIsReadOnly)
{
    TLumTemplate tpl;
    EveryTypeTemplate(tpl);
    TCrackSheetColumns columns;
    columns.Build(tpl);
    tagCrackRow linked;
    linked.widthLink = 1;
    const tagCrackRow free;
    // The last argument is the column's own flag. A linked row locks both width columns, 8 and 9,
    // even though 9 is not the link column, and it does not affect column 10.
    EXPECT_TRUE(columns.IsReadOnly(8, &linked, false));
    EXPECT_FALSE(columns.IsReadOnly(8, &free, false));
    EXPECT_TRUE(columns.IsReadOnly(9, &linked, false));
    // Without a row, or in another column, the column's flag decides.
    EXPECT_FALSE(columns.IsReadOnly(8, nullptr, false));
    EXPECT_TRUE(columns.IsReadOnly(1, &free, true));
    EXPECT_FALSE(columns.IsReadOnly(10, &linked, false));
}

TEST(CrackSheetColumnsTest, ATemplateWithoutItemsLeavesOnlyTheRowNumbers)
{
    TLumTemplate tpl;
    tpl.Reset();
    TCrackSheetColumns columns;
    columns.Build(tpl);
    EXPECT_EQ(columns.Count(), 0);
    // Asking for a column that does not exist gives one of type 0, so callers can test the type
    // instead of the range.
    EXPECT_EQ(columns.Column(1).type, 0);
    EXPECT_EQ(columns.ChoiceColumnCount(), 0);
}

TEST(CrackSheetColumnsTest, TheExampleGridHoldsEveryChoiceInWholeColumns)
{
    struct Case {
        int width, choices, cols, rows;
    };
    // One cell more than the choices is needed, for entry 0. A width of 162 holds two columns of
    // 80 plus 1, and five choices make six cells, hence three rows. When not even one column fits,
    // or the width is negative, one column is used and the cells go below each other: three
    // choices then take four rows.
    for (const Case c : { Case { 500, 4, 6, 1 }, Case { 500, 11, 6, 2 }, Case { 500, 0, 6, 1 },
             Case { 60, 3, 1, 4 }, Case { -20, 3, 1, 4 }, Case { 162, 5, 2, 3 } }) {
        int cols = 0;
        int rows = 0;
        ExampleGridSize(c.width, 80, 1, c.choices, cols, rows);
        EXPECT_EQ(cols, c.cols) << c.width << " " << c.choices;
        EXPECT_EQ(rows, c.rows) << c.width << " " << c.choices;
    }
}

// The first text is the one shown, the second the one typed. The result is 2 when a comment is
// added, 4 when it is changed, 8 when it is emptied and 0 when both are equal, including when both
// are empty.
TEST(AttachedCommentTest, TheCommandFollowsTheShownAndTheTypedText)
{
    EXPECT_EQ(AttachedCommentCommand("", "new"), 2);
    EXPECT_EQ(AttachedCommentCommand("old", "new"), 4);
    EXPECT_EQ(AttachedCommentCommand("old", ""), 8);
    EXPECT_EQ(AttachedCommentCommand("same", "same"), 0);
    EXPECT_EQ(AttachedCommentCommand("", ""), 0);
}
