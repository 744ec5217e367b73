/*
 * Builds the progress window and ties its Cancel button to an int owned by the caller. The
 * caller's loop drives it: SetProgress moves the bar and dispatches waiting events, and during
 * that dispatch a click or Esc reaches CancelBtnClick, which writes the flag for the loop to test.
 * The flag pointer is the state shared with the caller, and closeEvent drops it.
 */
#include "controls/ui/PrgrsDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TProgressDlg::TProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , progressBar_(new QProgressBar(this))
    , progMess_(new QLabel(this))
    , cancelBtn_(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this))
{
    setObjectName(QStringLiteral("ProgressDlg"));
    setWindowTitle(QStringLiteral("ﾀﾞｲｱﾛｸﾞ"));
    // Other windows stay usable during the work, so handlers run from SetProgress may belong to
    // them too.
    setModal(false);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setRange(0, 100);
    progMess_->setObjectName(QStringLiteral("ProgMess"));
    progMess_->setAlignment(Qt::AlignCenter);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progMess_);
    layout->addWidget(progressBar_);
    layout->addWidget(cancelBtn_, 0, Qt::AlignHCenter);
    setFixedWidth(300);
    connect(cancelBtn_, &QPushButton::clicked, this, &TProgressDlg::CancelBtnClick);
}

TProgressDlg::~TProgressDlg() = default;

void TProgressDlg::SetTexts(const QString& caption, const QString& message, const QString& button)
{
    setWindowTitle(caption);
    progMess_->setText(message);
    cancelBtn_->setText(button);
}

void TProgressDlg::SetRange(int minimum, int maximum)
{
    progressBar_->setRange(minimum, maximum);
}

void TProgressDlg::SetProgress(int position)
{
    progressBar_->setValue(position);
    update();
    // Events are handled inside this call, so a cancel made by then is already in the flag when
    // the caller's loop goes on.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TProgressDlg::CancelBtnClick()
{
    if (cancelFlag_)
        *cancelFlag_ = 1;
}

void TProgressDlg::showEvent(QShowEvent* event)
{
    setEnabled(true);
    QDialog::showEvent(event);
}

void TProgressDlg::closeEvent(QCloseEvent* event)
{
    cancelFlag_ = nullptr;
    QDialog::closeEvent(event);
}

// Esc presses Cancel; the window stays until its user closes it.
void TProgressDlg::reject()
{
    CancelBtnClick();
}
