/*
 * Steps an integer position by two buttons or the arrow keys and writes it into a bound line edit.
 * Both ways end in Step, which starts from the field's value if that is usable and from position_
 * if not. A TCustomNumEdit is addressed through UpDownEntry, wmGetTextEvent and wmSetTextEvent, in
 * that order; another line edit through its plain text. SetMin and SetMax clamp the position
 * without rewriting the field.
 */
#include "controls/ui/NumUpDwn.h"

#include "controls/NumberText.h"
#include "controls/ui/NumEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

TNumUpDown::TNumUpDown(QWidget* parent)
    : QWidget(parent)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [button, arrow, name, delta] :
        { std::tuple { up_, Qt::UpArrow, "up", 1 }, std::tuple { down_, Qt::DownArrow, "down", -1 } }) {
        button->setObjectName(name);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        // The pair shares the height of its field rather than asking for its own.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        button->setFixedWidth(16);
        button->setIconSize(QSize(8, 6));
        layout->addWidget(button);
        // The capture copies the step into the lambda, as the loop variable is gone when a click
        // arrives.
        connect(button, &QToolButton::clicked, this, [this, d = delta] { Step(d); });
    }
}

TNumUpDown::~TNumUpDown() = default;

QSize TNumUpDown::sizeHint() const
{
    return { 16, 22 };
}

void TNumUpDown::SetAssociate(QLineEdit* field)
{
    // The old field gives up the filter first, so binding the same field again leaves it installed
    // once.
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = field;
    if (field)
        field->installEventFilter(this);
    updateGeometry();
}

bool TNumUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses: other events reach the filter while the field is
    // being destroyed, when it is no longer a line edit.
    if (event->type() != QEvent::KeyPress || watched != associate_.data())
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool up = key->key() == Qt::Key_Up;
    // Arrow keys may carry the keypad modifier on some platforms, so it is disregarded; with
    // Shift, Ctrl or Alt the key stays with the field.
    if ((!up && key->key() != Qt::Key_Down) || (key->modifiers() & ~Qt::KeypadModifier))
        return QWidget::eventFilter(watched, event);
    // The field still reports the arrow key, then the key is the up-down's.
    if (auto* edit = qobject_cast<TCustomEditEx*>(associate_.data()))
        edit->CursorKey(key->key());
    Step(up ? 1 : -1);
    return true;
}

void TNumUpDown::SetMin(int value)
{
    min_ = value;
    position_ = Clamped(position_);
}

void TNumUpDown::SetMax(int value)
{
    max_ = value;
    position_ = Clamped(position_);
}

int TNumUpDown::Clamped(int value) const
{
    // The bounds are set one at a time and may be reversed meanwhile, as with Min 200 while Max is
    // still 100. std::clamp requires them in order.
    return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

void TNumUpDown::SetPosition(int value)
{
    position_ = Clamped(value);
    ShowPosition();
}

void TNumUpDown::ShowPosition()
{
    if (!associate_)
        return;
    if (auto* number = qobject_cast<TCustomNumEdit*>(associate_.data())) {
        // SetInteger would drop a fraction, so a field holding 12.7 is left alone when the
        // position is 12.
        if (number->Integer() != position_)
            number->SetInteger(position_);
    } else {
        associate_->setText(QString::number(position_));
    }
}

void TNumUpDown::Loaded()
{
    auto* number = qobject_cast<TCustomNumEdit*>(associate_.data());
    if (number && number->Integer() != position_) {
        number->SetInteger(position_);
        number->update();
    }
}

void TNumUpDown::Step(int delta)
{
    auto* number = qobject_cast<TCustomNumEdit*>(associate_.data());
    // Has to come before wmGetTextEvent, which returns the shown text, prefix and all, when no
    // exchange is open.
    if (number)
        number->UpDownEntry(true);
    // The field's value counts when it is a whole number inside the range.
    int from = position_;
    if (associate_) {
        const QString shown = number ? number->wmGetTextEvent() : associate_->text();
        const auto value = DecimalInteger(shown.toStdString());
        // With a range of 0..100 and the position at 40, a field showing 250 is ignored and an up
        // step gives 41.
        if (value && *value == Clamped(*value))
            from = *value;
    }
    const int lo = std::min(min_, max_);
    const int hi = std::max(min_, max_);
    const long next = static_cast<long>(from) + delta;
    // In 0..100 a step up from 100 gives 0 with wrap_ set and stays at 100 without it.
    if (next > hi)
        position_ = wrap_ ? lo : hi;
    else if (next < lo)
        position_ = wrap_ ? hi : lo;
    else
        position_ = static_cast<int>(next);
    // Closes the exchange opened above. The new integer replaces the whole value, so 12.7 stepped
    // up becomes 13.
    if (number)
        number->wmSetTextEvent(QString::number(position_));
    else if (associate_)
        associate_->setText(QString::number(position_));
}
