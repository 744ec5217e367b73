#include "files/ui/EditItem.h"

#include "controls/GridController.h"
#include "controls/ui/DrawGrid.h"
#include "controls/ui/EditEx.h"
#include "controls/ui/GridEditing.h"
#include "controls/ui/NumEdit.h"
#include "files/ui/TemplateDialogHost.h"
#include "platform/Prompts.h"
#include "platform/ui/SjisQt.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int kJapanese = 17;

struct TypeRow {
    const char* englishName;
    const char* english;
    const char* japaneseName;
    const char* japanese;
};

// The radio buttons by type 1..10.
const TypeRow kTypes[] = {
    { "RbLengthE", "Length(m)", "RbLengthJ", "長さ(m)" },
    { "RbWidthE", "Width(mm)", "RbWidthJ", "幅(mm)" },
    { "RbSortE", "Sort", "RbSortJ", "区分" },
    { "RbPropertyE", "Attribute", "RbPropertyJ", "属性" },
    { "RbStrikeDipE", "Strike/Dip", "RbStrikeDipJ", "走向傾斜" },
    { "RbDirecDipE", "Dip / Dip Drection", "RbDirecDipJ", "傾斜方位/傾斜" },
    { "RbStrikeDipRightE", "Strike/Dip(R)", "RbStrikeDipRightJ", "走向傾斜(右落ち)" },
    { "RbAngleOneE", "Angle1 (0 - 360)", "RbAngleOneJ", "角度 1 (0 - 360)" },
    { "RbAngleTwoE", "Angle2 (-90 - +90)", "RbAngleTwoJ", "角度 2 (-90 - +90)" },
    { "RbStringsE", "Characters", "RbStringsJ", "文字列" },
};

} // namespace

TEditAtrItemDlg::TEditAtrItemDlg(ITemplateDialogHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , host_(host)
    , language_(host.GetLanguage())
{
    const bool jp = language_ == kJapanese;
    auto text = [jp](const char* english, const char* japanese) {
        return QString::fromUtf8(jp ? japanese : english);
    };
    setObjectName(QStringLiteral("EditAtrItemDlg"));
    setWindowTitle(text("Edit Item", "項目編集"));
    QFont form = font();
    host_.AssignFormFont(form);
    setFont(form);

    labDispName_ = new QLabel(text("Name for &Display:", "表示名(&D):"), this);
    labDispName_->setObjectName(QStringLiteral("LabDispName"));
    editDispName_ = new TEditEx(this);
    editDispName_->setObjectName(QStringLiteral("EditDispName"));
    labIdentName_ = new QLabel(text("&ID:", "識別子(&I):"), this);
    labIdentName_->setObjectName(QStringLiteral("LabIdentName"));
    editIdentName_ = new TEditEx(this);
    editIdentName_->setObjectName(QStringLiteral("EditIdentName"));
    for (TEditEx* edit : { editDispName_, editIdentName_ }) {
        edit->SetMaxBytes(kItemTextTyped);
        edit->SetEnterKeyToExit(true);
    }
    labDispName_->setBuddy(editDispName_);
    labIdentName_->setBuddy(editIdentName_);

    BuildTypeGroups();
    BuildGrids();

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setDefault(true);
    cancelBtn_ = new QPushButton(text("&Cancel", "ｷｬﾝｾﾙ(&C)"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    delItem_ = new QPushButton(text("Dele&te", "削除(&T)"), this);
    delItem_->setObjectName(QStringLiteral("DelItem"));
    upItem_ = new QPushButton(text("&Up", "上へ(&U)"), this);
    upItem_->setObjectName(QStringLiteral("UpItem"));
    downItem_ = new QPushButton(text("&Down", "下へ(&D)"), this);
    downItem_->setObjectName(QStringLiteral("DownItem"));
    for (QPushButton* b : { cancelBtn_, delItem_, upItem_, downItem_ })
        b->setAutoDefault(false);

    sheetMenu_ = new QMenu(this);
    sheetMenu_->setObjectName(QStringLiteral("SheetMenu"));
    smDelete_ = sheetMenu_->addAction(delItem_->text());
    smDelete_->setObjectName(QStringLiteral("smDelete"));
    // The grid's own Delete key deletes; the menu only names the key.
    smDelete_->setShortcut(QKeySequence(Qt::Key_Delete));
    smDelete_->setShortcutContext(Qt::WidgetShortcut);
    smMoveUp_ = sheetMenu_->addAction(upItem_->text());
    smMoveUp_->setObjectName(QStringLiteral("smMoveUp"));
    smMoveUp_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    smMoveDown_ = sheetMenu_->addAction(downItem_->text());
    smMoveDown_->setObjectName(QStringLiteral("smMoveDown"));
    smMoveDown_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    // The move shortcuts work while the grid has the focus.
    for (QAction* a : { smMoveUp_, smMoveDown_ }) {
        a->setShortcutContext(Qt::WidgetShortcut);
        dataSheet_->addAction(a);
    }

    editing_ = std::make_unique<TGridEditing>(*this, *dataSheet_, *numEditBox_, *textEditEx_, sheetMenu_,
        TGridCopy::ChoiceGrid(), static_cast<TGridSheet&>(*this));
    editing_->DrawCellValue = [this](QPainter& canvas, int col, int row, const QRect& rect) {
        DrawChoiceCell(canvas, col, row, rect);
    };
    TGridController& g = Grid();
    const char* const english[] = { "No.", "Item Name", "Short Name", "Property", "Color", "Line Type" };
    const char* const japanese[] = { "No.", "ｱｲﾃﾑ名", "短縮名", "特性", "色", "線種" };
    const char* const formats[] = { "%d", "%s", "%s", "%d", "%d", "%d" };
    const int limits[]
        = { 0, kChoiceNameTyped, kChoiceShortNameTyped, kPropertyMax, kColorIndexMax, kLineTypeMax };
    for (int c = 0; c < kChoiceColumns; ++c) {
        tagCOLUMNATR& column = g.Column(c);
        column.Fixed = c == ccNumber ? 1 : 0;
        column.Numeric = c >= ccProperty ? 1 : 0;
        column.Negative = 0;
        column.Decimals = 0;
        column.IntMin = 0;
        column.IntMax = limits[c];
        column.Caption = text(english[c], japanese[c]).toStdString();
        column.Format = formats[c];
    }
    // The template file's choice line cannot keep a comma in a name.
    textEditEx_->SetRefusedCharacters(QStringLiteral(","));

    auto* layout = new QGridLayout(this);
    layout->addWidget(labDispName_, 0, 0);
    layout->addWidget(editDispName_, 0, 1);
    layout->addWidget(okButton_, 0, 2);
    layout->addWidget(labIdentName_, 1, 0);
    layout->addWidget(editIdentName_, 1, 1);
    layout->addWidget(cancelBtn_, 1, 2);
    layout->addWidget(grpIdentTypeJ_, 2, 0, 1, 2);
    layout->addWidget(grpIdentTypeE_, 2, 0, 1, 2);
    layout->addWidget(dataSheet_, 3, 0, 1, 2);
    auto* moves = new QVBoxLayout;
    moves->addWidget(delItem_);
    moves->addWidget(upItem_);
    moves->addWidget(downItem_);
    moves->addStretch(1);
    layout->addLayout(moves, 3, 2);
    layout->addWidget(exampleSheet_, 4, 0, 1, 2);
    grpIdentTypeJ_->setVisible(jp);
    grpIdentTypeE_->setVisible(!jp);

    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(okButton_, &QPushButton::clicked, this, &TEditAtrItemDlg::accept);
    connect(delItem_, &QPushButton::clicked, this, &TEditAtrItemDlg::DelItemClick);
    connect(upItem_, &QPushButton::clicked, this, &TEditAtrItemDlg::UpItemClick);
    connect(downItem_, &QPushButton::clicked, this, &TEditAtrItemDlg::DownItemClick);
    connect(smDelete_, &QAction::triggered, this, &TEditAtrItemDlg::DelItemClick);
    connect(smMoveUp_, &QAction::triggered, this, &TEditAtrItemDlg::UpItemClick);
    connect(smMoveDown_, &QAction::triggered, this, &TEditAtrItemDlg::DownItemClick);
    connect(sheetMenu_, &QMenu::aboutToShow, this, &TEditAtrItemDlg::SheetMenuPopup);

    item_.Reset();
    ShowItem();
}

TEditAtrItemDlg::~TEditAtrItemDlg() = default;

void TEditAtrItemDlg::BuildTypeGroups()
{
    grpIdentTypeJ_ = new QGroupBox(QString::fromUtf8("識別形式(&T)"), this);
    grpIdentTypeJ_->setObjectName(QStringLiteral("GrpIdentTypeJ"));
    grpIdentTypeE_ = new QGroupBox(QStringLiteral("&Form"), this);
    grpIdentTypeE_->setObjectName(QStringLiteral("GrpIdentTypeE"));
    typesJ_ = new QButtonGroup(this);
    typesE_ = new QButtonGroup(this);
    for (const bool jp : { true, false }) {
        QGroupBox* box = jp ? grpIdentTypeJ_ : grpIdentTypeE_;
        QButtonGroup* group = jp ? typesJ_ : typesE_;
        auto* grid = new QGridLayout(box);
        for (int type = ITEM_LENGTH; type <= ITEM_STRING; ++type) {
            const TypeRow& row = kTypes[type - 1];
            auto* radio = new QRadioButton(QString::fromUtf8(jp ? row.japanese : row.english), box);
            radio->setObjectName(QString::fromLatin1(jp ? row.japaneseName : row.englishName));
            radio->setProperty("Tag", type);
            group->addButton(radio, type);
            grid->addWidget(radio, (type - 1) % 5, (type - 1) / 5);
        }
        connect(group, &QButtonGroup::idClicked, this, &TEditAtrItemDlg::IdentBtnClick);
    }
}

void TEditAtrItemDlg::BuildGrids()
{
    QFont gridFont = font();
    host_.AssignGridFont(gridFont);

    dataSheet_ = new TDrawGrid(this);
    dataSheet_->setObjectName(QStringLiteral("DataSheet"));
    dataSheet_->setFont(gridFont);
    dataSheet_->SetOptions(TDrawGrid::goFixedVertLine | TDrawGrid::goFixedHorzLine | TDrawGrid::goVertLine
        | TDrawGrid::goHorzLine | TDrawGrid::goTabs);
    dataSheet_->SetColCount(kChoiceColumns);
    dataSheet_->SetRowCount(kMaxItemChoices + 1);
    const int widths[] = { 48, 149, 79, 80, 49, 78 };
    for (int c = 0; c < kChoiceColumns; ++c)
        dataSheet_->SetColWidth(c, widths[c]);
    dataSheet_->SetDefaultRowHeight(21);
    dataSheet_->setMinimumSize(dataSheet_->ColumnsWidth() + 24, 11 * 22 + 4);
    dataSheet_->setContextMenuPolicy(Qt::NoContextMenu);
    numEditBox_ = new TNumEdit(this);
    numEditBox_->setObjectName(QStringLiteral("NumEditBox"));
    numEditBox_->setFont(gridFont);
    textEditEx_ = new TEditEx(this);
    textEditEx_->setObjectName(QStringLiteral("TextEditEx"));
    textEditEx_->setFont(gridFont);

    exampleSheet_ = new TDrawGrid(this);
    exampleSheet_->setObjectName(QStringLiteral("ExampleSheet"));
    exampleSheet_->setFont(gridFont);
    exampleSheet_->SetFixedCols(0);
    exampleSheet_->SetFixedRows(0);
    exampleSheet_->SetColCount(4);
    exampleSheet_->SetRowCount(1);
    exampleSheet_->SetDefaultColWidth(120);
    exampleSheet_->SetDefaultRowHeight(20);
    exampleSheet_->SetDefaultDrawing(false);
    exampleSheet_->setFixedSize(exampleSheet_->ColumnsWidth() + 2 * exampleSheet_->frameWidth() + 20,
        3 * 21 + 2 * exampleSheet_->frameWidth());
    exampleSheet_->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, int) {
        DrawExampleCell(canvas, col, row, rect);
    };
    exampleSheet_->OnSelectCell
        = [this](int col, int row, bool& canSelect) { canSelect = row * 4 + col < exampleCount_; };
    exampleSheet_->OnDblClick = [this](int x, int y) {
        int col = -1;
        int row = -1;
        exampleSheet_->MouseToCell(x, y, col, row);
        ExampleSheetDblClick(col, row);
    };
}

TGridController& TEditAtrItemDlg::Grid() const
{
    return editing_->Controller();
}

QRadioButton* TEditAtrItemDlg::TypeButton(int type) const
{
    return qobject_cast<QRadioButton*>((language_ == kJapanese ? typesJ_ : typesE_)->button(type));
}

void TEditAtrItemDlg::SetItem(
    const char* displayName, const char* identifier, const tagItemChoiceList* choices, const int* type)
{
    DropEdit();
    item_.SetItem(displayName, identifier, choices, type);
    const bool fixed = item_.IsFixed();
    editIdentName_->setReadOnly(fixed);
    for (QButtonGroup* group : { typesJ_, typesE_ })
        for (QAbstractButton* b : group->buttons())
            b->setEnabled(!fixed);
    ShowItem();
}

void TEditAtrItemDlg::GetItem(
    char* displayName, char* identifier, tagItemChoiceList* choices, int* type) const
{
    item_.GetItem(displayName, identifier, choices, type);
}

void TEditAtrItemDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        ShowItem();
        editDispName_->setFocus(Qt::OtherFocusReason);
    }
}

void TEditAtrItemDlg::ShowItem()
{
    editDispName_->setText(SjisToQString(item_.DisplayName()));
    editIdentName_->setText(SjisToQString(item_.Identifier()));
    for (QButtonGroup* group : { typesJ_, typesE_ }) {
        // An exclusive group cannot be emptied: no type checks no button.
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons())
            b->setChecked(group->id(b) == item_.Type());
        group->setExclusive(true);
    }
    TGridController& g = Grid();
    if (g.IsEditing())
        editing_->HideEditors();
    g.ResetGridState();
    g.Column(ccProperty).Fixed = item_.HasChoices() ? 0 : 1;
    g.Column(ccProperty).IntMax = kPropertyMax;
    g.SetLastDataRow(item_.ChoiceRows());
    dataSheet_->SetTopRow(1);
    dataSheet_->SetCursor(1, 1);
    UpdateButtons(1);
    SetExampleColumn(0);
    dataSheet_->InvalidateGrid();
    exampleSheet_->InvalidateGrid();
}

void TEditAtrItemDlg::IdentBtnClick(int type)
{
    if (!item_.ChangeType(type, QStringToSjis(editDispName_->text()), QStringToSjis(editIdentName_->text())))
        return;
    ShowItem();
}

void TEditAtrItemDlg::accept()
{
    const TItemCloseCheck check
        = item_.Close(QStringToSjis(editDispName_->text()), QStringToSjis(editIdentName_->text()));
    if (check != TItemCloseCheck::Passed) {
        Prompts::Current().Message(
            windowTitle().toStdString(), ItemCloseMessage(check), PromptButtons::Ok, PromptIcon::Information);
        return;
    }
    DropEdit();
    QDialog::accept();
}

void TEditAtrItemDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc that a grid passed on (the cell editors keep theirs)
    // belong to the grids' own handling, not to the buttons; the focus may
    // be on the cell editor that the key just opened.
    const int key = event->key();
    QWidget* focus = focusWidget();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        && (focus == dataSheet_ || focus == exampleSheet_ || focus == numEditBox_ || focus == textEditEx_)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEditAtrItemDlg::DropEdit()
{
    TGridController& g = Grid();
    if (g.IsEditing())
        g.EndCellEdit(dataSheet_->Col(), dataSheet_->Row());
}
