#include "files/ui/EditItem.h"

#include "controls/GridController.h"
#include "controls/ui/DrawGrid.h"
#include "controls/ui/GridEditing.h"

#include <QAction>
#include <QPushButton>

#include <algorithm>

// The choice grid's side of the grid family, and the buttons and menu that
// delete and move choices.

bool TEditAtrItemDlg::IsReadOnlyCell(int col, int row, bool fixedColumn)
{
    return fixedColumn || !item_.HasChoices();
}

bool TEditAtrItemDlg::LoadEditRecord(int row, bool entryRow, int lastDataRow)
{
    if (entryRow) {
        if (!item_.AppendChoice())
            return false;
        editRow_ = lastDataRow + 1;
        return true;
    }
    editRow_ = row;
    return row >= 1 && row <= item_.ChoiceRows();
}

bool TEditAtrItemDlg::EditNumber(int col, double& value)
{
    value = item_.ChoiceNumber(editRow_, col);
    return true;
}

bool TEditAtrItemDlg::EditText(int col, std::string& sjis)
{
    sjis = item_.ChoiceText(editRow_, col);
    return true;
}

void TEditAtrItemDlg::CommitEdit()
{
    const tagGRIDIFCONTROL& s = Grid().State();
    if (s.EditCol == ccName || s.EditCol == ccShortName)
        item_.StoreText(s.EditRow, s.EditCol, editing_->TextValue());
    else
        item_.StoreNumber(s.EditRow, s.EditCol, editing_->NumberValue());
    Grid().RepaintRow(s.EditRow);
}

void TEditAtrItemDlg::DeleteSelection()
{
    DelItemClick();
}

void TEditAtrItemDlg::EditClosed()
{
    UpdateButtons(dataSheet_->Row());
}

void TEditAtrItemDlg::CellSelected(int col, int row)
{
    UpdateButtons(row);
    SetExampleColumn(col);
}

void TEditAtrItemDlg::SelectionChanged()
{
    UpdateButtons(dataSheet_->Row());
}

void TEditAtrItemDlg::UpdateButtons(int row)
{
    const tagGRIDIFCONTROL& s = Grid().State();
    const TChoiceButtons b = ChoiceButtons(item_.ChoiceRows(), row, s.SelFirst, s.SelLast);
    delItem_->setEnabled(b.remove);
    upItem_->setEnabled(b.up);
    downItem_->setEnabled(b.down);
    // The menu's shortcuts follow the buttons, whether or not it opened.
    smDelete_->setEnabled(b.remove);
    smMoveUp_->setEnabled(b.up);
    smMoveDown_->setEnabled(b.down);
}

void TEditAtrItemDlg::SheetMenuPopup()
{
    UpdateButtons(dataSheet_->Row());
}

void TEditAtrItemDlg::DelItemClick()
{
    DropEdit();
    // Only choices go: an entry row in the selection holds none.
    Grid().DeleteSelectedRows([this](int row) { return item_.DeleteChoice(row); });
    UpdateButtons(dataSheet_->Row());
    SetExampleColumn(dataSheet_->Col());
}

void TEditAtrItemDlg::MoveChoice(int step)
{
    DropEdit();
    TGridController& g = Grid();
    const int row = dataSheet_->Row();
    if (!item_.SwapChoices(row, row + step))
        return;
    g.MoveCursor(dataSheet_->Col(), row + step);
    g.ClearRowSelection();
    g.ToggleRowSelection();
    g.RepaintRow(row);
    g.RepaintRow(row + step);
    UpdateButtons(dataSheet_->Row());
}

void TEditAtrItemDlg::UpItemClick()
{
    MoveChoice(-1);
}

void TEditAtrItemDlg::DownItemClick()
{
    MoveChoice(1);
}

void TEditAtrItemDlg::SetExampleColumn(int col)
{
    const int limits[kChoiceColumns] = { 0, 0, 0, kPropertyMax, kColorIndexMax, kLineTypeMax };
    const bool shows = col >= ccProperty && col < kChoiceColumns && item_.ChoiceRows() > 0;
    const int count = shows ? limits[col] + 1 : 0;
    const int rows = std::max(1, (count + 3) / 4);
    if (col != exampleColumn_ || rows != exampleSheet_->RowCount()) {
        exampleSheet_->SetRowCount(rows);
        exampleSheet_->SetTopRow(0);
        exampleSheet_->SetLeftCol(0);
        exampleSheet_->SetCursor(0, 0);
    }
    exampleColumn_ = col;
    exampleCount_ = count;
    exampleSheet_->InvalidateGrid();
}

void TEditAtrItemDlg::ExampleSheetDblClick(int col, int row)
{
    const int index = row * 4 + col;
    if (col < 0 || row < 0 || index >= exampleCount_)
        return;
    DropEdit();
    const int choice = dataSheet_->Row();
    if (choice < 1 || choice > item_.ChoiceRows())
        return;
    item_.StoreNumber(choice, exampleColumn_, index);
    dataSheet_->InvalidateGrid();
}
