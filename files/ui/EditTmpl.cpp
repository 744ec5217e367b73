#include "files/ui/EditTmpl.h"

#include "controls/ui/DrawGrid.h"
#include "controls/ui/EditEx.h"
#include "controls/ui/GridCells.h"
#include "files/ui/EditItem.h"
#include "files/ui/TemplateDialogHost.h"
#include "platform/ui/SjisQt.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kJapanese = 17;
constexpr int kSheetColumns = 4;

} // namespace

TEditTemplateDlg::TEditTemplateDlg(ITemplateDialogHost& host, TEditAtrItemDlg& itemDialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , host_(host)
    , itemDialog_(itemDialog)
    , editing_(host)
{
    const bool jp = host_.GetLanguage() == kJapanese;
    auto text = [jp](const char* english, const char* japanese) {
        return QString::fromUtf8(jp ? japanese : english);
    };
    setObjectName(QStringLiteral("EditTemplateDlg"));
    setWindowTitle(QString::fromStdString(editing_.Caption()));
    QFont form = font();
    host_.AssignFormFont(form);
    setFont(form);

    BuildMenu(jp);

    labExp_ = new QLabel(text("&Comment", "説明(&X)"), this);
    labExp_->setObjectName(QStringLiteral("LabExp"));
    editExplain_ = new TEditEx(this);
    editExplain_->setObjectName(QStringLiteral("EditExplain"));
    editExplain_->SetMaxBytes(static_cast<int>(kTemplateTitleSize) - 1);
    editExplain_->SetEnterKeyToExit(true);
    labExp_->setBuddy(editExplain_);

    atrSheet_ = new TDrawGrid(this);
    atrSheet_->setObjectName(QStringLiteral("AtrSheet"));
    QFont gridFont = font();
    host_.AssignGridFont(gridFont);
    atrSheet_->setFont(gridFont);
    atrSheet_->SetColCount(kSheetColumns);
    atrSheet_->SetRowCount(kMaxTemplateItems + 1);
    const int widths[kSheetColumns] = { 49, 159, 109, 109 };
    for (int c = 0; c < kSheetColumns; ++c)
        atrSheet_->SetColWidth(c, widths[c]);
    atrSheet_->SetDefaultRowHeight(21);
    atrSheet_->setMinimumSize(atrSheet_->ColumnsWidth() + 24, 13 * 22 + 4);
    atrSheet_->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, int state) {
        AtrSheetDrawCell(canvas, col, row, rect, state);
    };
    atrSheet_->OnSelectCell
        = [this](int col, int row, bool& canSelect) { AtrSheetSelectCell(col, row, canSelect); };

    editItem_ = new QPushButton(text("&Edit", "項目編集(&E)"), this);
    editItem_->setObjectName(QStringLiteral("EditItem"));
    addItem_ = new QPushButton(text("&Add", "項目追加(&A)"), this);
    addItem_->setObjectName(QStringLiteral("AddItem"));
    delItem_ = new QPushButton(text("Dele&te", "項目削除(&T)"), this);
    delItem_->setObjectName(QStringLiteral("DelItem"));
    upItem_ = new QPushButton(text("&Up", "上へ(&U)"), this);
    upItem_->setObjectName(QStringLiteral("UpItem"));
    downItem_ = new QPushButton(text("&Down", "下へ(&D)"), this);
    downItem_->setObjectName(QStringLiteral("DownItem"));

    // Shown by the template, never read back: hidden and off.
    grpDepthType_ = new QGroupBox(text("De&pth", "計測に使う深度(&M)"), this);
    grpDepthType_->setObjectName(QStringLiteral("GrpDepthType"));
    auto* depthRow = new QHBoxLayout(grpDepthType_);
    auto* depthTypes = new QButtonGroup(grpDepthType_);
    depthTypes->setObjectName(QStringLiteral("GrpDepthTypeItems"));
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(
            i == 0 ? text("Rec. Depth", "計測深度") : text("Adj. Depth", "補正深度"), grpDepthType_);
        radio->setObjectName(QStringLiteral("GrpDepthTypeItem%1").arg(i));
        depthTypes->addButton(radio, i);
        depthRow->addWidget(radio);
    }
    equalizeDepth_ = new QCheckBox(text("&Interpolation", "深度補正均一化(&Q)"), this);
    equalizeDepth_->setObjectName(QStringLiteral("EqualizeDepth"));
    for (QWidget* w : { static_cast<QWidget*>(grpDepthType_), static_cast<QWidget*>(equalizeDepth_) }) {
        w->setVisible(false);
        w->setEnabled(false);
    }

    auto* column = new QVBoxLayout(this);
    column->setMenuBar(menu_);
    auto* explain = new QHBoxLayout;
    explain->addWidget(labExp_);
    explain->addWidget(editExplain_, 1);
    column->addLayout(explain);
    auto* body = new QHBoxLayout;
    body->addWidget(atrSheet_, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : { editItem_, addItem_, delItem_, upItem_, downItem_ })
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(grpDepthType_);
    buttons->addWidget(equalizeDepth_);
    body->addLayout(buttons);
    column->addLayout(body, 1);

    connect(editExplain_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        editing_.SetTitle(QStringToSjis(typed));
        EtFileMenuClick();
    });
    connect(editItem_, &QPushButton::clicked, this, &TEditTemplateDlg::EditItemClick);
    connect(addItem_, &QPushButton::clicked, this, &TEditTemplateDlg::AddItemClick);
    connect(delItem_, &QPushButton::clicked, this, &TEditTemplateDlg::DelItemClick);
    connect(upItem_, &QPushButton::clicked, this, &TEditTemplateDlg::UpItemClick);
    connect(downItem_, &QPushButton::clicked, this, &TEditTemplateDlg::DownItemClick);

    RefreshDisplay();
}

TEditTemplateDlg::~TEditTemplateDlg() = default;

void TEditTemplateDlg::BuildMenu(bool jp)
{
    auto text = [jp](const char* english, const char* japanese) {
        return QString::fromUtf8(jp ? japanese : english);
    };
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("EditTemplateMenu"));
    fileMenu_ = menu_->addMenu(text("&File", "ﾌｧｲﾙ(&F)"));
    fileMenu_->setObjectName(QStringLiteral("EtFileMenu"));
    auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                    void (TEditTemplateDlg::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    item(fileMenu_, "fmNewAtr", text("&New", "新規作成(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N),
        &TEditTemplateDlg::fmNewAtrClick);
    item(fileMenu_, "fmOpenAtr", text("&Open...", "開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O),
        &TEditTemplateDlg::fmOpenAtrClick);
    fileMenu_->addSeparator();
    item(fileMenu_, "fmReadBasic", text("&Read Standerd Template", "基準ﾃﾝﾌﾟﾚｰﾄの読み込み(&R)"),
        QKeySequence(), &TEditTemplateDlg::fmReadBasicClick);
    fileMenu_->addSeparator();
    fmSaveAtr_ = item(fileMenu_, "fmSaveAtr", text("&Save ", "上書き保存(&S)"),
        QKeySequence(Qt::CTRL | Qt::Key_S), &TEditTemplateDlg::fmSaveAtrClick);
    fmSaveAsAtr_ = item(fileMenu_, "fmSaveAsAtr", text("Save &As...", "名前をつけて保存(&A)..."),
        QKeySequence(), &TEditTemplateDlg::fmSaveAsAtrClick);
    fileMenu_->addSeparator();
    appliNow_ = fileMenu_->addMenu(text("A&pply to Current Document", "現在の解析ﾃﾞｰﾀに適用(&P)"));
    appliNow_->setObjectName(QStringLiteral("fmAppliNow"));
    appliNow_->menuAction()->setObjectName(QStringLiteral("fmAppliNow"));
    const char* const names[] = { "fmaChangeItemName", "fmaPositionAdjust" };
    const QString captions[] = { text("&Change Item name", "項目名の変更(&C)"),
        text("&Item position adjustment", "データの位置を調整(&I)") };
    for (int tag = 0; tag < 2; ++tag) {
        QAction* a = appliNow_->addAction(captions[tag]);
        a->setObjectName(QString::fromLatin1(names[tag]));
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { fmAppliNowClick(tag); });
    }
    fileMenu_->addSeparator();
    item(
        fileMenu_, "fmExit", text("E&xit", "編集の終了(&X)"), QKeySequence(), &TEditTemplateDlg::fmExitClick);
    connect(fileMenu_, &QMenu::aboutToShow, this, &TEditTemplateDlg::EtFileMenuClick);

    QMenu* help = menu_->addMenu(QString::fromUtf8("ﾍﾙﾌﾟ(&H)"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addAction(QString::fromUtf8("目次(&C)"))->setObjectName(QStringLiteral("hmContents"));
    help->menuAction()->setVisible(false);
}

void TEditTemplateDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    editing_.TakeDocumentTemplate();
    RefreshDisplay();
    atrSheet_->setFocus(Qt::OtherFocusReason);
}

void TEditTemplateDlg::RefreshDisplay()
{
    const TLumTemplate& tpl = editing_.Template();
    auto* depthTypes = grpDepthType_->findChild<QButtonGroup*>(QStringLiteral("GrpDepthTypeItems"));
    if (tpl.HasItems()) {
        char title[kTemplateTitleSize] = "";
        tpl.GetTitle(title, nullptr);
        editExplain_->setText(SjisToQString(title));
        if (QAbstractButton* b = depthTypes->button(tpl.GetMeasureDepth() == 1 ? 1 : 0))
            b->setChecked(true);
        equalizeDepth_->setChecked(tpl.GetDepthAdjust() != 0);
    } else {
        editExplain_->setText(QString());
        depthTypes->button(0)->setChecked(true);
        equalizeDepth_->setChecked(false);
    }
    atrSheet_->SetTopRow(1);
    atrSheet_->SetCursor(1, 1);
    UpdateButtons(1);
    EtFileMenuClick();
    atrSheet_->InvalidateGrid();
}

void TEditTemplateDlg::UpdateButtons(int row)
{
    const TTemplateListButtons b = TemplateListButtons(editing_.Template(), row);
    editItem_->setEnabled(b.edit);
    addItem_->setEnabled(b.add);
    delItem_->setEnabled(b.remove);
    upItem_->setEnabled(b.up);
    downItem_->setEnabled(b.down);
}

void TEditTemplateDlg::EtFileMenuClick()
{
    const bool items = editing_.Template().HasItems();
    fmSaveAtr_->setEnabled(items && editing_.HasName());
    fmSaveAsAtr_->setEnabled(items);
    appliNow_->setEnabled(editing_.HasDocument());
}

void TEditTemplateDlg::ShowRow(int row)
{
    const int last = atrSheet_->TopRow() + atrSheet_->VisibleRowCount() - 1;
    if (row < atrSheet_->TopRow() || row > last)
        atrSheet_->SetTopRow(std::max(1, row - atrSheet_->VisibleRowCount() + 1));
    atrSheet_->SetCursor(atrSheet_->Col(), row);
    UpdateButtons(row);
    EtFileMenuClick();
    atrSheet_->InvalidateGrid();
}

void TEditTemplateDlg::AtrSheetDrawCell(QPainter& canvas, int col, int row, const QRect& rect, int)
{
    const QPalette& pal = atrSheet_->palette();
    if (row == 0) {
        static const char* const english[] = { "No.", "Name for Display", "ID", "Form" };
        static const char* const japanese[] = { "No.", "表示名", "識別子", "識別形式" };
        DrawFixedCellFrame(canvas, pal, rect, 0);
        canvas.setPen(pal.color(QPalette::ButtonText));
        const bool jp = editing_.Language() == kJapanese;
        DrawCellText(canvas, QString::fromUtf8(jp ? japanese[col] : english[col]), rect, 2);
        return;
    }
    if (col == 0) {
        DrawCellNumber(canvas, row, rect);
        return;
    }
    const TLumTemplate& tpl = editing_.Template();
    const bool current = row == atrSheet_->Row();
    canvas.fillRect(rect, pal.color(current ? QPalette::Highlight : QPalette::Base));
    canvas.setPen(pal.color(current ? QPalette::HighlightedText : QPalette::Text));
    if (row > tpl.GetItemCount())
        return;
    QString text;
    if (col == 1)
        text = SjisToQString(
            std::string(tpl.DisplayNames[row], strnlen(tpl.DisplayNames[row], kItemTextSize)));
    else if (col == 2)
        text = SjisToQString(std::string(tpl.Identifiers[row], strnlen(tpl.Identifiers[row], kItemTextSize)));
    else if (const char* keyword = ItemTypeKeyword(tpl.ItemTypes[row]))
        text = QString::fromLatin1(keyword);
    DrawCellText(canvas, text, rect, 0);
}

void TEditTemplateDlg::AtrSheetSelectCell(int col, int row, bool& canSelect)
{
    const int n = editing_.Template().GetItemCount();
    const int before = atrSheet_->Row();
    if (row >= 1 && row <= n) {
        UpdateButtons(row);
    } else {
        // A row past the items takes the cursor to the last one.
        canSelect = false;
        atrSheet_->SetCursor(col, std::max(n, 1));
        UpdateButtons(atrSheet_->Row());
    }
    atrSheet_->InvalidateRow(before);
    atrSheet_->InvalidateRow(canSelect ? row : atrSheet_->Row());
}

void TEditTemplateDlg::fmNewAtrClick()
{
    if (editing_.New())
        RefreshDisplay();
    atrSheet_->InvalidateGrid();
}

void TEditTemplateDlg::fmOpenAtrClick()
{
    if (editing_.Open())
        RefreshDisplay();
    atrSheet_->InvalidateGrid();
}

void TEditTemplateDlg::fmReadBasicClick()
{
    if (editing_.ReadStandard())
        RefreshDisplay();
    atrSheet_->InvalidateGrid();
}

void TEditTemplateDlg::fmSaveAtrClick()
{
    editing_.Save();
    EtFileMenuClick();
    atrSheet_->InvalidateGrid();
}

void TEditTemplateDlg::fmSaveAsAtrClick()
{
    editing_.SaveAs();
    EtFileMenuClick();
    atrSheet_->InvalidateGrid();
}

void TEditTemplateDlg::fmAppliNowClick(int mode)
{
    editing_.Apply(mode);
    EtFileMenuClick();
    atrSheet_->InvalidateGrid();
}

void TEditTemplateDlg::fmExitClick()
{
    if (editing_.Exit())
        accept();
}

void TEditTemplateDlg::reject()
{
    // The close box: changes are not dropped unasked.
    if (editing_.Modified() && !editing_.Exit())
        return;
    QDialog::reject();
}

void TEditTemplateDlg::keyPressEvent(QKeyEvent* event)
{
    // The editor has no Cancel button: Esc closes nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEditTemplateDlg::EditItemClick()
{
    const int row = atrSheet_->Row();
    const TLumTemplate& tpl = editing_.Template();
    if (row < 1 || row > tpl.GetItemCount())
        return;
    char identifier[kItemTextSize] = "";
    char displayName[kItemTextSize] = "";
    int type = 0;
    tagItemChoiceList choices {};
    tpl.GetItem(row, identifier, displayName, &type, &choices);
    for (int k = std::max(choices.Count, 0) + 1; k <= kMaxItemChoices; ++k)
        std::memset(&choices.Choices[k], 0, sizeof choices.Choices[k]);
    itemDialog_.SetItem(displayName, identifier, &choices, &type);
    if (itemDialog_.exec() == QDialog::Accepted) {
        itemDialog_.GetItem(displayName, identifier, &choices, &type);
        editing_.ReplaceItem(row, identifier, displayName, type, &choices);
    }
    UpdateButtons(row);
    EtFileMenuClick();
    atrSheet_->InvalidateGrid();
}

void TEditTemplateDlg::AddItemClick()
{
    itemDialog_.SetItem(nullptr, nullptr, nullptr, nullptr);
    if (itemDialog_.exec() != QDialog::Accepted)
        return;
    char identifier[kItemTextSize] = "";
    char displayName[kItemTextSize] = "";
    int type = 0;
    tagItemChoiceList choices {};
    itemDialog_.GetItem(displayName, identifier, &choices, &type);
    if (editing_.AddItem(identifier, displayName, type, &choices))
        ShowRow(editing_.Template().GetItemCount());
}

void TEditTemplateDlg::DelItemClick()
{
    const int row = atrSheet_->Row();
    if (!TemplateListButtons(editing_.Template(), row).remove)
        return;
    editing_.DeleteItem(row);
    ShowRow(std::clamp(row, 1, std::max(editing_.Template().GetItemCount(), 1)));
}

void TEditTemplateDlg::UpItemClick()
{
    const int row = atrSheet_->Row();
    if (!TemplateListButtons(editing_.Template(), row).up)
        return;
    editing_.SwapItems(row, row - 1);
    ShowRow(row - 1);
}

void TEditTemplateDlg::DownItemClick()
{
    const int row = atrSheet_->Row();
    if (!TemplateListButtons(editing_.Template(), row).down)
        return;
    editing_.SwapItems(row, row + 1);
    ShowRow(row + 1);
}
