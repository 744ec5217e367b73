#pragma once

#include "controls/GridController.h"
#include "controls/GridInterfaces.h"

#include <QPointer>
#include <QString>

#include <functional>

class QMenu;
class QPainter;
class QRect;
class QWidget;
class TDrawGrid;
class TEditEx;
class TNumEdit;

// A form's grid, its two cell overlays and its popup menu bound to the grid
// family: the grid's and the overlays' events go to one controller, and the
// grid's cells are painted as the family paints them (header captions, row
// numbers, data cells in the selection or the fixed-cell colour) with the
// texts of the sheet. The overlays start hidden, keep the Tab key and hand
// it on through their key-down event only. The form owns this object, the
// widgets (its children) and the sheet; all of them outlive it.
class TGridEditing final : public TGridView, public TGridOverlays {
public:
    // Draws the sheet's text of a data cell; pen and brush are set for it.
    using TCellValueEvent = std::function<void(QPainter& canvas, int col, int row, const QRect& rect)>;

    TGridEditing(QWidget& form, TDrawGrid& grid, TNumEdit& numEdit, TEditEx& textEdit, QMenu* popup,
        const TGridCopy& copy, TGridSheet& sheet);
    ~TGridEditing();
    TGridEditing(const TGridEditing&) = delete;
    TGridEditing& operator=(const TGridEditing&) = delete;

    TGridController& Controller() { return controller_; }
    const TGridController& Controller() const { return controller_; }
    TDrawGrid& Grid() { return grid_; }
    TNumEdit& NumEditBox() { return numEdit_; }
    TEditEx& TextEditEx() { return textEdit_; }

    TCellValueEvent DrawCellValue;

    // The family's painting of one cell (the grid's draw-cell event).
    void DrawGridCell(QPainter& canvas, int col, int row, const QRect& rect);
    // Qt key codes and modifiers in the family's terms; 0 for a key it ignores.
    static int FamilyKey(int qtKey);
    static int FamilyShift(Qt::KeyboardModifiers modifiers);

    // TGridView.
    int Col() const override;
    int Row() const override;
    void SetCursor(int col, int row) override;
    int ColCount() const override;
    int RowCount() const override;
    void SetRowCount(int rows) override;
    int TopRow() const override;
    void SetTopRow(int row) override;
    int VisibleRowCount() const override;
    void MouseToCell(int x, int y, int& col, int& row) const override;
    void RepaintRow(int row) override;
    void Invalidate() override;
    void FocusGrid() override;

    // TGridOverlays.
    void OpenNumberEditor(const tagCOLUMNATR& column, double value, int col, int row) override;
    void OpenTextEditor(int maxBytes, const std::string& sjis, int col, int row) override;
    void HideEditors() override;
    void FocusEditor() override;
    double NumberValue() const override;
    std::string TextValue() const override;
    void ShowPopup(int x, int y) override;

private:
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void DrawDataCell(QPainter& canvas, int col, int row, const QRect& rect);

    QWidget& form_;
    TDrawGrid& grid_;
    TNumEdit& numEdit_;
    TEditEx& textEdit_;
    QPointer<QMenu> popup_;
    TGridController controller_;
};
