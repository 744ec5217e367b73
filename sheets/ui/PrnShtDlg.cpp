/*
 * Builds the modal Data Print dialog in code, keeps its controls in step with each other and turns
 * their state into a TSheetPrintRequest. The constructor lays everything out with Japanese texts
 * and connects the handlers; the first show runs FormShow, which sets the texts for the language,
 * the default title and the subtitle. The Japanese sheet list holds the chosen index in either
 * language, so a choice in the English list is copied to it. OK hands the number of copies
 * straight to the program's printer and accepts, after which RunSheetPrintDialog has TakeRequest
 * fill the request.
 */
#include "sheets/ui/PrnShtDlg.h"

#include "controls/ui/EditEx.h"
#include "controls/ui/NumEdit.h"
#include "controls/ui/NumUpDwn.h"
#include "core/DocumentSeams.h"
#include "core/OrinManager.h"
#include "model/DataRecords.h"
#include "platform/ui/ProgramPrinter.h"
#include "platform/ui/SjisQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>
#include <memory>

namespace {

// The one language value that selects the Japanese texts and layout; every other value gets the
// English ones.
constexpr int kJapanese = 17;

// The sheet names, the titles and kSheetTypes are parallel tables: one list index picks from all
// of them, so a sheet added or moved in one must be added or moved in the others, and in the
// switch of SheetSelectComboJChange.
const char* const kSheetsJ[]
    = { "解析情報", "不連続面シート", "幅データシート", "深度補正シート", "方位補正シート" };
const char* const kSheetsE[]
    = { "Analysis Information", "Discontinuities", "Widths", "Depth adjust", "Direction adjust" };
// Default titles by the same index. The run of blanks after the first word is part of the text put
// into the title box.
const char* const kTitlesJ[] = { "表.     解析情報", "表.     不連続面一覧表", "表.     幅一覧表",
    "表.     深度補正一覧表", "表.     方位補正一覧表" };
const char* const kTitlesE[] = { "Sheet.     Analysis Information", "Sheet.     Discontinuities",
    "Sheet.     Widths", "Sheet.     Depth Adjust", "Sheet.     Direction Adjust" };
// Sheet types by the list's entries.
const int kSheetTypes[] = { 1, 5, 4, 2, 3 };

// Pages of copies side by side, numbered as the printer stacks them.
QPixmap CopiesPicture(bool collated)
{
    // Four pages of 13 pixels at a step of 15 start at x = 2, 17, 32 and 47, so the last ends near
    // 60 and fits the width of 64. Odd pages sit 3 pixels lower. The background stays transparent
    // so that the label's own colour shows between the pages.
    QPixmap picture(64, 36);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // With two copies of two pages, collated output runs 1, 2, 1, 2 and uncollated output 1, 1, 2,
    // 2.
    const char* order = collated ? "1212" : "1122";
    for (int k = 0; k < 4; ++k) {
        const QRect page(2 + k * 15, 4 + (k % 2) * 3, 13, 24);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(page);
        painter.drawText(page, Qt::AlignCenter, QString(QChar::fromLatin1(order[k])));
    }
    return picture;
}

// Returns the widget it names, with its own type kept, so that creating, naming and storing a
// control fit in one expression.
template <class W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// Every control has a parent, the dialog or one of its groups, and is freed with it, so the plain
// pointers need no deletes. The texts given here are provisional: FormShow sets them again for the
// language, so a changed caption has to be changed there too.
TSheetPrintDlg::TSheetPrintDlg(TOrinManager* manager, int language, QWidget* parent)
    : QDialog(parent)
    , manager_(manager)
    , language_(language)
{
    setObjectName(QStringLiteral("SheetPrintDlg"));
    setModal(true);
    // The children are placed at absolute pixel positions with no layout, so the dialog cannot be
    // allowed to change size.
    setFixedSize(460, 432);

    printerGroup_ = Named(new QGroupBox(QStringLiteral("ﾌﾟﾘﾝﾀ"), this), "PrinterGroup");
    printerGroup_->setGeometry(8, 6, 444, 66);
    printerDeviceLabel_ = Named(new QLabel(QStringLiteral("名前:"), printerGroup_), "PrinterDeviceLabel");
    printerDeviceLabel_->setGeometry(12, 20, 50, 18);
    printerConditionBox_ = Named(new QLabel(printerGroup_), "PrinterConditionBox");
    printerConditionBox_->setGeometry(64, 20, 270, 18);
    printerLocLabel_ = Named(new QLabel(QStringLiteral("場所:"), printerGroup_), "PrinterLocLabel");
    printerLocLabel_->setGeometry(12, 40, 50, 18);
    printerLocBox_ = Named(new QLabel(printerGroup_), "PrinterLocBox");
    printerLocBox_->setGeometry(64, 40, 270, 18);
    propertyButton_
        = Named(new QPushButton(QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ(&P)..."), printerGroup_), "PropertyButton");
    propertyButton_->setGeometry(340, 24, 96, 26);

    rangeGroup_ = Named(new QGroupBox(QStringLiteral("印刷範囲"), this), "RangeGroup");
    rangeGroup_->setGeometry(8, 78, 240, 190);
    sheetNameLabel_ = Named(new QLabel(QStringLiteral("シートの種類(&S)"), rangeGroup_), "SheetNameLabel");
    sheetNameLabel_->setGeometry(10, 20, 200, 18);
    sheetSelectComboJ_ = Named(new QComboBox(rangeGroup_), "SheetSelectComboJ");
    sheetSelectComboE_ = Named(new QComboBox(rangeGroup_), "SheetSelectComboE");
    // The bound must match the length of the name tables. Both lists are filled in the same order,
    // which lets an index of one be used in the other.
    for (int k = 0; k < 5; ++k) {
        sheetSelectComboJ_->addItem(QString::fromUtf8(kSheetsJ[k]));
        sheetSelectComboE_->addItem(QString::fromUtf8(kSheetsE[k]));
    }
    // Both lists take the same place; FormShow makes just one of them visible.
    sheetSelectComboJ_->setGeometry(10, 40, 220, 24);
    sheetSelectComboE_->setGeometry(10, 40, 220, 24);
    sheetNameLabel_->setBuddy(sheetSelectComboJ_);
    rangeAllRadio_ = Named(new QRadioButton(QStringLiteral("すべて(&A)"), rangeGroup_), "RangeAllRadio");
    rangeAllRadio_->setGeometry(10, 70, 200, 20);
    rangeAllRadio_->setChecked(true);
    rangeSelectRadio_
        = Named(new QRadioButton(QStringLiteral("範囲指定(&G)"), rangeGroup_), "RangeSelectRadio");
    rangeSelectRadio_->setGeometry(10, 94, 200, 20);
    rangeStartBox_ = Named(new TNumEdit(rangeGroup_), "RangeStartBox");
    rangeEndBox_ = Named(new TNumEdit(rangeGroup_), "RangeEndBox");
    // The row boxes stay disabled until the range radio is clicked. The upper limit is
    // provisional: SheetSelectComboJChange replaces it with the chosen sheet's row count.
    for (TNumEdit* box : { rangeStartBox_, rangeEndBox_ }) {
        box->SetMin(1);
        box->SetMax(1000000);
        box->SetInteger(1);
        box->setEnabled(false);
    }
    rangeStartLabel_ = Named(new QLabel(QStringLiteral("行から(&F)"), rangeGroup_), "RangeStartLabel");
    rangeEndLabel_ = Named(new QLabel(QStringLiteral("行まで(&X)"), rangeGroup_), "RangeEndLabel");
    rangeStartLabel_->setBuddy(rangeStartBox_);
    rangeEndLabel_->setBuddy(rangeEndBox_);
    rangeSelectedRadio_
        = Named(new QRadioButton(QStringLiteral("選択した部分(&S)"), rangeGroup_), "RangeSelectedRadio");
    rangeSelectedRadio_->setGeometry(10, 164, 200, 20);
    rangeSelectedRadio_->setEnabled(false);

    printerSetupGroup_ = Named(new QGroupBox(QStringLiteral("印刷部数"), this), "PrinterSetupGroup");
    printerSetupGroup_->setGeometry(254, 78, 198, 124);
    numPrintLabel_ = Named(new QLabel(QStringLiteral("部数(&C):"), printerSetupGroup_), "NumPrintLabel");
    numPrintLabel_->setGeometry(10, 22, 90, 18);
    numPrintBox_ = Named(new TNumEdit(printerSetupGroup_), "NumPrintBox");
    numPrintBox_->setGeometry(104, 20, 56, 22);
    numPrintBox_->SetMin(1);
    numPrintBox_->SetMax(10000);
    numPrintBox_->SetInteger(1);
    numPrintLabel_->setBuddy(numPrintBox_);
    numUpDown1_ = Named(new TNumUpDown(printerSetupGroup_), "NumUpDown1");
    numUpDown1_->setGeometry(160, 20, 18, 22);
    numUpDown1_->SetMin(1);
    numUpDown1_->SetMax(10000);
    numUpDown1_->SetAssociate(numPrintBox_);
    numUpDown1_->SetPosition(1);
    printPageOnMul_
        = Named(new QCheckBox(QStringLiteral("部単位で印刷(&O)"), printerSetupGroup_), "PrintPageOnMul");
    printPageOnMul_->setGeometry(10, 48, 110, 36);
    // Collating makes no sense for a single copy, so this waits for NumPrintBoxChange to see a
    // number other than 1.
    printPageOnMul_->setEnabled(false);
    image1_ = Named(new QLabel(printerSetupGroup_), "Image1");
    // The two pictures lie on top of each other and PrintPageOnMulClick swaps them. The uncollated
    // one shows first, to match the unchecked box.
    image1_->setPixmap(CopiesPicture(false));
    image1_->setGeometry(124, 46, 64, 36);
    image2_ = Named(new QLabel(printerSetupGroup_), "Image2");
    image2_->setPixmap(CopiesPicture(true));
    image2_->setGeometry(124, 46, 64, 36);
    image2_->hide();
    startPageLabel_
        = Named(new QLabel(QStringLiteral("ﾍﾟｰｼﾞ開始番号(&R):"), printerSetupGroup_), "StartPageLabel");
    startPageLabel_->setGeometry(10, 92, 110, 18);
    startPageBox_ = Named(new TNumEdit(printerSetupGroup_), "StartPageBox");
    startPageBox_->setGeometry(124, 90, 48, 22);
    // Unlike the number of copies, the first page number may be 0; the up-down control below has
    // the same limits and must be changed together with the box.
    startPageBox_->SetMin(0);
    startPageBox_->SetMax(10000);
    startPageBox_->SetInteger(1);
    startPageLabel_->setBuddy(startPageBox_);
    numUpDown2_ = Named(new TNumUpDown(printerSetupGroup_), "NumUpDown2");
    numUpDown2_->setGeometry(172, 90, 18, 22);
    numUpDown2_->SetMin(0);
    numUpDown2_->SetMax(10000);
    numUpDown2_->SetAssociate(startPageBox_);
    numUpDown2_->SetPosition(1);

    extraSettingGroup_ = Named(new QGroupBox(QStringLiteral("その他の設定"), this), "ExtraSettingGroup");
    extraSettingGroup_->setGeometry(254, 206, 198, 62);
    setRowCountCheck_
        = Named(new QCheckBox(QStringLiteral("1ページの行数を指定"), extraSettingGroup_), "SetRowCountCheck");
    setRowCountCheck_->setGeometry(10, 18, 180, 20);
    rowCountBox_ = Named(new TNumEdit(extraSettingGroup_), "RowCountBox");
    rowCountBox_->setGeometry(10, 36, 140, 22);
    rowCountBox_->SetMin(1);
    rowCountBox_->SetMax(10000);
    // A preset for when the check box is ticked. While it is not, TakeRequest ignores this number
    // and hands over 0.
    rowCountBox_->SetInteger(50);
    rowCountBox_->setAlignment(Qt::AlignRight);
    rowCountBox_->setEnabled(false);

    printTitlesGroup_ = Named(new QGroupBox(QStringLiteral("表示"), this), "PrintTitlesGroup");
    printTitlesGroup_->setGeometry(8, 274, 444, 112);
    titleLabel_ = Named(new QLabel(QStringLiteral("ﾀｲﾄﾙ(&T):"), printTitlesGroup_), "TitleLabel");
    titleLabel_->setGeometry(10, 22, 90, 18);
    titleBox_ = Named(new TEditEx(printTitlesGroup_), "TitleBox");
    titleBox_->setGeometry(104, 20, 330, 22);
    titleLabel_->setBuddy(titleBox_);
    subtitleLabel_ = Named(new QLabel(QStringLiteral("ｻﾌﾞﾀｲﾄﾙ(&S):"), printTitlesGroup_), "SubtitleLabel");
    subtitleLabel_->setGeometry(10, 50, 90, 18);
    subtitleBox_ = Named(new TEditEx(printTitlesGroup_), "SubtitleBox");
    subtitleBox_->setGeometry(104, 48, 330, 22);
    subtitleLabel_->setBuddy(subtitleBox_);
    outputNormal_
        = Named(new QRadioButton(QStringLiteral("表示名でｱｲﾃﾑを出力"), printTitlesGroup_), "OutputNormal");
    outputNormal_->setGeometry(10, 80, 210, 20);
    outputNormal_->setChecked(true);
    outputShort_
        = Named(new QRadioButton(QStringLiteral("短縮名でｱｲﾃﾑを出力"), printTitlesGroup_), "OutputShort");
    outputShort_->setGeometry(224, 80, 210, 20);

    bitBtn1_ = Named(new QPushButton(QStringLiteral("&OK"), this), "BitBtn1");
    bitBtn1_->setGeometry(272, 396, 84, 28);
    bitBtn1_->setDefault(true);
    cancelButton_ = Named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this), "CancelButton");
    cancelButton_->setGeometry(364, 396, 84, 28);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // FormShow and the handler can set the lists without starting the handler again. Both lists
    // share one handler, which gets the index as its argument.
    connect(sheetSelectComboJ_, &QComboBox::activated, this, &TSheetPrintDlg::SheetSelectComboJChange);
    connect(sheetSelectComboE_, &QComboBox::activated, this, &TSheetPrintDlg::SheetSelectComboJChange);
    // Like the check boxes below, the radios are connected by clicked, which setChecked does not
    // emit. Code that changes one of them must call the handler itself if it needs its effect.
    connect(rangeSelectRadio_, &QRadioButton::clicked, this, &TSheetPrintDlg::RangeSelectRadioClick);
    connect(rangeAllRadio_, &QRadioButton::clicked, this, &TSheetPrintDlg::RangeAllRadioClick);
    // Set after the boxes above have their first values, so that filling them during construction
    // reaches neither handler.
    titleBox_->OnChange = [this](TCustomEditEx*) { TitleBoxChange(); };
    numPrintBox_->OnChange = [this](TCustomEditEx*) { NumPrintBoxChange(); };
    connect(printPageOnMul_, &QCheckBox::clicked, this, &TSheetPrintDlg::PrintPageOnMulClick);
    connect(setRowCountCheck_, &QCheckBox::clicked, this, &TSheetPrintDlg::SetRowCountCheckClick);
    connect(propertyButton_, &QPushButton::clicked, this, &TSheetPrintDlg::PropertyButtonClick);
    connect(bitBtn1_, &QPushButton::clicked, this, &TSheetPrintDlg::BitBtn1Click);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

TSheetPrintDlg::~TSheetPrintDlg() = default;

QString TSheetPrintDlg::Text(const char* japanese, const char* english) const
{
    return QString::fromUtf8(language_ == kJapanese ? japanese : english);
}

// The dialog is filled on the first show only; hiding and showing it again keeps what the user has
// entered.
void TSheetPrintDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Called on the first show and again after the setup dialog, since another printer may have been
// chosen there.
void TSheetPrintDlg::ShowPrinter()
{
    TProgramPrinter& printer = TProgramPrinter::Instance();
    printerConditionBox_->setText(printer.DeviceName());
    printerLocBox_->setText(printer.Location());
}

void TSheetPrintDlg::FormShow()
{
    ShowPrinter();
    // Both lists start on the discontinuity sheet. This does not run SheetSelectComboJChange, so
    // the matching title is put in further down.
    sheetSelectComboJ_->setCurrentIndex(1);
    sheetSelectComboE_->setCurrentIndex(1);
    const bool ja = language_ == kJapanese;
    setWindowTitle(Text("データ印刷", "Data Print"));
    printerGroup_->setTitle(Text("ﾌﾟﾘﾝﾀ", "Printer"));
    printerDeviceLabel_->setText(Text("名前:", "Name:"));
    printerLocLabel_->setText(Text("場所:", "Loc.:"));
    propertyButton_->setText(Text("ﾌﾟﾛﾊﾟﾃｨ(&P)...", "&Property..."));
    rangeGroup_->setTitle(Text("印刷範囲", "Print Range"));
    sheetNameLabel_->setText(Text("シートの種類(&S)", "S&heet Select"));
    sheetSelectComboE_->setVisible(!ja);
    sheetSelectComboJ_->setVisible(ja);
    // The label's shortcut key goes to its buddy, so the buddy has to be the list that is visible.
    sheetNameLabel_->setBuddy(ja ? sheetSelectComboJ_ : sheetSelectComboE_);
    rangeAllRadio_->setText(Text("すべて(&A)", "Select &All"));
    rangeSelectRadio_->setText(Text("範囲指定(&G)", "Ran&ge Select"));
    rangeStartLabel_->setText(Text("行から(&F)", "&From"));
    rangeEndLabel_->setText(Text("行まで(&X)", "&To"));
    rangeSelectedRadio_->setText(Text("選択した部分(&S)", "&Selected"));
    // English puts the label before the box, Japanese after it.
    const int boxX = ja ? 112 : 168;
    const int labelX = ja ? 168 : 114;
    // In Japanese a box covers x from 112 to 166 and its label begins at 168.
    rangeStartBox_->setGeometry(boxX, 116, 54, 22);
    rangeEndBox_->setGeometry(boxX, 140, 54, 22);
    rangeStartLabel_->setGeometry(labelX, 118, 60, 18);
    rangeEndLabel_->setGeometry(labelX, 142, 60, 18);
    printerSetupGroup_->setTitle(Text("印刷部数", "Copies"));
    numPrintLabel_->setText(Text("部数(&C):", "&Copies:"));
    printPageOnMul_->setText(Text("部単位で印刷(&O)", "&Output Docs"));
    startPageLabel_->setText(Text("ﾍﾟｰｼﾞ開始番号(&R):", "Sta&rt page:"));
    printTitlesGroup_->setTitle(Text("表示", "Title"));
    titleLabel_->setText(Text("ﾀｲﾄﾙ(&T):", "&Title:"));
    subtitleLabel_->setText(Text("ｻﾌﾞﾀｲﾄﾙ(&S):", "&Sub Title:"));
    outputNormal_->setText(Text("表示名でｱｲﾃﾑを出力", "Output-item Normal Name"));
    outputShort_->setText(Text("短縮名でｱｲﾃﾑを出力", "Output-item Short Name"));
    extraSettingGroup_->setTitle(Text("その他の設定", "Extra setting"));
    setRowCountCheck_->setText(Text("1ページの行数を指定", "set rows of page."));
    rowCountBox_->SetSuffix(Text("行/ﾍﾟｰｼﾞ", "rows/page"));
    cancelButton_->setText(Text("ｷｬﾝｾﾙ(&C)", "&Cancel"));
    titleBox_->setText(Text(kTitlesJ[1], kTitlesE[1]));
    // Cleared after the default title goes in, so that text set by code does not count as an edit
    // by the user even if setText runs TitleBoxChange.
    titleEdited_ = false;
    // Zeroed first, so that without a manager the index is an empty string and the subtitle stays
    // blank.
    tagBoringInfo boring {};
    if (manager_)
        manager_->GetInformation(&boring, nullptr, nullptr);
    // The index is a fixed array that may be filled to its last byte with no terminator, so
    // strnlen stops at the array's size. The bytes are Shift-JIS and need converting for the box.
    subtitleBox_->setText(
        SjisToQString(std::string_view(boring.Index, strnlen(boring.Index, sizeof boring.Index))));
}

void TSheetPrintDlg::SheetSelectComboJChange(int index)
{
    rangeStartBox_->setEnabled(false);
    rangeEndBox_->setEnabled(false);
    // Stays at -1 for a sheet that has no choice of rows, which keeps it apart from a sheet whose
    // count is 0.
    int count = -1;
    switch (index) {
    // The analysis information is printed whole. The radio for all rows must be checked here as
    // well: if the disabled range radio stayed checked, TakeRequest would still read the row
    // boxes.
    case 0:
        rangeSelectRadio_->setEnabled(false);
        rangeAllRadio_->setChecked(true);
        break;
    case 1:
        count = manager_ ? manager_->GetDiscontinuityCount() : 0;
        break;
    case 2:
        count = manager_ ? manager_->GetWidthCount() : 0;
        break;
    case 3:
        count = manager_ ? manager_->GetDepthAdjustCount() : 0;
        break;
    case 4:
        count = manager_ ? manager_->GetDirectionAdjustCount() : 0;
        break;
    // An index outside the list, such as the -1 of an empty choice, leaves before the title tables
    // are read with it.
    default:
        return;
    }
    // For a sheet of 250 rows both boxes accept numbers up to 250.
    if (count >= 0) {
        rangeSelectRadio_->setEnabled(true);
        rangeStartBox_->SetMax(count);
        rangeEndBox_->SetMax(count);
    }
    // Normal or short item names can be chosen for the discontinuity sheet alone.
    outputNormal_->setEnabled(index == 1);
    outputShort_->setEnabled(index == 1);
    // A title the user has edited stays through this change of sheet; an untouched one gives way
    // to the new sheet's default.
    if (!titleEdited_)
        titleBox_->setText(Text(kTitlesJ[index], kTitlesE[index]));
    titleEdited_ = false;
    // SheetIndex reads the Japanese list whatever the language, so the hidden list has to follow
    // the English one.
    if (language_ != kJapanese)
        sheetSelectComboJ_->setCurrentIndex(sheetSelectComboE_->currentIndex());
}

void TSheetPrintDlg::RangeSelectRadioClick()
{
    rangeStartBox_->setEnabled(true);
    rangeEndBox_->setEnabled(true);
}

void TSheetPrintDlg::RangeAllRadioClick()
{
    rangeStartBox_->setEnabled(false);
    rangeEndBox_->setEnabled(false);
}

void TSheetPrintDlg::TitleBoxChange()
{
    titleEdited_ = true;
}

void TSheetPrintDlg::NumPrintBoxChange()
{
    // Going back to one copy also takes the tick away, so that a disabled box cannot leave collate
    // set in the request.
    if (numPrintBox_->Integer() == 1) {
        printPageOnMul_->setEnabled(false);
        printPageOnMul_->setChecked(false);
        // setChecked emits no clicked signal, so the pictures are brought back by hand.
        PrintPageOnMulClick();
    } else {
        printPageOnMul_->setEnabled(true);
    }
}

void TSheetPrintDlg::PrintPageOnMulClick()
{
    image2_->setVisible(printPageOnMul_->isChecked());
    image1_->setVisible(!printPageOnMul_->isChecked());
}

void TSheetPrintDlg::SetRowCountCheckClick()
{
    rowCountBox_->setEnabled(setRowCountCheck_->isChecked());
}

void TSheetPrintDlg::PropertyButtonClick()
{
    TProgramPrinter::Instance().RunSetupDialog(this);
    ShowPrinter();
}

// Reads the box as text: " 3 " gives 3, while an empty box or "abc" gives 1. The copies are not
// part of the request, so they must be on the printer before the dialog closes.
void TSheetPrintDlg::BitBtn1Click()
{
    bool number = false;
    const int copies = numPrintBox_->text().trimmed().toInt(&number);
    TProgramPrinter::Instance().SetCopies(number ? copies : 1);
    accept();
}

int TSheetPrintDlg::SheetIndex() const
{
    return sheetSelectComboJ_->currentIndex();
}

// Meant to be called after OK, while the dialog still exists; it only reads the controls.
void TSheetPrintDlg::TakeRequest(TSheetPrintRequest& request) const
{
    const int index = SheetIndex();
    // The list order differs from the type numbers: index 1 gives type 5 and index 2 gives type 4.
    // With nothing chosen the type is 0.
    request.sheetType = index >= 0 && index < 5 ? kSheetTypes[index] : 0;
    request.title = QStringToSjis(titleBox_->text());
    request.subtitle = QStringToSjis(subtitleBox_->text());
    // Rows 0 to 0 stand for the whole sheet; the boxes start at 1, so a real range does not look
    // the same.
    if (rangeAllRadio_->isChecked()) {
        request.firstRow = request.lastRow = 0;
    } else {
        request.firstRow = rangeStartBox_->Integer();
        request.lastRow = rangeEndBox_->Integer();
    }
    request.shortNames = outputShort_->isChecked();
    request.collate = printPageOnMul_->isChecked();
    request.startPage = startPageBox_->Integer();
    // 0 tells the receiver that no number of rows was asked for.
    request.rowsPerPage = setRowCountCheck_->isChecked() ? rowCountBox_->Integer() : 0;
}

bool RunSheetPrintDialog(TOrinManager* manager, int language, QWidget* parent, TSheetPrintRequest& request)
{
    // The unique_ptr frees the dialog on every return; a Qt child deleted early takes itself off
    // its parent, so it is not deleted twice.
    auto dialog = std::make_unique<TSheetPrintDlg>(manager, language, parent);
    // On Cancel the caller's request is left exactly as it was.
    if (dialog->exec() != QDialog::Accepted)
        return false;
    dialog->TakeRequest(request);
    return true;
}
