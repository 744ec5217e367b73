/*
 * Shows the direction points of the current document manager in a five-column grid and passes
 * edits back to it. The constructor sets up the columns and their number ranges, and CellText
 * reads each cell from the manager. An edit runs through editPoint_, the working copy of one
 * point: LoadEditRecord fills it, EditNumber hands out the value of the chosen column, and
 * CommitEdit puts the typed value in and sends the whole point to the manager. Grid rows and point
 * numbers are the same, starting at 1, so a row is passed on without conversion.
 */
#include "sheets/ui/CrcDirDp.h"

#include "controls/GridController.h"
#include "controls/ui/DrawGrid.h"
#include "controls/ui/NumEdit.h"
#include "core/OrinManager.h"
#include "model/MainCommandCodes.h"
#include "model/ValueText.h"

#include <cmath>
#include <cstdio>

namespace {

// One width per grid column, read by index in the constructor, so the entries must match the
// column count of 5 set there.
constexpr int kColumnWidths[] = { 48, 100, 99, 70, 69 };
// Points the sheet makes and may edit.
constexpr int kEditableFlag = 1;

// Whole degrees still show two decimals: 45 gives "45.00", and 5 gives " 5.00", padded to five
// characters.
QString Degrees(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f", static_cast<double>(value));
    return QString::fromLatin1(text);
}

} // namespace

TSheetCorrectDirDip::TSheetCorrectDirDip(int language, QWidget* parent)
    : TGridSheetForm(wkDirectionSheet, TGridCopy::DirectionSheet(), language, parent)
{
    setWindowTitle(Text("Azimuth & Inc. Adjustment", "方位傾斜補正"));
    TOrinManager* manager = Manager();
    if (manager) {
        QFont gridFont = DataSheet().font();
        manager->AssignGridFont(gridFont);
        DataSheet().setFont(gridFont);
    }
    TDrawGrid& grid = DataSheet();
    grid.SetColCount(5);
    for (int c = 0; c < 5; ++c)
        grid.SetColWidth(c, kColumnWidths[c]);
    grid.SetDefaultRowHeight(21);

    TGridController& g = Grid();
    struct Column {
        int fixed;
        int negative;
        int decimals;
        double min;
        double max;
        const char* english;
        const char* japanese;
    };
    // One entry per grid column, in order. The limits of the two depth columns only hold until
    // SetDepthRanges replaces their RealMin and RealMax.
    const Column columns[] = {
        { 1, 0, 0, 0, 16383, "No.", "No." },
        { 0, 1, 3, 0, 0, "Rec. Depth", "記録深度" },
        { 0, 1, 3, -8192.0, 8192.0, "Adj. Depth", "補正深度" },
        { 0, 0, 2, 0.0, 360.0, "Azimuth", "方位" },
        { 0, 1, 2, -90.0, 90.0, "Inclination", "傾斜" },
    };
    for (int c = 0; c < 5; ++c) {
        tagCOLUMNATR& column = g.Column(c);
        column.Fixed = columns[c].fixed;
        column.Numeric = 1;
        column.Negative = columns[c].negative;
        column.Decimals = columns[c].decimals;
        column.IntMin = static_cast<int>(columns[c].min);
        column.IntMax = static_cast<int>(columns[c].max);
        column.RealMin = columns[c].min;
        column.RealMax = columns[c].max;
        column.Alignment = 1;
        column.Caption = Text(columns[c].english, columns[c].japanese).toStdString();
    }
    // Must follow the loop, which writes RealMin and RealMax of every column and would overwrite
    // the document's depth range.
    SetDepthRanges();
    g.ResetGridState();
    g.SetLastDataRow(manager ? manager->GetDirectionAdjustCount() : 0);
    // Only the height of 420 lasts; FitClientWidth then sets the width from the columns and keeps
    // the height.
    resize(width(), 420);
    FitClientWidth();
}

TSheetCorrectDirDip::~TSheetCorrectDirDip() = default;

// In both arrays index 0 is the recorded depth and index 1 the adjusted depth. The starting values
// are the ranges used without a manager: 0 to 0 for recorded depths and -8192 to 8192 for adjusted
// ones.
void TSheetCorrectDirDip::SetDepthRanges()
{
    TOrinManager* manager = Manager();
    double top[2] = { 0, -8192.0 };
    double bottom[2] = { 0, 8192.0 };
    if (manager)
        manager->GetDepthRange(top, bottom);
    TGridController& g = Grid();
    g.Column(1).RealMin = top[0];
    g.Column(1).RealMax = bottom[0];
    g.Column(2).RealMin = top[1];
    g.Column(2).RealMax = bottom[1];
}

void TSheetCorrectDirDip::DepthsRecomputed()
{
    TOrinManager* manager = Manager();
    double top[2] = { 0, 0 };
    double bottom[2] = { 0, 0 };
    // Only the adjusted range is renewed, and if no range is obtained the old limits stay. The
    // refresh below runs in either case, because the cells read their depths anew when painted.
    if (manager && manager->GetDepthRange(top, bottom)) {
        Grid().Column(2).RealMin = top[1];
        Grid().Column(2).RealMax = bottom[1];
    }
    Refresh();
}

// Rows past the last data row are writable, so the entry row can take a new point. An existing
// point is locked in all its columns unless its origin is kEditableFlag.
bool TSheetCorrectDirDip::IsReadOnlyCell(int col, int row, bool fixedColumn)
{
    if (fixedColumn)
        return true;
    tagDirectionPoint point {};
    TOrinManager* manager = Manager();
    return row <= Grid().LastDataRow() && manager && manager->GetDirectionAdjustPoint(row, point)
        && point.origin != kEditableFlag;
}

QString TSheetCorrectDirDip::CellText(int col, int row) const
{
    tagDirectionPoint point {};
    TOrinManager* manager = Manager();
    if (!manager || !manager->GetDirectionAdjustPoint(row, point))
        return {};
    switch (col) {
    case 1:
        return QString::fromStdString(DepthToString(point.recordedDepth, false));
    case 2:
        return QString::fromStdString(DepthToString(point.adjustedDepth, false));
    case 3:
        return Degrees(point.azimuth);
    case 4:
        return Degrees(point.inclination);
    default:
        return {};
    }
}

// Prepares editPoint_ for an edit. The entry row starts from a copy of the last point, so a new
// point takes over that point's other values when only one column is typed. Returning false
// refuses the edit.
bool TSheetCorrectDirDip::LoadEditRecord(int row, bool entryRow, int lastDataRow)
{
    TOrinManager* manager = Manager();
    if (!manager)
        return false;
    if (entryRow) {
        // Without a point the record keeps what the last edit left in it.
        if (lastDataRow > 0)
            manager->GetDirectionAdjustPoint(lastDataRow, editPoint_);
        // The copied point may have a different origin; without this the new point would be
        // refused by the test below.
        editPoint_.origin = kEditableFlag;
    } else if (!manager->GetDirectionAdjustPoint(row, editPoint_)) {
        return false;
    }
    return editPoint_.origin == kEditableFlag;
}

bool TSheetCorrectDirDip::EditNumber(int col, double& value)
{
    switch (col) {
    case 1:
        value = editPoint_.recordedDepth;
        return true;
    case 2:
        value = editPoint_.adjustedDepth;
        return true;
    case 3:
        value = editPoint_.azimuth;
        return true;
    case 4:
        value = editPoint_.inclination;
        return true;
    default:
        return false;
    }
}

// Puts the typed number into editPoint_ and stores the point as an addition or an update. A typed
// depth goes through ConvertDepth together with its partner, and both are written back, so the two
// depths of a point change as a pair.
void TSheetCorrectDirDip::CommitEdit()
{
    TOrinManager* manager = Manager();
    if (!manager)
        return;
    TGridController& g = Grid();
    const tagGRIDIFCONTROL& s = g.State();
    const double value = NumEditBox().Real();
    double pair[2] = { editPoint_.recordedDepth, editPoint_.adjustedDepth };
    switch (s.EditCol) {
    case 1:
        pair[0] = value;
        manager->ConvertDepth(1, pair);
        break;
    case 2:
        pair[1] = value;
        manager->ConvertDepth(2, pair);
        break;
    case 3:
        // Directions are kept as whole degrees, cut toward zero: 12.9 becomes 12, and in the
        // inclination column -12.9 becomes -12.
        editPoint_.azimuth = static_cast<int>(std::trunc(value));
        break;
    case 4:
        editPoint_.inclination = static_cast<int>(std::trunc(value));
        break;
    default:
        return;
    }
    editPoint_.recordedDepth = pair[0];
    editPoint_.adjustedDepth = pair[1];
    // The row, the last visible row and the adding test are taken before the manager is called,
    // because s refers to live grid state. With 5 points, row 6 is an addition and row 5 an
    // update.
    const int editedRow = s.EditRow;
    const int lastVisible = g.LastVisibleRow();
    const bool adding = editedRow > g.LastDataRow();
    // Goes in as the edited row and is used afterwards as the row where the point now stands,
    // which the grid then follows.
    int n = editedRow;
    if (!manager->EditDirectionAdjustPoint(adding ? rcAdd : rcUpdate, n, editPoint_))
        return;
    if (adding)
        g.SetLastDataRow(g.LastDataRow() + 1);
    g.FollowCommittedRow(editedRow, n, lastVisible);
}

void TSheetCorrectDirDip::DeleteSelection()
{
    TOrinManager* manager = Manager();
    // Called for a row to delete. The blank point only fills the parameter, and without a manager
    // the result is false, so nothing counts as deleted.
    Grid().DeleteSelectedRows([manager](int row) {
        int n = row;
        const tagDirectionPoint none {};
        return manager && manager->EditDirectionAdjustPoint(rcDelete, n, none);
    });
}
