#pragma once

#include "controls/GridInterfaces.h"
#include "sheets/LumDataWindowControl.h"

#include <QString>
#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class QVBoxLayout;
class TDrawGrid;
class TEditEx;
class TGridController;
class TGridCopy;
class TGridEditing;
class TNumEdit;
class TOrinManager;

// How a sheet's width follows its columns: made exactly as wide as they
// are, only narrowed to them, or only kept from growing past them.
enum class TWidthFit { Exact, ShrinkOnly, LimitOnly };

// What the grid sheets share: the data grid `DataSheet` with its overlays
// `NumEditBox` and `TextEditEx` bound to the grid family, the popup
// `SheetMenu`, the main-menu `EditMenu` (Delete, Select All) that the main
// window merges while the sheet is active, the fonts of the document manager
// and the width that shows every column. A sheet owns no records: it paints
// and edits through the current document manager, and without one shows
// nothing. The data-window control creates a sheet as an MDI child and
// releases it; the sheet's own close releases its member through the
// manager, whether it is the active child or not.
class TGridSheetForm : public QWidget, public TGridSheet, public TDataSheetSeam {
    Q_OBJECT
public:
    ~TGridSheetForm() override;

    int Language() const { return language_; }
    TDrawGrid& DataSheet() const { return *dataSheet_; }
    TNumEdit& NumEditBox() const { return *numEditBox_; }
    TEditEx& TextEditEx() const { return *textEditEx_; }
    QMenu& SheetMenu() const { return *sheetMenu_; }
    QMenu& EditMenu() const { return *editMenu_; }
    TGridController& Grid() const;
    // The widest the form may be made; 0 means no limit.
    int MaxTrackWidth() const { return maxTrackWidth_; }
    // The text a data cell shows, read from the document; empty when none.
    virtual QString CellText(int col, int row) const = 0;

protected:
    // kind: the window kind the sheet closes as.
    TGridSheetForm(int kind, const TGridCopy& copy, int language, QWidget* parent);

    static TOrinManager* Manager();
    QString Text(const char* english, const char* japanese) const;
    // The form's client area: the data grid, and below it what the sheet adds.
    QVBoxLayout& Layout() const { return *layout_; }
    // Client width that shows every column, and no wider.
    void FitClientWidth(TWidthFit fit = TWidthFit::Exact);
    // Ends any edit unstored, clears anchors and selection, repaints.
    void Refresh();

    void DeleteSelection() override = 0;
    void closeEvent(QCloseEvent* event) override;

private:
    void EnableDeleteItems();
    void DrawCellValue(QPainter& canvas, int col, int row, const QRect& rect);

    int kind_;
    int language_;
    int maxTrackWidth_ = 0;
    QVBoxLayout* layout_ = nullptr;
    TDrawGrid* dataSheet_ = nullptr;
    TNumEdit* numEditBox_ = nullptr;
    TEditEx* textEditEx_ = nullptr;
    QMenu* sheetMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* emDelete_ = nullptr;
    QAction* emSelAll_ = nullptr;
    QAction* smDelete_ = nullptr;
    std::unique_ptr<TGridEditing> editing_;
};
