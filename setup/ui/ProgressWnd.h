#pragma once

#include "setup/SetupRun.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of an install or uninstall run: a status line, a bar
// over the run's entries and Cancel, which asks "Do you terminate
// installation ?" and on OK closes the window and clears the continue flag,
// so the running step stops at its next entry. Created on the stack of the
// run over its owner (wizard or background window); it keeps the rest of
// the program out of reach while the run lasts.
class TSetupProgressWnd final : public QDialog, public TSetupProgress {
    Q_OBJECT
public:
    TSetupProgressWnd(QWidget* owner, const QString& caption, int range, int language);

    void SetStatus(const std::string& text) override;
    void StepIt() override;
    bool PumpMessages() override;

    bool Continues() const { return continue_; }
    QLabel* Status() const { return status_; }
    QProgressBar* Bar() const { return bar_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Esc and the window's close button are Cancel too.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AskCancel();

    int language_;
    bool continue_ = true;
    QLabel* status_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};
