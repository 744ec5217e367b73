/*
 * Edits the list of depth adjustment points in a three-column grid, with a two-row summary of the
 * document's start and end in a second grid. The points stay in the manager: CellText reads them
 * from there, and editPoint_ holds the one record being edited. LoadEditRecord fills it,
 * EditNumber gives out its numbers, and CommitEdit takes the editor's value and updates or adds
 * the point. depthTop_ and depthBottom_ hold the summary's depths; showEvent loads them before
 * UpdateSummary converts them.
 */
#include "sheets/ui/CrcDepth.h"

#include "controls/GridController.h"
#include "controls/ui/DrawGrid.h"
#include "controls/ui/GridCells.h"
#include "controls/ui/NumEdit.h"
#include "core/OrinManager.h"
#include "model/MainCommandCodes.h"
#include "model/ValueText.h"
#include "sheets/ui/CrcDepGr.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Both sets add up to 232, so the summary is as wide as the sheet's columns.
constexpr int kColumnWidths[] = { 48, 92, 92 };
constexpr int kSummaryWidths[] = { 48, 91, 93 };
constexpr int kSummaryRowHeight = 19;

QString DepthCellText(double depth)
{
    return QString::fromStdString(DepthToString(depth, false));
}

QColor Rgb(uint32_t rgb)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

TSheetCorrectDepth::TSheetCorrectDepth(int language, QWidget* parent)
    : TGridSheetForm(wkDepthSheet, TGridCopy::DepthSheet(), language, parent)
{
    setWindowTitle(Text("Depth Adjustment", "深度補正"));
    if (TOrinManager* manager = Manager()) {
        QFont gridFont = DataSheet().font();
        manager->AssignGridFont(gridFont);
        DataSheet().setFont(gridFont);
    }
    TDrawGrid& grid = DataSheet();
    grid.SetColCount(3);
    for (int c = 0; c < 3; ++c)
        grid.SetColWidth(c, kColumnWidths[c]);
    grid.SetDefaultRowHeight(20);

    stringGrid1_ = new TStringGrid(this);
    stringGrid1_->setObjectName(QStringLiteral("StringGrid1"));
    stringGrid1_->SetFixedCols(0);
    stringGrid1_->SetFixedRows(0);
    stringGrid1_->SetColCount(3);
    stringGrid1_->SetRowCount(2);
    for (int c = 0; c < 3; ++c)
        stringGrid1_->SetColWidth(c, kSummaryWidths[c]);
    stringGrid1_->SetDefaultRowHeight(kSummaryRowHeight);
    stringGrid1_->SetDefaultDrawing(false);
    stringGrid1_->setFocusPolicy(Qt::NoFocus);
    stringGrid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stringGrid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stringGrid1_->setFixedHeight(2 * (kSummaryRowHeight + 1) + 2 * stringGrid1_->frameWidth());
    stringGrid1_->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, int) {
        DrawSummaryCell(canvas, col, row, rect);
    };
    Layout().addWidget(stringGrid1_);

    viewMenu_ = new QMenu(Text("&View", "表示(&V)"), this);
    viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
    vmShowCrcGraph_ = viewMenu_->addAction(Text("Interpolation &Graph", "補正ｸﾞﾗﾌ(&G)"));
    vmShowCrcGraph_->setObjectName(QStringLiteral("vmShowCrcGraph"));
    viewMenu_->addSeparator();
    vmEqualizeDepth_ = viewMenu_->addAction(Text("&Interpolation", "深度補正均一化(&I)"));
    vmEqualizeDepth_->setObjectName(QStringLiteral("vmEqualizeDepth"));
    vmEqualizeDepth_->setCheckable(true);
    // Starts as the document's adjustment is.
    TOrinManager* manager = Manager();
    vmEqualizeDepth_->setChecked(manager && manager->IsDepthEqualized());
    connect(vmShowCrcGraph_, &QAction::triggered, this, &TSheetCorrectDepth::vmShowCrcGraphClick);
    // triggered is sent for the user's choice but not by setChecked, so setting the initial state
    // does not write back to the manager.
    connect(vmEqualizeDepth_, &QAction::triggered, this, &TSheetCorrectDepth::vmEqualizeDepthClick);
    resize(width(), 420);
}

TSheetCorrectDepth::~TSheetCorrectDepth() = default;

void TSheetCorrectDepth::showEvent(QShowEvent* event)
{
    TGridSheetForm::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; setting up again then would reset the grid under the user.
    if (event->spontaneous())
        return;
    SetupSheet();
    if (TOrinManager* manager = Manager())
        manager->GetDepthRange(depthTop_, depthBottom_);
    UpdateSummary();
}

void TSheetCorrectDepth::SetupSheet()
{
    TGridController& g = Grid();
    double top[2] = { 0, 0 };
    double bottom[2] = { 0, 0 };
    TOrinManager* manager = Manager();
    if (manager)
        manager->GetDepthRange(top, bottom);
    tagCOLUMNATR& number = g.Column(0);
    number.Fixed = 1;
    number.Numeric = 1;
    number.Negative = 0;
    number.Decimals = 0;
    number.IntMin = 0;
    number.IntMax = 16383;
    number.Format = "%d";
    number.Caption = "No.";
    for (int c = 1; c <= 2; ++c) {
        tagCOLUMNATR& column = g.Column(c);
        column.Fixed = 0;
        column.Numeric = 1;
        column.Negative = 1;
        column.Decimals = 3;
        column.Format = "%.3f";
        column.Alignment = 1;
    }
    // A recorded depth is limited to the document's own range, while an adjusted depth may be
    // anything from -8192 to 8192. Without a manager the first range is 0 to 0.
    g.Column(1).RealMin = top[0];
    g.Column(1).RealMax = bottom[0];
    g.Column(2).RealMin = -8192.0;
    g.Column(2).RealMax = 8192.0;
    g.Column(1).Caption = Text("Rec. Depth", "記録深度").toStdString();
    g.Column(2).Caption = Text("Adj. Depth", "補正深度").toStdString();
    stringGrid1_->SetCell(0, 0, Text("Start", "開始"));
    stringGrid1_->SetCell(0, 1, Text("End", "終了"));
    g.ResetGridState();
    g.SetLastDataRow(manager ? manager->GetDepthAdjustCount() : 0);
    FitClientWidth();
}

void TSheetCorrectDepth::UpdateSummary()
{
    if (TOrinManager* manager = Manager()) {
        // Index 0 is the recorded depth and index 1 the adjusted one. Both arrays go through
        // ConvertDepth before the cells are filled, so that the last column follows the adjustment
        // as it stands now.
        manager->ConvertDepth(1, depthTop_);
        manager->ConvertDepth(1, depthBottom_);
    }
    stringGrid1_->SetCell(1, 0, DepthCellText(depthTop_[0]));
    stringGrid1_->SetCell(1, 1, DepthCellText(depthBottom_[0]));
    stringGrid1_->SetCell(2, 0, DepthCellText(depthTop_[1]));
    stringGrid1_->SetCell(2, 1, DepthCellText(depthBottom_[1]));
}

void TSheetCorrectDepth::DrawSummaryCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    canvas.setPen(Qt::black);
    if (col == 0) {
        DrawFixedCellFrame(canvas, stringGrid1_->palette(), rect, 0);
        canvas.setPen(Qt::black);
        DrawCellText(canvas, stringGrid1_->Cell(col, row), rect, 2);
        return;
    }
    canvas.fillRect(rect, Rgb(Grid().State().FixedCellColor));
    DrawCellText(canvas, stringGrid1_->Cell(col, row), rect, 1);
}

QString TSheetCorrectDepth::CellText(int col, int row) const
{
    tagDepthAdjustPoint point {};
    const TGridController& g = Grid();
    // A new row is not in the store until both its values are entered, so its text comes from
    // editPoint_.
    if (g.NewRowPending() && row == g.State().EditRow) {
        point = editPoint_;
    } else {
        TOrinManager* manager = Manager();
        if (!manager || !manager->GetDepthAdjustPoint(row, point))
            return {};
    }
    if (col == 1)
        return DepthCellText(point.recordedDepth);
    if (col == 2)
        return DepthCellText(point.adjustedDepth);
    return {};
}

bool TSheetCorrectDepth::LoadEditRecord(int row, bool entryRow, int lastDataRow)
{
    TOrinManager* manager = Manager();
    if (!manager)
        return false;
    if (!entryRow)
        return manager->GetDepthAdjustPoint(row, editPoint_);
    // A new row opens with the last point's values: after a point of 12.5 and 12.7 it shows 12.5
    // and 12.7 at first. With no points yet, both values start at the recorded depth of the top.
    if (lastDataRow > 0 && manager->GetDepthAdjustPoint(lastDataRow, editPoint_)) {
        // Preset from the last point.
    } else {
        double top[2] = { 0, 0 };
        double bottom[2] = { 0, 0 };
        manager->GetDepthRange(top, bottom);
        editPoint_.recordedDepth = top[0];
        editPoint_.adjustedDepth = top[0];
    }
    // Preset values do not count as entered: CommitEdit waits until both flags are set before it
    // adds the point.
    recordedEntered_ = false;
    adjustedEntered_ = false;
    return true;
}

bool TSheetCorrectDepth::EditNumber(int col, double& value)
{
    if (col == 1)
        value = editPoint_.recordedDepth;
    else if (col == 2)
        value = editPoint_.adjustedDepth;
    else
        return false;
    return true;
}

void TSheetCorrectDepth::CommitEdit()
{
    TGridController& g = Grid();
    const tagGRIDIFCONTROL& s = g.State();
    const double value = NumEditBox().Real();
    if (s.EditCol == 1) {
        editPoint_.recordedDepth = value;
        recordedEntered_ = true;
    } else if (s.EditCol == 2) {
        editPoint_.adjustedDepth = value;
        adjustedEntered_ = true;
    } else {
        return;
    }
    TOrinManager* manager = Manager();
    if (!manager)
        return;
    // Copied before the store is changed, because s refers to the live grid state, which the calls
    // below may alter.
    const int editedRow = s.EditRow;
    const int lastVisible = g.LastVisibleRow();
    int n = editedRow;
    if (!g.NewRowPending()) {
        // n goes in as the edited row and comes back as the row where the point now stands; if row
        // 5 comes back as 3, FollowCommittedRow is told of both. After a failure n is set back to
        // the edited row.
        if (!manager->EditDepthAdjustPoint(rcUpdate, n, editPoint_))
            n = editedRow;
        // A point the store could not put back elsewhere is gone.
        const int count = manager->GetDepthAdjustCount();
        if (count != g.LastDataRow())
            g.SetLastDataRow(count);
    } else {
        // With one value entered the row stays pending and nothing is stored yet.
        if (!recordedEntered_ || !adjustedEntered_)
            return;
        if (!manager->EditDepthAdjustPoint(rcAdd, n, editPoint_)) {
            g.DropNewRow();
            return;
        }
        g.StoreNewRow();
    }
    g.FollowCommittedRow(editedRow, n, lastVisible);
}

void TSheetCorrectDepth::DeleteSelection()
{
    TOrinManager* manager = Manager();
    Grid().DeleteSelectedRows([manager](int row) {
        // A copy, since the call takes a row number it may change; the delete goes by that number,
        // so an empty point will do.
        int n = row;
        const tagDepthAdjustPoint none {};
        return manager && manager->EditDepthAdjustPoint(rcDelete, n, none);
    });
    // Losing points may change the adjustment, so the adjusted start and end are worked out again.
    UpdateSummary();
}

void TSheetCorrectDepth::vmShowCrcGraphClick()
{
    TCrcDepthGraphDlg graph(Language(), this);
    graph.exec();
}

void TSheetCorrectDepth::vmEqualizeDepthClick()
{
    // The action has already changed its check mark when triggered arrives, so isChecked gives the
    // new state.
    if (TOrinManager* manager = Manager())
        manager->SetDepthEqualize(vmEqualizeDepth_->isChecked());
    UpdateSummary();
}
