#include "images/ui/ImgLink.h"

#include "controls/ui/DrawGrid.h"
#include "controls/ui/GridCells.h"
#include "images/ui/ImgWnBMP.h"
#include "platform/Prompts.h"
#include "platform/Sjis.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace {

// The designed layout, in pixels of the client area.
constexpr int kMargin = 8;
constexpr int kListTop = 40;
constexpr int kListHeight = 160;
constexpr int kDirWidth = 132;
constexpr int kFileLeft = 148;
constexpr int kFileWidth = 137;
constexpr int kAreaTop = 254;
constexpr int kTextLeft = 112;
constexpr int kButtonsLeft = 301;
constexpr int kGridLeft = 341;
constexpr int kGridWidth = 276;
constexpr int kClientHeight = 412;
constexpr int kItemHeight = 16;

struct FilterRow {
    const char* english;
    const char* japanese;
    const char* mask;
};
const FilterRow kFilters[] = {
    { "LUM Image (*.LUM)", "LUM画像ﾌｧｲﾙ (*.LUM)", "*.LUM" },
    { "KIV Image (*.HDR)", "KIV画像ﾌｧｲﾙ (*.HDR)", "*.HDR" },
    { "Bitmap (*.BMP)", "ｳｨﾝﾄﾞｳｽﾞﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)", "*.BMP" },
    { "TIFF (*.TIF)", "ﾀｸﾞｲﾒｰｼﾞﾌｧｲﾙ (*.TIF)", "*.TIF" },
};

QString Utf8(const char* english, const char* japanese, bool jp)
{
    return QString::fromUtf8(jp ? japanese : english);
}

QString FromSjis(const std::string& bytes)
{
    return QString::fromStdString(Sjis::ToUtf8(bytes));
}

// The pictures of the drive and folder lists: 0 removable, 1 fixed,
// 2 CD-ROM, 3 network, 4 RAM disk, 5 folder, 6 parent folder.
QIcon ListPicture(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    switch (index) {
    case 0:
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(3, 1, 9, 13);
        p.setBrush(QColor(0, 0, 128));
        p.drawRect(5, 2, 5, 4);
        break;
    case 1:
    case 4:
        p.setBrush(index == 1 ? QColor(192, 192, 192) : QColor(255, 255, 160));
        p.drawRect(1, 5, 13, 6);
        p.setPen(QColor(0, 160, 0));
        p.drawPoint(11, 8);
        break;
    case 2:
        p.setBrush(QColor(230, 230, 230));
        p.drawEllipse(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawEllipse(6, 6, 3, 3);
        break;
    case 3:
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(1, 3, 13, 6);
        p.drawLine(7, 9, 7, 14);
        p.drawLine(2, 14, 12, 14);
        break;
    default:
        p.setBrush(QColor(255, 224, 96));
        p.drawRect(1, 4, 13, 9);
        p.drawRect(1, 2, 5, 2);
        if (index == 6) {
            p.setPen(QColor(0, 0, 128));
            p.drawLine(7, 6, 7, 11);
            p.drawLine(5, 8, 7, 6);
            p.drawLine(9, 8, 7, 6);
        }
        break;
    }
    return QIcon(pixmap);
}

QListWidget* MakeList(QWidget* parent, QAbstractItemView::SelectionMode mode)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(mode);
    list->setUniformItemSizes(true);
    list->setIconSize(QSize(16, 16));
    return list;
}

QListWidgetItem* AddItem(QListWidget* list, const QString& text, const QIcon* icon)
{
    auto* item = icon ? new QListWidgetItem(*icon, text, list) : new QListWidgetItem(text, list);
    const int height = std::max(kItemHeight, list->fontMetrics().height() + list->fontMetrics().leading());
    item->setSizeHint(QSize(item->sizeHint().width(), height));
    return item;
}

} // namespace

TImageLinkDlg::TImageLinkDlg(
    IVolumeSource& volumes, const NativePath& programFolder, int language, QWidget* parent)
    : QDialog(parent)
    , browser_(volumes, programFolder)
{
    setObjectName(QStringLiteral("ImageLinkDlg"));
    setModal(true);

    LabDir = new QLabel(this);
    LabDir->setGeometry(kMargin, 4, 120, 16);
    NowPath = new QLabel(this);
    NowPath->setGeometry(kMargin, 20, kFileLeft + kFileWidth - kMargin, 16);
    DirListBox = MakeList(this, QAbstractItemView::SingleSelection);
    DirListBox->setGeometry(kMargin, kListTop, kDirWidth, kListHeight);
    FileListBox = MakeList(this, QAbstractItemView::ExtendedSelection);
    FileListBox->setGeometry(kFileLeft, kListTop, kFileWidth, kListHeight);
    LabDrv = new QLabel(this);
    LabDrv->setGeometry(kMargin, kListTop + kListHeight + 4, kDirWidth, 16);
    DriveComboBox = new QComboBox(this);
    DriveComboBox->setGeometry(kMargin, kListTop + kListHeight + 20, kDirWidth, 24);
    DriveComboBox->setIconSize(QSize(16, 16));
    LabFType = new QLabel(this);
    LabFType->setGeometry(kFileLeft, kListTop + kListHeight + 4, kFileWidth, 16);
    FilterSelectBox = new QComboBox(this);
    FilterSelectBox->setGeometry(kFileLeft, kListTop + kListHeight + 20, kFileWidth, 24);

    ImageArea = new QLabel(this);
    ImageArea->setGeometry(kMargin, kAreaTop, 97, 89);
    ImageArea->hide();
    const int textWidth = kFileLeft + kFileWidth - kTextLeft;
    auto label = [this](int x, int y, int width) {
        auto* l = new QLabel(this);
        l->setGeometry(x, y, width, 15);
        return l;
    };
    LabPlace = label(kTextLeft, kAreaTop, textWidth);
    TxtPlace = label(kTextLeft + 8, kAreaTop + 14, textWidth - 8);
    LabHole = label(kTextLeft, kAreaTop + 30, textWidth);
    TxtHole = label(kTextLeft + 8, kAreaTop + 44, textWidth - 8);
    LabDate = label(kTextLeft, kAreaTop + 60, 52);
    TxtDate = label(kTextLeft + 52, kAreaTop + 60, 60);
    TxtTime = label(kTextLeft + 112, kAreaTop + 60, textWidth - 112);
    LabRange = label(kTextLeft, kAreaTop + 76, textWidth);
    TxtUprDepth = label(kTextLeft + 8, kAreaTop + 90, 80);
    TxtLwrDepth = label(kTextLeft + 88, kAreaTop + 90, textWidth - 88);

    const int buttonTop = kClientHeight - kMargin - 25;
    PreviewBtn = new QPushButton(this);
    PreviewBtn->setGeometry(kMargin, buttonTop - 34, 97, 25);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setGeometry(kTextLeft, buttonTop, 84, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setGeometry(kTextLeft + 89, buttonTop, 84, 25);

    AddOne = new QPushButton(QStringLiteral(">"), this);
    AddOne->setGeometry(kButtonsLeft, 60, 32, 25);
    AddAll = new QPushButton(QStringLiteral(">>"), this);
    AddAll->setGeometry(kButtonsLeft, 92, 32, 25);
    DelOne = new QPushButton(QStringLiteral("<"), this);
    DelOne->setGeometry(kButtonsLeft, 140, 32, 25);
    DelAll = new QPushButton(QStringLiteral("<<"), this);
    DelAll->setGeometry(kButtonsLeft, 172, 32, 25);
    for (QPushButton* b : { AddOne, AddAll, DelOne, DelAll, PreviewBtn })
        b->setAutoDefault(false);

    ImgLinkSheet = new TDrawGrid(this);
    ImgLinkSheet->setObjectName(QStringLiteral("ImgLinkSheet"));
    ImgLinkSheet->setGeometry(kGridLeft, kMargin, kGridWidth, kClientHeight - 2 * kMargin);
    ImgLinkSheet->SetColCount(3);
    ImgLinkSheet->SetColWidth(0, 36);
    ImgLinkSheet->SetColWidth(1, 200);
    ImgLinkSheet->SetColWidth(2, 200);
    ImgLinkSheet->SetDefaultRowHeight(21);
    ImgLinkSheet->SetFixedCols(1);
    ImgLinkSheet->SetFixedRows(1);
    ImgLinkSheet->SetRowCount(16);
    ImgLinkSheet->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, int) {
        DrawCell(canvas, col, row, rect);
    };
    ImgLinkSheet->OnSelectCell = [this](int, int row, bool& canSelect) {
        canSelect = row <= list_.Count();
        if (canSelect && row != ImgLinkSheet->Row()) {
            ImgLinkSheet->InvalidateRow(ImgLinkSheet->Row());
            ImgLinkSheet->InvalidateRow(row);
        }
    };

    connect(AddOne, &QPushButton::clicked, this, &TImageLinkDlg::AddOneClick);
    connect(AddAll, &QPushButton::clicked, this, &TImageLinkDlg::AddAllClick);
    connect(DelOne, &QPushButton::clicked, this, &TImageLinkDlg::DelOneClick);
    connect(DelAll, &QPushButton::clicked, this, &TImageLinkDlg::DelAllClick);
    connect(PreviewBtn, &QPushButton::clicked, this, &TImageLinkDlg::PreviewBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(FileListBox, &QListWidget::itemClicked, this, &TImageLinkDlg::FileListBoxClick);
    connect(FileListBox, &QListWidget::itemSelectionChanged, this, &TImageLinkDlg::UpdateAddButtons);
    connect(FileListBox, &QListWidget::itemDoubleClicked, this, &TImageLinkDlg::FileListBoxDblClick);
    connect(DirListBox, &QListWidget::itemDoubleClicked, this, &TImageLinkDlg::DirListBoxDblClick);
    connect(DriveComboBox, &QComboBox::activated, this, &TImageLinkDlg::DriveComboBoxChange);
    connect(FilterSelectBox, &QComboBox::currentIndexChanged, this, &TImageLinkDlg::FilterSelectBoxChange);

    SetLanguage(language);
    SetLinkDialogMode(0);
    browser_.InitDriveList();
}

TImageLinkDlg::~TImageLinkDlg() = default;

void TImageLinkDlg::SetLanguage(int language)
{
    language_ = language;
    const bool jp = language == 17;
    setWindowTitle(Utf8("Image Link Dialog", "画像ﾘﾝｸﾀﾞｲｱﾛｸﾞ", jp));
    LabDrv->setText(Utf8("Dri&ve: ", "ﾄﾞﾗｲﾌﾞ(&V):", jp));
    LabDir->setText(Utf8("&Directory:", "ﾃﾞｨﾚｸﾄﾘ(&D):", jp));
    LabFType->setText(Utf8("List Files of &Type:", "ﾌｧｲﾙの種類(&T):", jp));
    LabPlace->setText(Utf8("Locality:", "地名:", jp));
    LabHole->setText(Utf8("Borehole:", "孔番:", jp));
    LabDate->setText(Utf8("Date:", "日時:", jp));
    LabRange->setText(Utf8("Rec. depth:", "記録深度:", jp));
    PreviewBtn->setText(Utf8("&Preview", "ﾌﾟﾚﾋﾞｭｰ(&P)", jp));
    CancelBtn->setText(Utf8("&Cancel", "ｷｬﾝｾﾙ(&C)", jp));
    LabDrv->setBuddy(DriveComboBox);
    LabDir->setBuddy(DirListBox);
    LabFType->setBuddy(FilterSelectBox);
    const int index = std::max(FilterSelectBox->currentIndex(), 0);
    const QSignalBlocker block(FilterSelectBox);
    FilterSelectBox->clear();
    for (const FilterRow& row : kFilters)
        FilterSelectBox->addItem(Utf8(row.english, row.japanese, jp), QString::fromLatin1(row.mask));
    FilterSelectBox->setCurrentIndex(index);
    browser_.SetMask(kFilters[index].mask);
    browser_.SetPromptTexts(windowTitle().toStdString(), language);
    ImgLinkSheet->InvalidateGrid();
}

void TImageLinkDlg::SetLinkDialogMode(int mode)
{
    mode_ = mode;
    const bool link = mode == 1;
    for (QWidget* w : { static_cast<QWidget*>(ImgLinkSheet), static_cast<QWidget*>(AddOne),
             static_cast<QWidget*>(AddAll), static_cast<QWidget*>(DelOne), static_cast<QWidget*>(DelAll) })
        w->setEnabled(link);
    if (!link)
        PreviewBtn->setEnabled(true);
    const int width = link ? ImgLinkSheet->x() + ImgLinkSheet->width() + DirListBox->x()
                           : FileListBox->x() + FileListBox->width() + DirListBox->x();
    setFixedSize(width, kClientHeight);
}

void TImageLinkDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TImageLinkDlg::FormShow()
{
    if (mode_ == 1) {
        list_.Clear();
        for (const tagImageLinkInfo& link : documentLinks_)
            list_.Append(link);
        ImgLinkSheet->SetRowCount(list_.Count() + 16);
        ImgLinkSheet->SetTopRow(1);
        ImgLinkSheet->SetCursor(1, 1);
        RedrawGrid();
    } else {
        selectedFileName_ = NativePath();
    }
    HidePreview();
    browser_.ShowCurrentFolder();
    FillBrowser();
    UpdateDeleteButtons();
}

void TImageLinkDlg::FillBrowser()
{
    {
        const QSignalBlocker block(DriveComboBox);
        DriveComboBox->clear();
        for (const tagDriveItem& drive : browser_.Drives())
            DriveComboBox->addItem(ListPicture(drive.icon), QString::fromStdString(drive.text),
                QString::fromStdString(drive.mountPoint));
        DriveComboBox->setCurrentIndex(browser_.CurrentDrive());
    }
    const QString folder = QString::fromStdString(browser_.CurrentFolder().Text());
    NowPath->setText(NowPath->fontMetrics().elidedText(folder, Qt::ElideLeft, NowPath->width()));
    NowPath->setToolTip(folder);
    DirListBox->clear();
    const QIcon folderIcon = ListPicture(5);
    const QIcon parentIcon = ListPicture(6);
    for (const std::string& name : browser_.Folders())
        AddItem(DirListBox, QString::fromStdString(name), name == ".." ? &parentIcon : &folderIcon);
    FileListBox->clear();
    for (const std::string& name : browser_.Files())
        AddItem(FileListBox, QString::fromStdString(name), nullptr);
    UpdateAddButtons();
}

int TImageLinkDlg::FilterIndex() const
{
    return std::max(FilterSelectBox->currentIndex(), 0);
}

std::vector<std::string> TImageLinkDlg::SelectedFiles() const
{
    std::vector<std::string> names;
    for (int i = 0; i < FileListBox->count(); ++i)
        if (FileListBox->item(i)->isSelected())
            names.push_back(FileListBox->item(i)->text().toStdString());
    return names;
}

void TImageLinkDlg::UpdateAddButtons()
{
    if (mode_ != 1)
        return;
    const int selected = static_cast<int>(SelectedFiles().size());
    const bool any = FileListBox->count() > 0;
    AddOne->setEnabled(any && selected >= 1);
    AddAll->setEnabled(any);
    PreviewBtn->setEnabled(any && selected == 1);
}

void TImageLinkDlg::UpdateDeleteButtons()
{
    if (mode_ != 1)
        return;
    DelOne->setEnabled(list_.Count() >= 1);
    DelAll->setEnabled(list_.Count() >= 1);
}

void TImageLinkDlg::AddOneClick()
{
    if (browser_.CheckDiskChanged())
        FillBrowser();
    else
        AddFiles(true);
    UpdateAddButtons();
}

void TImageLinkDlg::AddAllClick()
{
    if (browser_.CheckDiskChanged())
        FillBrowser();
    else
        AddFiles(false);
    UpdateAddButtons();
}

void TImageLinkDlg::AddFiles(bool selectedOnly)
{
    std::vector<std::string> names;
    if (selectedOnly)
        names = SelectedFiles();
    else
        for (int i = 0; i < FileListBox->count(); ++i)
            names.push_back(FileListBox->item(i)->text().toStdString());
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int kind = LinkKindOfFilter(FilterIndex());
    std::string firstRefusal;
    for (const std::string& name : names) {
        std::string refusal;
        if (list_.AddFile(
                kind, browser_.PathOf(name), preview_.Work(), preview_.PixelHeap(), language_, refusal)
                == TLinkAdd::Refused
            && firstRefusal.empty())
            firstRefusal = refusal;
    }
    UpdateDeleteButtons();
    ImgLinkSheet->SetRowCount(list_.Count() + 16);
    RedrawGrid();
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (!firstRefusal.empty())
        Prompts::Current().Message(
            windowTitle().toStdString(), firstRefusal, PromptButtons::Ok, PromptIcon::Warning);
}

void TImageLinkDlg::DelOneClick()
{
    const int row = ImgLinkSheet->Row();
    if (row <= list_.Count()) {
        const int next = list_.Delete(row);
        ImgLinkSheet->SetRowCount(list_.Count() + 16);
        ImgLinkSheet->SetCursor(1, next);
    }
    RedrawGrid();
    UpdateDeleteButtons();
}

void TImageLinkDlg::DelAllClick()
{
    ImgLinkSheet->SetCursor(1, 1);
    ImgLinkSheet->SetTopRow(1);
    list_.Clear();
    ImgLinkSheet->SetRowCount(16);
    RedrawGrid();
    UpdateDeleteButtons();
}

void TImageLinkDlg::RedrawGrid()
{
    ImgLinkSheet->InvalidateGrid();
}

QString TImageLinkDlg::CellText(int col, int row) const
{
    if (row == 0)
        return QString::fromStdString(LinkHeadingText(col, language_));
    if (col == 0)
        return QString::number(row);
    const tagImageLinkInfo* link = list_.Link(row);
    return link ? QString::fromStdString(LinkCellText(*link, col)) : QString();
}

void TImageLinkDlg::DrawCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    if (row == 0) {
        DrawCellText(canvas, CellText(col, row), rect, 2);
        return;
    }
    if (col == 0) {
        DrawCellNumber(canvas, row, rect);
        return;
    }
    // Rows past the links stay empty, the cursor's too.
    if (row > list_.Count()) {
        canvas.fillRect(rect, palette().base());
        return;
    }
    if (row == ImgLinkSheet->Row()) {
        canvas.fillRect(rect, palette().highlight());
        canvas.setPen(palette().color(QPalette::HighlightedText));
    }
    DrawCellText(canvas, CellText(col, row), rect, 0);
}

void TImageLinkDlg::FileListBoxClick()
{
    if (browser_.CheckDiskChanged())
        FillBrowser();
    UpdateAddButtons();
}

void TImageLinkDlg::FileListBoxDblClick()
{
    if (mode_ == 1) {
        AddFiles(true);
        UpdateAddButtons();
    } else {
        done(1);
    }
}

void TImageLinkDlg::DriveComboBoxChange(int index)
{
    browser_.SelectDrive(index);
    FillBrowser();
}

void TImageLinkDlg::DirListBoxDblClick()
{
    QListWidgetItem* item = DirListBox->currentItem();
    if (!item || !item->isSelected())
        return;
    if (!browser_.CheckDiskChanged())
        browser_.EnterFolder(item->text().toStdString());
    FillBrowser();
}

void TImageLinkDlg::FilterSelectBoxChange()
{
    browser_.SetMask(kFilters[FilterIndex()].mask);
    if (!browser_.CheckDiskChanged())
        browser_.ListFiles();
    FillBrowser();
}

void TImageLinkDlg::Tell(const char* english, const char* japanese)
{
    Prompts::Current().Message(windowTitle().toStdString(),
        Utf8(english, japanese, language_ == 17).toStdString(), PromptButtons::Ok, PromptIcon::Information);
}

void TImageLinkDlg::PreviewBtnClick()
{
    if (browser_.CheckDiskChanged()) {
        FillBrowser();
        return;
    }
    const std::vector<std::string> selected = SelectedFiles();
    if (selected.empty())
        return;
    PreviewBtn->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    HidePreview();
    const bool ok = preview_.Preview(FilterIndex(), browser_.PathOf(selected.back()), ImageArea->width(),
        ImageArea->height(), ScreenBitCount(*this));
    if (ok)
        previewImage_ = BitmapToImage(preview_.Picture());
    ShowPreviewTexts();
    QApplication::restoreOverrideCursor();
    PreviewBtn->setEnabled(true);
    if (!ok)
        Tell("Preview failure.", "表示に失敗しました。");
    UpdateAddButtons();
    update();
}

void TImageLinkDlg::HidePreview()
{
    preview_.Hide();
    previewImage_ = QImage();
    ShowPreviewTexts();
    update();
}

void TImageLinkDlg::ShowPreviewTexts()
{
    const tagPreviewTexts& texts = preview_.Texts();
    TxtPlace->setText(FromSjis(texts.place));
    TxtPlace->setToolTip(FromSjis(texts.wholePlace));
    TxtHole->setText(FromSjis(texts.hole));
    TxtHole->setToolTip(FromSjis(texts.wholeHole));
    TxtDate->setText(FromSjis(texts.date));
    TxtTime->setText(FromSjis(texts.time));
    TxtUprDepth->setText(QString::fromStdString(texts.upperDepth));
    TxtLwrDepth->setText(QString::fromStdString(texts.lowerDepth));
    for (QLabel* l : { TxtPlace, TxtHole, TxtDate, TxtTime, TxtUprDepth })
        l->setVisible(texts.shown);
    TxtLwrDepth->setVisible(texts.shown && texts.lowerShown);
}

void TImageLinkDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!preview_.Shown() || previewImage_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(
        QRect(ImageArea->x(), ImageArea->y(), preview_.Width(), preview_.Height()), previewImage_);
}

bool TImageLinkDlg::CloseChecks()
{
    if (mode_ == 1) {
        if (list_.HasLumLink())
            return true;
        Tell("LUM Image dose not selected.", "LUM画像が選択されていません。");
        return false;
    }
    const std::vector<std::string> selected = SelectedFiles();
    if (!selected.empty()) {
        selectedFileName_ = browser_.PathOf(selected.front());
        return true;
    }
    Tell("File dose not selected.", "ファイルが選択されていません。");
    return false;
}

void TImageLinkDlg::done(int result)
{
    if (result == 1 && !CloseChecks())
        return;
    QDialog::done(result);
}

void TImageLinkDlg::reject()
{
    done(2);
}
