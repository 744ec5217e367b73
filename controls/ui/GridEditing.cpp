#include "controls/ui/GridEditing.h"

#include "controls/ui/DrawGrid.h"
#include "controls/ui/EditEx.h"
#include "controls/ui/GridCells.h"
#include "controls/ui/NumEdit.h"
#include "platform/ui/SjisQt.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QWidget>

namespace {

QColor RgbColor(uint32_t rgb)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int FamilyButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? gbLeft : button == Qt::RightButton ? gbRight : gbMiddle;
}

} // namespace

TGridEditing::TGridEditing(QWidget& form, TDrawGrid& grid, TNumEdit& numEdit, TEditEx& textEdit, QMenu* popup,
    const TGridCopy& copy, TGridSheet& sheet)
    : form_(form)
    , grid_(grid)
    , numEdit_(numEdit)
    , textEdit_(textEdit)
    , popup_(popup)
    , controller_(copy, *this, *this, sheet)
{
    numEdit_.hide();
    numEdit_.SetTabKeyToExit(false);
    numEdit_.SetMin(-1000000);
    numEdit_.SetMax(1000000);
    numEdit_.SetReal(0);
    textEdit_.hide();
    textEdit_.SetTabKeyToExit(false);

    grid_.OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) { KeyDown(key, shift); };
    // Tab reaches the family through the key-down events alone.
    numEdit_.OnTabKey = [](TCustomEditEx*) {};
    textEdit_.OnTabKey = [](TCustomEditEx*) {};
    numEdit_.OnKeyDown
        = [this](TCustomEditEx*, int& key, Qt::KeyboardModifiers shift) { KeyDown(key, shift); };
    textEdit_.OnKeyDown
        = [this](TCustomEditEx*, int& key, Qt::KeyboardModifiers shift) { KeyDown(key, shift); };
    grid_.OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        controller_.DispatchMouseDown(FamilyButton(button), FamilyShift(shift), x, y);
    };
    grid_.OnMouseMove = [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
        // The button as it is now, not as the event saw it.
        controller_.GridMouseMove((QGuiApplication::mouseButtons() & Qt::LeftButton) != 0, x, y);
    };
    grid_.OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        controller_.GridMouseUp(FamilyButton(button), FamilyShift(shift), x, y);
    };
    auto opens = [this](int x, int y) {
        int col = -1;
        int row = -1;
        grid_.MouseToCell(x, y, col, row);
        controller_.GridDblClick(col, row);
    };
    if (copy.SingleClickEdits)
        grid_.OnClick = opens;
    else
        grid_.OnDblClick = opens;
    grid_.OnSelectCell
        = [this](int col, int row, bool& canSelect) { controller_.SelectCell(col, row, canSelect); };
    grid_.OnTopLeftChanged = [this] { controller_.EndEditOnScroll(); };
    grid_.OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, int) {
        DrawGridCell(canvas, col, row, rect);
    };
}

TGridEditing::~TGridEditing()
{
    // The widgets outlive the binding; their events must not reach it.
    grid_.OnKeyDown = nullptr;
    grid_.OnMouseDown = nullptr;
    grid_.OnMouseMove = nullptr;
    grid_.OnMouseUp = nullptr;
    grid_.OnClick = nullptr;
    grid_.OnDblClick = nullptr;
    grid_.OnSelectCell = nullptr;
    grid_.OnTopLeftChanged = nullptr;
    grid_.OnDrawCell = nullptr;
    numEdit_.OnKeyDown = nullptr;
    textEdit_.OnKeyDown = nullptr;
}

int TGridEditing::FamilyKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return gkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return gkEnter;
    case Qt::Key_Shift:
        return gkShift;
    case Qt::Key_Escape:
        return gkEsc;
    case Qt::Key_Space:
        return gkSpace;
    case Qt::Key_Up:
        return gkUp;
    case Qt::Key_Down:
        return gkDown;
    case Qt::Key_Delete:
        return gkDelete;
    default:
        return 0;
    }
}

int TGridEditing::FamilyShift(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= gsShift;
    if (modifiers & Qt::AltModifier)
        shift |= gsAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= gsCtrl;
    return shift;
}

void TGridEditing::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const int code = FamilyKey(key);
    if (code == 0)
        return;
    int shift = FamilyShift(modifiers);
    // Shift+Tab comes as its own key.
    if (key == Qt::Key_Backtab)
        shift |= gsShift;
    controller_.DispatchKeyDown(code, shift);
}

void TGridEditing::DrawGridCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    if (row == 0) {
        if (col >= 0 && col < kGridColumns)
            DrawCellText(canvas, QString::fromStdString(controller_.Column(col).Caption), rect, 2);
        return;
    }
    if (col == 0) {
        if (controller_.Copy().SingleClickEdits && row == grid_.Row()) {
            canvas.setBrush(QColor(0, 255, 255));
            canvas.drawRect(rect.adjusted(0, 0, -1, -1));
            canvas.setPen(Qt::black);
        }
        DrawCellNumber(canvas, row, rect);
        return;
    }
    DrawDataCell(canvas, col, row, rect);
}

void TGridEditing::DrawDataCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    if (row > controller_.LastDataRow())
        return;
    canvas.save();
    const QPalette& pal = grid_.palette();
    if (controller_.IsRowSelected(row)) {
        canvas.fillRect(rect, pal.highlight());
        canvas.setPen(pal.color(QPalette::HighlightedText));
    } else {
        const bool fixedColour = controller_.IsReadOnlyCell(col, row);
        canvas.fillRect(
            rect, fixedColour ? RgbColor(controller_.State().FixedCellColor) : pal.color(QPalette::Base));
        canvas.setPen(Qt::black);
    }
    if (DrawCellValue)
        DrawCellValue(canvas, col, row, rect);
    canvas.restore();
}

int TGridEditing::Col() const
{
    return grid_.Col();
}
int TGridEditing::Row() const
{
    return grid_.Row();
}
void TGridEditing::SetCursor(int col, int row)
{
    grid_.SetCursor(col, row);
}
int TGridEditing::ColCount() const
{
    return grid_.ColCount();
}
int TGridEditing::RowCount() const
{
    return grid_.RowCount();
}
void TGridEditing::SetRowCount(int rows)
{
    grid_.SetRowCount(rows);
}
int TGridEditing::TopRow() const
{
    return grid_.TopRow();
}
void TGridEditing::SetTopRow(int row)
{
    grid_.SetTopRow(row);
}
int TGridEditing::VisibleRowCount() const
{
    return grid_.VisibleRowCount();
}
void TGridEditing::MouseToCell(int x, int y, int& col, int& row) const
{
    grid_.MouseToCell(x, y, col, row);
}
void TGridEditing::RepaintRow(int row)
{
    grid_.InvalidateRow(row);
}
void TGridEditing::Invalidate()
{
    grid_.InvalidateGrid();
}
void TGridEditing::FocusGrid()
{
    grid_.setFocus(Qt::OtherFocusReason);
}

void TGridEditing::OpenNumberEditor(const tagCOLUMNATR& column, double value, int col, int row)
{
    numEdit_.SetEnableNegative(column.Negative != 0);
    numEdit_.SetNumDecimals(column.Decimals);
    if (column.Decimals <= 0) {
        numEdit_.SetMin(column.IntMin);
        numEdit_.SetMax(column.IntMax);
    } else {
        numEdit_.SetMin(column.RealMin);
        numEdit_.SetMax(column.RealMax);
    }
    numEdit_.SetReal(value);
    PlaceEditorOnCell(form_, grid_, grid_.CellRect(col, row), numEdit_);
}

void TGridEditing::OpenTextEditor(int maxBytes, const std::string& sjis, int col, int row)
{
    textEdit_.SetMaxBytes(maxBytes);
    textEdit_.setText(SjisToQString(sjis));
    PlaceEditorOnCell(form_, grid_, grid_.CellRect(col, row), textEdit_);
}

void TGridEditing::HideEditors()
{
    HideIfVisible(numEdit_);
    HideIfVisible(textEdit_);
}

void TGridEditing::FocusEditor()
{
    if (numEdit_.isVisible())
        numEdit_.setFocus(Qt::OtherFocusReason);
    else if (textEdit_.isVisible())
        textEdit_.setFocus(Qt::OtherFocusReason);
}

double TGridEditing::NumberValue() const
{
    return numEdit_.Real();
}

std::string TGridEditing::TextValue() const
{
    return QStringToSjis(textEdit_.text());
}

void TGridEditing::ShowPopup(int x, int y)
{
    if (popup_)
        popup_->popup(grid_.viewport()->mapToGlobal(QPoint(x, y)));
}
