/*
 * Builds the options dialog, loads it from the manager whenever it is shown and writes it back
 * when it is accepted. The constructor leaves the captions that depend on the language empty or
 * provisional; FormShow sets them together with the values. `options_` is the working copy: the
 * view settings go into it as soon as their own dialog is accepted, while the controls are read
 * into it only by FormClose. Options without a control here thus travel from GetOptions to
 * ApplyOptions unchanged.
 */
#include "core/ui/AllOpt.h"

#include "controls/ui/IntEdit.h"
#include "controls/ui/NumUpDwn.h"
#include "core/OrinManager.h"
#include "model/MainCommandCodes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Width steps in hundredths, in the order of the entries of the combo box: entry 2 reads "0.25"
// and is stored as 25. A change to one list needs the same change in the other.
const int kWidthSteps[] = { 0, 10, 25, 50, 100 };

// A radio group of two entries side by side; the buttons' ids are the entries.
QButtonGroup* TwoColumnRadios(QGroupBox* box, const char* name)
{
    box->setObjectName(QString::fromLatin1(name));
    auto* group = new QButtonGroup(box);
    auto* layout = new QHBoxLayout(box);
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(box);
        // The names derive from the group's name: "MoveDirGroup" gives "MoveDirGroupItem0" and
        // "MoveDirGroupItem1".
        radio->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(name)).arg(i));
        // The explicit id lets checkedId() return the option value directly; without one, Qt would
        // assign negative ids.
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return group;
}

// Makes a number box limited to low..high. The up-down made for it should get the same limits, or
// the two would disagree about the range.
TIntEdit* NumberBox(QWidget* parent, const char* name, int low, int high)
{
    auto* box = new TIntEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetMin(low);
    box->SetMax(high);
    box->SetEnterKeyToExit(true);
    box->SetEscToExit(true);
    box->SetEscToReset(true);
    return box;
}

// The box has to exist already, because the up-down is tied to it here.
TNumUpDown* UpDownFor(QWidget* parent, const char* name, TIntEdit* box, int low, int high)
{
    auto* upDown = new TNumUpDown(parent);
    upDown->setObjectName(QString::fromLatin1(name));
    upDown->SetMin(low);
    upDown->SetMax(high);
    upDown->SetAssociate(box);
    return upDown;
}

// An entry without a button changes nothing: with the ids 0 and 1, a stored value of 5 leaves a
// new group with no button checked, and FormClose then stores 0.
void SetEntry(QButtonGroup* group, int entry)
{
    if (QAbstractButton* b = group->button(entry))
        b->setChecked(true);
}

} // namespace

// The manager may be null; the dialog can still be built then, but it rejects itself when shown.
TAllOption::TAllOption(TOrinManager* manager, DisplayOptions displayOptions, QWidget* parent)
    : QDialog(parent)
    , manager_(manager)
    , displayOptions_(std::move(displayOptions))
{
    setObjectName(QStringLiteral("AllOption"));
    setWindowTitle(QString::fromUtf8("全般"));
    auto* column = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("OptionPageControl"));
    column->addWidget(pages_);

    generalTab_ = new QWidget;
    generalTab_->setObjectName(QStringLiteral("GeneralTab"));
    auto* general = new QGridLayout(generalTab_);
    widthDecimalsLabel_ = new QLabel(generalTab_);
    widthDecimalsLabel_->setObjectName(QStringLiteral("WidthDecimalsLabel"));
    widthDecimalsBox_ = NumberBox(generalTab_, "WidthDecimalsBox", 0, 2);
    widthDecimalsUpDown_ = UpDownFor(generalTab_, "WidthDecimalsUpDown", widthDecimalsBox_, 0, 2);
    widthStepLabel_ = new QLabel(generalTab_);
    widthStepLabel_->setObjectName(QStringLiteral("WidthStepLabel"));
    widthStepCombo_ = new QComboBox(generalTab_);
    widthStepCombo_->setObjectName(QStringLiteral("WidthStepCombo"));
    widthStepCombo_->addItems({ "(none)", "0.10", "0.25", "0.50", "1.00" });
    widthCalcGroup_ = new QGroupBox(generalTab_);
    widthCalc_ = TwoColumnRadios(widthCalcGroup_, "WidthCalcGroup");
    auto* decimalsRow = new QHBoxLayout;
    decimalsRow->addWidget(widthDecimalsBox_);
    decimalsRow->addWidget(widthDecimalsUpDown_);
    general->addWidget(widthDecimalsLabel_, 0, 0);
    general->addLayout(decimalsRow, 0, 1);
    general->addWidget(widthStepLabel_, 1, 0);
    general->addWidget(widthStepCombo_, 1, 1);
    general->addWidget(widthCalcGroup_, 2, 0, 1, 2);
    general->setRowStretch(3, 1);

    imageTab_ = new QWidget;
    imageTab_->setObjectName(QStringLiteral("ImageTab"));
    auto* image = new QVBoxLayout(imageTab_);
    controlBtnGroup_ = new QGroupBox(imageTab_);
    controlBtnGroup_->setObjectName(QStringLiteral("ControlBtnGroup"));
    auto* buttonRow = new QHBoxLayout(controlBtnGroup_);
    buttonSzLabel_ = new QLabel(controlBtnGroup_);
    buttonSzLabel_->setObjectName(QStringLiteral("ButtonSzLabel"));
    imgCtlBtnSz_ = NumberBox(controlBtnGroup_, "ImgCtlBtnSz", 4, 16);
    imgCtlBtnSzUpDown_ = UpDownFor(controlBtnGroup_, "ImgCtlBtnSzUpDown", imgCtlBtnSz_, 4, 16);
    buttonRow->addWidget(buttonSzLabel_);
    buttonRow->addWidget(imgCtlBtnSz_);
    buttonRow->addWidget(imgCtlBtnSzUpDown_);
    viewSettingButton_ = new QPushButton(imageTab_);
    viewSettingButton_->setObjectName(QStringLiteral("ViewSettingButton"));
    viewSettingButton_->setEnabled(static_cast<bool>(displayOptions_));
    connect(viewSettingButton_, &QPushButton::clicked, this, &TAllOption::ViewSettingButtonClick);
    image->addWidget(controlBtnGroup_);
    image->addWidget(viewSettingButton_, 0, Qt::AlignLeft);
    image->addStretch(1);

    discoTab_ = new QWidget;
    discoTab_->setObjectName(QStringLiteral("DiscoTab"));
    auto* disco = new QVBoxLayout(discoTab_);
    moveDirGroup_ = new QGroupBox(discoTab_);
    moveDir_ = TwoColumnRadios(moveDirGroup_, "MoveDirGroup");
    disco->addWidget(moveDirGroup_);
    disco->addStretch(1);

    // FormShow captions the tabs by index, so this order is fixed: 0 general, 1 images, 2
    // discontinuity sheet.
    pages_->addTab(generalTab_, QString());
    pages_->addTab(imageTab_, QString());
    pages_->addTab(discoTab_, QString());

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("BitBtn1"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("BitBtn2"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    column->addLayout(buttons);
}

TAllOption::~TAllOption() = default;

// Loading here instead of in the constructor picks up the options and the language as they are
// when the dialog appears.
void TAllOption::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TAllOption::FormShow()
{
    if (!manager_) {
        // The rejection waits for the event loop: during the show event exec() has not started its
        // own loop yet, and a rejection made now could not end it.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // Starts from a cleared copy, so nothing edited in an earlier showing that was cancelled is
    // carried over.
    options_ = tagOrinOptions {};
    manager_->GetOptions(options_);
    const bool jp = IsJapanese(manager_->GetLanguage());
    auto text = [jp](const char* english, const char* japanese) {
        return QString::fromUtf8(jp ? japanese : english);
    };
    setWindowTitle(text("General", "全般"));
    pages_->setTabText(0, text("Generals", "全般"));
    pages_->setTabText(1, text("Images", "画像"));
    pages_->setTabText(2, text("Disco. sheet", "不連続面"));
    widthDecimalsLabel_->setText(text("Decimals of Width", "幅の小数点以下桁数"));
    widthStepLabel_->setText(text("Steps of Width", "幅のステップ"));
    widthCalcGroup_->setTitle(text("Calc. method of width", "幅の計算方法"));
    widthCalc_->button(0)->setText(text("short length.", "最短距離"));
    widthCalc_->button(1)->setText(text("curved length", "孔壁沿い"));
    controlBtnGroup_->setTitle(text("Control button", "コントロールボタン"));
    buttonSzLabel_->setText(text("Button size", "ボタンのサイズ"));
    viewSettingButton_->setText(text("&View Settings...", "表示設定(&V)..."));
    moveDirGroup_->setTitle(text("Move dir. on Enter-key ", "Enterキー移動方向"));
    moveDir_->button(0)->setText(text("to &Right", "右へ(&R)"));
    moveDir_->button(1)->setText(text("to &Down", "下へ(&D)"));
    cancel_->setText(text("Cancel", "ｷｬﾝｾﾙ"));

    // The box and its up-down get the same number, so both start from the stored value.
    widthDecimalsBox_->SetInteger(options_.WidthDecimals);
    widthDecimalsUpDown_->SetPosition(options_.WidthDecimals);
    SetEntry(widthCalc_, options_.CalcMethodOfWidth);
    imgCtlBtnSz_->SetInteger(options_.TipSize);
    imgCtlBtnSzUpDown_->SetPosition(options_.TipSize);
    SetEntry(moveDir_, options_.MoveDown);
    // A step that is not in the table falls back to entry 0: 50 selects entry 3, but 30 shows
    // "(none)" and is stored as 0 if the dialog is accepted.
    int entry = 0;
    for (int i = 1; i < 5; ++i)
        if (options_.WidthStep == kWidthSteps[i])
            entry = i;
    widthStepCombo_->setCurrentIndex(entry);
}

void TAllOption::ViewSettingButtonClick()
{
    if (!displayOptions_ || !manager_)
        return;
    // The display dialog works on a second copy, so cancelling it leaves `options_` alone. The
    // copy starts from `options_`, so reopening the dialog shows choices accepted earlier but not
    // yet applied.
    tagOrinOptions copy = options_;
    if (!displayOptions_(copy, manager_->GetLanguage()))
        return;
    // Only the display fields are taken over; a change the other dialog makes to any other field
    // is dropped. The manager sees nothing of this until OK.
    options_.DisplayType = copy.DisplayType;
    options_.DepthType = copy.DepthType;
    options_.ThreeDType = copy.ThreeDType;
    options_.ThreeDStep = copy.ThreeDStep;
    options_.RotationSpeed = copy.RotationSpeed;
    // The comparison reduces each flag to 0 or 1, whatever non-zero value came back.
    options_.ShowDrawLine = copy.ShowDrawLine != 0;
    options_.ShowCuttingLine = copy.ShowCuttingLine != 0;
    options_.ShowKivFrame = copy.ShowKivFrame != 0;
    options_.BackGroundColor = copy.BackGroundColor;
    options_.TextColor = copy.TextColor;
    options_.GridColor = copy.GridColor;
}

// Both accept() and reject() end here, which makes it the one place to save. Saving comes before
// the base call, so the manager already has the new options when exec() returns.
void TAllOption::done(int result)
{
    if (result == QDialog::Accepted)
        FormClose();
    QDialog::done(result);
}

// Runs only for an accepted dialog, despite its name; a cancelled one leaves the manager's options
// untouched.
void TAllOption::FormClose()
{
    if (!manager_)
        return;
    options_.TipSize = imgCtlBtnSz_->Integer();
    options_.WidthDecimals = widthDecimalsBox_->Integer();
    // checkedId() is -1 when no button is checked; the maximum turns that into 0, the first entry.
    options_.CalcMethodOfWidth = std::max(widthCalc_->checkedId(), 0);
    options_.MoveDown = std::max(moveDir_->checkedId(), 0);
    const int entry = widthStepCombo_->currentIndex();
    // The range check covers the index -1 of a combo box without a selection as well as entry 0;
    // both store 0, while entry 4 stores 100.
    options_.WidthStep = entry >= 1 && entry <= 4 ? kWidthSteps[entry] : 0;
    manager_->ApplyOptions(options_);
}
