/*
 * Implements a scrolling cell grid with an optional fixed row and column, and a string grid that
 * stores text for its cells. Scrolling works in whole cells: leftCol_ and topRow_ name the first
 * scrolled column and row, and the geometry methods derive pixel positions from them. Scroll bars,
 * wheel and cursor moves meet in SetTopLeft, which clamps the position, updates the bars and
 * repaints. Keys and mouse go through FocusCell, which asks OnSelectCell before SetCursor moves
 * the current cell and scrolls it into view. Painting calls DrawCell for the visible cells, where
 * OnDrawCell supplies the content.
 */
#include "controls/ui/DrawGrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Rows scrolled per wheel step.
constexpr int kWheelRows = 3;

} // namespace

TDrawGrid::TDrawGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    colWidths_.assign(5, defaultColWidth_);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // Qt does not erase the viewport before a paint event with this attribute, so PaintCells has
    // to cover the whole area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The bar's value is a row index, not a pixel offset. The flag ignores changes that
    // UpdateScrollBars makes itself, which would otherwise come back as scroll requests.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncingBars_)
            SetTopLeft(leftCol_, value);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncingBars_)
            SetTopLeft(value, topRow_);
    });
    UpdateScrollBars();
}

TDrawGrid::~TDrawGrid() = default;

void TDrawGrid::SetColCount(int count)
{
    // At least one column stays outside the fixed area, so the cursor has somewhere to be.
    count = std::max(count, fixedCols_ + 1);
    // Added columns get the default width; the widths of surviving columns are kept.
    colWidths_.resize(static_cast<std::size_t>(count), defaultColWidth_);
    if (col_ > count - 1)
        col_ = count - 1;
    // Done after the resize, because MaxLeftCol works from the new set of widths.
    leftCol_ = std::clamp(leftCol_, fixedCols_, MaxLeftCol());
    UpdateScrollBars();
    viewport()->update();
}

void TDrawGrid::SetRowCount(int count)
{
    rowCount_ = std::max(count, fixedRows_ + 1);
    if (row_ > rowCount_ - 1)
        row_ = rowCount_ - 1;
    // Fewer rows can leave the top row past the end. Going from 100 rows to 10 with room for 5
    // makes the limit 5, so a top row of 50 becomes 5. SetTopLeft below applies it and reports the
    // move.
    const int top = std::clamp(topRow_, fixedRows_, MaxTopRow());
    UpdateScrollBars();
    SetTopLeft(leftCol_, top);
    viewport()->update();
}

void TDrawGrid::SetFixedCols(int count)
{
    // There is at most one fixed column. The cursor and the first scrolled column are pushed out
    // of it, so going from 0 to 1 moves a cursor in column 0 to column 1.
    fixedCols_ = std::clamp(count, 0, 1);
    col_ = std::max(col_, fixedCols_);
    leftCol_ = std::max(leftCol_, fixedCols_);
    UpdateScrollBars();
    viewport()->update();
}

void TDrawGrid::SetFixedRows(int count)
{
    fixedRows_ = std::clamp(count, 0, 1);
    row_ = std::max(row_, fixedRows_);
    topRow_ = std::max(topRow_, fixedRows_);
    UpdateScrollBars();
    viewport()->update();
}

void TDrawGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = width;
    // Overwrites widths set one by one through SetColWidth as well.
    std::fill(colWidths_.begin(), colWidths_.end(), width);
    UpdateScrollBars();
    viewport()->update();
}

void TDrawGrid::SetDefaultRowHeight(int height)
{
    // VisibleRowCount and MaxTopRow divide by the row height plus the line width, so the height is
    // kept at 1 or more.
    rowHeight_ = std::max(height, 1);
    UpdateScrollBars();
    viewport()->update();
}

int TDrawGrid::ColWidth(int col) const
{
    return col >= 0 && col < ColCount() ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

void TDrawGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(width, 0);
    UpdateScrollBars();
    viewport()->update();
}

int TDrawGrid::FixedWidth() const
{
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c)
        w += ColWidth(c) + GridLineWidth();
    return w;
}

int TDrawGrid::FixedHeight() const
{
    return fixedRows_ * (rowHeight_ + GridLineWidth());
}

int TDrawGrid::ColumnsWidth() const
{
    int w = 0;
    for (int c = 0; c < ColCount(); ++c)
        w += ColWidth(c) + GridLineWidth();
    return w;
}

// Gives the left edge in viewport pixels, or -1 for a column scrolled out behind the fixed one.
// With a fixed column of 20, other columns of 64, a line of 1 and leftCol_ 3, column 4 starts at
// 21 + 65 = 86 and column 2 gives -1. A column beyond the right edge still gets its position.
int TDrawGrid::ColLeft(int col) const
{
    if (col < fixedCols_) {
        int x = 0;
        for (int c = 0; c < col; ++c)
            x += ColWidth(c) + GridLineWidth();
        return x;
    }
    if (col < leftCol_)
        return -1;
    int x = FixedWidth();
    for (int c = leftCol_; c < col; ++c)
        x += ColWidth(c) + GridLineWidth();
    return x;
}

// Rows share one height, so no loop is needed. With one fixed row, height 24, a line of 1 and
// topRow_ 5, row 7 starts at 25 + 2 * 25 = 75, while row 3 gives -1.
int TDrawGrid::RowTop(int row) const
{
    if (row < fixedRows_)
        return row * (rowHeight_ + GridLineWidth());
    if (row < topRow_)
        return -1;
    return FixedHeight() + (row - topRow_) * (rowHeight_ + GridLineWidth());
}

// Counts whole scrolled rows; a row cut off at the bottom is left out. The result can be 0 in a
// small viewport, so callers that page or scroll by it raise it to 1.
int TDrawGrid::VisibleRowCount() const
{
    const int room = viewport()->height() - FixedHeight();
    const int fit = std::max(room, 0) / (rowHeight_ + GridLineWidth());
    return std::min(fit, std::max(rowCount_ - topRow_, 0));
}

int TDrawGrid::VisibleColCount() const
{
    const int room = viewport()->width() - FixedWidth();
    int n = 0;
    int x = 0;
    for (int c = leftCol_; c < ColCount(); ++c) {
        x += ColWidth(c) + GridLineWidth();
        // The first column that does not fit completely ends the count.
        if (x > room)
            break;
        ++n;
    }
    return n;
}

// The largest top row that still fills the viewport. With 100 rows, a pitch of 25 and 225 pixels
// of room, 9 rows fit and the limit is 91, showing rows 91 to 99. The fit is at least 1, so the
// last row stays reachable when there is no room.
int TDrawGrid::MaxTopRow() const
{
    const int room = viewport()->height() - FixedHeight();
    const int fit = std::max(room / (rowHeight_ + GridLineWidth()), 1);
    return std::max(rowCount_ - fit, fixedRows_);
}

// Column widths differ, so this walks back from the last column while one more still fits. With
// five columns of 64, one of them fixed, a line of 1 and 200 pixels of room, columns 4, 3 and 2
// take 195 and a fourth would need 260, so the result is 2.
int TDrawGrid::MaxLeftCol() const
{
    const int room = viewport()->width() - FixedWidth();
    int x = 0;
    int c = ColCount() - 1;
    while (c > fixedCols_) {
        x += ColWidth(c) + GridLineWidth();
        if (x + ColWidth(c - 1) + GridLineWidth() > room)
            break;
        --c;
    }
    return std::max(c, fixedCols_);
}

void TDrawGrid::UpdateScrollBars()
{
    // setRange and setValue can both emit valueChanged, so the flag covers the whole update.
    syncingBars_ = true;
    QScrollBar* v = verticalScrollBar();
    // The range starts at the first scrollable row, which lets the bar's value be used directly as
    // topRow_.
    v->setRange(fixedRows_, MaxTopRow());
    v->setPageStep(std::max(VisibleRowCount(), 1));
    v->setSingleStep(1);
    v->setValue(topRow_);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(fixedCols_, MaxLeftCol());
    h->setPageStep(std::max(VisibleColCount(), 1));
    h->setSingleStep(1);
    h->setValue(leftCol_);
    syncingBars_ = false;
}

// Clamping first means callers may pass positions outside the grid. An unchanged position returns
// early, with no repaint and no notification; the handler runs last, when bars and position agree.
void TDrawGrid::SetTopLeft(int col, int row)
{
    col = std::clamp(col, fixedCols_, MaxLeftCol());
    row = std::clamp(row, fixedRows_, MaxTopRow());
    if (col == leftCol_ && row == topRow_)
        return;
    leftCol_ = col;
    topRow_ = row;
    UpdateScrollBars();
    viewport()->update();
    if (OnTopLeftChanged)
        OnTopLeftChanged();
}

void TDrawGrid::SetTopRow(int row)
{
    SetTopLeft(leftCol_, row);
}

void TDrawGrid::SetLeftCol(int col)
{
    SetTopLeft(col, topRow_);
}

// Scrolls by the least amount that shows the cell. With top row 5 and 9 visible rows, row 20 gives
// 20 - 9 + 1 = 12, so it becomes the bottom row.
void TDrawGrid::ScrollIntoView(int col, int row)
{
    int top = topRow_;
    const int rows = VisibleRowCount();
    if (row < top)
        top = row;
    else if (row > top + std::max(rows, 1) - 1)
        top = row - std::max(rows, 1) + 1;
    int left = leftCol_;
    if (col < left) {
        left = col;
    } else {
        const int room = viewport()->width() - FixedWidth();
        int x = 0;
        for (int c = left; c <= col; ++c)
            x += ColWidth(c) + GridLineWidth();
        // Drops columns from the left until the target fits. A column wider than the room ends up
        // as the first one, since left stops at col.
        while (x > room && left < col) {
            x -= ColWidth(left) + GridLineWidth();
            ++left;
        }
    }
    SetTopLeft(left, top);
}

// Moves the current cell without asking OnSelectCell; FocusCell is the path that asks.
void TDrawGrid::SetCursor(int col, int row)
{
    col = std::clamp(col, fixedCols_, ColCount() - 1);
    row = std::clamp(row, fixedRows_, rowCount_ - 1);
    // The old cell is invalidated before the scroll, while its position on screen still holds, and
    // the new one after it.
    InvalidateCell(col_, row_);
    col_ = col;
    row_ = row;
    ScrollIntoView(col, row);
    InvalidateCell(col_, row_);
}

void TDrawGrid::FocusCell(int col, int row)
{
    // Clamping comes before the comparison, so an arrow key pressed at the edge resolves to the
    // current cell and does not reach the handler.
    col = std::clamp(col, fixedCols_, ColCount() - 1);
    row = std::clamp(row, fixedRows_, rowCount_ - 1);
    if (col == col_ && row == row_)
        return;
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(col, row, canSelect);
    if (canSelect)
        SetCursor(col, row);
}

// Returns an empty rectangle for a cell outside the grid, scrolled away or starting beyond the
// viewport. A partly visible cell gives its full size, and the grid line is not included.
QRect TDrawGrid::CellRect(int col, int row) const
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= rowCount_)
        return {};
    const int x = ColLeft(col);
    const int y = RowTop(row);
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height())
        return {};
    return QRect(x, y, ColWidth(col), rowHeight_);
}

void TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    // Column and row are found separately, so a point below the last row can still yield a valid
    // column with row -1.
    col = -1;
    row = -1;
    if (x < 0 || y < 0)
        return;
    for (int c = 0; c < ColCount(); ++c) {
        const int left = ColLeft(c);
        // The line to the right of a cell counts as part of it, leaving no gaps between
        // neighbours.
        if (left >= 0 && x >= left && x < left + ColWidth(c) + GridLineWidth()) {
            col = c;
            break;
        }
    }
    for (int r = 0; r < rowCount_; ++r) {
        const int top = RowTop(r);
        if (top >= 0 && y >= top && y < top + rowHeight_ + GridLineWidth()) {
            row = r;
            break;
        }
        // Rows lie in ascending order, so the search can stop here. Rows scrolled away report -1
        // and do not trigger this.
        if (top > y)
            break;
    }
}

void TDrawGrid::InvalidateCell(int col, int row)
{
    const QRect r = CellRect(col, row);
    // Widened by the line width so the right and bottom lines are repainted with the cell.
    if (!r.isEmpty())
        viewport()->update(r.adjusted(0, 0, GridLineWidth(), GridLineWidth()));
}

void TDrawGrid::InvalidateRow(int row)
{
    const int y = RowTop(row);
    if (y >= 0)
        viewport()->update(QRect(0, y, viewport()->width(), rowHeight_ + GridLineWidth()));
}

void TDrawGrid::InvalidateGrid()
{
    viewport()->update();
}

void TDrawGrid::DrawCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    const bool fixed = col < fixedCols_ || row < fixedRows_;
    // A fixed cell does not count as current, even if the indexes match.
    const bool current = !fixed && col == col_ && row == row_;
    const bool focused = current && hasFocus();
    int state = 0;
    if (fixed)
        state |= gdFixed;
    if (current)
        state |= gdSelected;
    if (focused)
        state |= gdFocused;
    const QPalette& pal = palette();
    if (defaultDrawing_) {
        if (fixed)
            canvas.fillRect(rect, pal.button());
        else if (current && !focused)
            canvas.fillRect(rect, pal.highlight());
        else
            canvas.fillRect(rect, pal.base());
    }
    if (OnDrawCell) {
        // Saving the painter keeps the handler's pen, font or clipping from leaking into the next
        // cell.
        canvas.save();
        canvas.setPen(pal.color(current && !focused ? QPalette::HighlightedText : QPalette::Text));
        OnDrawCell(canvas, col, row, rect, state);
        canvas.restore();
    }
    // The raised edge is drawn after the handler so that its content cannot cover it.
    if (defaultDrawing_ && fixed) {
        canvas.setPen(pal.color(QPalette::Light));
        canvas.drawLine(rect.topLeft(), rect.topRight());
        canvas.drawLine(rect.topLeft(), rect.bottomLeft());
        canvas.setPen(pal.color(QPalette::Dark));
        canvas.drawLine(rect.bottomLeft(), rect.bottomRight());
        canvas.drawLine(rect.topRight(), rect.bottomRight());
    }
    if (focused) {
        QPen pen(pal.color(QPalette::Text));
        pen.setStyle(Qt::DotLine);
        canvas.setPen(pen);
        canvas.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle one pixel wider and taller than its size, so this
        // keeps the frame inside the cell.
        canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void TDrawGrid::PaintCells(QPainter& canvas)
{
    const int width = viewport()->width();
    const int height = viewport()->height();
    canvas.fillRect(QRect(0, 0, width, height), palette().base());
    std::vector<int> rows;
    for (int r = 0; r < fixedRows_; ++r)
        rows.push_back(r);
    // The test is on the row's top edge, so a row cut off at the bottom is painted too, although
    // VisibleRowCount leaves it out.
    for (int r = topRow_; r < rowCount_ && RowTop(r) < height; ++r)
        rows.push_back(r);
    std::vector<int> cols;
    for (int c = 0; c < fixedCols_; ++c)
        cols.push_back(c);
    for (int c = leftCol_; c < ColCount() && ColLeft(c) < width; ++c)
        cols.push_back(c);
    const QColor line = palette().color(QPalette::Mid);
    for (const int r : rows) {
        for (const int c : cols) {
            const QRect rect(ColLeft(c), RowTop(r), ColWidth(c), rowHeight_);
            DrawCell(canvas, c, r, rect);
            const bool fixed = c < fixedCols_ || r < fixedRows_;
            // Fixed cells have their own line options, separate from those of the scrolled cells.
            const bool vert = options_ & (fixed ? goFixedVertLine : goVertLine);
            const bool horz = options_ & (fixed ? goFixedHorzLine : goHorzLine);
            canvas.setPen(fixed ? palette().color(QPalette::Dark) : line);
            if (vert)
                canvas.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1);
            if (horz)
                canvas.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
        }
    }
}

void TDrawGrid::paintEvent(QPaintEvent*)
{
    QPainter canvas(viewport());
    PaintCells(canvas);
}

void TDrawGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The bar ranges depend on the viewport size and must be renewed even when SetTopLeft below
    // finds nothing to move.
    UpdateScrollBars();
    // A taller viewport lowers the limit: if the fit grows from 9 to 19 of 100 rows, a top row of
    // 91 becomes 81 and no blank space is left below.
    const int top = std::clamp(topRow_, fixedRows_, MaxTopRow());
    const int left = std::clamp(leftCol_, fixedCols_, MaxLeftCol());
    SetTopLeft(left, top);
}

void TDrawGrid::scrollContentsBy(int, int)
{
    // The cells are painted from TopRow and LeftCol, which the bars set.
}

bool TDrawGrid::focusNextPrevChild(bool next)
{
    // Refusing the focus change makes Qt deliver Tab to keyPressEvent, where it moves between
    // cells.
    if (options_ & goTabs)
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TDrawGrid::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    const Qt::KeyboardModifiers shift = event->modifiers();
    if (OnKeyDown)
        OnKeyDown(key, shift);
    // A handler that sets the key to 0 has consumed it, and the grid does nothing more.
    if (key == 0) {
        event->accept();
        return;
    }
    int col = col_;
    int row = row_;
    // At least one row, so the page keys still move in a very low viewport.
    const int page = std::max(VisibleRowCount(), 1);
    switch (key) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Right:
        ++col;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    case Qt::Key_PageDown:
        row += page;
        break;
    case Qt::Key_Home:
        // With Ctrl, Home and End go to the first or last row and keep the column; without it they
        // move within the row.
        if (shift & Qt::ControlModifier)
            row = fixedRows_;
        else
            col = fixedCols_;
        break;
    case Qt::Key_End:
        if (shift & Qt::ControlModifier)
            row = rowCount_ - 1;
        else
            col = ColCount() - 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!(options_ & goTabs)) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        // Tab runs through the scrollable cells in reading order. With five columns, one fixed,
        // Tab in column 4 of row 2 goes to column 1 of row 3. At the first or last cell nothing
        // changes and the focus stays in the grid.
        if (key == Qt::Key_Backtab || (shift & Qt::ShiftModifier)) {
            if (col > fixedCols_) {
                --col;
            } else if (row > fixedRows_) {
                col = ColCount() - 1;
                --row;
            }
        } else if (col < ColCount() - 1) {
            ++col;
        } else if (row < rowCount_ - 1) {
            col = fixedCols_;
            ++row;
        }
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The moves above may overshoot the grid, as paging does near the ends; FocusCell brings them
    // back into range.
    FocusCell(col, row);
    event->accept();
}

void TDrawGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        int col = -1;
        int row = -1;
        MouseToCell(p.x(), p.y(), col, row);
        // Rejects fixed cells, and also points outside the cells, because -1 is below fixedCols_
        // and fixedRows_ even when those are 0.
        if (col >= fixedCols_ && row >= fixedRows_) {
            selecting_ = true;
            FocusCell(col, row);
        }
    }
    // Called after the cursor has moved, so the handler sees the new current cell unless the
    // selection was refused.
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Dragging moves the cursor if the press began on a scrollable cell; a drag begun on a fixed
    // cell does not.
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        int col = -1;
        int row = -1;
        MouseToCell(p.x(), p.y(), col, row);
        if (col >= fixedCols_ && row >= fixedRows_)
            FocusCell(col, row);
    }
    if (OnMouseMove)
        OnMouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
    if (OnMouseUp)
        OnMouseUp(event->button(), event->modifiers(), p.x(), p.y());
    // A release outside the viewport cancels the click. OnClick follows OnMouseUp and gets pixel
    // coordinates, not a cell.
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(p) && OnClick)
        OnClick(p.x(), p.y());
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(p.x(), p.y());
    // Qt sends a double-click in place of the second press, so the press is reported here to match
    // the release that follows.
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TDrawGrid::wheelEvent(QWheelEvent* event)
{
    // A standard wheel notch is 120 units. One notch up is a positive step, so a top row of 10
    // becomes 7.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        SetTopRow(topRow_ - steps * kWheelRows);
    event->accept();
}

void TDrawGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // DrawCell paints the current cell differently with and without focus, so it needs a repaint
    // in both focus events.
    InvalidateCell(col_, row_);
}

void TDrawGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    InvalidateCell(col_, row_);
}

// Rows are stored with their own lengths, and a cell that was not written reads as an empty
// string, as does a position outside the storage.
QString TStringGrid::Cell(int col, int row) const
{
    if (row < 0 || row >= static_cast<int>(cells_.size()))
        return {};
    const auto& line = cells_[static_cast<std::size_t>(row)];
    return col >= 0 && col < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(col)] : QString();
}

// Storage grows to fit and does not depend on the grid's row and column counts. On an empty grid,
// writing column 3 of row 7 makes eight rows, of which the last holds four strings and the others
// none. Negative positions are ignored.
void TStringGrid::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || row < 0)
        return;
    if (row >= static_cast<int>(cells_.size()))
        cells_.resize(static_cast<std::size_t>(row) + 1);
    auto& line = cells_[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(line.size()))
        line.resize(static_cast<std::size_t>(col) + 1);
    line[static_cast<std::size_t>(col)] = text;
    // Does nothing for a cell that is not on screen, so filling hidden cells causes no repaints.
    InvalidateCell(col, row);
}
