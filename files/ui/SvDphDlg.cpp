/*
 * Puts up a choice between two kinds of depth, with the recorded one checked at the start, and
 * leaves the answer in the checked state of the radio buttons. Choosing the adjusted depth brings
 * up a warning at once, but the choice stands and OK simply accepts. The language given to the
 * constructor is kept because the warning text is picked only at the click.
 */
#include "files/ui/SvDphDlg.h"

#include "platform/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kJapanese = 17;

} // namespace

TLmdDepthCheckDlg::TLmdDepthCheckDlg(int language, QWidget* parent)
    : QDialog(parent)
    , language_(language)
{
    const bool jp = language == kJapanese;
    setObjectName(QStringLiteral("LmdDepthCheckDlg"));
    setWindowTitle(QStringLiteral("Select Depth"));
    label_
        = new QLabel(QString::fromUtf8(jp ? "保存する深度を選んでください" : "Select saving depth..."), this);
    label_->setObjectName(QStringLiteral("Label1"));
    record_ = new QRadioButton(QString::fromUtf8(jp ? "計測深度(&R)" : "&Record depth"), this);
    record_->setObjectName(QStringLiteral("RecordDepth"));
    record_->setChecked(true);
    adjusted_ = new QRadioButton(QString::fromUtf8(jp ? "補正深度(&A)" : "&Adjusted depth"), this);
    adjusted_->setObjectName(QStringLiteral("AdjustedDepth"));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("BitBtn1"));
    ok_->setDefault(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(label_);
    column->addWidget(record_);
    column->addWidget(adjusted_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    column->addLayout(buttons);

    // The clicked signal comes from a press by the user or a call of click(), not from setChecked,
    // so code that presets the choice shows no warning.
    connect(adjusted_, &QRadioButton::clicked, this, &TLmdDepthCheckDlg::AdjustedDepthClick);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

TLmdDepthCheckDlg::~TLmdDepthCheckDlg() = default;

void TLmdDepthCheckDlg::AdjustedDepthClick()
{
    const bool jp = language_ == kJapanese;
    Prompts::Current().Message("Select Depth",
        jp ? "保存したファイルはOrinでは使えなくなります" : "This file not use in Orin.", PromptButtons::Ok,
        PromptIcon::Warning);
}
