/*
 * Asks the user for a template and hands the answer back as a string. ChooseTemplate builds the
 * dialog on the stack, runs it modally and reads Chosen while the widgets still exist. The Refer
 * button only fills the name box; the name is checked when OK is pressed, and a name that fails
 * keeps the dialog open. Because reject does nothing, the accept call in OkButtonClick is what
 * ends the modal loop.
 */
#include "files/ui/SelTempl.h"

#include "platform/Prompts.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kJapanese = 17;

} // namespace

// CustomizeWindowHint switches off the default title bar parts, the close box among them, so
// WindowTitleHint has to be asked for by name to keep a title.
TSelTemplateDialog::TSelTemplateDialog(int language, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , language_(language)
{
    const bool jp = language == kJapanese;
    setObjectName(QStringLiteral("SelTemplateDialog"));
    setWindowTitle(QStringLiteral("set template"));
    useDefault_ = new QRadioButton(
        QString::fromUtf8(jp ? "標準テンプレートを使用する" : "Use standerd template."), this);
    useDefault_->setObjectName(QStringLiteral("UseDefaultRadio"));
    useDefault_->setChecked(true);
    userSel_ = new QRadioButton(
        QString::fromUtf8(jp ? "指定したテンプレートを使う" : "Use select template."), this);
    userSel_->setObjectName(QStringLiteral("UserSelRadio"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("TemplateNameBox"));
    name_->setMinimumWidth(320);
    refer_ = new QPushButton(QString::fromUtf8(jp ? "参照(&R)" : "&Refer to..."), this);
    refer_->setObjectName(QStringLiteral("ReferButton"));
    // Without this the button would become the default while it has the focus, and Enter would
    // open the file question instead of pressing OK.
    refer_->setAutoDefault(false);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OkButton"));
    ok_->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(useDefault_, 0, 0, 1, 2);
    grid->addWidget(userSel_, 1, 0, 1, 2);
    grid->addWidget(name_, 2, 0);
    grid->addWidget(refer_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(refer_, &QPushButton::clicked, this, &TSelTemplateDialog::ReferButtonClick);
    connect(ok_, &QPushButton::clicked, this, &TSelTemplateDialog::OkButtonClick);
}

TSelTemplateDialog::~TSelTemplateDialog() = default;

// Text left in the name box counts only while the second radio button is checked.
std::string TSelTemplateDialog::Chosen() const
{
    return userSel_->isChecked() ? name_->text().toStdString() : std::string();
}

void TSelTemplateDialog::ReferButtonClick()
{
    const bool jp = language_ == kJapanese;
    std::string path;
    if (!Prompts::Current().OpenFile(jp ? "属性ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙを開く" : "Open Attribute Template...",
            jp ? "属性ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙ (*.TPL *.tpl);;旧形式属性ﾌｧｲﾙ (*.ATR *.atr)"
               : "Attribute Template (*.TPL *.tpl);;Old Attribute File (*.ATR *.atr)",
            name_->text().toStdString(), path))
        return;
    // Reached only when OpenFile reports success; otherwise the name typed before stays.
    name_->setText(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
}

void TSelTemplateDialog::OkButtonClick()
{
    // A folder is no template file either.
    if (userSel_->isChecked() && !QFileInfo(name_->text()).isFile()) {
        Prompts::Current().Message("set template", "Invalid file name. please re-choose template.",
            PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    accept();
}

void TSelTemplateDialog::reject()
{
    // Only OK closes the dialog.
}

std::string ChooseTemplate(int language, QWidget* owner)
{
    TSelTemplateDialog dialog(language, owner);
    dialog.exec();
    return dialog.Chosen();
}
