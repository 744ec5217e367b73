#include "platform/ui/QtPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace {

QString Q(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string U(const QString& s)
{
    QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QMessageBox::StandardButtons ButtonsOf(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonOf(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Ok:
        return QMessageBox::Ok;
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    case PromptAnswer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}

QtPrompts::QtPrompts(QWidget* parent)
    : parent_(parent)
{
}

QtPrompts::~QtPrompts() = default;

void QtPrompts::SetParent(QWidget* parent)
{
    parent_ = parent;
}

QWidget* QtPrompts::Parent() const
{
    return parent_.data();
}

PromptAnswer QtPrompts::Message(
    const std::string& caption, const std::string& text, PromptButtons buttons, PromptIcon icon)
{
    // As on the system the program was written for, Enter takes the first button.
    return Message(caption, text, buttons, icon, FirstAnswer(buttons));
}

PromptAnswer QtPrompts::Message(const std::string& caption, const std::string& text, PromptButtons buttons,
    PromptIcon icon, PromptAnswer defaultButton)
{
    QMessageBox box(IconOf(icon), Q(caption), Q(text), ButtonsOf(buttons), parent_.data());
    box.setDefaultButton(ButtonOf(defaultButton));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Retry:
        return PromptAnswer::Retry;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    default:
        return CancelAnswer(buttons);
    }
}

bool QtPrompts::OpenFile(
    const std::string& caption, const std::string& filter, const std::string& initialPath, std::string& path)
{
    QString chosen = QFileDialog::getOpenFileName(parent_.data(), Q(caption), Q(initialPath), Q(filter));
    if (chosen.isEmpty())
        return false;
    path = U(chosen);
    return true;
}

bool QtPrompts::SaveFile(
    const std::string& caption, const std::string& filter, const std::string& initialPath, std::string& path)
{
    QString chosen = QFileDialog::getSaveFileName(parent_.data(), Q(caption), Q(initialPath), Q(filter));
    if (chosen.isEmpty())
        return false;
    path = U(chosen);
    return true;
}

bool QtPrompts::ChooseFolder(const std::string& caption, const std::string& initialPath, std::string& path)
{
    QString chosen = QFileDialog::getExistingDirectory(parent_.data(), Q(caption), Q(initialPath));
    if (chosen.isEmpty())
        return false;
    path = U(chosen);
    return true;
}
