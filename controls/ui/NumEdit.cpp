/*
 * Keeps a real value, its truncated integer and the shown text in step. Setters store the value
 * first and then go through SetTextEx to WriteText; typing goes the other way, from KeyTyped and
 * wmCharEvent to Change, UpdateNum and StoreTyped. Since a text written by the field raises Change
 * too, ownText_ and writing_ tell the two directions apart. DoEnter saves the value that
 * ResetToEntryText restores, and upDownState_ marks an exchange that UpDownEntry opens and the
 * next wmSetTextEvent closes.
 */
#include "controls/ui/NumEdit.h"

#include "controls/NumberText.h"

#include <QKeyEvent>

TCustomNumEdit::TCustomNumEdit(QWidget* parent)
    : TCustomEditEx(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    SetLimitByControl(false);
    SetTextEx();
}

TCustomNumEdit::~TCustomNumEdit() = default;

void TCustomNumEdit::Loaded()
{
    if (min_ == 0 && max_ == 0) {
        max_ = 1000000;
        min_ = -1000000;
    }
}

void TCustomNumEdit::StoreReal(double value)
{
    real_ = value;
    integer_ = TruncateToInt(value);
}

void TCustomNumEdit::SetReal(double value)
{
    StoreReal(value);
    SetTextEx();
}

void TCustomNumEdit::SetInteger(int value)
{
    SetReal(value);
}

void TCustomNumEdit::SetNumDecimals(int value)
{
    numDecimals_ = value > 0 ? value : 0;
    SetTextEx();
}

void TCustomNumEdit::SetPrefix(const QString& value)
{
    prefix_ = value;
    SetTextEx();
}

void TCustomNumEdit::SetSuffix(const QString& value)
{
    suffix_ = value;
    SetTextEx();
}

void TCustomNumEdit::SetClearStart(bool value)
{
    clearStart_ = value;
    clearDisplay_ = value;
    SetTextEx();
}

void TCustomNumEdit::Clear()
{
    clearDisplay_ = true;
    SetTextEx();
}

void TCustomNumEdit::UpDownEntry(bool b)
{
    // 1 takes the next text written as the value, -1 drops it, and 0 means that no exchange is
    // open.
    upDownState_ = b ? 1 : -1;
}

QString TCustomNumEdit::wmGetTextEvent() const
{
    // During an exchange the text leaves out prefix, suffix and decimals: a value of 12.7 is read
    // as 12.
    return upDownState_ != 0 ? QString::number(integer_) : text();
}

void TCustomNumEdit::wmSetTextEvent(const QString& value)
{
    const int state = upDownState_;
    // Each UpDownEntry covers one write, so the next one without it is a plain setText.
    upDownState_ = 0;
    if (state == 0)
        setText(value);
    else if (state == 1)
        SetInteger(DecimalInteger(value.toStdString()).value_or(0));
}

void TCustomNumEdit::WriteText(const QString& value)
{
    // Set first: the change this causes reads the flag.
    ownText_ = true;
    // Outside editing, the change raised by setText can come back here through UpdateNum and
    // SetTextEx. Restoring the earlier flag instead of false keeps the outer write marked until it
    // is done.
    const bool was = writing_;
    writing_ = true;
    setText(value);
    writing_ = was;
}

void TCustomNumEdit::SetTextEx()
{
    const QString number = QString::fromStdString(FormatReal(real_, numDecimals_));
    if (IsEditMode())
        WriteText(number);
    else if (clearDisplay_)
        WriteText(QString());
    else
        WriteText(prefix_ + number + suffix_);
}

void TCustomNumEdit::UpdateNum()
{
    if (!IsEditMode()) {
        SetTextEx();
        return;
    }
    // A text the field showed itself may be rounded; reading it back would
    // change the value without the user typing anything.
    if (ownText_)
        return;
    StoreTyped(LeadingNumber(text().toStdString()), min_, max_, KeepCurrentValue);
}

void TCustomNumEdit::StoreTyped(double v, double lowBound, double highBound, KeptValue kept)
{
    double bound = 0;
    if (v < min_)
        bound = lowBound;
    else if (v > max_)
        bound = highBound;
    else {
        StoreReal(v);
        return;
    }
    // With no handler the bound wins, so 150 typed into 0..100 is stored as 100. A number changed
    // by the handler counts only under orValue, and is not tested against the range again. The
    // text itself stays as typed until SetTextEx runs.
    enNumEdit_OutOfRange mode = orBound;
    OutOfRange(v, mode);
    if (mode == orBound)
        StoreReal(bound);
    else if (mode == orValue)
        StoreReal(v);
    else
        StoreReal(kept == KeepEntryValue ? realAtEntry_ : real_);
}

void TCustomNumEdit::OutOfRange(double& num, enNumEdit_OutOfRange& mode)
{
    if (OnOutOfRange)
        OnOutOfRange(this, num, mode);
}

bool TCustomNumEdit::wmCharEvent(QChar c)
{
    const QString shown = text();
    // A typed character replaces the selection, so it lands at the selection's start, not at the
    // caret.
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const NumCharContext context { std::u16string_view(reinterpret_cast<const char16_t*>(shown.utf16()),
                                       static_cast<std::size_t>(shown.size())),
        selStart, static_cast<int>(selectedText().size()), numDecimals_, enableNegative_ };
    return NumCharAccepted(c.unicode(), context);
}

bool TCustomNumEdit::KeyTyped(const QKeyEvent* event)
{
    // Ctrl with a letter types a control character, the clipboard shortcuts
    // among them, and a number field discards those.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return false;
    const QString typed = event->text();
    if (typed.size() != 1)
        return true;
    const QChar c = typed[0];
    // Backspace and Delete carry control characters but insert nothing; they have to pass before
    // the test below discards such characters.
    if (c == QChar(8) || c == QChar(127))
        return true;
    if (c.unicode() < 32 || !wmCharEvent(c))
        return false;
    // The selected characters are about to be replaced and do not count: with MaxLength 5, a full
    // field with two selected still takes a character.
    return MaxLength() == 0 || text().size() - selectedText().size() < MaxLength();
}

void TCustomNumEdit::Change()
{
    // Cleared before UpdateNum, which would otherwise skip a text that was typed or pasted.
    if (!writing_)
        ownText_ = false;
    UpdateNum();
    TCustomEditEx::Change();
}

void TCustomNumEdit::DoEnter()
{
    TCustomEditEx::DoEnter();
    realAtEntry_ = real_;
    SetTextEx();
    if (AutoSelect())
        selectAll();
    else
        end(false);
}

void TCustomNumEdit::DoExit()
{
    // An up-down that read the value without writing one back.
    if (upDownState_ == 1) {
        upDownState_ = 0;
        UpdateNum();
        SetTextEx();
    }
    // UpdateNum reads a typed text only in edit mode, so it comes before the base class handles
    // the exit. The last SetTextEx then shows the stored value, repaired if it was out of range.
    UpdateNum();
    TCustomEditEx::DoExit();
    if (Modified())
        clearDisplay_ = false;
    SetTextEx();
}

void TCustomNumEdit::ResetToEntryText()
{
    // The value at entry comes back with its text; the text, which may carry
    // a prefix or be rounded, is not read again.
    StoreReal(realAtEntry_);
    WriteText(EntryText());
}
