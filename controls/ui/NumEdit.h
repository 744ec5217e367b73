#pragma once

#include "controls/ui/EditEx.h"

#include <QString>

#include <functional>

class QKeyEvent;

// How a typed value outside Min..Max is repaired: the crossed bound, the
// value as typed (or as the handler changed it), or any other value: the
// value the field held before.
enum enNumEdit_OutOfRange { orKeep = 0, orBound = 1, orValue = 2 };

// A number field on the key handling of TCustomEditEx. It holds a real and
// its truncation, shows the real with a fixed number of decimals between a
// prefix and a suffix, shows the bare number while it has the focus, lets
// only the characters of a number be typed and repairs values outside its
// range. Texts are printed and read in the C locale. The form owns the
// field; an up-down bound to it only calls UpDownEntry and the two text
// exchanges below.
//
// The value follows what the user types; a text the field shows itself is
// never read back, so entering a field whose text is rounded, or writing
// Real while it is edited, keeps the full value, and the Esc reset brings
// back the value at entry with its text. Set the value through SetReal: a
// text written with setText outside editing gives way to the value's text.
//
// A field built in code has the range 0..0 until its bounds are set or
// Loaded is called once its properties are set, which gives a field left at
// 0..0 the range -1000000..1000000.
class TCustomNumEdit : public TCustomEditEx {
    Q_OBJECT
public:
    using TOutOfRangeEvent
        = std::function<void(TCustomNumEdit* sender, double& num, enNumEdit_OutOfRange& mode)>;

    explicit TCustomNumEdit(QWidget* parent = nullptr);
    ~TCustomNumEdit() override;

    // Finishes the setup: a field whose bounds are both 0 gets the default range.
    virtual void Loaded();

    double Real() const { return real_; }
    int Integer() const { return integer_; }
    // No range rule applies to the setters.
    void SetReal(double value);
    void SetInteger(int value);
    double Min() const { return min_; }
    void SetMin(double value) { min_ = value; }
    double Max() const { return max_; }
    void SetMax(double value) { max_ = value; }
    int NumDecimals() const { return numDecimals_; }
    void SetNumDecimals(int value);
    const QString& Prefix() const { return prefix_; }
    void SetPrefix(const QString& value);
    const QString& Suffix() const { return suffix_; }
    void SetSuffix(const QString& value);
    bool EnableNegative() const { return enableNegative_; }
    void SetEnableNegative(bool value) { enableNegative_ = value; }
    // The field shows an empty text outside editing until it is left after a change.
    bool ClearStart() const { return clearStart_; }
    void SetClearStart(bool value);
    // Shows the empty text outside editing; the value stays.
    void Clear();

    // An up-down is about to exchange the value (true), or its next text is
    // to be ignored (false).
    void UpDownEntry(bool b);
    // The text an up-down reads: the decimal integer while it talks to the field.
    virtual QString wmGetTextEvent() const;
    // A text written by an up-down becomes the integer value.
    virtual void wmSetTextEvent(const QString& text);

    TOutOfRangeEvent OnOutOfRange;

protected:
    // Shows the text for the stored value and the editing state.
    virtual void SetTextEx();
    // Takes the value from the text while editing.
    virtual void UpdateNum();
    // Whether a printable character may be typed.
    virtual bool wmCharEvent(QChar c);
    virtual void OutOfRange(double& num, enNumEdit_OutOfRange& mode);

    void Change() override;
    void DoEnter() override;
    void DoExit() override;
    void ResetToEntryText() override;
    bool KeyTyped(const QKeyEvent* event) override;

    // Shows a text of the field's own making, which is not read back as a value.
    void WriteText(const QString& text);
    // True while the shown text is the field's own, not typed.
    bool OwnText() const { return ownText_; }
    bool ClearDisplay() const { return clearDisplay_; }
    // Stores a value and its truncation.
    void StoreReal(double value);
    // What a typed value out of range falls back to when OutOfRange keeps the old one.
    enum KeptValue { KeepCurrentValue, KeepEntryValue };
    // Stores a typed value inside [Min, Max]; outside, OutOfRange picks the
    // bound, the (possibly changed) value or the kept one.
    void StoreTyped(double v, double lowBound, double highBound, KeptValue kept);

private:
    double real_ = 0;
    int integer_ = 0;
    double min_ = 0;
    double max_ = 0;
    int numDecimals_ = 0;
    QString prefix_;
    QString suffix_;
    bool enableNegative_ = true;
    bool clearStart_ = false;
    bool clearDisplay_ = false;
    int upDownState_ = 0;
    bool ownText_ = false;
    bool writing_ = false;
    double realAtEntry_ = 0;
};

// The published number field.
class TNumEdit : public TCustomNumEdit {
    Q_OBJECT
public:
    using TCustomNumEdit::TCustomNumEdit;
};
