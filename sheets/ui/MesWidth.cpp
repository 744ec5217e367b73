/*
 * Lists the width records in a five-column grid in which only the comment can be edited. Cell text
 * is fetched from the manager on each request, so the record notifications need only recount the
 * rows or repaint. An edit runs from LoadEditRecord, which buffers the comment, through EditText,
 * which hands it to the editor, to CommitEdit, which writes the typed text through the manager.
 */
#include "sheets/ui/MesWidth.h"

#include "controls/GridController.h"
#include "controls/ui/DrawGrid.h"
#include "controls/ui/EditEx.h"
#include "core/OrinManager.h"
#include "model/DataRecords.h"
#include "model/MainCommandCodes.h"
#include "model/ValueText.h"
#include "platform/ui/SjisQt.h"
#include "sheets/AttachedComment.h"

#include <QShowEvent>

namespace {

// One width per column, 474 in all, in the order of the captions in InitSheet. The constructor's
// loop relies on there being five entries.
constexpr int kColumnWidths[] = { 48, 99, 99, 69, 159 };
constexpr int kCommentColumn = 4;
// The comment buffer holds 128 bytes and its terminator.
constexpr int kCommentBytes = kCommentTextSize - 1;
constexpr int kOwnerWidth = 4;

} // namespace

TSheetMesWidth::TSheetMesWidth(int language, QWidget* parent)
    : TGridSheetForm(wkWidthSheet, TGridCopy::WidthSheet(), language, parent)
{
    setWindowTitle(Text("Width", "計測幅"));
    if (TOrinManager* manager = Manager()) {
        // Read once here; the sheet keeps this number of decimals for its whole life.
        tagOrinOptions options {};
        manager->GetOptions(options);
        widthDecimals_ = options.WidthDecimals;
    }
    // The grid keeps the form's font.
    TDrawGrid& grid = DataSheet();
    grid.SetColCount(5);
    for (int c = 0; c < 5; ++c)
        grid.SetColWidth(c, kColumnWidths[c]);
    grid.SetDefaultRowHeight(16);
    resize(width(), 420);
}

TSheetMesWidth::~TSheetMesWidth() = default;

void TSheetMesWidth::showEvent(QShowEvent* event)
{
    TGridSheetForm::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps the grid state from being reset then.
    if (!event->spontaneous())
        InitSheet();
}

void TSheetMesWidth::InitSheet()
{
    TGridController& g = Grid();
    const char* const english[] = { "No.", "Rec. Depth", "Adj. Depth", "Width", "Comment" };
    const char* const japanese[] = { "No.", "記録深度", "補正深度", "計測幅", "コメント" };
    for (int c = 0; c < 5; ++c) {
        tagCOLUMNATR& column = g.Column(c);
        column.Fixed = c == kCommentColumn ? 0 : 1;
        column.Numeric = c == kCommentColumn ? 0 : 1;
        column.Negative = 0;
        column.Decimals = 0;
        column.IntMin = 0;
        // The comment limit counts bytes, not characters: 128 bytes hold only 64 double-byte
        // Shift-JIS characters.
        column.IntMax = c == kCommentColumn ? kCommentBytes : 16383;
        column.Alignment = c == kCommentColumn ? 0 : 1;
        column.Caption = Text(english[c], japanese[c]).toStdString();
    }
    g.ResetGridState();
    Recount();
    FitClientWidth();
}

void TSheetMesWidth::Recount()
{
    TOrinManager* manager = Manager();
    // Without a manager the sheet has no data rows.
    Grid().SetLastDataRow(manager ? manager->GetWidthCount() : 0);
}

void TSheetMesWidth::RecordAdded(int)
{
    Recount();
    Refresh();
}

void TSheetMesWidth::RecordChanged(int, int)
{
    // A change leaves the number of records as it was, so no recount is needed, unlike adding or
    // deleting.
    Refresh();
}

void TSheetMesWidth::RecordDeleted(int)
{
    Recount();
    Refresh();
}

void TSheetMesWidth::DepthsRecomputed()
{
    Refresh();
}

void TSheetMesWidth::ShowRow(int row)
{
    Grid().ShowDataRow(row);
}

QString TSheetMesWidth::CellText(int col, int row) const
{
    TOrinManager* manager = Manager();
    double depth[2] = { 0, 0 };
    double width = 0;
    char comment[kCommentTextSize] = "";
    // One call fetches all values of the row, whichever column is wanted. If it fails, the cell
    // stays blank.
    if (!manager || !manager->GetWidthSummary(row, depth, width, comment))
        return {};
    switch (col) {
    case 1:
        return QString::fromStdString(DepthToString(depth[0], false));
    case 2:
        return QString::fromStdString(DepthToString(depth[1], false));
    case 3:
        return QString::fromStdString(WidthToString(width, widthDecimals_, false));
    case kCommentColumn:
        return SjisToQString(comment);
    default:
        return {};
    }
}

// Changes the text only on success. A record with an empty comment still returns true, so false
// means that the record could not be read.
bool TSheetMesWidth::ReadComment(int row, std::string& text) const
{
    TOrinManager* manager = Manager();
    double depth[2] = { 0, 0 };
    double width = 0;
    char comment[kCommentTextSize] = "";
    if (!manager || !manager->GetWidthSummary(row, depth, width, comment))
        return false;
    text = comment;
    return true;
}

bool TSheetMesWidth::LoadEditRecord(int row, bool, int)
{
    editRow_ = row;
    // Fills the buffer that EditText later hands out; a false result reports that there is no
    // record to edit.
    return ReadComment(row, editComment_);
}

bool TSheetMesWidth::EditText(int col, std::string& sjis)
{
    if (col != kCommentColumn)
        return false;
    sjis = editComment_;
    return true;
}

void TSheetMesWidth::CommitEdit()
{
    TOrinManager* manager = Manager();
    const tagGRIDIFCONTROL& s = Grid().State();
    if (!manager || s.EditCol != kCommentColumn)
        return;
    // Converted first, so that the typed and the stored comment are compared in the same encoding.
    const std::string typed = QStringToSjis(TextEditEx().text());
    std::string old;
    // Reads the stored comment again instead of using the edit buffer, so the command is chosen
    // against what the manager holds now.
    if (!ReadComment(s.EditRow, old))
        return;
    const int command = AttachedCommentCommand(old, typed);
    // Zero means there is nothing to write, and neither the manager nor the grid is touched.
    if (command == 0)
        return;
    int owner = s.EditRow;
    manager->EditAttachedComment(command, kOwnerWidth, owner, typed.c_str());
    Grid().RepaintRow(s.EditRow);
}

void TSheetMesWidth::DeleteSelection()
{
    TOrinManager* manager = Manager();
    // The grid calls this with a row number, and the result tells it whether that record was
    // deleted. Only a positive result from the manager counts as success.
    Grid().DeleteSelectedRows([manager](int row) {
        int n = row;
        return manager && manager->EditWidthRow(rcDelete, n) > 0;
    });
}

void TSheetMesWidth::CellSelected(int, int row)
{
    if (TOrinManager* manager = Manager())
        manager->ShowRowInImage(row);
}
