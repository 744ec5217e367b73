#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// A small modeless progress window for long work on the user-interface
// thread: a bar, a message and a Cancel button (Esc too) that writes 1
// into a flag its caller owns. SetProgress also lets pending events run,
// so the button and repainting work while the caller's loop goes on.
// Made by its user, who points it at the flag and deletes it when the work
// ends; closing it forgets the flag, so a late Cancel writes nothing.
class TProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit TProgressDlg(QWidget* parent = nullptr);
    ~TProgressDlg() override;

    void SetCancelFlag(int* flag) { cancelFlag_ = flag; }
    int* CancelFlag() const { return cancelFlag_; }
    // Caption, message and button text.
    void SetTexts(const QString& caption, const QString& message, const QString& button);
    void SetRange(int minimum, int maximum);
    void SetProgress(int position);

    QProgressBar* ProgressBar() const { return progressBar_; }
    QLabel* ProgMess() const { return progMess_; }
    QPushButton* CancelBtn() const { return cancelBtn_; }

    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QProgressBar* progressBar_;
    QLabel* progMess_;
    QPushButton* cancelBtn_;
    int* cancelFlag_ = nullptr;
};
