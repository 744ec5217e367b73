#pragma once

#include "controls/GridRecords.h"

#include <functional>

class TGridView;
class TGridOverlays;
class TGridSheet;

// How a new record comes into being in a grid.
enum class TGridNewRows {
    // The entry row becomes a pending data row when an edit starts there,
    // stored by the sheet once complete, dropped otherwise.
    Pending,
    // The entry row is edited like a data row; its first commit adds it.
    Entry,
    // No new rows.
    None,
    // An edit started on the entry row first makes it a data row, which
    // stays whatever becomes of the edit.
    Append,
};

// Where the copies of the grid family differ; one constant per copy.
struct TGridCopy {
    // The grid's row count is N + RowsBeyondData, at least MinRowCount.
    int RowsBeyondData = 33;
    int MinRowCount = 0;
    TGridNewRows NewRows = TGridNewRows::None;
    // Tab stores the overlay's value before it moves on.
    bool TabCommits = false;
    // Enter moves on until an editor opens, right or down as the sheet asks.
    bool EnterSeeksEditor = false;
    // Added to N for the rows the mouse selects and for the end of a
    // Shift+Down range (-1: data rows only).
    int SelectionRowOffset = 0;
    // The whole grid is repainted after each key on the grid.
    bool RepaintAfterKey = false;
    // A single click opens the editor, and the cursor row's number cell is marked.
    bool SingleClickEdits = false;
    // The next-cell step from the last column of row N opens the editor on
    // the entry row.
    bool NextCellOpensEntryRow = false;
    // Enter with Shift moves to the previous cell, as Shift+Tab does.
    bool ShiftEnterMovesBack = false;

    static TGridCopy DepthSheet();
    static TGridCopy DirectionSheet();
    static TGridCopy DiscontinuitySheet();
    static TGridCopy WidthSheet();
    // The choices of a template item: 32 rows whatever N.
    static TGridCopy ChoiceGrid();
};

// The grid editing family of every grid form: keys, mouse, row selection,
// cell moves and the overlays, on the form's tagGRIDIFCONTROL. The form
// owns the controller with the grid, the overlays and the sheet it is given,
// which outlive it; the controller only calls them back. Nothing is stored
// but through the sheet.
//
// Editing is closed, open (BeginCellEdit) or closed again (EndCellEdit); only
// Enter (and, in some copies, Tab) commits. A pending new row counts as row
// N while it is open and goes as soon as the cursor leaves it unstored.
// Selection is none, one row (Space, a click in the number column) or a
// keyboard range between KeyAnchorRow and KeyEndRow (Shift+Up/Down, or a
// drag in the number column).
class TGridController {
public:
    TGridController(const TGridCopy& copy, TGridView& grid, TGridOverlays& overlays, TGridSheet& sheet);

    const TGridCopy& Copy() const { return copy_; }
    tagGRIDIFCONTROL& State() { return state_; }
    const tagGRIDIFCONTROL& State() const { return state_; }
    tagCOLUMNATR& Column(int col) { return state_.Columns[col]; }
    const tagCOLUMNATR& Column(int col) const { return state_.Columns[col]; }
    int LastDataRow() const { return state_.LastDataRow; }
    bool NewRowPending() const { return pending_; }
    bool IsEditing() const { return state_.Editing != 0; }

    // Not editing, no anchors, no selection, no pending row.
    void ResetGridState();
    // N and the copy's row count for it, given to the grid.
    void SetLastDataRow(int n);

    // Events of the grid and the overlays.
    void DispatchKeyDown(int key, int shift);
    void DispatchMouseDown(int button, int shift, int x, int y);
    // leftDown: the left button as the keyboard state tells it.
    void GridMouseMove(bool leftDown, int x, int y);
    void GridMouseUp(int button, int shift, int x, int y);
    // The cell under the pointer at the (double) click.
    void GridDblClick(int col, int row);
    void SelectCell(int col, int row, bool& canSelect);
    void EndEditOnScroll();

    void BeginCellEdit();
    void EndCellEdit(int col, int row);
    void MoveToNextCell();
    void MoveToPrevCell();
    void MoveToCellBelow();
    // A move of the family's own, through the select-cell rule.
    void MoveCursor(int col, int row);

    void ClearRowSelection();
    void ToggleRowSelection();
    void ExtendSelectionUp();
    void ExtendSelectionDown();
    void RepaintRow(int row);
    bool HasSelection() const { return state_.SelFirst != -1 && state_.SelLast != -1; }
    // Grid row painted as selected.
    bool IsRowSelected(int row) const;
    bool IsReadOnlyCell(int col, int row) const;
    // Rows 1..N.
    void SelectAll();

    // Pending row: stored by the sheet (the row count follows N), or dropped
    // with the cursor on column 1 of its row.
    void StoreNewRow();
    void DropNewRow();
    // After a commit that gave the edited record the number `n` among rows
    // that showed lastVisible as their last one before the commit: the
    // cursor follows the record, scrolling it to the top when it went out of
    // view; the grid is repainted (only the row when it stayed).
    void FollowCommittedRow(int editedRow, int n, int lastVisible);
    int LastVisibleRow() const;
    // The shared delete: from the last selected row up, deleteRow(row)
    // answering whether it went; N and the row count follow, the cursor
    // stays within the data rows.
    void DeleteSelectedRows(const std::function<bool(int row)>& deleteRow);
    // Ends an edit without committing and clears anchors and selection.
    void Refresh();
    // Scrolls a data row into view and puts the cursor on its column 1.
    void ShowDataRow(int row);

private:
    void GridKeyDown(int key, int shift);
    void EditorKeyDown(int key, int shift);
    void GridMouseDown(int button, int x, int y);
    void EditingMouseDown(int button, int x, int y);
    void EnterMoves();
    bool OpenCellEditor();
    // N as the mouse and the Shift ranges see it.
    int SelectionLastRow() const { return state_.LastDataRow + copy_.SelectionRowOffset; }
    void ClearAnchors();
    // The selection of the keyboard range; a range back on its anchor ends.
    void ApplyKeyRange();
    void SetSelection(int first, int last);

    TGridCopy copy_;
    TGridView& grid_;
    TGridOverlays& overlays_;
    TGridSheet& sheet_;
    tagGRIDIFCONTROL state_;
    bool pending_ = false;
};
