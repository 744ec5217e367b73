/*
 * Drives TGridController through a fake grid and a fake record store, then checks cursor, editor,
 * row count, selection and records. Tests send keys, clicks and moves to FakeGrid; the controller
 * asks FakeSheet to load a record, to supply a cell's number and to commit. FakeSheet answers a
 * commit by changing its records and calling back StoreNewRow, DropNewRow or SetLastDataRow, so
 * both sides keep the row count in step. Harness wires the three objects together and must do so
 * before the first key is sent. Many tests repeat one scenario over several TGridCopy values,
 * since these decide about entry rows, Tab and range ends.
 */
#include "controls/GridController.h"
#include "FakeGrid.h"
#include "controls/GridRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The records of a sheet as pairs of column 1 and column 2 values; commits
// as the copies' sheets make them: a pending row is stored once both values
// were entered (a column-1 value already in use refuses it), an entry row by
// its first value, a data row is updated in place.
class FakeSheet : public TGridSheet {
public:
    // Neither pointer is owned. Harness sets both in its constructor body, and CommitEdit uses
    // them without a null check, so a sheet built elsewhere needs the same wiring.
    TGridController* controller = nullptr;
    FakeGrid* grid = nullptr;
    std::vector<std::pair<double, double>> records;
    // Working copy of the record being edited. A typed value reaches records through CommitEdit,
    // which is how a test can tell an abandoned edit from a stored one.
    std::pair<double, double> edit;
    // Set by commits and cleared when an entry row is loaded. They count a commit and not a
    // change: accepting the preset value with Enter also marks it as entered.
    bool firstEntered = false;
    bool secondEntered = false;
    double documentTop = 10;
    // Gets one line per CommitEdit call, including commits that store nothing. An empty log
    // therefore proves that an edit ended without any commit.
    std::vector<std::string> log;
    // Pairs are { column, row }, in that order.
    std::set<std::pair<int, int>> readOnly;
    // Compared with the row number the delete callback receives. The numbers do not follow a
    // record when rows above it go.
    std::set<int> undeletable;
    bool enterDown = false;
    // The entry row adds a record as soon as its edit starts.
    bool appends = false;
    int selectionChanges = 0;

    bool IsReadOnlyCell(int col, int row, bool fixedColumn) override
    {
        return fixedColumn || readOnly.count({ col, row }) != 0;
    }
    bool LoadEditRecord(int row, bool entryRow, int lastDataRow) override
    {
        // The zero record exists from this moment, before any commit. The row count is left to the
        // controller, so a later commit finds the row inside the data and updates it in place.
        if (entryRow && appends) {
            edit = { 0, 0 };
            records.push_back(edit);
            return true;
        }
        if (entryRow) {
            // lastDataRow must not count the row being added, or the index would lie past the end.
            // With records (11, 21) and (12, 22) and lastDataRow 2 the preset is (12, 22); with no
            // records both values start at documentTop.
            edit = lastDataRow > 0 ? records[lastDataRow - 1] : std::pair { documentTop, documentTop };
            firstEntered = secondEntered = false;
            return true;
        }
        // Rows count from 1 because row 0 is the header, hence the index row - 1 below. False
        // tells the caller that there is no record to edit.
        if (row < 1 || row > static_cast<int>(records.size()))
            return false;
        edit = records[row - 1];
        return true;
    }
    bool EditNumber(int col, double& value) override
    {
        // Any column other than 1 reads the second value, so on a four-column grid columns 2 and 3
        // show the same number.
        value = col == 1 ? edit.first : edit.second;
        return true;
    }
    void CommitEdit() override
    {
        tagGRIDIFCONTROL& s = controller->State();
        // The editor's content is the fake grid's number, which tests overwrite to imitate typing.
        const double v = grid->number;
        (s.EditCol == 1 ? edit.first : edit.second) = v;
        (s.EditCol == 1 ? firstEntered : secondEntered) = true;
        log.push_back("commit " + std::to_string(s.EditCol) + "," + std::to_string(s.EditRow));
        // Has to come before the EditRow test below. A pending row is already counted in
        // LastDataRow although it has no record, so falling through would index past the end of
        // records.
        if (controller->NewRowPending()) {
            if (!firstEntered || !secondEntered)
                return;
            // Runs once both values are in, not when column 1 is committed. The comparison is
            // exact: 11 clashes with a recorded 11, while 12.5 passes beside 12.
            for (const auto& r : records)
                if (r.first == edit.first) {
                    controller->DropNewRow();
                    return;
                }
            // The record goes in before the controller is told, so whatever it reads back from the
            // sheet already finds the new row.
            records.push_back(edit);
            controller->StoreNewRow();
            return;
        }
        // Reached by an entry row without a pending state. With one record, a commit on row 2
        // appends the record and raises the count to 2.
        if (s.EditRow > s.LastDataRow) {
            records.push_back(edit);
            controller->SetLastDataRow(s.LastDataRow + 1);
            return;
        }
        records[s.EditRow - 1] = edit;
    }
    void DeleteSelection() override
    {
        // The callback's result says whether the row really went. Erasing moves all later records
        // up by one, so a row number passed in afterwards must still fit the shortened list. Rows
        // start at 1; row 0 would point before the first record.
        controller->DeleteSelectedRows([this](int row) {
            if (row > static_cast<int>(records.size()) || undeletable.count(row))
                return false;
            records.erase(records.begin() + (row - 1));
            return true;
        });
    }
    bool EnterMovesDown() override { return enterDown; }
    void SelectionChanged() override { ++selectionChanges; }
};

// A sheet of one copy with n records on a grid of `cols` columns.
struct Harness {
    // Declaration order matters: the controller is constructed from references to the grid and the
    // sheet, so both must be declared before it and outlive it.
    FakeGrid grid;
    FakeSheet sheet;
    TGridController controller;

    Harness(const TGridCopy& copy, int n, int cols = 3)
        : controller(copy, grid, grid, sheet)
    {
        grid.controller = &controller;
        grid.cols = cols;
        sheet.controller = &controller;
        sheet.grid = &grid;
        sheet.appends = copy.NewRows == TGridNewRows::Append;
        // Record i is (10 + i, 20 + i), so an expected number names its source: 12 is column 1 of
        // row 2, and 22 is column 2 of the same row.
        for (int i = 1; i <= n; ++i)
            sheet.records.push_back({ 10.0 + i, 20.0 + i });
        // Column 0 is the fixed row-number column, so a grid of 3 columns has data columns 1 and
        // 2.
        controller.Column(0).Fixed = 1;
        for (int c = 0; c < cols; ++c)
            controller.Column(c).Numeric = 1;
        // Column settings, grid.cols and the sheet's pointers are in place before the reset.
        // Setting the count last gives the grid the number of rows that belongs to n records.
        controller.ResetGridState();
        controller.SetLastDataRow(n);
    }
    int N() const { return controller.LastDataRow(); }
    // The selected grid rows.
    std::vector<int> Selected() const
    {
        std::vector<int> rows;
        // Starts at 1 to pass over the header. The result is in ascending order, so tests can
        // compare it with a plain list.
        for (int r = 1; r < grid.rows; ++r)
            if (controller.IsRowSelected(r))
                rows.push_back(r);
        return rows;
    }
    // Writes the cursor fields directly, without the key or mouse handling that UserMove, Click
    // and Key stand for. Use it to set a starting position, not to test a move.
    void At(int c, int r)
    {
        grid.col = c;
        grid.row = r;
    }
};

struct NamedCopy {
    const char* name;
    TGridCopy copy;
};

// A copy added here runs through all the tests that loop over this list. Tests whose outcome
// differs per copy keep their own case tables instead.
std::vector<NamedCopy> AllCopies()
{
    return { { "depth", TGridCopy::DepthSheet() }, { "direction", TGridCopy::DirectionSheet() },
        { "discontinuity", TGridCopy::DiscontinuitySheet() }, { "width", TGridCopy::WidthSheet() },
        { "choices", TGridCopy::ChoiceGrid() } };
}

} // namespace

TEST(GridRules, EntryRowRulesNeedAnEntryRow)
{
    FakeGrid grid;
    // Six rows are the header and rows 1 to 5, so N = 4 leaves exactly one row past the data.
    grid.rows = 6;
    grid.row = 3;
    // N = 4: row 5 is the entry row. N = 5: none.
    EXPECT_TRUE(IsEditableRow(grid, 5, 4));
    EXPECT_FALSE(IsEditableRow(grid, 0, 4));
    EXPECT_FALSE(IsEditableRow(grid, 5, 5));
    grid.row = 5;
    // The step down stops at the last grid row: from row 5 it stays on 5.
    EXPECT_EQ(RowBelowCursor(grid, 4), 5);
    EXPECT_EQ(RowBelowCursor(grid, 5), 5);
    // The step up stops at row 1, because row 0 is the header.
    grid.row = 1;
    EXPECT_EQ(RowAboveCursor(grid), 1);
    grid.row = 4;
    EXPECT_EQ(RowAboveCursor(grid), 3);
}

TEST(GridController, RowCountFollowsTheCopy)
{
    struct Case {
        TGridCopy copy;
        int n;
        int rows;
    };
    // Three patterns show here. The depth, direction and width sheets have n + 33 rows, for
    // example 5 + 33 = 38. The discontinuity sheet has n + 1, but at least 2. The choice grid
    // stays at 33, so 32 choices fill it and leave no entry row.
    const std::vector<Case> cases = {
        { TGridCopy::DepthSheet(), 0, 33 },
        { TGridCopy::DirectionSheet(), 5, 38 },
        { TGridCopy::WidthSheet(), 2, 35 },
        { TGridCopy::DiscontinuitySheet(), 0, 2 },
        { TGridCopy::DiscontinuitySheet(), 4, 5 },
        { TGridCopy::ChoiceGrid(), 0, 33 },
        { TGridCopy::ChoiceGrid(), 32, 33 },
    };
    for (const Case& c : cases) {
        Harness h(c.copy, c.n);
        // The grid and the controller's own state are both checked, since a count changed in just
        // one of them would let the two drift apart.
        EXPECT_EQ(h.grid.rows, c.rows);
        EXPECT_EQ(h.controller.State().RowCount, c.rows);
    }
}

TEST(GridController, EmptyDepthSheetStartsAtTheTopAndEscLeavesItEmpty)
{
    for (const bool byDoubleClick : { false, true }) {
        SCOPED_TRACE(byDoubleClick);
        Harness h(TGridCopy::DepthSheet(), 0);
        if (byDoubleClick)
            h.grid.DoubleClick(1, 1);
        else
            h.grid.Key(gkEnter);
        // Fatal on purpose: the editor position and number below mean nothing unless a number
        // editor is open.
        ASSERT_TRUE(h.grid.numberOpen);
        EXPECT_EQ(h.grid.editorCol, 1);
        EXPECT_EQ(h.grid.editorRow, 1);
        // No last record exists to copy, so the preset comes from documentTop.
        EXPECT_EQ(h.grid.number, 10);
        EXPECT_TRUE(h.controller.NewRowPending());
        // The pending row already counts as a data row while records is still empty. Esc has to
        // take that count back.
        EXPECT_EQ(h.N(), 1);

        h.grid.Key(gkEsc);
        EXPECT_FALSE(h.grid.EditorOpen());
        EXPECT_FALSE(h.controller.NewRowPending());
        EXPECT_EQ(h.N(), 0);
        EXPECT_EQ(h.grid.col, 1);
        EXPECT_EQ(h.grid.row, 1);
        EXPECT_TRUE(h.sheet.records.empty());
        // Esc drops the row without going through CommitEdit.
        EXPECT_TRUE(h.sheet.log.empty());
    }
}

TEST(GridController, NewDepthRowIsStoredOnlyOnceBothValuesWereEntered)
{
    Harness h(TGridCopy::DepthSheet(), 2);
    h.At(1, 3);
    h.grid.Key(gkEnter);
    // Preset from the last point.
    EXPECT_EQ(h.grid.number, 12);
    // Differs from the recorded 11 and 12, so the duplicate check lets it through.
    h.grid.number = 12.5;
    h.grid.Key(gkEnter);
    // The first Enter commits column 1 alone. CommitEdit notes the value and returns, because
    // column 2 has not been entered.
    EXPECT_EQ(h.sheet.records.size(), 2u);
    ASSERT_TRUE(h.grid.numberOpen);
    EXPECT_EQ(h.grid.editorCol, 2);
    EXPECT_EQ(h.grid.number, 22);
    // The preset 22 is accepted unchanged, which counts as entering it and completes the row.
    h.grid.Key(gkEnter);
    ASSERT_EQ(h.sheet.records.size(), 3u);
    EXPECT_EQ(h.sheet.records[2], std::pair(12.5, 22.0));
    EXPECT_FALSE(h.controller.NewRowPending());
    EXPECT_EQ(h.N(), 3);
    EXPECT_EQ(h.grid.rows, 36);
    // On to the new entry row, without an editor.
    EXPECT_EQ(h.grid.col, 1);
    EXPECT_EQ(h.grid.row, 4);
    EXPECT_FALSE(h.grid.EditorOpen());
}

TEST(GridController, RefusedNewDepthRowLeavesTheEntryRowEmpty)
{
    Harness h(TGridCopy::DepthSheet(), 1);
    h.At(1, 2);
    h.grid.Key(gkEnter);
    h.grid.number = 11; // the recorded depth of point 1
    // This Enter commits the duplicate and still moves on to column 2, since the check waits for
    // both values. The next Enter completes the row, the sheet answers with DropNewRow, and N
    // falls back from 2 to 1.
    h.grid.Key(gkEnter);
    h.grid.Key(gkEnter);
    EXPECT_EQ(h.sheet.records.size(), 1u);
    EXPECT_EQ(h.N(), 1);
    EXPECT_FALSE(h.controller.NewRowPending());
    EXPECT_FALSE(h.grid.EditorOpen());
    EXPECT_EQ(h.grid.col, 1);
    EXPECT_EQ(h.grid.row, 2);
}

TEST(GridController, EntryRowIsEnteredInColumnOneOnly)
{
    for (const NamedCopy& c : AllCopies()) {
        SCOPED_TRACE(c.name);
        Harness h(c.copy, 3);
        // The row count includes the header, so header plus data make N + 1 rows; anything above
        // that means a row exists below the data.
        const bool entryRow = h.grid.rows > h.N() + 1;
        h.At(2, 2);
        // Row 4 is N + 1. With an entry row the move lands there but is forced to column 1;
        // without one it stops at data row 3 and keeps column 2.
        h.grid.UserMove(2, 4);
        EXPECT_EQ(h.grid.col, entryRow ? 1 : 2);
        EXPECT_EQ(h.grid.row, entryRow ? 4 : 3);
        // A sideways move within the entry row must be turned back as well, not just an arrival
        // from another row.
        h.grid.UserMove(2, h.grid.row);
        EXPECT_EQ(h.grid.col, entryRow ? 1 : 2);
        // A click on column 2 of the entry row from another row.
        h.At(2, 1);
        h.grid.Click(2, 4);
        EXPECT_EQ(h.grid.col, entryRow ? 1 : 2);
        // Rows past the entry row are out of reach.
        h.At(1, 1);
        h.grid.UserMove(1, 9);
        EXPECT_EQ(h.grid.row, entryRow ? 4 : 3);
    }
}

// A keyboard range runs from the smaller of anchor and cursor row up to, but not including, the
// larger. With anchor 5, cursor 7 selects 5 and 6, cursor 3 selects 3 and 4, and cursor 5 selects
// nothing.
TEST(GridController, ShiftRangesGrowAndShrinkBackToNothing)
{
    for (const NamedCopy& c : AllCopies()) {
        for (const bool downFirst : { true, false }) {
            SCOPED_TRACE(std::string(c.name) + (downFirst ? " down first" : " up first"));
            Harness h(c.copy, 10);
            h.At(1, 5);
            const int there = downFirst ? gkDown : gkUp;
            const int back = downFirst ? gkUp : gkDown;
            // The press of Shift itself is sent first, as a real keyboard does before the arrows.
            h.grid.Key(gkShift, gsShift);
            h.grid.Key(there, gsShift);
            h.grid.Key(there, gsShift);
            EXPECT_EQ(h.Selected(), (downFirst ? std::vector { 5, 6 } : std::vector { 3, 4 }));
            EXPECT_EQ(h.grid.row, downFirst ? 7 : 3);
            h.grid.Key(back, gsShift);
            EXPECT_EQ(h.Selected(), (downFirst ? std::vector { 5 } : std::vector { 4 }));
            h.grid.Key(back, gsShift);
            EXPECT_TRUE(h.Selected().empty());
            // Back at the anchor, the range is given up completely. The next Shift+arrow takes the
            // cursor row as its anchor, which is row 5 again.
            EXPECT_EQ(h.controller.State().KeyAnchorRow, -1);
            EXPECT_EQ(h.grid.row, 5);
            // A new range starts from the same anchor.
            h.grid.Key(there, gsShift);
            EXPECT_EQ(h.Selected(), (downFirst ? std::vector { 5 } : std::vector { 4 }));
        }
    }
}

TEST(GridController, ShiftRangeEndsWhereTheCopySays)
{
    // From row 4 of 6 data rows, Shift+Down five times.
    struct Case {
        NamedCopy copy;
        std::vector<int> selected;
    };
    // The row under the cursor is left out of a downward range. Where a row exists below the data,
    // the cursor reaches row 7 and row 6 is selected; on the discontinuity sheet it stops at row
    // 6, so the selection ends at 5.
    const std::vector<Case> cases = {
        { { "depth", TGridCopy::DepthSheet() }, { 4, 5, 6 } },
        { { "width", TGridCopy::WidthSheet() }, { 4, 5, 6 } },
        { { "discontinuity", TGridCopy::DiscontinuitySheet() }, { 4, 5 } },
        { { "choices", TGridCopy::ChoiceGrid() }, { 4, 5, 6 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy.name);
        Harness h(c.copy.copy, 6);
        h.At(1, 4);
        h.grid.Key(gkShift, gsShift);
        // More steps than there are rows, so the surplus ones also show that a blocked step leaves
        // the range alone.
        for (int i = 0; i < 5; ++i)
            h.grid.Key(gkDown, gsShift);
        EXPECT_EQ(h.Selected(), c.selected);
    }
}

TEST(GridController, ShiftStepThatCannotMoveLeavesAUsableAnchor)
{
    // Shift+Up on row 1 selects nothing; Shift+Down then selects row 1.
    Harness h(TGridCopy::WidthSheet(), 5);
    h.At(1, 1);
    h.grid.Key(gkShift, gsShift);
    h.grid.Key(gkUp, gsShift);
    EXPECT_TRUE(h.Selected().empty());
    // The blocked step left anchor and cursor both on row 1. This one moves the cursor to row 2,
    // which puts row 1 into the range.
    h.grid.Key(gkDown, gsShift);
    EXPECT_EQ(h.Selected(), std::vector { 1 });
}

TEST(GridController, SpaceTogglesOneRow)
{
    for (const NamedCopy& c : AllCopies()) {
        SCOPED_TRACE(c.name);
        Harness h(c.copy, 6);
        h.At(1, 3);
        h.grid.Key(gkSpace);
        EXPECT_EQ(h.Selected(), std::vector { 3 });
        h.grid.Key(gkSpace);
        EXPECT_TRUE(h.Selected().empty());
        h.grid.Key(gkSpace);
        h.grid.UserMove(1, 5);
        // Row 3 was still selected before the move. Space on row 5 replaces that selection instead
        // of adding to it.
        h.grid.Key(gkSpace);
        EXPECT_EQ(h.Selected(), std::vector { 5 });
        // An arrow without Shift and Esc clear it.
        for (const int key : { gkDown, gkEsc }) {
            EXPECT_FALSE(h.Selected().empty());
            h.grid.Key(key);
            EXPECT_TRUE(h.Selected().empty());
            // Selects a row again so that the next key in the loop has something to clear;
            // otherwise the check at the top of the loop would fail.
            h.grid.Key(gkSpace);
        }
    }
}

TEST(GridController, TabMovesWithoutCommittingWhereTheCopySays)
{
    struct Case {
        NamedCopy copy;
        bool commits;
    };
    const std::vector<Case> cases = {
        { { "depth", TGridCopy::DepthSheet() }, false },
        { { "direction", TGridCopy::DirectionSheet() }, false },
        { { "discontinuity", TGridCopy::DiscontinuitySheet() }, true },
        { { "choices", TGridCopy::ChoiceGrid() }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy.name);
        Harness h(c.copy.copy, 4);
        h.At(1, 2);
        h.grid.Key(gkEnter);
        // Typed but not confirmed, so the record shows whether Tab itself commits: row 2 holds 99
        // afterwards if it does and keeps 12 if it does not.
        h.grid.number = 99;
        h.grid.Key(gkTab);
        EXPECT_EQ(h.sheet.records[1].first, c.commits ? 99 : 12);
        ASSERT_TRUE(h.grid.numberOpen);
        EXPECT_EQ(h.grid.editorCol, 2);
        EXPECT_EQ(h.grid.number, 22);
        // From the last column to column 1 of the next row, no editor.
        h.grid.Key(gkTab);
        EXPECT_FALSE(h.grid.EditorOpen());
        EXPECT_EQ(h.grid.col, 1);
        EXPECT_EQ(h.grid.row, 3);
        // Shift+Tab at row 1, column 1 reopens the editor there.
        h.At(1, 1);
        h.grid.Key(gkEnter);
        // There is no cell before column 1 of row 1, so the step back has nowhere to go and the
        // editor must not be lost.
        h.grid.Key(gkTab, gsShift);
        ASSERT_TRUE(h.grid.numberOpen);
        EXPECT_EQ(h.grid.editorCol, 1);
        EXPECT_EQ(h.grid.editorRow, 1);
    }
}

TEST(GridController, ScrollingEndsAnEditWithoutStoring)
{
    for (const bool entryRow : { false, true }) {
        SCOPED_TRACE(entryRow);
        Harness h(TGridCopy::DepthSheet(), 2);
        h.At(1, entryRow ? 3 : 1);
        h.grid.Key(gkEnter);
        h.grid.number = 55;
        // Stands for the user scrolling the grid while the editor is open.
        h.grid.SetTopRow(2);
        EXPECT_FALSE(h.grid.EditorOpen());
        EXPECT_FALSE(h.controller.IsEditing());
        EXPECT_TRUE(h.sheet.log.empty());
        // For the entry row this checks a rollback: the pending row had raised N to 3 while it was
        // being edited.
        EXPECT_EQ(h.N(), 2);
        EXPECT_FALSE(h.controller.NewRowPending());
    }
}

TEST(GridController, PendingDepthRowGoesWhenTheCursorLeavesIt)
{
    // Each way out leaves a row with at least one value not entered, so nothing may be stored and
    // the raised row count must be undone.
    enum class Leave { ShiftTabFromColumnOne, EnterFromTheLastColumn, ClickOnAnotherRow };
    for (const Leave leave :
        { Leave::ShiftTabFromColumnOne, Leave::EnterFromTheLastColumn, Leave::ClickOnAnotherRow }) {
        SCOPED_TRACE(static_cast<int>(leave));
        Harness h(TGridCopy::DepthSheet(), 2);
        h.At(1, 3);
        h.grid.Key(gkEnter);
        ASSERT_TRUE(h.controller.NewRowPending());
        switch (leave) {
        case Leave::ShiftTabFromColumnOne:
            // Goes from column 1 of row 3 to the last column of the row above, which is where the
            // cursor has to stay after the drop.
            h.grid.Key(gkTab, gsShift);
            EXPECT_EQ(h.grid.row, 2);
            EXPECT_EQ(h.grid.col, 2);
            break;
        case Leave::EnterFromTheLastColumn:
            // The press moves the editor to column 2 without committing column 1. Enter then
            // commits column 2 alone, so the sheet does not store the row and the controller has
            // to drop it.
            h.grid.Press(2, 3);
            h.grid.Key(gkEnter);
            // Column 1 of the entry row, which the dropped row became.
            EXPECT_EQ(h.grid.row, 3);
            EXPECT_EQ(h.grid.col, 1);
            break;
        case Leave::ClickOnAnotherRow:
            // The press ends the edit, but the cursor stays on the entry row instead of going to
            // the pressed cell.
            h.grid.Press(2, 1);
            EXPECT_EQ(h.grid.row, 3);
            EXPECT_EQ(h.grid.col, 1);
            break;
        }
        EXPECT_FALSE(h.controller.NewRowPending());
        EXPECT_FALSE(h.grid.EditorOpen());
        EXPECT_EQ(h.N(), 2);
        EXPECT_EQ(h.sheet.records.size(), 2u);
        // The row the cursor is on edits its own record again.
        h.At(1, 2);
        h.grid.Key(gkEnter);
        EXPECT_EQ(h.grid.number, 12);
        EXPECT_FALSE(h.controller.NewRowPending());
        // Row 2 can be deleted.
        h.grid.Key(gkEsc);
        h.grid.Key(gkSpace);
        h.grid.Key(gkDelete);
        EXPECT_EQ(h.sheet.records.size(), 1u);
    }
}

TEST(GridController, TabWithinAPendingRowKeepsIt)
{
    Harness h(TGridCopy::DepthSheet(), 0);
    h.grid.Key(gkEnter);
    h.grid.Key(gkTab);
    // Tab does not commit on this sheet, so neither value counts as entered, yet moving within the
    // row is no reason to drop it.
    EXPECT_TRUE(h.controller.NewRowPending());
    EXPECT_EQ(h.grid.editorCol, 1);
    h.grid.Key(gkTab, gsShift);
    EXPECT_TRUE(h.controller.NewRowPending());
    ASSERT_TRUE(h.grid.numberOpen);
    EXPECT_EQ(h.grid.editorCol, 1);
    EXPECT_EQ(h.grid.editorRow, 1);
}

TEST(GridController, DirectionEntryRowIsAddedByItsFirstCommit)
{
    Harness h(TGridCopy::DirectionSheet(), 1);
    h.At(1, 2);
    h.grid.Key(gkEnter);
    EXPECT_EQ(h.grid.number, 11);
    // This copy has no pending stage: the preset 11 is shown, but N stays 1 until a commit.
    EXPECT_FALSE(h.controller.NewRowPending());
    h.grid.number = 14;
    // The commit on row 2 lies past the single data row, so the sheet appends (14, 21) and sets N
    // to 2. The editor then moves on within the same row.
    h.grid.Key(gkEnter);
    EXPECT_EQ(h.sheet.records.size(), 2u);
    EXPECT_EQ(h.N(), 2);
    EXPECT_EQ(h.grid.rows, 35);
    ASSERT_TRUE(h.grid.numberOpen);
    EXPECT_EQ(h.grid.editorCol, 2);
    EXPECT_EQ(h.grid.editorRow, 2);
}

TEST(GridController, ReadOnlyCellsAndRowsBeyondTheDataOpenNothing)
{
    for (const NamedCopy& c : { NamedCopy { "discontinuity", TGridCopy::DiscontinuitySheet() },
             NamedCopy { "width", TGridCopy::WidthSheet() } }) {
        SCOPED_TRACE(c.name);
        Harness h(c.copy, 3);
        h.sheet.readOnly.insert({ 2, 2 });
        h.At(2, 2);
        h.grid.Key(gkEnter);
        EXPECT_FALSE(h.grid.EditorOpen());
        // Row 4 is N + 1. Enter must neither open an editor nor add a record there, on the width
        // sheet too, although its grid does have such a row.
        h.At(1, 4);
        h.grid.Key(gkEnter);
        EXPECT_FALSE(h.grid.EditorOpen());
        EXPECT_EQ(h.N(), 3);
        // Counter-check: another cell of the same row opens, so the refusal above belonged to the
        // cell and not to the row.
        h.At(1, 2);
        h.grid.Key(gkEnter);
        EXPECT_TRUE(h.grid.EditorOpen());
    }
}

TEST(GridController, EnterSeeksTheNextEditorRightOrDown)
{
    // Four data rows, columns 1..3; column 2 of rows 1 and 2 is read-only.
    struct Case {
        bool down;
        int fromCol;
        int fromRow;
        bool opens;
        int col;
        int row;
    };
    // Moving right, the search ends at the last column of the last row; moving down, it wraps to
    // the top of the next column. Where no cell is left, the editor closes and the cursor stays on
    // the cell that was edited.
    const std::vector<Case> cases = {
        { false, 1, 1, true, 3, 1 },
        { false, 3, 1, true, 3, 2 }, // column 1 of row 2 is passed over, column 2 is read-only
        { false, 3, 4, false, 3, 4 },
        { true, 2, 3, true, 2, 4 },
        { true, 1, 4, true, 2, 3 }, // on to the next column, past its read-only rows
        { true, 3, 4, false, 3, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.down) + " " + std::to_string(c.fromCol) + "," + std::to_string(c.fromRow));
        // Four grid columns give the data columns 1 to 3, so a column lies beyond the read-only
        // one.
        Harness h(TGridCopy::DiscontinuitySheet(), 4, 4);
        h.sheet.readOnly = { { 2, 1 }, { 2, 2 } };
        h.sheet.enterDown = c.down;
        h.At(c.fromCol, c.fromRow);
        h.grid.Key(gkEnter);
        // The first Enter only opens the starting cell, which must be editable for the case to
        // make sense; the second one runs the search.
        ASSERT_TRUE(h.grid.EditorOpen());
        h.grid.Key(gkEnter);
        EXPECT_EQ(h.grid.EditorOpen(), c.opens);
        EXPECT_EQ(h.grid.col, c.col);
        EXPECT_EQ(h.grid.row, c.row);
    }
}

TEST(GridController, MouseSelectsRowsInTheNumberColumn)
{
    Harness h(TGridCopy::WidthSheet(), 8);
    h.At(2, 1);
    // A click released on the number cell where it began toggles that row.
    h.grid.Click(0, 3);
    EXPECT_EQ(h.grid.row, 3);
    EXPECT_EQ(h.Selected(), std::vector { 3 });
    h.grid.Click(0, 3);
    EXPECT_TRUE(h.Selected().empty());
    // A drag down the number column from row 2 selects from its anchor.
    h.grid.Press(0, 2);
    h.grid.DragOver(0, 3);
    h.grid.DragOver(0, 4);
    h.grid.DragOver(0, 5);
    h.grid.Release(0, 5);
    EXPECT_EQ(h.Selected(), (std::vector { 2, 3, 4 }));
    EXPECT_EQ(h.grid.row, 5);
    // A press in a data column clears it; a drag there selects nothing.
    h.grid.Press(1, 6);
    h.grid.DragOver(1, 7);
    h.grid.Release(1, 7);
    EXPECT_TRUE(h.Selected().empty());
}

TEST(GridController, RightButtonShowsThePopupOrGoesBackToTheEditor)
{
    Harness h(TGridCopy::DepthSheet(), 3);
    // No editor is open, so releasing the right button shows the popup at the cell's position.
    h.grid.Release(2, 2, gbRight);
    EXPECT_EQ(h.grid.popups, 1);
    EXPECT_EQ(h.grid.popupAt, std::pair(FakeGrid::X(2), FakeGrid::Y(2)));
    h.At(1, 1);
    h.grid.Key(gkEnter);
    // With an editor open the same button shows no further popup. Press and release together
    // return the focus to the editor once.
    h.grid.Press(2, 2, gbRight);
    h.grid.Release(2, 2, gbRight);
    EXPECT_EQ(h.grid.popups, 1);
    EXPECT_EQ(h.grid.editorFocus, 1);
    EXPECT_TRUE(h.grid.EditorOpen());
    // A left press on another cell of the edited row moves the editor along it.
    h.grid.Press(2, 1);
    ASSERT_TRUE(h.grid.numberOpen);
    EXPECT_EQ(h.grid.editorCol, 2);
    EXPECT_TRUE(h.sheet.log.empty());
}

TEST(GridController, DeleteCountsOnlyTheRowsThatWent)
{
    Harness h(TGridCopy::WidthSheet(), 5);
    // Row 3 is refused by the delete callback while its neighbours go.
    h.sheet.undeletable = { 3 };
    h.At(2, 5);
    h.grid.Key(gkShift, gsShift);
    h.grid.Key(gkUp, gsShift);
    h.grid.Key(gkUp, gsShift);
    h.grid.Key(gkUp, gsShift);
    ASSERT_EQ(h.Selected(), (std::vector { 2, 3, 4 }));
    h.grid.Key(gkDelete);
    // Two of the three selected rows went, so N is 5 - 2 = 3. Subtracting the size of the
    // selection would give 2 and hide a record.
    EXPECT_EQ(h.N(), 3);
    EXPECT_EQ(h.grid.rows, 36);
    EXPECT_TRUE(h.Selected().empty());
    EXPECT_EQ(h.grid.col, 1);
    // Deleting every row leaves the cursor on row 1.
    h.sheet.undeletable.clear();
    h.controller.SelectAll();
    h.grid.Key(gkDelete);
    EXPECT_EQ(h.N(), 0);
    EXPECT_EQ(h.grid.row, 1);
}

TEST(GridController, ShowDataRowScrollsItIntoViewAndEndsTheEdit)
{
    Harness h(TGridCopy::WidthSheet(), 40);
    h.At(1, 2);
    h.grid.Key(gkEnter);
    // Row 25 lies below the visible part, so it becomes the top row and takes the cursor.
    h.controller.ShowDataRow(25);
    EXPECT_FALSE(h.grid.EditorOpen());
    EXPECT_EQ(h.grid.top, 25);
    EXPECT_EQ(h.grid.row, 25);
    EXPECT_EQ(h.grid.col, 1);
    // Within view: no scrolling.
    h.controller.ShowDataRow(30);
    EXPECT_EQ(h.grid.top, 25);
    EXPECT_EQ(h.grid.row, 30);
    // Out of range: nothing.
    h.controller.ShowDataRow(41);
    EXPECT_EQ(h.grid.row, 30);
}

TEST(GridController, CommittedRecordTakesTheCursorAndScrollsOnlyWhenOutOfView)
{
    Harness h(TGridCopy::DirectionSheet(), 40);
    h.At(2, 3);
    // A commit can move a record, here from row 3 to row 7. The cursor follows it and keeps its
    // column, and the view stays because row 7 is visible.
    h.controller.FollowCommittedRow(3, 7, h.controller.LastVisibleRow());
    EXPECT_EQ(h.grid.row, 7);
    EXPECT_EQ(h.grid.col, 2);
    EXPECT_EQ(h.grid.top, 1);
    h.controller.FollowCommittedRow(7, 25, h.controller.LastVisibleRow());
    EXPECT_EQ(h.grid.row, 25);
    EXPECT_EQ(h.grid.top, 25);
    h.grid.repainted.clear();
    const int invalidations = h.grid.invalidations;
    // The record stayed in its row, so repainting that one row is enough and the whole grid is not
    // invalidated.
    h.controller.FollowCommittedRow(25, 25, h.controller.LastVisibleRow());
    EXPECT_EQ(h.grid.repainted, std::vector { 25 });
    EXPECT_EQ(h.grid.invalidations, invalidations);
}

TEST(GridController, ChoiceEntryRowBecomesAChoiceAsSoonAsItsEditorOpens)
{
    // Enter on the last column of row N stores and appends choice N + 1.
    Harness h(TGridCopy::ChoiceGrid(), 3);
    h.At(2, 3);
    h.grid.Key(gkEnter);
    h.grid.number = 7;
    // Commits 7 into the existing record of row 3, then steps onto the entry row. Opening the
    // editor there makes LoadEditRecord push a zero record, so N rises to 4 without a further
    // commit.
    h.grid.Key(gkEnter);
    EXPECT_EQ(h.sheet.records[2].second, 7);
    ASSERT_TRUE(h.grid.numberOpen);
    EXPECT_EQ(h.grid.editorCol, 1);
    EXPECT_EQ(h.grid.editorRow, 4);
    EXPECT_EQ(h.N(), 4);
    EXPECT_EQ(h.sheet.records.size(), 4u);
    EXPECT_EQ(h.grid.rows, 33);
    // Esc leaves the new choice where it is.
    h.grid.Key(gkEsc);
    EXPECT_FALSE(h.grid.EditorOpen());
    EXPECT_EQ(h.N(), 4);
    EXPECT_EQ(h.sheet.records.size(), 4u);
    // A double click on the entry row appends the next one.
    h.grid.DoubleClick(1, 5);
    EXPECT_EQ(h.N(), 5);
    EXPECT_EQ(h.grid.editorRow, 5);
    // Shift+Enter stores and goes back like Shift+Tab.
    h.grid.number = 3;
    // Commits 3 into the new choice, then goes from column 1 to the last column of the row above,
    // where the editor stays closed.
    h.grid.Key(gkEnter, gsShift);
    EXPECT_EQ(h.sheet.records[4].first, 3);
    EXPECT_FALSE(h.grid.EditorOpen());
    EXPECT_EQ(h.grid.col, 2);
    EXPECT_EQ(h.grid.row, 4);
}

TEST(GridController, FullChoiceListHasNoEntryRowToStepInto)
{
    Harness h(TGridCopy::ChoiceGrid(), 32);
    h.At(2, 32);
    h.grid.Key(gkEnter);
    // All 32 choices are in use, so the step after the last column finds no row and must not
    // append a 33rd.
    h.grid.Key(gkEnter);
    EXPECT_FALSE(h.grid.EditorOpen());
    EXPECT_EQ(h.grid.row, 32);
    EXPECT_EQ(h.N(), 32);
    // Before the last row the step goes to column 1 of the next row, shut.
    h.At(2, 5);
    h.grid.Key(gkEnter);
    // Row 6 is an existing choice. Unlike a step onto the entry row, a step onto a data row leaves
    // the editor closed.
    h.grid.Key(gkTab);
    EXPECT_FALSE(h.grid.EditorOpen());
    EXPECT_EQ(h.grid.col, 1);
    EXPECT_EQ(h.grid.row, 6);
}

TEST(GridController, SelectionChangesAreReported)
{
    Harness h(TGridCopy::ChoiceGrid(), 5);
    h.At(1, 2);
    h.grid.Key(gkSpace);
    // Exactly 1 also means that building the harness reported nothing.
    EXPECT_EQ(h.sheet.selectionChanges, 1);
    h.grid.Key(gkEsc);
    EXPECT_EQ(h.sheet.selectionChanges, 2);
    // One report for the whole action, not one for each of the five rows.
    h.controller.SelectAll();
    EXPECT_EQ(h.sheet.selectionChanges, 3);
}
