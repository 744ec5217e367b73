/*
 * Shows the progress of a run that works on the GUI thread itself, so repaints and clicks wait
 * until the run calls PumpMessages. The Cancel button, Esc and the close button all end in
 * AskCancel, which clears continue_; PumpMessages hands that flag back to the run.
 */
#include "setup/ui/ProgressWnd.h"

#include "platform/Prompts.h"
#include "setup/SetupTexts.h"
#include "setup/ui/SetupWidgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

QRect Units(const QFont& font, int x, int y, int w, int h)
{
    return { QPoint(DialogUnits(font, x, y).width(), DialogUnits(font, x, y).height()),
        DialogUnits(font, w, h) };
}

}

TSetupProgressWnd::TSetupProgressWnd(QWidget* owner, const QString& caption, int range, int language)
    : QDialog(owner)
    , language_(language)
    , status_(new QLabel(this))
    , bar_(new QProgressBar(this))
    , cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    const QFont font = PointFont(MinchoFamilies(), 9);
    setFont(font);
    setFixedSize(DialogUnits(font, 259, 71));
    status_->setGeometry(Units(font, 7, 7, 245, 21));
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bar_->setGeometry(Units(font, 27, 31, 206, 14));
    // An empty range would make the bar a busy indicator.
    bar_->setRange(0, std::max(range, 1));
    bar_->setValue(0);
    bar_->setTextVisible(false);
    cancel_->setGeometry(Units(font, 105, 49, 50, 14));
    connect(cancel_, &QPushButton::clicked, this, &TSetupProgressWnd::AskCancel);
}

void TSetupProgressWnd::SetStatus(const std::string& text)
{
    status_->setText(ToQString(text));
}

void TSetupProgressWnd::StepIt()
{
    // More steps than the range counted leave the bar full: with a maximum of 3, a fourth call
    // sets 3 again.
    bar_->setValue(std::min(bar_->value() + 1, bar_->maximum()));
}

bool TSetupProgressWnd::PumpMessages()
{
    // AskCancel may run inside this call, so the flag is read after it.
    QCoreApplication::processEvents();
    return continue_;
}

void TSetupProgressWnd::reject()
{
    AskCancel();
}

void TSetupProgressWnd::closeEvent(QCloseEvent* event)
{
    // The close is refused so that the window stays while the question is open; AskCancel hides it
    // after OK.
    event->ignore();
    AskCancel();
}

void TSetupProgressWnd::AskCancel()
{
    // Once cancelled, further requests do not ask again.
    if (!continue_)
        return;
    TPromptsParent parent(this);
    if (Prompts::Current().Message(LoadScriptText(20001, language_), LoadScriptText(20002, language_),
            PromptButtons::OkCancel, PromptIcon::Warning)
        != PromptAnswer::Ok)
        return;
    continue_ = false;
    hide();
}
