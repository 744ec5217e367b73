#pragma once

#include "model/DataRecords.h"
#include "sheets/ui/GridSheetForm.h"

class QAction;
class QMenu;
class TStringGrid;

// The depth adjustment sheet (window kind 2): one row per depth adjustment
// point with its recorded and adjusted depth, a new point entered in the
// entry row (kept pending until both depths were entered with Enter), and
// under it the summary of the document's top and bottom with their adjusted
// depths. Its View menu shows the adjusted-depth graph and switches the
// uniform adjustment. Every change goes through the document manager, which
// keeps the points sorted by recorded depth.
class TSheetCorrectDepth final : public TGridSheetForm {
    Q_OBJECT
public:
    explicit TSheetCorrectDepth(int language, QWidget* parent = nullptr);
    ~TSheetCorrectDepth() override;

    TStringGrid& SummaryGrid() const { return *stringGrid1_; }
    QMenu& ViewMenu() const { return *viewMenu_; }

    // Every show: columns, state, N, width.
    void SetupSheet();
    void UpdateSummary();
    // The graph, modal, made for this showing.
    void vmShowCrcGraphClick();
    void vmEqualizeDepthClick();
    QString CellText(int col, int row) const override;

protected:
    void showEvent(QShowEvent* event) override;
    bool LoadEditRecord(int row, bool entryRow, int lastDataRow) override;
    bool EditNumber(int col, double& value) override;
    void CommitEdit() override;
    void DeleteSelection() override;
    void EditClosed() override { UpdateSummary(); }

private:
    void DrawSummaryCell(QPainter& canvas, int col, int row, const QRect& rect);

    tagDepthAdjustPoint editPoint_ {};
    bool recordedEntered_ = false;
    bool adjustedEntered_ = false;
    double depthTop_[2] = { 0, 0 };
    double depthBottom_[2] = { 0, 0 };
    TStringGrid* stringGrid1_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* vmShowCrcGraph_ = nullptr;
    QAction* vmEqualizeDepth_ = nullptr;
};
