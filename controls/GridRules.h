#pragma once

class TGridView;

// The row rules every grid of the program shares. N is the last data row;
// row N + 1 is the entry row while it is below the grid's row count.

// 1 <= row <= N + 1 and an entry row exists.
bool IsEditableRow(const TGridView& grid, int row, int lastDataRow);

// The select-cell rule: with an entry row, other rows may be entered below
// it and the entry row itself in column 1 only; any other target is refused
// and the cursor goes to column 1 of the entry row instead. A column change
// within the entry row is refused.
void CheckCellSelect(int col, int row, bool& canSelect, TGridView& grid, int lastDataRow);

// With an entry row: the row below the cursor, not past the entry row;
// without one the cursor row.
int RowBelowCursor(const TGridView& grid, int lastDataRow);
// The row above the cursor, not above row 1.
int RowAboveCursor(const TGridView& grid);
