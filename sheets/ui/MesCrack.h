#pragma once

#include "sheets/CrackSheetColumns.h"
#include "sheets/ui/GridSheetForm.h"

class QAction;
class QMenu;
class TStringGrid;

// The discontinuity sheet (window kind 5): one row per discontinuity of the
// document, one column per item of its attribute template. Choice items are
// set by number or from the example grid under the sheet, which lists the
// choices of the current column; the width of a discontinuity without a
// width link is typed; every STRING column writes, changes or clears the
// comment attached to the discontinuity; Link and Unlink tie a width record
// to the discontinuity or free it; Delete removes discontinuities with their
// comments. The sheet makes no rows: discontinuities come from the Lum
// windows. A single click starts editing; Enter stores and moves right or
// down, as the Edit menu says, to the next cell that can be edited.
//
// Made by the window factory as an MDI child, released by the data-window
// control. It keeps only the column layout and the row being edited; every
// cell is read from the document manager when it is painted.
class TSheetMesCrack final : public TGridSheetForm {
    Q_OBJECT
public:
    explicit TSheetMesCrack(int language, QWidget* parent = nullptr);
    ~TSheetMesCrack() override;

    const TCrackSheetColumns& Columns() const { return columns_; }
    TStringGrid& ExampleSheet() const { return *exampleSheet_; }
    QAction& EnterRightItem() const { return *emOnEnterRight_; }
    QAction& EnterDownItem() const { return *emOnEnterDown_; }
    QAction& LinkItem() const { return *emLink_; }
    QAction& UnlinkItem() const { return *emUnlink_; }
    QAction& SetupLinkItem() const;
    int WidthDecimals() const { return widthDecimals_; }

    void InitSheet();
    // Columns from the template, the example grid laid out for column 0,
    // the grid state reset; the row count and width stay.
    void RebuildColumns(const TLumTemplate& source);
    void SelectDataRow(int row);
    void LinkCurrentWidth();
    void UnlinkCurrentWidth();
    // The example grid's current choice into the current row.
    void ApplyExampleChoice();
    // The enabled states of Delete, Link and Unlink.
    void SetEditItemStates();

    void RecordAdded(int number) override;
    void RecordChanged(int numberBefore, int numberAfter) override;
    void RecordDeleted(int numberBefore) override;
    void ShowRow(int row) override;
    void DepthsRecomputed() override;
    void AttitudesRecomputed() override;
    void TemplateChanged(const TLumTemplate& source) override;
    bool WidthLinked() override;
    bool RefreshRows() override;
    QString CellText(int col, int row) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool IsReadOnlyCell(int col, int row, bool fixedColumn) override;
    bool LoadEditRecord(int row, bool entryRow, int lastDataRow) override;
    bool EditNumber(int col, double& value) override;
    bool EditText(int col, std::string& sjis) override;
    void CommitEdit() override;
    void DeleteSelection() override;
    bool EnterMovesDown() override;
    void CellSelected(int col, int row) override;

private:
    void BuildMenus();
    void LoadColumns();
    void ApplyColumns();
    void FitColumnWidth(int col);
    void Recount();
    void LayoutExample(int col);
    void DrawExampleCell(QPainter& canvas, int col, int row, const QRect& rect);
    // The example cell's choice number, -1 beyond the current column's choices.
    int ExampleEntry(int col, int row) const;
    bool HasWidths() const;

    TCrackSheetColumns columns_;
    int widthDecimals_ = 2;
    int editRow_ = 0;
    tagCrackRow editBuffer_;
    // The data column whose choices the example grid lists.
    int exampleColumn_ = 0;
    bool initialised_ = false;
    TStringGrid* exampleSheet_ = nullptr;
    QMenu* emSetupLink_ = nullptr;
    QMenu* smSetupLink_ = nullptr;
    QAction* emLink_ = nullptr;
    QAction* emUnlink_ = nullptr;
    QAction* smLink_ = nullptr;
    QAction* smUnlink_ = nullptr;
    QAction* emOnEnterRight_ = nullptr;
    QAction* emOnEnterDown_ = nullptr;
};
