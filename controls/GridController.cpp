/*
 * Turns key presses and mouse events on a grid into cursor moves, row selections and cell edits.
 * TGridCopy holds the switches in which the sheets differ, and one controller reads them instead
 * of each sheet having its own. Events go either to the grid handlers or to the editor handlers,
 * depending on state_.Editing; both change state_ and then tell the grid, the editor overlays and
 * the sheet. The sheet loads and commits the records. Grid rows count from 1 under heading row 0,
 * while SelFirst and SelLast count from 0, with -1 for none. A new row not yet stored is marked by
 * pending_ and is already counted in LastDataRow.
 */
#include "controls/GridController.h"

#include "controls/GridInterfaces.h"
#include "controls/GridRules.h"

#include <algorithm>
#include <string>

// A new row here is provisional: it opens below the data and vanishes again unless StoreNewRow is
// called before the cursor leaves it.
TGridCopy TGridCopy::DepthSheet()
{
    TGridCopy copy;
    copy.NewRows = TGridNewRows::Pending;
    return copy;
}

TGridCopy TGridCopy::DirectionSheet()
{
    TGridCopy copy;
    copy.NewRows = TGridNewRows::Entry;
    return copy;
}

// The grid's row count is the last data row plus one, and at least 2: no data gives the heading
// and one blank row, five data rows give 6.
TGridCopy TGridCopy::DiscontinuitySheet()
{
    TGridCopy copy;
    copy.RowsBeyondData = 1;
    copy.MinRowCount = 2;
    copy.TabCommits = true;
    copy.EnterSeeksEditor = true;
    copy.SelectionRowOffset = -1;
    copy.RepaintAfterKey = true;
    copy.SingleClickEdits = true;
    return copy;
}

TGridCopy TGridCopy::WidthSheet()
{
    return TGridCopy();
}

// The grid keeps at least 33 rows however few hold data. Opening an editor below the data makes
// that row a data row at once, and moving on from the last cell of the data does so too.
TGridCopy TGridCopy::ChoiceGrid()
{
    TGridCopy copy;
    copy.RowsBeyondData = 0;
    copy.MinRowCount = 33;
    copy.NewRows = TGridNewRows::Append;
    copy.TabCommits = true;
    copy.NextCellOpensEntryRow = true;
    copy.ShiftEnterMovesBack = true;
    return copy;
}

TGridController::TGridController(
    const TGridCopy& copy, TGridView& grid, TGridOverlays& overlays, TGridSheet& sheet)
    : copy_(copy)
    , grid_(grid)
    , overlays_(overlays)
    , sheet_(sheet)
{
}

// Returns to no edit, no selection and no anchors. LastDataRow, RowCount and the column table are
// left as they are.
void TGridController::ResetGridState()
{
    state_.Editing = 0;
    state_.EditCol = 0;
    state_.EditRow = 0;
    state_.KeyAnchorRow = -1;
    state_.KeyEndRow = -1;
    state_.SelFirst = -1;
    state_.SelLast = -1;
    state_.MouseAnchorRow = -1;
    state_.ShiftAnchorRow = -1;
    state_.FixedCellColor = kMoneyGreen;
    pending_ = false;
}

// Sets the number of the last data row and resizes the grid to fit. Code that changes LastDataRow
// directly does so for a pending row, for which the grid keeps its size.
void TGridController::SetLastDataRow(int n)
{
    state_.LastDataRow = n;
    state_.RowCount = std::max(n + copy_.RowsBeyondData, copy_.MinRowCount);
    grid_.SetRowCount(state_.RowCount);
}

// While an editor is open the keys belong to it, and the full repaint after a key applies only to
// keys handled by the grid.
void TGridController::DispatchKeyDown(int key, int shift)
{
    if (state_.Editing) {
        EditorKeyDown(key, shift);
        return;
    }
    GridKeyDown(key, shift);
    if (copy_.RepaintAfterKey)
        grid_.Invalidate();
}

// Forgets where a drag or Shift range began but keeps KeyAnchorRow; ClearRowSelection drops that
// one as well.
void TGridController::ClearAnchors()
{
    state_.MouseAnchorRow = -1;
    state_.ShiftAnchorRow = -1;
}

void TGridController::GridKeyDown(int key, int shift)
{
    const bool shiftOnly = shift == gsShift;
    switch (key) {
    case gkEnter:
        ClearAnchors();
        ClearRowSelection();
        BeginCellEdit();
        break;
    case gkShift:
        // Only the first Shift press sets the anchor. Key repeat sends more of them, which would
        // otherwise drag the anchor along with the cursor.
        if (shiftOnly && state_.ShiftAnchorRow == -1)
            state_.ShiftAnchorRow = grid_.Row();
        break;
    case gkEsc:
        ClearAnchors();
        ClearRowSelection();
        break;
    case gkSpace:
        ClearAnchors();
        ToggleRowSelection();
        break;
    // The arrow keys change only the selection here; no cursor move is made by this handler.
    case gkUp:
        if (shiftOnly)
            ExtendSelectionUp();
        else
            ClearRowSelection();
        break;
    case gkDown:
        if (shiftOnly)
            ExtendSelectionDown();
        else
            ClearRowSelection();
        break;
    case gkDelete:
        sheet_.DeleteSelection();
        break;
    default:
        break;
    }
}

void TGridController::EditorKeyDown(int key, int shift)
{
    switch (key) {
    case gkTab:
        // The commit has to come before EndCellEdit, which hides the editors.
        if (copy_.TabCommits)
            sheet_.CommitEdit();
        EndCellEdit(grid_.Col(), grid_.Row());
        // A commit that stored the new row has cleared pending_ through StoreNewRow. If it is
        // still pending, the editor opens again on the same cell instead of moving on.
        if (shift == gsShift)
            MoveToPrevCell();
        else if (pending_)
            BeginCellEdit();
        else
            MoveToNextCell();
        break;
    case gkEnter:
        sheet_.CommitEdit();
        EndCellEdit(grid_.Col(), grid_.Row());
        if (copy_.ShiftEnterMovesBack && shift == gsShift)
            MoveToPrevCell();
        else if (copy_.EnterSeeksEditor)
            EnterMoves();
        else
            MoveToNextCell();
        break;
    case gkEsc:
        // Closing on the edit row itself would keep a pending row, so Esc drops it explicitly
        // first.
        if (pending_)
            DropNewRow();
        EndCellEdit(grid_.Col(), grid_.Row());
        break;
    default:
        break;
    }
}

// Steps on from cell to cell until an editor opens, passing cells that refuse one, such as
// read-only cells. The sheet chooses for each step whether to go down or on to the next cell.
void TGridController::EnterMoves()
{
    // Each step moves the cursor on through the cells, so the cells bound the walk.
    const int bound = grid_.ColCount() * grid_.RowCount() + 1;
    for (int i = 0; i < bound; ++i) {
        const int col = grid_.Col();
        const int row = grid_.Row();
        if (sheet_.EnterMovesDown())
            MoveToCellBelow();
        else
            MoveToNextCell();
        if (state_.Editing)
            return;
        const int n = state_.LastDataRow;
        const int nowRow = grid_.Row();
        // Stops at the last column of the last data row, or anywhere below the data.
        if (nowRow >= n && (nowRow > n || grid_.Col() == grid_.ColCount() - 1))
            return;
        // A step that leaves the cursor in place would repeat without end, so it ends the walk.
        if (grid_.Col() == col && nowRow == row)
            return;
    }
}

// Moves the cursor if the cell may be selected and leaves it where it was otherwise. All cursor
// moves in the controller come through here, so the check and the sheet's notice are not bypassed.
void TGridController::MoveCursor(int col, int row)
{
    if (pending_ && row != state_.EditRow) {
        // The cursor leaves the new row unstored: the row goes, so that it is
        // neither edited on another row nor left half made.
        pending_ = false;
        state_.LastDataRow -= 1;
        grid_.Invalidate();
    }
    bool canSelect = true;
    SelectCell(col, row, canSelect);
    if (canSelect)
        grid_.SetCursor(col, row);
}

// Goes one cell right and opens it. From the last column it goes to column 1 of the next row,
// where an editor opens only if NextCellOpensEntryRow is set and the row left was the last data
// row.
void TGridController::MoveToNextCell()
{
    const int col = grid_.Col();
    const int row = grid_.Row();
    if (col + 1 < grid_.ColCount()) {
        if (row <= state_.LastDataRow) {
            MoveCursor(col + 1, row);
            BeginCellEdit();
        }
        return;
    }
    if (row + 1 < grid_.RowCount() && row <= state_.LastDataRow) {
        MoveCursor(1, row + 1);
        if (copy_.NextCellOpensEntryRow && row == state_.LastDataRow)
            BeginCellEdit();
    }
}

// Goes one cell left and opens it. From column 1 it goes to the last column of the row above
// without opening an editor; at (1, 1) it reopens that cell.
void TGridController::MoveToPrevCell()
{
    const int col = grid_.Col();
    const int row = grid_.Row();
    if (col - 1 > 0) {
        MoveCursor(col - 1, row);
        BeginCellEdit();
    } else if (row - 1 > 0) {
        MoveCursor(grid_.ColCount() - 1, row - 1);
    } else {
        MoveCursor(1, 1);
        BeginCellEdit();
    }
}

// After the last data row it continues at the top of the next column: with five data rows, (2, 5)
// leads to (3, 1). In the last column nothing moves, which EnterMoves takes as its end.
void TGridController::MoveToCellBelow()
{
    const int col = grid_.Col();
    const int row = grid_.Row();
    if (row + 1 <= state_.LastDataRow) {
        MoveCursor(col, row + 1);
        BeginCellEdit();
    } else if (col + 1 < grid_.ColCount()) {
        MoveCursor(col + 1, 1);
        BeginCellEdit();
    }
}

bool TGridController::IsReadOnlyCell(int col, int row) const
{
    // Checked before state_.Columns is indexed; a column outside the table counts as read-only.
    if (col < 0 || col >= kGridColumns)
        return true;
    return sheet_.IsReadOnlyCell(col, row, state_.Columns[col].Fixed != 0);
}

// Opens the cell under the cursor after the sheet has loaded its record. NewRows decides what
// happens below the last data row n. Editing stays 0 if the cell is read-only, the row is not
// allowed or the record does not load.
void TGridController::BeginCellEdit()
{
    const int col = grid_.Col();
    const int row = grid_.Row();
    if (IsReadOnlyCell(col, row))
        return;
    const int n = state_.LastDataRow;
    switch (copy_.NewRows) {
    case TGridNewRows::Pending:
        // The new row's record is already loaded. Loading it again would replace what was entered
        // in its other cells.
        if (pending_) {
            if (OpenCellEditor())
                state_.Editing = 1;
            return;
        }
        // The new row is counted in LastDataRow at once, but the grid's size is left alone until
        // StoreNewRow. With n = 5 the last data row becomes 6, and dropping the row brings it back
        // to 5.
        if (row > n) {
            sheet_.LoadEditRecord(row, true, n);
            pending_ = true;
            OpenCellEditor();
            state_.LastDataRow = n + 1;
            state_.Editing = 1;
            return;
        }
        if (!sheet_.LoadEditRecord(row, false, n))
            return;
        break;
    // Only the row directly below the data may be new: with n = 5, row 6 loads as a new record and
    // row 7 is refused. LastDataRow is not raised here.
    case TGridNewRows::Entry:
        if (row < 1 || row > n + 1 || !sheet_.LoadEditRecord(row, row > n, n))
            return;
        break;
    case TGridNewRows::None:
        if (row < 1 || row > n || !sheet_.LoadEditRecord(row, false, n))
            return;
        break;
    case TGridNewRows::Append:
        if (row < 1 || (row > n && !IsEditableRow(grid_, row, n)) || !sheet_.LoadEditRecord(row, row > n, n))
            return;
        // The row becomes a data row only after its record has loaded, so a refused load leaves
        // the count unchanged.
        if (row > n) {
            SetLastDataRow(n + 1);
            grid_.Invalidate();
        }
        break;
    }
    if (OpenCellEditor())
        state_.Editing = 1;
}

// Records the cell as the edit cell, gets its value from the sheet and shows the number or text
// editor. False means no editor was shown; setting Editing is left to the caller.
bool TGridController::OpenCellEditor()
{
    const int col = grid_.Col();
    const int row = grid_.Row();
    state_.EditCol = col;
    state_.EditRow = row;
    if (col < 0 || col >= kGridColumns)
        return false;
    const tagCOLUMNATR& column = state_.Columns[col];
    if (column.Numeric) {
        double value = 0;
        if (!sheet_.EditNumber(col, value))
            return false;
        overlays_.OpenNumberEditor(column, value, col, row);
        return true;
    }
    std::string text;
    if (!sheet_.EditText(col, text))
        return false;
    overlays_.OpenTextEditor(column.IntMax, text, col, row);
    return true;
}

// Closes the editor without committing. The cell passed is where the user is going: column 0 or a
// row other than the edit row gives up a pending new row, while another cell in the same row keeps
// it.
void TGridController::EndCellEdit(int col, int row)
{
    if (pending_ && (col == 0 || row != state_.EditRow))
        DropNewRow();
    overlays_.HideEditors();
    grid_.FocusGrid();
    state_.Editing = 0;
    sheet_.EditClosed();
}

void TGridController::EndEditOnScroll()
{
    // Column 0 makes EndCellEdit drop a pending row, even though the cursor is still on it.
    if (state_.Editing == 1)
        EndCellEdit(0, grid_.Row());
}

void TGridController::StoreNewRow()
{
    pending_ = false;
    // The new row is already in LastDataRow, so the value stays the same and only the grid's row
    // count catches up.
    SetLastDataRow(state_.LastDataRow);
}

void TGridController::DropNewRow()
{
    pending_ = false;
    // The cursor moves while LastDataRow still includes the new row, so the selection check is
    // made against the limit that holds before the drop.
    MoveCursor(1, state_.EditRow);
    state_.LastDataRow -= 1;
    grid_.Invalidate();
}

int TGridController::LastVisibleRow() const
{
    return grid_.TopRow() + grid_.VisibleRowCount() - 1;
}

// Keeps the cursor on a record that may have changed place when it was committed. If its row n is
// the edited row, one repaint is enough; otherwise the grid scrolls when n is out of view, the
// cursor follows, and everything is repainted.
void TGridController::FollowCommittedRow(int editedRow, int n, int lastVisible)
{
    if (n == editedRow) {
        RepaintRow(n);
        return;
    }
    if (n < grid_.TopRow() || n > lastVisible)
        grid_.SetTopRow(n);
    MoveCursor(grid_.Col(), n);
    grid_.Invalidate();
}

void TGridController::DispatchMouseDown(int button, int shift, int x, int y)
{
    if (state_.Editing)
        EditingMouseDown(button, x, y);
    else
        GridMouseDown(button, x, y);
}

void TGridController::GridMouseDown(int button, int x, int y)
{
    if (button != gbLeft)
        return;
    int col = -1;
    int row = -1;
    grid_.MouseToCell(x, y, col, row);
    if (!IsEditableRow(grid_, row, SelectionLastRow())) {
        state_.MouseAnchorRow = -1;
        return;
    }
    if (col != 0) {
        ClearRowSelection();
        return;
    }
    if (grid_.Row() != row)
        MoveCursor(grid_.Col(), row);
    // A selection of exactly this row is kept, so that releasing the button can switch it off.
    // With row 4 alone selected, both ends are 3. Any other selection is cleared.
    if (HasSelection() && !(state_.SelFirst == row - 1 && state_.SelLast == row - 1))
        ClearRowSelection();
    // Set last, because ClearRowSelection resets the anchor.
    state_.MouseAnchorRow = row;
}

void TGridController::EditingMouseDown(int button, int x, int y)
{
    if (button != gbLeft) {
        overlays_.FocusEditor();
        return;
    }
    int col = -1;
    int row = -1;
    grid_.MouseToCell(x, y, col, row);
    // A click on the row heading, outside the cells or on another row only closes the editor; one
    // on another cell of the edited row goes on to open that cell.
    if (col <= 0 || row != state_.EditRow) {
        EndCellEdit(col, row);
        return;
    }
    EndCellEdit(col, row);
    MoveCursor(col, row);
    BeginCellEdit();
}

void TGridController::GridMouseMove(bool leftDown, int x, int y)
{
    if (!leftDown)
        return;
    int col = -1;
    int row = -1;
    grid_.MouseToCell(x, y, col, row);
    if (!IsEditableRow(grid_, row, SelectionLastRow()) || row == grid_.Row())
        return;
    const int anchor = state_.MouseAnchorRow;
    if (anchor != -1) {
        // The first move of a drag turns the mouse anchor into a Shift anchor, so the drag can use
        // the keyboard's range code. KeyAnchorRow is reset so that the range starts from the new
        // anchor.
        if (state_.ShiftAnchorRow == -1) {
            if (HasSelection() && state_.SelFirst == state_.SelLast && state_.SelFirst != anchor - 1)
                ClearRowSelection();
            // ClearRowSelection has just wiped the anchor, so it is put back from the local copy.
            state_.MouseAnchorRow = anchor;
            state_.ShiftAnchorRow = anchor;
            state_.KeyAnchorRow = -1;
        }
        if (row > grid_.Row())
            ExtendSelectionDown();
        else
            ExtendSelectionUp();
    }
    // Moved only after the range is extended, since the extension is worked out from the cursor's
    // old row.
    if (col == 0)
        MoveCursor(grid_.Col(), row);
}

void TGridController::GridMouseUp(int button, int shift, int x, int y)
{
    if (state_.Editing)
        return;
    if (button != gbLeft) {
        overlays_.ShowPopup(x, y);
        return;
    }
    int col = -1;
    int row = -1;
    grid_.MouseToCell(x, y, col, row);
    // A press and release on the same row heading toggles that row. Without the test for -1, a
    // release outside the cells would match an unset anchor.
    if (col == 0 && row != -1 && row == state_.MouseAnchorRow) {
        ClearAnchors();
        ToggleRowSelection();
    }
    state_.MouseAnchorRow = -1;
}

void TGridController::GridDblClick(int col, int row)
{
    if (state_.Editing || col <= 0 || row <= 0)
        return;
    // The editor opens on the cursor's cell; the arguments only rule out headings.
    BeginCellEdit();
}

void TGridController::SelectCell(int col, int row, bool& canSelect)
{
    CheckCellSelect(col, row, canSelect, grid_, state_.LastDataRow);
    if (canSelect)
        sheet_.CellSelected(col, row);
}

bool TGridController::IsRowSelected(int row) const
{
    // With SelFirst 0 and SelLast 2, grid rows 1 to 3 are selected.
    return HasSelection() && row - 1 >= state_.SelFirst && row - 1 <= state_.SelLast;
}

void TGridController::RepaintRow(int row)
{
    grid_.RepaintRow(row);
}

// Stores the range first and repaints afterwards, so the rows are drawn in their new state. Only
// visible rows are repainted: a range of 2 to 5 means grid rows 3 to 6, and with rows 1 to 4 in
// view, rows 3 and 4 are repainted.
void TGridController::SetSelection(int first, int last)
{
    const int oldFirst = state_.SelFirst;
    const int oldLast = state_.SelLast;
    const bool had = HasSelection();
    state_.SelFirst = first;
    state_.SelLast = last;
    // Rows whose selected state changed, among the old and the new range.
    const int top = grid_.TopRow();
    const int bottom = LastVisibleRow();
    auto repaint = [&](int from, int to) {
        for (int r = std::max(from + 1, top); r <= std::min(to + 1, bottom); ++r)
            RepaintRow(r);
    };
    if (had)
        repaint(oldFirst, oldLast);
    if (HasSelection())
        repaint(first, last);
    sheet_.SelectionChanged();
}

void TGridController::ClearRowSelection()
{
    state_.MouseAnchorRow = -1;
    state_.ShiftAnchorRow = -1;
    state_.KeyAnchorRow = -1;
    state_.KeyEndRow = -1;
    // The sheet is told only if there was something to clear.
    if (HasSelection())
        SetSelection(-1, -1);
}

void TGridController::ToggleRowSelection()
{
    int r = grid_.Row() - 1;
    if (HasSelection()) {
        if (state_.SelFirst == r && state_.SelLast == r) {
            state_.MouseAnchorRow = -1;
            state_.ShiftAnchorRow = -1;
            state_.KeyAnchorRow = -1;
            state_.KeyEndRow = -1;
            // The row was the whole selection, so the call below clears it. In the other case the
            // old selection goes first and this row is then selected alone.
            r = -1;
        } else {
            ClearRowSelection();
        }
    }
    SetSelection(r, r);
    RepaintRow(grid_.Row());
}

// The selection runs between anchor and end, without the lower of the two rows. Anchor 3 and end 6
// select grid rows 3 to 5, and so do anchor 6 and end 3. When both meet, nothing is selected and
// the key anchor is dropped.
void TGridController::ApplyKeyRange()
{
    const int anchor = state_.KeyAnchorRow;
    const int end = state_.KeyEndRow;
    if (end == anchor) {
        state_.KeyAnchorRow = -1;
        SetSelection(-1, -1);
    } else if (end > anchor) {
        SetSelection(anchor - 1, end - 2);
    } else {
        SetSelection(end - 1, anchor - 2);
    }
}

// Starts from the Shift anchor if no key range is under way, and does nothing if there is neither.
void TGridController::ExtendSelectionDown()
{
    if (state_.KeyAnchorRow == -1) {
        if (state_.ShiftAnchorRow == -1)
            return;
        state_.KeyAnchorRow = state_.ShiftAnchorRow;
    }
    state_.KeyEndRow = RowBelowCursor(grid_, SelectionLastRow());
    ApplyKeyRange();
}

void TGridController::ExtendSelectionUp()
{
    if (state_.KeyAnchorRow == -1) {
        if (state_.ShiftAnchorRow == -1)
            return;
        state_.KeyAnchorRow = state_.ShiftAnchorRow;
    }
    state_.KeyEndRow = RowAboveCursor(grid_);
    ApplyKeyRange();
}

void TGridController::SelectAll()
{
    state_.SelFirst = 0;
    // With no data rows this gives -1, a range that covers no row.
    state_.SelLast = state_.LastDataRow - 1;
    grid_.Invalidate();
    sheet_.SelectionChanged();
}

// Asks deleteRow for each selected row and lowers the row count only for those it reports as
// deleted.
void TGridController::DeleteSelectedRows(const std::function<bool(int row)>& deleteRow)
{
    ClearAnchors();
    if (HasSelection()) {
        const int first = state_.SelFirst + 1;
        const int last = state_.SelLast + 1;
        MoveCursor(1, grid_.Row());
        int n = state_.LastDataRow;
        // Going from the bottom up keeps the numbers of the rows still to be deleted valid. For
        // rows 3 to 5 of 10 the calls are 5, 4, 3, and the last data row becomes 7.
        for (int r = last; r >= first; --r)
            if (deleteRow(r))
                --n;
        SetLastDataRow(n);
        // Brings the cursor back onto the data if its row is gone, or onto row 1 if no data is
        // left.
        if (n < grid_.Row())
            MoveCursor(grid_.Col(), std::max(n, 1));
    }
    ClearRowSelection();
    grid_.Invalidate();
}

void TGridController::Refresh()
{
    if (state_.Editing)
        EndCellEdit(0, grid_.Row());
    ClearRowSelection();
    grid_.Invalidate();
}

// Ends an open edit, giving up a pending new row, and shows the given data row with the cursor in
// column 1. A row outside the data, or the one the cursor is already on, changes nothing, so an
// edit there stays open.
void TGridController::ShowDataRow(int row)
{
    if (row < 1 || row > state_.LastDataRow || row == grid_.Row())
        return;
    if (state_.Editing)
        EndCellEdit(0, grid_.Row());
    ClearRowSelection();
    if (row < grid_.TopRow() || row > LastVisibleRow())
        grid_.SetTopRow(row);
    MoveCursor(1, row);
}
