/*
 * Prints a stored integer as text of a chosen base and reads typed text back, on top of the value
 * handling in TCustomNumEdit. The setters that affect the look store their field and lead to
 * SetTextEx, which prints in the input base while editing, and otherwise in the output base with
 * grouping, fill, prefix and suffix. A typed text reaches UpdateNum, which stores it only when it
 * reads as a number of the input base.
 */
#include "controls/ui/IntEdit.h"

#include "controls/NumberText.h"

#include <cmath>

namespace {

QString FromUtf16(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string ToUtf16(const QString& text)
{
    return { reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()) };
}

} // namespace

TIntEdit::TIntEdit(QWidget* parent)
    : TCustomNumEdit(parent)
{
    // The base constructor's call ran the base version, because a virtual call made during
    // construction does not reach a derived class; this one shows the text in the form of this
    // class.
    SetTextEx();
}

TIntEdit::~TIntEdit() = default;

QString TIntEdit::Bin() const
{
    return QString::fromStdString(IntToBinEx(static_cast<std::uint32_t>(Integer())));
}

QString TIntEdit::Hex() const
{
    return QString::fromStdString(IntToHexEx(static_cast<std::uint32_t>(Integer()), hexChar_));
}

QString TIntEdit::Oct() const
{
    return QString::fromStdString(IntToOctEx(static_cast<std::uint32_t>(Integer())));
}

bool TIntEdit::SetInBase(const QString& text, enIntEdit_IOMode mode)
{
    const auto value = ReadIntText(text.toStdString(), mode);
    if (value)
        SetInteger(*value);
    return value.has_value();
}

bool TIntEdit::SetBin(const QString& text)
{
    return SetInBase(text, imBin);
}

bool TIntEdit::SetHex(const QString& text)
{
    return SetInBase(text, imHex);
}

bool TIntEdit::SetOct(const QString& text)
{
    return SetInBase(text, imOct);
}

void TIntEdit::SetFillChar(const QString& value)
{
    fillChar_ = value.left(1);
    if (fillType_ != ftFillNone)
        SetTextEx();
}

void TIntEdit::SetFillType(enIntEdit_FillType value)
{
    fillType_ = value;
    SetTextEx();
}

void TIntEdit::SetHexChar(enIntEdit_HexChar value)
{
    hexChar_ = value;
    SetTextEx();
}

void TIntEdit::SetInsertion(enIntEdit_Insertion value)
{
    insertion_ = value;
    SetTextEx();
}

void TIntEdit::SetOutputMode(enIntEdit_IOMode value)
{
    outputMode_ = value;
    SetTextEx();
}

void TIntEdit::SetTextEx()
{
    // The bare number in the input base is the form that UpdateNum reads back, so grouping, fill,
    // prefix and suffix stay out while editing.
    if (IsEditMode()) {
        if (const auto number = IntValueText(Integer(), inputMode_, hexChar_))
            WriteText(QString::fromStdString(*number));
        return;
    }
    if (ClearDisplay()) {
        WriteText(QString());
        return;
    }
    const auto number = IntValueText(Integer(), outputMode_, hexChar_);
    if (!number)
        return;
    const std::string grouped = InsertionIn(*number, insertion_, outputMode_, Integer());
    WriteText(FromUtf16(ComposeIntText(ToUtf16(Prefix()), std::u16string(grouped.begin(), grouped.end()),
        ToUtf16(Suffix()), MaxLength(), ToUtf16(fillChar_), fillType_)));
}

void TIntEdit::UpdateNum()
{
    if (!IsEditMode() || OwnText())
        return;
    const auto read = ReadIntText(text().toStdString(), inputMode_);
    if (!read)
        return;
    // Only the fallback bounds are truncated; the range test uses the bounds as set. With Max 10.5
    // a typed 11 is out of range and becomes 10 by default.
    StoreTyped(*read, std::trunc(Min()), std::trunc(Max()), KeepEntryValue);
}

bool TIntEdit::wmCharEvent(QChar c)
{
    // The filter settles a character by itself or leaves it to the base class, which also looks at
    // the caret, the selection and the sign setting.
    switch (IntCharFilter(c.unicode(), inputMode_)) {
    case IntCharVerdict::Refuse:
        return false;
    case IntCharVerdict::Insert:
        return true;
    default:
        return TCustomNumEdit::wmCharEvent(c);
    }
}
