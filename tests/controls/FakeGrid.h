#pragma once

#include "controls/GridController.h"
#include "controls/GridInterfaces.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// A grid of `rows` rows as the class library's draw grid behaves around the
// family: user moves ask the select-cell rule, the cursor is kept in view
// and scrolling reports to the controller. Cells are 100 x 20 pixels, the
// top row at y 0 whatever the scrolling, so tests can name points by cell.
class FakeGrid : public TGridView, public TGridOverlays {
public:
    TGridController* controller = nullptr;
    int col = 1;
    int row = 1;
    int cols = 3;
    int rows = 33;
    int top = 1;
    int visible = 10;
    std::vector<int> repainted;
    int invalidations = 0;
    int gridFocus = 0;
    // Overlays.
    bool numberOpen = false;
    bool textOpen = false;
    double number = 0;
    std::string text;
    int editorCol = -1;
    int editorRow = -1;
    int maxBytes = 0;
    tagCOLUMNATR editorColumn;
    int editorFocus = 0;
    int popups = 0;
    std::pair<int, int> popupAt { -1, -1 };

    int Col() const override { return col; }
    int Row() const override { return row; }
    void SetCursor(int c, int r) override
    {
        col = c;
        row = r;
        if (row < top)
            SetTopRow(row);
        else if (row > top + visible - 1)
            SetTopRow(row - visible + 1);
    }
    int ColCount() const override { return cols; }
    int RowCount() const override { return rows; }
    void SetRowCount(int n) override
    {
        rows = n;
        if (row > rows - 1)
            SetCursor(col, rows - 1);
    }
    int TopRow() const override { return top; }
    void SetTopRow(int r) override
    {
        if (r == top)
            return;
        top = r;
        if (controller)
            controller->EndEditOnScroll();
    }
    int VisibleRowCount() const override { return visible; }
    void MouseToCell(int x, int y, int& c, int& r) const override
    {
        c = x >= 0 && x / 100 < cols ? x / 100 : -1;
        r = y >= 0 && y / 20 < rows ? y / 20 : -1;
    }
    void RepaintRow(int r) override { repainted.push_back(r); }
    void Invalidate() override { ++invalidations; }
    void FocusGrid() override { ++gridFocus; }

    void OpenNumberEditor(const tagCOLUMNATR& column, double value, int c, int r) override
    {
        numberOpen = true;
        textOpen = false;
        number = value;
        editorColumn = column;
        editorCol = c;
        editorRow = r;
    }
    void OpenTextEditor(int limit, const std::string& sjis, int c, int r) override
    {
        textOpen = true;
        numberOpen = false;
        text = sjis;
        maxBytes = limit;
        editorCol = c;
        editorRow = r;
    }
    void HideEditors() override
    {
        numberOpen = false;
        textOpen = false;
    }
    void FocusEditor() override { ++editorFocus; }
    double NumberValue() const override { return number; }
    std::string TextValue() const override { return text; }
    void ShowPopup(int x, int y) override
    {
        ++popups;
        popupAt = { x, y };
    }

    bool EditorOpen() const { return numberOpen || textOpen; }

    // The user's moves, as the grid makes them after the family's key handling.
    void UserMove(int c, int r)
    {
        c = std::clamp(c, 1, cols - 1);
        r = std::clamp(r, 1, rows - 1);
        if (c == col && r == row)
            return;
        bool canSelect = true;
        controller->SelectCell(c, r, canSelect);
        if (canSelect)
            SetCursor(c, r);
    }
    // A key on the grid or on the open overlay, followed by the grid's own cursor handling.
    void Key(int key, int shift = 0)
    {
        const bool onGrid = !controller->IsEditing();
        controller->DispatchKeyDown(key, shift);
        if (!onGrid)
            return;
        if (key == gkUp)
            UserMove(col, row - 1);
        else if (key == gkDown)
            UserMove(col, row + 1);
    }
    static int X(int c) { return c * 100 + 50; }
    static int Y(int r) { return r * 20 + 10; }
    // A press and release of a button on a cell; the grid moves its cursor
    // for a left press on a data cell before the family hears of it.
    void Press(int c, int r, int button = gbLeft)
    {
        if (button == gbLeft && c > 0 && r > 0)
            UserMove(c, r);
        controller->DispatchMouseDown(button, 0, X(c), Y(r));
    }
    void Release(int c, int r, int button = gbLeft) { controller->GridMouseUp(button, 0, X(c), Y(r)); }
    void Click(int c, int r, int button = gbLeft)
    {
        Press(c, r, button);
        Release(c, r, button);
    }
    // A left drag in progress over a cell; the grid moves its cursor itself in data columns.
    void DragOver(int c, int r)
    {
        if (c > 0)
            UserMove(c, r);
        controller->GridMouseMove(true, X(c), Y(r));
    }
    void DoubleClick(int c, int r)
    {
        Click(c, r);
        controller->GridDblClick(c, r);
    }
};
