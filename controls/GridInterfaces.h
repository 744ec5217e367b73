#pragma once

#include <string>

struct tagCOLUMNATR;

// What the grid controller reaches: the grid itself, the two cell overlays
// with the popup menu, and the sheet that owns the records. The sheet form
// implements or owns all three and outlives the controller.

// Key codes and modifier bits as the grid family tests them.
enum TGridKey : int {
    gkTab = 9,
    gkEnter = 13,
    gkShift = 16,
    gkEsc = 27,
    gkSpace = 32,
    gkUp = 38,
    gkDown = 40,
    gkDelete = 46,
};
enum TGridShift : int {
    gsShift = 1,
    gsAlt = 2,
    gsCtrl = 4,
};
enum TGridButton : int {
    gbLeft = 0,
    gbRight = 1,
    gbMiddle = 2,
};

// The grid: row 0 and column 0 are fixed; coordinates are the grid's client
// coordinates.
class TGridView {
public:
    virtual int Col() const = 0;
    virtual int Row() const = 0;
    // Puts the cursor on the cell without the select-cell rule and keeps it
    // in view.
    virtual void SetCursor(int col, int row) = 0;
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    virtual int TopRow() const = 0;
    virtual void SetTopRow(int row) = 0;
    // Fully visible scrollable rows.
    virtual int VisibleRowCount() const = 0;
    // The cell under a point; -1 for a coordinate outside the cells.
    virtual void MouseToCell(int x, int y, int& col, int& row) const = 0;
    virtual void RepaintRow(int row) = 0;
    virtual void Invalidate() = 0;
    virtual void FocusGrid() = 0;

protected:
    ~TGridView() = default;
};

// The number and text overlays laid over a cell, and the sheet's popup.
class TGridOverlays {
public:
    // Sets the number overlay up from the column (negatives, decimals,
    // bounds), shows `value` and lays it over the cell with the focus.
    virtual void OpenNumberEditor(const tagCOLUMNATR& column, double value, int col, int row) = 0;
    // The text overlay with a limit in Shift-JIS bytes and the stored text.
    virtual void OpenTextEditor(int maxBytes, const std::string& sjis, int col, int row) = 0;
    // Hides whichever overlay is visible.
    virtual void HideEditors() = 0;
    // Gives the focus back to the visible overlay.
    virtual void FocusEditor() = 0;
    virtual double NumberValue() const = 0;
    // Shift-JIS bytes of the text overlay.
    virtual std::string TextValue() const = 0;
    // The sheet's popup at a point in grid client coordinates.
    virtual void ShowPopup(int x, int y) = 0;

protected:
    ~TGridOverlays() = default;
};

// The sheet's part of the family: its records, commit and delete.
class TGridSheet {
public:
    // Whether a cell opens no editor and is painted in the fixed-cell
    // colour; fixedColumn is its column's Fixed flag.
    virtual bool IsReadOnlyCell(int col, int row, bool fixedColumn) { return fixedColumn; }
    // Reads data row `row` into the sheet's edit record, or, for the entry
    // row, presets it for a new record after row lastDataRow (in the copies
    // that append, adds that record). False: no editor opens.
    virtual bool LoadEditRecord(int row, bool entryRow, int lastDataRow) = 0;
    // The edit record's value for a number column; false: no editor opens.
    virtual bool EditNumber(int col, double& value) { return false; }
    virtual bool EditText(int col, std::string& sjis) { return false; }
    // Stores the open overlay's value (Enter, and Tab where the copy says).
    virtual void CommitEdit() = 0;
    virtual void DeleteSelection() = 0;
    // An overlay was closed.
    virtual void EditClosed() { }
    // Enter moves down instead of right (the copies that ask).
    virtual bool EnterMovesDown() { return false; }
    // The cursor was allowed onto a cell.
    virtual void CellSelected(int col, int row) { }
    // Rows were selected or deselected.
    virtual void SelectionChanged() { }

protected:
    ~TGridSheet() = default;
};
