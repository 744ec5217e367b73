/*
 * Leads the user through the install pages and starts the install or uninstall run. The pages
 * share the start-up's record: the folder page shows and checks the folder, and the finish page
 * displays it and runs the install from validatePage, leaving the outcome in the wizard's result_.
 * Both kinds of run go through RunWithProgress, which differs only in the step function it is
 * given.
 */
#include "setup/ui/SetupWizard.h"

#include "platform/Prompts.h"
#include "setup/InstallFolder.h"
#include "setup/InstallSteps.h"
#include "setup/SetupRecord.h"
#include "setup/SetupTexts.h"
#include "setup/UninstallSteps.h"
#include "setup/ui/ProgressWnd.h"
#include "setup/ui/SetupWidgets.h"
#include "setup/ui/WelcomePicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFont PageFont(int language)
{
    return PointFont(language == kSetupJapanese ? GothicFamilies() : SansFamilies(), 9);
}

QLabel* Label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}

TWelcomePage::TWelcomePage(const TSetupRecord& record, int language)
    : text_(Label({}, this))
{
    // The application's name stands between texts 20003 and 20004. The pieces are joined without
    // separators, so blanks and line breaks have to be in the texts themselves.
    QString text = SetupText(20003, language) + ToQString(record.application) + SetupText(20004, language);
    for (int id = 20005; id <= 20008; ++id)
        text += SetupText(id, language);
    text_->setText(text);
    auto* picture = new QLabel(this);
    picture->setPixmap(WelcomePicture(DialogUnits(PageFont(language), 80, 120)));
    picture->setAlignment(Qt::AlignTop);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(text_, 1);
}

TFolderPage::TFolderPage(TSetupRecord& record, int language)
    : record_(record)
    , language_(language)
    , edit_(new QLineEdit(this))
    , refer_(new QPushButton(SetupText(20010, language), this))
{
    auto* label = Label(SetupText(20009, language), this);
    label->setBuddy(edit_);
    auto* row = new QHBoxLayout;
    row->addWidget(edit_, 1);
    row->addWidget(refer_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(refer_, &QPushButton::clicked, this, &TFolderPage::ChooseFolder);
}

// Runs on each arrival at the page, so text typed before going Back is replaced by the record's
// folder.
void TFolderPage::Activated()
{
    edit_->setText(ToQString(record_.installFolder));
}

// QWizard calls this on Next and stays on the page when it returns false.
bool TFolderPage::validatePage()
{
    // Message boxes must open over the wizard here, not over the background window behind it.
    TPromptsParent parent(wizard());
    return CheckInstallFolder(record_, language_, ToUtf8(edit_->text()));
}

void TFolderPage::ChooseFolder()
{
    TPromptsParent parent(wizard());
    std::string folder;
    // A chosen folder goes only into the edit field; the record is not touched and the check waits
    // for Next. When the call returns false the typed text stays.
    if (Prompts::Current().ChooseFolder(LoadScriptText(20017, language_), ToUtf8(edit_->text()), folder))
        edit_->setText(ToQString(folder));
}

TFinishPage::TFinishPage(TSetupWizard& wizard, int language)
    : wizard_(wizard)
    , language_(language)
    , settings_(new QPlainTextEdit(this))
{
    settings_->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label(SetupText(20011, language), this));
    layout->addWidget(settings_, 1);
}

// The text is built on arrival and not in the constructor, because the folder can change on the
// page before.
void TFinishPage::Activated()
{
    settings_->setPlainText(ToQString(
        FormatScriptText(LoadScriptText(20041, language_), { wizard_.record_.installFolder, "\n" })));
}

// Finish runs the whole install inside this call, while the wizard is still open. It returns true
// whatever the outcome, so the wizard also closes after a failed or stopped install; the caller
// learns the outcome from Result().
bool TFinishPage::validatePage()
{
    wizard_.result_ = RunInstall(&wizard_, wizard_.record_, language_);
    return true;
}

TSetupWizard::TSetupWizard(QWidget* parent, TSetupRecord& record, int language)
    : QWizard(parent)
    , record_(record)
    , language_(language)
{
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    setWindowTitle(ToQString(record.application));
    // The font must be set before the page sizes are computed below, as DialogUnits measures
    // font().
    setFont(PageFont(language));
    const struct {
        WizardButton button;
        int text;
    } captions[]
        = { { BackButton, 20012 }, { NextButton, 20013 }, { FinishButton, 20015 }, { CancelButton, 20014 } };
    for (const auto& c : captions)
        setButtonText(c.button, SetupText(c.text, language));
    // QWizard starts at the lowest id and by default goes on to the next higher one, so the order
    // of the enumerators is the order of the pages.
    setPage(kWelcome, new TWelcomePage(record, language));
    setPage(kFolder, new TFolderPage(record, language));
    setPage(kFinish, new TFinishPage(*this, language));
    // The Japanese pages are 329 x 161 dialog units, the English ones 355 x 141.
    const QSize units
        = language == kSetupJapanese ? DialogUnits(font(), 329, 161) : DialogUnits(font(), 355, 141);
    for (int id : pageIds())
        page(id)->setMinimumSize(units);
    connect(this, &QWizard::currentIdChanged, this, &TSetupWizard::Activated);
}

// The casts rely on the constructor having registered these page classes under these ids. The
// welcome text does not change, so that page needs no refresh.
void TSetupWizard::Activated(int id)
{
    setWindowTitle(ToQString(record_.application));
    if (id == kFolder)
        static_cast<TFolderPage*>(page(id))->Activated();
    else if (id == kFinish)
        static_cast<TFinishPage*>(page(id))->Activated();
}

// Cancel, Esc and the close button arrive here. Any answer but OK keeps the wizard open; after OK
// before Finish, result_ is still empty.
void TSetupWizard::reject()
{
    TPromptsParent parent(this);
    if (Prompts::Current().Message(LoadScriptText(20001, language_), LoadScriptText(20002, language_),
            PromptButtons::OkCancel, PromptIcon::Warning)
        == PromptAnswer::Ok)
        QWizard::reject();
}

namespace {

TRunResult RunWithProgress(
    QWidget* owner, const TSetupRecord& record, int language, TRunResult (*steps)(TSetupRun&))
{
    TSetupProgressWnd progress(owner, ToQString(record.application), ProgressRange(record), language);
    progress.show();
    // Declared after progress, so it is destroyed first and the former parent is back before the
    // window goes.
    TPromptsParent parent(&progress);
    TSetupRun run { record, language, progress };
    // The steps run synchronously; the window lives exactly as long as this call needs it.
    return steps(run);
}

}

TRunResult RunInstall(QWidget* owner, const TSetupRecord& record, int language)
{
    return RunWithProgress(owner, record, language, RunInstallSteps);
}

std::optional<TRunResult> RunUninstall(QWidget* owner, const TSetupRecord& record, int language)
{
    {
        // This scope ends before the run starts, so the owner is the parent for the question only
        // and the progress window then takes over.
        TPromptsParent parent(owner);
        if (!AskStartUninstall(record, language))
            return std::nullopt;
    }
    return RunWithProgress(owner, record, language, RunUninstallSteps);
}
