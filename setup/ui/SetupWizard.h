#pragma once

#include "setup/SetupRun.h"

#include <QWizard>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct TSetupRecord;

// The install wizard over the background window: a welcome page, the folder
// page and the finish page, in the run's language. Its Finish runs the
// install with the progress window; Cancel on any page asks first. Created
// on the stack of the background window's work; the record is the start-up's
// and outlives it.
class TSetupWizard final : public QWizard {
    Q_OBJECT
public:
    enum { kWelcome, kFolder, kFinish };
    TSetupWizard(QWidget* parent, TSetupRecord& record, int language);

    // The install's result once Finish ran it.
    std::optional<TRunResult> Result() const { return result_; }
    void reject() override;

private:
    friend class TFinishPage;
    void Activated(int id);

    TSetupRecord& record_;
    int language_;
    std::optional<TRunResult> result_;
};

class TWelcomePage final : public QWizardPage {
    Q_OBJECT
public:
    TWelcomePage(const TSetupRecord& record, int language);
    QLabel* Text() const { return text_; }

private:
    QLabel* text_;
};

class TFolderPage final : public QWizardPage {
    Q_OBJECT
public:
    TFolderPage(TSetupRecord& record, int language);
    QLineEdit* Edit() const { return edit_; }
    QPushButton* Refer() const { return refer_; }
    // Shows the record's installation folder.
    void Activated();
    bool validatePage() override;

private:
    void ChooseFolder();

    TSetupRecord& record_;
    int language_;
    QLineEdit* edit_;
    QPushButton* refer_;
};

class TFinishPage final : public QWizardPage {
    Q_OBJECT
public:
    TFinishPage(TSetupWizard& wizard, int language);
    QPlainTextEdit* Settings() const { return settings_; }
    void Activated();
    bool validatePage() override;

private:
    TSetupWizard& wizard_;
    int language_;
    QPlainTextEdit* settings_;
};

// The install run over owner: the progress window, the three steps, the
// completion message.
TRunResult RunInstall(QWidget* owner, const TSetupRecord& record, int language);
// The uninstall run over owner: the question, then as RunInstall; nothing
// when the user says No.
std::optional<TRunResult> RunUninstall(QWidget* owner, const TSetupRecord& record, int language);
