#pragma once

#include "controls/Numedhlp.h"
#include "controls/ui/NumEdit.h"

#include <QString>

// A number field for whole numbers, typed in one base (InputMode) and shown
// outside editing in another (OutputMode), with digit-group separators and
// a fill character up to MaxLength. Binary, octal and hexadecimal texts are
// those of the value's 32-bit pattern. A text that is no number of the
// input base (pasted) leaves the value as it was. Ownership as for
// TCustomNumEdit.
class TIntEdit : public TCustomNumEdit {
    Q_OBJECT
public:
    explicit TIntEdit(QWidget* parent = nullptr);
    ~TIntEdit() override;

    QString Bin() const;
    QString Hex() const;
    QString Oct() const;
    // False, and the value unchanged, for a text with a character outside the base.
    bool SetBin(const QString& text);
    bool SetHex(const QString& text);
    bool SetOct(const QString& text);

    const QString& FillChar() const { return fillChar_; }
    // Keeps the first character only.
    void SetFillChar(const QString& value);
    enIntEdit_FillType FillType() const { return fillType_; }
    void SetFillType(enIntEdit_FillType value);
    enIntEdit_HexChar HexChar() const { return hexChar_; }
    void SetHexChar(enIntEdit_HexChar value);
    enIntEdit_Insertion Insertion() const { return insertion_; }
    void SetInsertion(enIntEdit_Insertion value);
    enIntEdit_IOMode InputMode() const { return inputMode_; }
    void SetInputMode(enIntEdit_IOMode value) { inputMode_ = value; }
    enIntEdit_IOMode OutputMode() const { return outputMode_; }
    void SetOutputMode(enIntEdit_IOMode value);

protected:
    void SetTextEx() override;
    void UpdateNum() override;
    bool wmCharEvent(QChar c) override;

private:
    bool SetInBase(const QString& text, enIntEdit_IOMode mode);

    QString fillChar_;
    enIntEdit_FillType fillType_ = ftFillNone;
    enIntEdit_HexChar hexChar_ = hcUpper;
    enIntEdit_Insertion insertion_ = inNone;
    enIntEdit_IOMode inputMode_ = imDec;
    enIntEdit_IOMode outputMode_ = imDec;
};
