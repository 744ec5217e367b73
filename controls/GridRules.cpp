/*
 * Answers where the cursor may go in a grid from three numbers: the cursor row, the row count and
 * the last data row.
 */
#include "controls/GridRules.h"

#include "controls/GridInterfaces.h"

#include <algorithm>

namespace {

bool HasEntryRow(const TGridView& grid, int lastDataRow)
{
    // The count includes header row 0: with N = 5 the entry row 6 needs a RowCount of 7 or more.
    return lastDataRow + 1 < grid.RowCount();
}

} // namespace

bool IsEditableRow(const TGridView& grid, int row, int lastDataRow)
{
    return HasEntryRow(grid, lastDataRow) && row >= 1 && row <= lastDataRow + 1;
}

void CheckCellSelect(int col, int row, bool& canSelect, TGridView& grid, int lastDataRow)
{
    if (!HasEntryRow(grid, lastDataRow))
        return;
    const int entry = lastDataRow + 1;
    if (row != grid.Row()) {
        if (row < entry || (row == entry && col == 1))
            return;
        canSelect = false;
        // SetCursor goes round the select-cell rule, so the redirect does not come back here.
        grid.SetCursor(1, entry);
        return;
    }
    if (row == entry)
        canSelect = false;
}

int RowBelowCursor(const TGridView& grid, int lastDataRow)
{
    if (!HasEntryRow(grid, lastDataRow))
        return grid.Row();
    return std::min(grid.Row() + 1, lastDataRow + 1);
}

int RowAboveCursor(const TGridView& grid)
{
    return std::max(grid.Row() - 1, 1);
}
