#include "controls/ui/EditEx.h"

#include "platform/ui/SjisQt.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QValidator>

#include <vector>

namespace {

// Qt's own limit of a line edit, which stands for "no limit".
constexpr int kUnlimited = 32767;

// The form whose controls take part in the next-control search: the window,
// or the sub-window inside an MDI area.
QWidget* FormOf(const QWidget* widget)
{
    QWidget* w = const_cast<QWidget*>(widget);
    while (!w->isWindow() && w->parentWidget() && !qobject_cast<QMdiSubWindow*>(w))
        w = w->parentWidget();
    return w;
}

bool HoldsControls(const QWidget* widget)
{
    for (const QObject* child : widget->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w && !w->isWindow())
            return true;
    }
    return false;
}

bool CanTakeFocus(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

// Keeps a field's text free of refused characters and within a number of
// Shift-JIS bytes (0: any) by leaving out what was just typed or pasted
// (before the cursor) that breaks the rule.
class TypingRule final : public QValidator {
public:
    TypingRule(int limit, const QString& refused, QObject* parent)
        : QValidator(parent)
        , limit_(limit)
        , refused_(refused)
    {
    }
    State validate(QString& input, int& pos) const override
    {
        for (int i = static_cast<int>(input.size()) - 1; i >= 0; --i) {
            if (!refused_.contains(input[i]))
                continue;
            input.remove(i, 1);
            if (i < pos)
                --pos;
        }
        while (!Fits(input) && pos > 0) {
            const int n
                = pos >= 2 && input[pos - 1].isLowSurrogate() && input[pos - 2].isHighSurrogate() ? 2 : 1;
            input.remove(pos - n, n);
            pos -= n;
        }
        return Fits(input) ? Acceptable : Invalid;
    }

private:
    bool Fits(const QString& text) const
    {
        return limit_ == 0 || QStringToSjis(text).size() <= static_cast<std::size_t>(limit_);
    }
    int limit_;
    QString refused_;
};

} // namespace

TCustomEditEx::TCustomEditEx(QWidget* parent)
    : QLineEdit(parent)
{
    ApplyMaxLength();
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    focusWatch_ = connect(
        qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TCustomEditEx::~TCustomEditEx()
{
    // The widget's own teardown moves the focus, after this part is gone.
    disconnect(focusWatch_);
}

void TCustomEditEx::SetEscToExit(bool value)
{
    escToExit_ = value;
    if (value)
        escToReset_ = true;
}

void TCustomEditEx::SetMaxLength(int value)
{
    maxLength_ = value > 0 ? value : 0;
    ApplyMaxLength();
}

void TCustomEditEx::SetMaxBytes(int value)
{
    value = value > 0 ? value : 0;
    if (value == maxBytes_)
        return;
    maxBytes_ = value;
    ApplyTypingRule();
}

void TCustomEditEx::SetRefusedCharacters(const QString& characters)
{
    if (characters == refused_)
        return;
    refused_ = characters;
    ApplyTypingRule();
}

void TCustomEditEx::ApplyTypingRule()
{
    const QValidator* old = validator();
    setValidator(maxBytes_ > 0 || !refused_.isEmpty() ? new TypingRule(maxBytes_, refused_, this) : nullptr);
    delete old;
}

void TCustomEditEx::SetLimitByControl(bool value)
{
    limitByControl_ = value;
    ApplyMaxLength();
}

void TCustomEditEx::ApplyMaxLength()
{
    setMaxLength(limitByControl_ && maxLength_ > 0 ? maxLength_ : kUnlimited);
}

QWidget* TCustomEditEx::SearchNextControl() const
{
    QWidget* form = FormOf(this);
    std::vector<QWidget*> order;
    // The focus chain is circular; the bound only guards against a broken one.
    const qsizetype bound = QApplication::allWidgets().size() + 1;
    QWidget* w = form->nextInFocusChain();
    for (qsizetype i = 0; w && w != form && i < bound; ++i, w = w->nextInFocusChain()) {
        if (form->isAncestorOf(w))
            order.push_back(w);
    }
    const std::size_t n = order.size();
    std::size_t pos = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (order[i] == this) {
            pos = i;
            break;
        }
    }
    for (std::size_t step = 1; step <= n; ++step) {
        QWidget* candidate = order[(pos + step) % n];
        if (candidate == this)
            break;
        if (CanTakeFocus(candidate) && !HoldsControls(candidate))
            return candidate;
    }
    return const_cast<TCustomEditEx*>(this);
}

void TCustomEditEx::ExitExEvent()
{
    QWidget* next = SearchNextControl();
    if (next != this)
        next->setFocus(Qt::TabFocusReason);
}

void TCustomEditEx::CursorKey(int key)
{
    if (OnCursorKey)
        OnCursorKey(this, key);
}

void TCustomEditEx::EnterKey()
{
    if (OnEnterKey)
        OnEnterKey(this);
    ExitExEvent();
}

bool TCustomEditEx::EscapeKey()
{
    bool canReset = escToReset_;
    bool canExit = escToExit_;
    if (OnEscapeKey)
        OnEscapeKey(this, canReset, canExit);
    if (canReset) {
        ResetToEntryText();
        changed_ = false;
    }
    if (canExit) {
        ExitExEvent();
        return false;
    }
    return true;
}

void TCustomEditEx::TabKey()
{
    if (OnTabKey)
        OnTabKey(this);
}

void TCustomEditEx::Change()
{
    if (OnChange)
        OnChange(this);
    changed_ = true;
}

void TCustomEditEx::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
    entryText_ = text();
    editMode_ = true;
    changed_ = false;
}

void TCustomEditEx::DoExit()
{
    if (OnExit)
        OnExit(this);
    editMode_ = false;
}

void TCustomEditEx::ResetToEntryText()
{
    setText(entryText_);
}

bool TCustomEditEx::KeyTyped(const QKeyEvent*)
{
    return true;
}

bool TCustomEditEx::KeyDown(QKeyEvent* event)
{
    if (!OnKeyDown)
        return true;
    int key = event->key();
    OnKeyDown(this, key, event->modifiers());
    return key != 0;
}

bool TCustomEditEx::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            TabKey();
            if (!tabKeyToExit_) {
                KeyDown(key);
                key->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

void TCustomEditEx::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // Moved on: the form's own Esc handling (a cancel button) may run too.
        if (!EscapeKey()) {
            event->ignore();
            return;
        }
        KeyDown(event);
        event->accept();
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)
        CursorKey(key);
    if (!KeyDown(event)) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Claimed always, so a default button never fires from here.
        event->accept();
        if (enterKeyToExit_)
            EnterKey();
        return;
    }
    if (!KeyTyped(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCustomEditEx::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from a context menu, or to a window that was left while
    // the field had the focus, is no new entry.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    if (awayWithWindow_) {
        awayWithWindow_ = false;
        return;
    }
    if (autoSelect_ && event->reason() != Qt::MouseFocusReason)
        selectAll();
    DoEnter();
}

void TCustomEditEx::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (IsLeavingOnlyForAWhile(event))
        return;
    DoExit();
}

bool TCustomEditEx::IsLeavingOnlyForAWhile(const QFocusEvent* event)
{
    if (event->reason() == Qt::PopupFocusReason)
        return true;
    // Another window or application took over; the field is left only when
    // the focus lands elsewhere in this window.
    if (event->reason() == Qt::ActiveWindowFocusReason && editMode_ && isVisible()) {
        awayWithWindow_ = true;
        return true;
    }
    return false;
}

void TCustomEditEx::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    // A closed window does not come back to the same visit.
    if (awayWithWindow_) {
        awayWithWindow_ = false;
        DoExit();
    }
}

void TCustomEditEx::FocusChanged(QWidget* now)
{
    if (awayWithWindow_ && now && now != this && now->window() == window()) {
        awayWithWindow_ = false;
        DoExit();
    }
}
