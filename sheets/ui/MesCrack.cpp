#include "sheets/ui/MesCrack.h"

#include "controls/GridController.h"
#include "controls/ui/DrawGrid.h"
#include "controls/ui/EditEx.h"
#include "controls/ui/GridCells.h"
#include "controls/ui/NumEdit.h"
#include "core/OrinManager.h"
#include "model/MainCommandCodes.h"
#include "platform/ui/SjisQt.h"
#include "sheets/AttachedComment.h"
#include "sheets/ui/MesCrkWd.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kOwnerDiscontinuity = 5;
constexpr int kExampleHeight = 73;
// The design font of the grid: a proportional Japanese gothic, 12 pixels.
constexpr int kGridFontPixels = 12;

} // namespace

TSheetMesCrack::TSheetMesCrack(int language, QWidget* parent)
    : TGridSheetForm(wkDiscontinuitySheet, TGridCopy::DiscontinuitySheet(), language, parent)
{
    setWindowTitle(Text("Discontinuities", "不連続面"));
    TDrawGrid& grid = DataSheet();
    if (TOrinManager* manager = Manager()) {
        tagOrinOptions options {};
        manager->GetOptions(options);
        widthDecimals_ = options.WidthDecimals;
        QFont face = grid.font();
        manager->AssignGridFont(face);
        face.setPixelSize(kGridFontPixels);
        grid.setFont(face);
    }
    grid.SetDefaultColWidth(40);
    grid.SetDefaultRowHeight(16);
    grid.SetColCount(1);
    grid.installEventFilter(this);
    grid.viewport()->installEventFilter(this);

    exampleSheet_ = new TStringGrid(this);
    exampleSheet_->setObjectName(QStringLiteral("ExampleSheet"));
    exampleSheet_->SetFixedRows(0);
    exampleSheet_->SetFixedCols(0);
    exampleSheet_->SetDefaultColWidth(80);
    exampleSheet_->SetDefaultRowHeight(16);
    exampleSheet_->SetColCount(1);
    exampleSheet_->SetRowCount(1);
    exampleSheet_->setFixedHeight(kExampleHeight);
    // Cells beyond the choices stay blank, the current one too.
    exampleSheet_->SetDefaultDrawing(false);
    exampleSheet_->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, int) {
        DrawExampleCell(canvas, col, row, rect);
    };
    exampleSheet_->OnSelectCell
        = [this](int col, int row, bool& canSelect) { canSelect = ExampleEntry(col, row) >= 0; };
    exampleSheet_->OnDblClick = [this](int, int) { ApplyExampleChoice(); };
    Layout().addWidget(exampleSheet_);

    BuildMenus();
    resize(640, 420);
}

TSheetMesCrack::~TSheetMesCrack()
{
    exampleSheet_->OnDrawCell = nullptr;
    exampleSheet_->OnSelectCell = nullptr;
    exampleSheet_->OnDblClick = nullptr;
}

void TSheetMesCrack::BuildMenus()
{
    QMenu& edit = EditMenu();
    edit.addSeparator();
    emSetupLink_ = edit.addMenu(Text("Width &Linkage Setup", "開口幅ﾘﾝｸ設定(&L)"));
    emSetupLink_->setObjectName(QStringLiteral("emSetupLink"));
    emLink_ = emSetupLink_->addAction(Text("&Link", "ﾘﾝｸ(&L)"));
    emLink_->setObjectName(QStringLiteral("emLink"));
    emLink_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    emUnlink_ = emSetupLink_->addAction(Text("&Unlink", "ｱﾝﾘﾝｸ(&U)"));
    emUnlink_->setObjectName(QStringLiteral("emUnlink"));
    emUnlink_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    edit.addSeparator();
    emOnEnterRight_ = edit.addAction(Text("press Enter-Key move right", "Enterキーで右へ移動"));
    emOnEnterRight_->setObjectName(QStringLiteral("emOnEnterRight"));
    emOnEnterDown_ = edit.addAction(Text("press Enter-Key move down", "Enterキーで下に移動"));
    emOnEnterDown_->setObjectName(QStringLiteral("emOnEnterDown"));
    for (QAction* item : { emOnEnterRight_, emOnEnterDown_ }) {
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] {
            emOnEnterRight_->setChecked(item == emOnEnterRight_);
            emOnEnterDown_->setChecked(item == emOnEnterDown_);
        });
    }
    emOnEnterRight_->setChecked(true);

    QMenu& popup = SheetMenu();
    popup.addSeparator();
    smSetupLink_ = popup.addMenu(Text("Width &Linkage Setup", "開口幅ﾘﾝｸ設定(&L)"));
    smSetupLink_->setObjectName(QStringLiteral("smSetupLink"));
    smLink_ = smSetupLink_->addAction(Text("&Link", "ﾘﾝｸ(&L)"));
    smLink_->setObjectName(QStringLiteral("smLink"));
    smUnlink_ = smSetupLink_->addAction(Text("&Unlink", "ｱﾝﾘﾝｸ(&U)"));
    smUnlink_->setObjectName(QStringLiteral("smUnlink"));

    for (QAction* item : { emLink_, smLink_ })
        connect(item, &QAction::triggered, this, &TSheetMesCrack::LinkCurrentWidth);
    for (QAction* item : { emUnlink_, smUnlink_ })
        connect(item, &QAction::triggered, this, &TSheetMesCrack::UnlinkCurrentWidth);
    connect(&edit, &QMenu::aboutToShow, this, &TSheetMesCrack::SetEditItemStates);
    connect(&popup, &QMenu::aboutToShow, this, &TSheetMesCrack::SetEditItemStates);
    SetEditItemStates();
}

QAction& TSheetMesCrack::SetupLinkItem() const
{
    return *emSetupLink_->menuAction();
}

void TSheetMesCrack::showEvent(QShowEvent* event)
{
    TGridSheetForm::showEvent(event);
    // Shown again after being minimized, it keeps its cursor and layout.
    if (event->spontaneous() || initialised_)
        return;
    initialised_ = true;
    InitSheet();
}

void TSheetMesCrack::resizeEvent(QResizeEvent* event)
{
    TGridSheetForm::resizeEvent(event);
    LayoutExample(DataSheet().Col());
}

bool TSheetMesCrack::eventFilter(QObject* watched, QEvent* event)
{
    // The shortcuts of Link and Unlink follow the cell and the selection.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)
        SetEditItemStates();
    return TGridSheetForm::eventFilter(watched, event);
}

void TSheetMesCrack::InitSheet()
{
    TGridController& g = Grid();
    TCrackSheetColumns::SetRowNumberAttributes(g.Column(0));
    LoadColumns();
    g.ResetGridState();
    Recount();
    FitClientWidth(TWidthFit::ShrinkOnly);
    int moveDown = 0;
    if (TOrinManager* manager = Manager()) {
        tagOrinOptions options {};
        manager->GetOptions(options);
        moveDown = options.MoveDown;
    }
    emOnEnterDown_->setChecked(moveDown == 1);
    emOnEnterRight_->setChecked(moveDown != 1);
    SetEditItemStates();
}

void TSheetMesCrack::LoadColumns()
{
    TOrinManager* manager = Manager();
    TLumTemplate source;
    if (manager && manager->GetTemplate(source))
        columns_.Build(source);
    else
        columns_.Clear();
    ApplyColumns();
    LayoutExample(0);
}

void TSheetMesCrack::ApplyColumns()
{
    TGridController& g = Grid();
    DataSheet().SetColCount(columns_.Count() + 1);
    DataSheet().SetColWidth(0, DataSheet().DefaultColWidth());
    for (int c = 1; c < kGridColumns; ++c) {
        if (c > columns_.Count()) {
            // The grid keeps one scrolling column even without items.
            g.Column(c) = tagCOLUMNATR();
            g.Column(c).Fixed = 1;
            continue;
        }
        columns_.SetAttributes(c, g.Column(c));
        FitColumnWidth(c);
    }
}

void TSheetMesCrack::FitColumnWidth(int col)
{
    const QFontMetrics metrics(DataSheet().font());
    const tagCrackColumnInfo& column = columns_.Column(col);
    int width = metrics.horizontalAdvance(QString::fromStdString(Grid().Column(col).Caption)) + 4;
    if (column.type == ITEM_SORT || column.type == ITEM_ATTR)
        for (int n = 1; n <= column.choiceCount; ++n)
            width
                = std::max(width, metrics.horizontalAdvance(SjisToQString(columns_.ChoiceName(col, n))) + 4);
    DataSheet().SetColWidth(col, std::max(width, TCrackSheetColumns::MinimumWidth(column.type)));
}

void TSheetMesCrack::RebuildColumns(const TLumTemplate& source)
{
    Refresh();
    columns_.Build(source);
    ApplyColumns();
    LayoutExample(0);
    Grid().ResetGridState();
    FitClientWidth(TWidthFit::LimitOnly);
    DataSheet().InvalidateGrid();
    exampleSheet_->InvalidateGrid();
}

void TSheetMesCrack::Recount()
{
    TOrinManager* manager = Manager();
    Grid().SetLastDataRow(manager ? manager->GetDiscontinuityCount() : 0);
}

bool TSheetMesCrack::HasWidths() const
{
    TOrinManager* manager = Manager();
    return manager && manager->GetWidthCount() > 0;
}

void TSheetMesCrack::RecordAdded(int)
{
    Recount();
    Refresh();
}

void TSheetMesCrack::RecordChanged(int, int)
{
    Refresh();
}

void TSheetMesCrack::RecordDeleted(int)
{
    Recount();
    Refresh();
}

void TSheetMesCrack::ShowRow(int row)
{
    SelectDataRow(row);
}

void TSheetMesCrack::SelectDataRow(int row)
{
    Grid().ShowDataRow(row);
}

void TSheetMesCrack::DepthsRecomputed()
{
    Refresh();
}

void TSheetMesCrack::AttitudesRecomputed()
{
    Refresh();
}

void TSheetMesCrack::TemplateChanged(const TLumTemplate& source)
{
    RebuildColumns(source);
}

bool TSheetMesCrack::WidthLinked()
{
    Refresh();
    return true;
}

bool TSheetMesCrack::RefreshRows()
{
    Refresh();
    return true;
}

QString TSheetMesCrack::CellText(int col, int row) const
{
    TOrinManager* manager = Manager();
    tagCrackRow record;
    if (!manager || col < 1 || !ReadCrackRow(*manager, row, record))
        return {};
    return SjisToQString(columns_.CellText(col, record, *manager, widthDecimals_));
}

bool TSheetMesCrack::IsReadOnlyCell(int col, int row, bool fixedColumn)
{
    TOrinManager* manager = Manager();
    tagCrackRow record;
    const bool readable
        = manager && row >= 1 && row <= Grid().LastDataRow() && ReadCrackRow(*manager, row, record);
    return columns_.IsReadOnly(col, readable ? &record : nullptr, fixedColumn);
}

bool TSheetMesCrack::LoadEditRecord(int row, bool, int)
{
    TOrinManager* manager = Manager();
    editRow_ = row;
    return manager && ReadCrackRow(*manager, row, editBuffer_);
}

bool TSheetMesCrack::EditNumber(int col, double& value)
{
    const tagCrackColumnInfo& column = columns_.Column(col);
    switch (column.type) {
    case ITEM_WIDTH:
        value = editBuffer_.width;
        return true;
    case ITEM_SORT:
    case ITEM_ATTR:
        if (column.slot < 0)
            return false;
        value = columns_.ChosenEntry(col, editBuffer_);
        return true;
    default:
        return false;
    }
}

bool TSheetMesCrack::EditText(int col, std::string& sjis)
{
    if (columns_.Column(col).type != ITEM_STRING)
        return false;
    sjis = editBuffer_.comment;
    return true;
}

void TSheetMesCrack::CommitEdit()
{
    TOrinManager* manager = Manager();
    const tagGRIDIFCONTROL& s = Grid().State();
    const int col = s.EditCol;
    const int row = s.EditRow;
    // The row as it is now: the commit changes only the edited value.
    tagCrackRow current;
    if (!manager || !ReadCrackRow(*manager, row, current))
        return;
    switch (columns_.Column(col).type) {
    case ITEM_WIDTH:
        if (current.widthLink != 0)
            return;
        current.width = NumEditBox().Real();
        break;
    case ITEM_SORT:
    case ITEM_ATTR:
        if (!columns_.SetChosenEntry(col, current, static_cast<int>(NumEditBox().Real())))
            return;
        break;
    case ITEM_STRING: {
        const std::string typed = QStringToSjis(TextEditEx().text());
        const int command = AttachedCommentCommand(current.comment, typed);
        if (command != 0) {
            int owner = row;
            manager->EditAttachedComment(command, kOwnerDiscontinuity, owner, typed.c_str());
        }
        Grid().RepaintRow(row);
        return;
    }
    default:
        return;
    }
    int n = row;
    manager->EditDiscontinuityRow(rcUpdate, n, current.width, current.values);
    Grid().RepaintRow(row);
}

void TSheetMesCrack::DeleteSelection()
{
    TOrinManager* manager = Manager();
    Grid().DeleteSelectedRows([manager](int row) {
        const tagUserValue none[kUserValueSlots] {};
        int n = row;
        return manager && manager->EditDiscontinuityRow(rcDelete, n, 0, none) > 0;
    });
    SetEditItemStates();
}

bool TSheetMesCrack::EnterMovesDown()
{
    return emOnEnterDown_->isChecked();
}

void TSheetMesCrack::CellSelected(int col, int row)
{
    LayoutExample(col);
    exampleSheet_->InvalidateGrid();
    // The cursor row's number cell is marked.
    DataSheet().InvalidateGrid();
    if (TOrinManager* manager = Manager())
        manager->ShowRowInImage(row);
}

void TSheetMesCrack::SetEditItemStates()
{
    bool setup = false;
    bool link = false;
    bool unlink = false;
    if (!Grid().HasSelection()) {
        const int col = DataSheet().Col();
        const int row = DataSheet().Row();
        setup = HasWidths() && columns_.IsWidthLinkColumn(col);
        if (setup) {
            unlink = Grid().IsReadOnlyCell(col, row);
            link = !unlink;
        }
    }
    emSetupLink_->menuAction()->setEnabled(setup);
    smSetupLink_->menuAction()->setEnabled(setup);
    emLink_->setEnabled(link);
    smLink_->setEnabled(link);
    emUnlink_->setEnabled(unlink);
    smUnlink_->setEnabled(unlink);
}

void TSheetMesCrack::LinkCurrentWidth()
{
    TOrinManager* manager = Manager();
    const int col = DataSheet().Col();
    const int row = DataSheet().Row();
    const int widths = manager ? manager->GetWidthCount() : 0;
    if (widths < 1 || row < 1 || row > Grid().LastDataRow() || Grid().IsReadOnlyCell(col, row)
        || !columns_.IsWidthLinkColumn(col))
        return;
    TLinkWidthDlg dialog(Language(), this);
    TNumEdit& number = dialog.WidthNum();
    number.SetNumDecimals(0);
    number.SetEnableNegative(false);
    number.SetMin(1);
    number.SetMax(widths);
    number.SetReal(1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    manager->LinkWidth(row, static_cast<int>(number.Real()));
    Refresh();
    SetEditItemStates();
}

void TSheetMesCrack::UnlinkCurrentWidth()
{
    TOrinManager* manager = Manager();
    const int col = DataSheet().Col();
    const int row = DataSheet().Row();
    if (!HasWidths() || !Grid().IsReadOnlyCell(col, row) || !columns_.IsWidthLinkColumn(col))
        return;
    manager->UnlinkWidth(row);
    SetEditItemStates();
}

void TSheetMesCrack::LayoutExample(int col)
{
    if (!exampleSheet_)
        return;
    exampleColumn_ = col;
    int cols = 1;
    int rows = 1;
    const int available = width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
    ExampleGridSize(available, exampleSheet_->DefaultColWidth(), exampleSheet_->GridLineWidth(),
        columns_.Column(col).choiceCount, cols, rows);
    if (cols == exampleSheet_->ColCount() && rows == exampleSheet_->RowCount())
        return;
    exampleSheet_->SetLeftCol(0);
    exampleSheet_->SetTopRow(0);
    exampleSheet_->SetColCount(cols);
    exampleSheet_->SetRowCount(rows);
}

int TSheetMesCrack::ExampleEntry(int col, int row) const
{
    const tagCrackColumnInfo& column = columns_.Column(exampleColumn_);
    const int entry = row * exampleSheet_->ColCount() + col;
    if (!column.choices || col < 0 || row < 0 || entry > column.choiceCount)
        return -1;
    return entry;
}

void TSheetMesCrack::DrawExampleCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    const int entry = ExampleEntry(col, row);
    if (entry < 0)
        return;
    const QPalette& colours = exampleSheet_->palette();
    const bool current = col == exampleSheet_->Col() && row == exampleSheet_->Row();
    canvas.fillRect(rect, current ? colours.highlight() : colours.base());
    canvas.setPen(colours.color(current ? QPalette::HighlightedText : QPalette::Text));
    DrawCellText(canvas, SjisToQString(columns_.ExampleText(exampleColumn_, entry)), rect, 0);
}

void TSheetMesCrack::ApplyExampleChoice()
{
    TOrinManager* manager = Manager();
    const int col = DataSheet().Col();
    const int row = DataSheet().Row();
    const int entry = ExampleEntry(exampleSheet_->Col(), exampleSheet_->Row());
    tagCrackRow record;
    if (!manager || exampleColumn_ != col || entry < 0 || !ReadCrackRow(*manager, row, record)
        || !columns_.SetChosenEntry(col, record, entry))
        return;
    int n = row;
    manager->EditDiscontinuityRow(rcUpdate, n, record.width, record.values);
    Refresh();
}
