/*
 * Asks for the number of a width record and closes with OK only if the manager finds no
 * discontinuity for it. The constructor builds the field and buttons and wires them up. OKBtnClick
 * then either accepts or shows a message and leaves the dialog open, so an accepted number has
 * passed the check whenever a manager exists.
 */
#include "sheets/ui/MesCrkWd.h"

#include "controls/ui/NumEdit.h"
#include "core/OrinManager.h"
#include "model/MainCommandCodes.h"
#include "platform/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TLinkWidthDlg::TLinkWidthDlg(int language, QWidget* parent)
    : QDialog(parent)
    , language_(language)
{
    setObjectName(QStringLiteral("LinkWidthDlg"));
    const bool jp = IsJapanese(language);
    auto text = [jp](const char* english, const char* japanese) {
        return QString::fromUtf8(jp ? japanese : english);
    };
    // Set before the layout is measured, so the size hint used below already counts with this
    // font.
    if (TOrinManager* manager = TOrinManager::Current()) {
        QFont form = font();
        manager->AssignFormFont(form);
        setFont(form);
    }
    setWindowTitle(text("Specify Width", "開口幅データ指定"));
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    labEdit_ = new QLabel(text("Data No.(&N)", "ﾃﾞｰﾀNo.(&N)"), this);
    labEdit_->setObjectName(QStringLiteral("LabEdit"));
    widthNum_ = new TNumEdit(this);
    widthNum_->setObjectName(QStringLiteral("WidthNum"));
    labEdit_->setBuddy(widthNum_);
    row->addWidget(labEdit_);
    row->addWidget(widthNum_, 1);
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    okBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(text("&Cancel", "ｷｬﾝｾﾙ(&C)"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addStretch(1);
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    column->addLayout(buttons);
    // Takes the larger value in each direction: a size hint of 240 by 80 gives 258 by 80, so a
    // bigger font does not clip the controls.
    setFixedSize(QSize(258, 69).expandedTo(sizeHint()));

    // Enter in the number field hands on to OK instead of pressing it.
    widthNum_->SetEnterKeyToExit(true);
    widthNum_->OnEnterKey = [this](TCustomEditEx*) { okBtn_->setFocus(Qt::TabFocusReason); };
    connect(okBtn_, &QPushButton::clicked, this, &TLinkWidthDlg::OKBtnClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

TLinkWidthDlg::~TLinkWidthDlg()
{
    // The field is a child widget and is destroyed only after this body, in the base class. Its
    // handler captures this dialog, so it is cleared while the dialog is still whole.
    widthNum_->OnEnterKey = nullptr;
}

void TLinkWidthDlg::OKBtnClick()
{
    TOrinManager* manager = TOrinManager::Current();
    // The cast drops any fraction, so 12.7 is looked up as 12. A lookup result of 0 means that no
    // discontinuity has this width.
    const int n = static_cast<int>(widthNum_->Real());
    if (!manager || manager->FindDiscontinuityOfWidth(n) == 0) {
        accept();
        return;
    }
    const bool jp = IsJapanese(language_);
    Prompts::Current().Message(windowTitle().toStdString(),
        jp ? "この開口幅データは、既にリンクされています。" : "This width is already linked.",
        PromptButtons::Ok, PromptIcon::None);
    widthNum_->setFocus(Qt::OtherFocusReason);
}
