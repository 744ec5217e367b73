#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

// States of a cell being drawn.
enum TGridDrawState : int {
    gdSelected = 1,
    gdFocused = 2,
    gdFixed = 4,
};

// A grid whose cells its owner paints (OnDrawCell), as the class library's
// draw grid: fixed rows and columns at the top and left stay in place, the
// others scroll by whole rows and columns; one cell is current (the
// cursor). Every move of the cursor by the keys or the mouse first asks
// OnSelectCell; scrolling reports OnTopLeftChanged. The key and mouse events
// reach the owner before the grid's own handling, which follows unless the
// key handler clears the key. Coordinates are those of the grid's client
// area (its viewport). The owner (a form) owns the grid; the handlers run
// synchronously inside its event handling.
class TDrawGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum Option : int {
        goFixedVertLine = 1,
        goFixedHorzLine = 2,
        goVertLine = 4,
        goHorzLine = 8,
        // Tab and Shift+Tab move between cells instead of leaving the grid.
        goTabs = 16,
    };

    using TDrawCellEvent
        = std::function<void(QPainter& canvas, int col, int row, const QRect& rect, int state)>;
    using TSelectCellEvent = std::function<void(int col, int row, bool& canSelect)>;
    // key is a Qt::Key; setting it to 0 drops the key.
    using TKeyEvent = std::function<void(int& key, Qt::KeyboardModifiers shift)>;
    using TMouseEvent
        = std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
    using TMouseMoveEvent
        = std::function<void(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)>;
    using TPointEvent = std::function<void(int x, int y)>;
    using TNotifyEvent = std::function<void()>;

    explicit TDrawGrid(QWidget* parent = nullptr);
    ~TDrawGrid() override;

    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    // 0 or 1 fixed columns and rows at the left and top.
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    int DefaultColWidth() const { return defaultColWidth_; }
    // Gives every column that width.
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int GridLineWidth() const { return 1; }
    int Options() const { return options_; }
    void SetOptions(int options) { options_ = options; }
    // False: only the owner's OnDrawCell paints the cells.
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool on) { defaultDrawing_ = on; }

    int Col() const { return col_; }
    int Row() const { return row_; }
    // Moves the cursor as the user does: OnSelectCell decides.
    void FocusCell(int col, int row);
    // Puts the cursor on a cell without asking, scrolling it into view.
    void SetCursor(int col, int row);
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int col);
    // Whole rows and columns that the client area shows beyond the fixed ones.
    int VisibleRowCount() const;
    int VisibleColCount() const;
    // The cell's rectangle without its grid lines; empty when it is not shown.
    QRect CellRect(int col, int row) const;
    // The cell under a client point; -1 for a coordinate beyond the cells.
    void MouseToCell(int x, int y, int& col, int& row) const;
    void InvalidateCell(int col, int row);
    void InvalidateRow(int row);
    void InvalidateGrid();
    // Paints every shown cell onto the canvas, as the grid's own paint does.
    void PaintCells(QPainter& canvas);
    // Width of all columns with their grid lines.
    int ColumnsWidth() const;

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;
    TKeyEvent OnKeyDown;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TPointEvent OnClick;
    TPointEvent OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int ColLeft(int col) const;
    int RowTop(int row) const;
    int FixedWidth() const;
    int FixedHeight() const;
    int MaxTopRow() const;
    int MaxLeftCol() const;
    void UpdateScrollBars();
    void ScrollIntoView(int col, int row);
    void SetTopLeft(int col, int row);
    void DrawCell(QPainter& canvas, int col, int row, const QRect& rect);

    std::vector<int> colWidths_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int rowCount_ = 5;
    int defaultColWidth_ = 64;
    int rowHeight_ = 24;
    int options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    bool defaultDrawing_ = true;
    int col_ = 1;
    int row_ = 1;
    int topRow_ = 1;
    int leftCol_ = 1;
    bool selecting_ = false;
    bool syncingBars_ = false;
};

// A draw grid that keeps a text per cell for its owner's painting.
class TStringGrid : public TDrawGrid {
    Q_OBJECT
public:
    using TDrawGrid::TDrawGrid;
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

private:
    std::vector<std::vector<QString>> cells_;
};
