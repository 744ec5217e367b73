/*
 * Builds the window that the grid sheets share: the data grid, its two edit boxes, the popup and
 * Edit menus, and the TGridEditing object that ties them together. Painting comes back from
 * TGridEditing through DrawCellValue to the derived sheet's CellText, and both delete actions lead
 * to the derived DeleteSelection. Grid() hands out the controller owned by editing_, so it may be
 * used only after the base constructor has finished.
 */
#include "sheets/ui/GridSheetForm.h"

#include "controls/GridController.h"
#include "controls/ui/DrawGrid.h"
#include "controls/ui/EditEx.h"
#include "controls/ui/GridCells.h"
#include "controls/ui/GridEditing.h"
#include "controls/ui/NumEdit.h"
#include "core/OrinManager.h"
#include "model/MainCommandCodes.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

TGridSheetForm::TGridSheetForm(int kind, const TGridCopy& copy, int language, QWidget* parent)
    : QWidget(parent)
    , kind_(kind)
    , language_(language)
{
    setProperty("Tag", kind);
    if (TOrinManager* manager = Manager()) {
        QFont form = font();
        manager->AssignFormFont(form);
        setFont(form);
    }
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    dataSheet_ = new TDrawGrid(this);
    dataSheet_->setObjectName(QStringLiteral("DataSheet"));
    dataSheet_->SetOptions(TDrawGrid::goFixedVertLine | TDrawGrid::goFixedHorzLine | TDrawGrid::goVertLine
        | TDrawGrid::goHorzLine | TDrawGrid::goTabs);
    layout_->addWidget(dataSheet_, 1);
    numEditBox_ = new TNumEdit(this);
    numEditBox_->setObjectName(QStringLiteral("NumEditBox"));
    textEditEx_ = new TEditEx(this);
    textEditEx_->setObjectName(QStringLiteral("TextEditEx"));

    sheetMenu_ = new QMenu(this);
    sheetMenu_->setObjectName(QStringLiteral("SheetMenu"));
    smDelete_ = sheetMenu_->addAction(Text("&Delete", "削除(&D)"));
    smDelete_->setObjectName(QStringLiteral("smDelete"));
    editMenu_ = new QMenu(Text("&Edit", "編集(&E)"), this);
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    emDelete_ = editMenu_->addAction(Text("&Delete", "削除(&D)"));
    emDelete_->setObjectName(QStringLiteral("emDelete"));
    emDelete_->setShortcut(QKeySequence(Qt::Key_Delete));
    emSelAll_ = editMenu_->addAction(Text("Select &All", "全選択(&A)"));
    emSelAll_->setObjectName(QStringLiteral("emSelAll"));
    // The delete items are brought up to date as either menu opens, from the selection at that
    // moment.
    connect(editMenu_, &QMenu::aboutToShow, this, &TGridSheetForm::EnableDeleteItems);
    connect(sheetMenu_, &QMenu::aboutToShow, this, &TGridSheetForm::EnableDeleteItems);
    connect(emDelete_, &QAction::triggered, this, [this] { DeleteSelection(); });
    connect(smDelete_, &QAction::triggered, this, [this] { DeleteSelection(); });
    connect(emSelAll_, &QAction::triggered, this, [this] { Grid().SelectAll(); });

    // Made last because it takes references to the grid, the edit boxes and the popup menu.
    // CellText is pure virtual here, so no cell may be painted before the derived constructor
    // runs.
    editing_ = std::make_unique<TGridEditing>(
        *this, *dataSheet_, *numEditBox_, *textEditEx_, sheetMenu_, copy, static_cast<TGridSheet&>(*this));
    editing_->DrawCellValue = [this](QPainter& canvas, int col, int row, const QRect& rect) {
        DrawCellValue(canvas, col, row, rect);
    };
}

// Defined here, where TGridEditing is a complete type, as the unique_ptr needs. editing_ is
// destroyed before QWidget deletes the child widgets it refers to.
TGridSheetForm::~TGridSheetForm() = default;

TGridController& TGridSheetForm::Grid() const
{
    return editing_->Controller();
}

TOrinManager* TGridSheetForm::Manager()
{
    return TOrinManager::Current();
}

QString TGridSheetForm::Text(const char* english, const char* japanese) const
{
    return QString::fromUtf8(IsJapanese(language_) ? japanese : english);
}

void TGridSheetForm::EnableDeleteItems()
{
    const bool selected = Grid().HasSelection();
    emDelete_->setEnabled(selected);
    smDelete_->setEnabled(selected);
}

void TGridSheetForm::DrawCellValue(QPainter& canvas, int col, int row, const QRect& rect)
{
    // Column(col) is looked up only for indexes within the grid's column table.
    if (col >= 0 && col < kGridColumns)
        DrawCellText(canvas, CellText(col, row), rect, Grid().Column(col).Alignment);
}

// Adds the scroll bar and both frame edges to the columns. For example, columns of 386, a scroll
// bar of 17 and a frame of 1 need 405; with ShrinkOnly a form 300 wide stays at 300. Inside an MDI
// window with 8 pixels of border, maxTrackWidth_ becomes 413.
void TGridSheetForm::FitClientWidth(TWidthFit fit)
{
    const int needed = dataSheet_->ColumnsWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent)
        + 2 * dataSheet_->frameWidth();
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The border is the subwindow's width less its contents; without a subwindow it is 0 and only
    // the form itself is sized.
    const int frame = sub ? sub->width() - sub->contentsRect().width() : 0;
    maxTrackWidth_ = needed + frame;
    setMaximumWidth(needed);
    const int client = fit == TWidthFit::Exact ? needed : std::min(needed, width());
    if (fit != TWidthFit::LimitOnly)
        resize(client, height());
    if (sub) {
        sub->setMaximumWidth(maxTrackWidth_);
        if (fit != TWidthFit::LimitOnly)
            sub->resize(client + frame, sub->height());
    }
}

void TGridSheetForm::Refresh()
{
    Grid().Refresh();
}

// The manager is told by window kind, so the right sheet is released even when another one is
// active.
void TGridSheetForm::closeEvent(QCloseEvent* event)
{
    if (TOrinManager* manager = Manager())
        manager->CloseWindow(kind_, 0);
    QWidget::closeEvent(event);
}
