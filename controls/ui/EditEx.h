#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>

class QEvent;
class QFocusEvent;
class QHideEvent;
class QKeyEvent;

// A one-line text field with its own Enter, Esc, Tab and arrow handling:
// Enter can move the focus to the next control and never fires a dialog's
// default button, Esc can restore the text the field had at entry and can
// move on, and Tab can be kept in the field for forms that move between
// cells themselves. The form (or another parent widget) owns the field;
// the field owns its strings and the handlers assigned to its events, which
// run synchronously inside its key and focus handling.
class TCustomEditEx : public QLineEdit {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TCustomEditEx* sender)>;
    // key is a Qt::Key of an arrow key.
    using TCursorKeyEvent = std::function<void(TCustomEditEx* sender, int key)>;
    using TEscapeKeyEvent = std::function<void(TCustomEditEx* sender, bool& canReset, bool& canExit)>;
    // key is a Qt::Key; setting it to 0 drops the key.
    using TKeyEvent = std::function<void(TCustomEditEx* sender, int& key, Qt::KeyboardModifiers shift)>;

    explicit TCustomEditEx(QWidget* parent = nullptr);
    ~TCustomEditEx() override;

    bool EnterKeyToExit() const { return enterKeyToExit_; }
    void SetEnterKeyToExit(bool value) { enterKeyToExit_ = value; }
    bool EscToExit() const { return escToExit_; }
    // Moving on by Esc always restores the text as well.
    void SetEscToExit(bool value);
    bool EscToReset() const { return escToReset_; }
    void SetEscToReset(bool value) { escToReset_ = value; }
    bool TabKeyToExit() const { return tabKeyToExit_; }
    void SetTabKeyToExit(bool value) { tabKeyToExit_ = value; }
    // Entering by keyboard or by code selects the whole text.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool value) { autoSelect_ = value; }
    // Longest text that can be typed; 0 means no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value);
    // Longest text that can be typed or pasted, counted in the Shift-JIS
    // bytes the record's buffer holds (its size less the terminator); 0 means
    // no limit. What would run past it is left out, at the cursor for typed
    // and pasted text, at the end for a text set whole.
    int MaxBytes() const { return maxBytes_; }
    void SetMaxBytes(int value);
    // Characters that are left out of typed, pasted and set texts (a
    // file's field separator).
    const QString& RefusedCharacters() const { return refused_; }
    void SetRefusedCharacters(const QString& characters);
    // Set by every change of the text, cleared on entry and by the Esc reset.
    bool Modified() const { return changed_; }

    bool IsEditMode() const { return editMode_; }
    // The control that Enter and Esc move the focus to: the next one in tab
    // order that can take the focus and holds no controls, whether or not
    // Tab stops at it; the field itself when there is none.
    QWidget* SearchNextControl() const;
    void ExitExEvent();

    virtual void CursorKey(int key);
    virtual void EnterKey();
    // True when the field keeps the focus.
    virtual bool EscapeKey();
    virtual void TabKey();

    TCursorKeyEvent OnCursorKey;
    TNotifyEvent OnEnterKey;
    TEscapeKeyEvent OnEscapeKey;
    TNotifyEvent OnTabKey;
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;

protected:
    virtual void Change();
    virtual void DoEnter();
    virtual void DoExit();
    // The Esc reset: puts the text at entry back.
    virtual void ResetToEntryText();
    // Whether a typed key may take its normal course in the edit control.
    virtual bool KeyTyped(const QKeyEvent* event);
    const QString& EntryText() const { return entryText_; }
    // Number fields enforce the typing limit themselves, so the edit
    // control never cuts the texts they show.
    void SetLimitByControl(bool value);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // True when the focus goes to a popup or another window for a while, which
    // does not end the editing.
    bool IsLeavingOnlyForAWhile(const QFocusEvent* event);
    void FocusChanged(QWidget* now);
    // False when the key was dropped by the OnKeyDown handler.
    bool KeyDown(QKeyEvent* event);
    void ApplyMaxLength();
    void ApplyTypingRule();

    bool enterKeyToExit_ = false;
    bool escToExit_ = false;
    bool escToReset_ = false;
    bool tabKeyToExit_ = true;
    bool autoSelect_ = true;
    bool limitByControl_ = true;
    int maxLength_ = 0;
    int maxBytes_ = 0;
    QString refused_;
    bool changed_ = false;
    bool editMode_ = false;
    bool awayWithWindow_ = false;
    QMetaObject::Connection focusWatch_;
    QString entryText_;
};

// The published text field.
class TEditEx : public TCustomEditEx {
    Q_OBJECT
public:
    using TCustomEditEx::TCustomEditEx;
};
