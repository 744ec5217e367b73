/*
 * Holds one template item while it is being edited and decides what may be done with it. SetItem
 * copies the item in, ChangeType, the Store methods and the choice methods alter that copy, Close
 * checks and takes the final texts, and GetItem copies the result out. Choices sit at indexes 1 to
 * Count, and the methods that touch a given row first check it with IsChoice, which answers no for
 * every row while the type has no choices.
 */
#include "files/TemplateItemEdit.h"

#include "files/LumTemplateFile.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

const char* const kFixedIdentifiers[] = { REC_DEPTH, ADJ_DEPTH, REC_STR_DIP, REC_DIR_DIP, REC_STR_RIGHT,
    REC_WIDTH, "ATR_SORT", "ATR_FORM", "ATR_CONDITION", "ATR_REMARK", WRT_COMMENT };

// Zeroes every field and then sets the width, the one default that is not zero. Reset,
// AppendChoice and DeleteChoice all use it, so a reused slot carries nothing over.
void EmptyChoice(tagItemChoice& choice)
{
    std::memset(&choice, 0, sizeof choice);
    choice.LineWidth = 1;
}

// The length is bounded by the buffer size, so a text that fills its buffer without a terminator
// is still read correctly.
std::string BufferText(const char* buffer, std::size_t size)
{
    return std::string(buffer, strnlen(buffer, size));
}

} // namespace

TChoiceButtons ChoiceButtons(int choiceRows, int row, int selFirst, int selLast)
{
    TChoiceButtons b;
    if (choiceRows < 1 || row < 1 || row > choiceRows || selFirst < 0 || selLast < 0)
        return b;
    b.remove = true;
    // Several selected rows can be deleted together but not moved. With 3 choices and only row 1
    // selected, up stays false and down is true; with a single choice both stay false.
    if (selFirst == selLast) {
        b.up = row > 1;
        b.down = row < choiceRows;
    }
    return b;
}

const char* ChoicePropertyName(int itemType, int property)
{
    static const char* const kSort[] = { "", "Crack", "Hair", "Frac" };
    static const char* const kAttr[] = { "", "Grout", "Hg", "Ft" };
    // The bound protects both tables below, which hold kPropertyMax + 1 entries each.
    if (property < 0 || property > kPropertyMax)
        return "";
    if (itemType == ITEM_SORT)
        return kSort[property];
    if (itemType == ITEM_ATTR)
        return kAttr[property];
    return "";
}

bool IsFixedTemplateItem(const char* identifier, int type)
{
    // Without a type even REC_DEPTH is not fixed, so such an item can still be given one.
    if (type == 0 || identifier == nullptr)
        return false;
    for (const char* fixed : kFixedIdentifiers)
        if (std::strcmp(identifier, fixed) == 0)
            return true;
    return false;
}

const char* ItemCloseMessage(TItemCloseCheck check)
{
    switch (check) {
    case TItemCloseCheck::NeedDisplayName:
        return "表示名を指定してください。";
    case TItemCloseCheck::NeedIdentifier:
        return "識別子を指定してください。";
    case TItemCloseCheck::NeedType:
        return "識別形式を指定してください。";
    case TItemCloseCheck::Passed:
        break;
    }
    return "";
}

TTemplateItemEdit::TTemplateItemEdit()
{
    Reset();
}

void TTemplateItemEdit::Reset()
{
    displayName_.clear();
    identifier_.clear();
    type_ = 0;
    fixed_ = false;
    // The count and the slots are reset separately, because the slots above Count also hold data.
    choices_.Count = 0;
    for (tagItemChoice& choice : choices_.Choices)
        EmptyChoice(choice);
}

void TTemplateItemEdit::SetItem(
    const char* displayName, const char* identifier, const tagItemChoiceList* choices, const int* type)
{
    displayName_ = displayName != nullptr ? BufferText(displayName, kItemTextSize) : std::string();
    identifier_ = identifier != nullptr ? BufferText(identifier, kItemTextSize) : std::string();
    type_ = type != nullptr ? *type : 0;
    // HasChoices looks at type_, so the type has to be stored before this test.
    if (choices != nullptr && HasChoices()) {
        choices_ = *choices;
        // The other methods index the array by Count, so a count from outside is forced into range
        // here: -1 becomes 0.
        choices_.Count = std::clamp(choices_.Count, 0, kMaxItemChoices);
        for (tagItemChoice& choice : choices_.Choices) {
            // Terminates both names, so a full buffer loses its last byte rather than running into
            // the next field.
            choice.Name[kChoiceNameSize - 1] = '\0';
            choice.ShortName[kChoiceShortNameSize - 1] = '\0';
        }
    } else {
        choices_.Count = 0;
    }
    // Uses the identifier and type just stored, so it comes last.
    fixed_ = IsFixedTemplateItem(identifier_.c_str(), type_);
}

void TTemplateItemEdit::GetItem(
    char* displayName, char* identifier, tagItemChoiceList* choices, int* type) const
{
    if (displayName != nullptr)
        Sjis::CopyToBuffer(displayName, kItemTextSize, displayName_.c_str());
    if (identifier != nullptr)
        Sjis::CopyToBuffer(identifier, kItemTextSize, identifier_.c_str());
    if (choices != nullptr) {
        *choices = choices_;
        // Copied rows may outlast a type change; ChoiceRows makes the list report 0 when the type
        // takes none.
        choices->Count = ChoiceRows();
    }
    if (type != nullptr)
        *type = type_;
}

bool TTemplateItemEdit::ChangeType(int type, const std::string& displayName, const std::string& identifier)
{
    // Returns before the texts are taken, so choosing the current type again leaves everything as
    // it was.
    if (type == type_)
        return false;
    displayName_ = displayName;
    identifier_ = identifier;
    type_ = type;
    return true;
}

bool TTemplateItemEdit::AppendChoice()
{
    if (!HasChoices() || choices_.Count >= kMaxItemChoices)
        return false;
    // Counting first gives the new index, as rows start at 1: a Count of 0 becomes 1 and slot 1 is
    // filled.
    ++choices_.Count;
    EmptyChoice(choices_.Choices[choices_.Count]);
    return true;
}

bool TTemplateItemEdit::DeleteChoice(int n)
{
    if (!IsChoice(n))
        return false;
    // Moves the later rows down by one. Deleting row 2 of 4 copies 3 to 2 and 4 to 3, then empties
    // slot 4 before Count becomes 3.
    for (int k = n; k < choices_.Count; ++k)
        choices_.Choices[k] = choices_.Choices[k + 1];
    EmptyChoice(choices_.Choices[choices_.Count]);
    --choices_.Count;
    return true;
}

bool TTemplateItemEdit::SwapChoices(int a, int b)
{
    if (a == b || !IsChoice(a) || !IsChoice(b))
        return false;
    std::swap(choices_.Choices[a], choices_.Choices[b]);
    return true;
}

int TTemplateItemEdit::ChoiceNumber(int n, int column) const
{
    if (!IsChoice(n))
        return 0;
    const tagItemChoice& choice = choices_.Choices[n];
    switch (column) {
    case ccProperty:
        return choice.Property;
    case ccColor:
        return ColorCodeOf(choice.Color);
    case ccLineType:
        return choice.LineType;
    default:
        return 0;
    }
}

std::string TTemplateItemEdit::ChoiceText(int n, int column) const
{
    if (!IsChoice(n))
        return {};
    const tagItemChoice& choice = choices_.Choices[n];
    if (column == ccName)
        return BufferText(choice.Name, sizeof choice.Name);
    if (column == ccShortName)
        return BufferText(choice.ShortName, sizeof choice.ShortName);
    return {};
}

void TTemplateItemEdit::StoreNumber(int n, int column, double value)
{
    // NaN, infinities and values beyond 1e9 are dropped, since converting a double that does not
    // fit an int is undefined.
    if (!IsChoice(n) || !std::isfinite(value) || std::fabs(value) > 1e9)
        return;
    tagItemChoice& choice = choices_.Choices[n];
    const int number = static_cast<int>(std::trunc(value));
    switch (column) {
    case ccProperty:
        choice.Property = number;
        break;
    case ccColor:
        // The index is checked before the colour lookup; -1 and 8 both store 0.
        choice.Color = number >= 0 && number <= kColorIndexMax ? ColorValueOf(number) : 0;
        break;
    case ccLineType:
        choice.LineType = number;
        break;
    default:
        break;
    }
}

void TTemplateItemEdit::StoreText(int n, int column, const std::string& sjis)
{
    if (!IsChoice(n))
        return;
    tagItemChoice& choice = choices_.Choices[n];
    if (column == ccName)
        Sjis::CopyToBuffer(choice.Name, sizeof choice.Name, sjis.c_str());
    else if (column == ccShortName)
        Sjis::CopyToBuffer(choice.ShortName, kChoiceShortNameTyped + 1, sjis.c_str());
}

TItemCloseCheck TTemplateItemEdit::Close(const std::string& displayName, const std::string& identifier)
{
    // A fixed item needs only a display name; the identifier passed in is ignored.
    if (fixed_) {
        if (displayName.empty())
            return TItemCloseCheck::NeedDisplayName;
        displayName_ = displayName;
        return TItemCloseCheck::Passed;
    }
    if (type_ != 0 && !displayName.empty() && !identifier.empty()) {
        displayName_ = displayName;
        identifier_ = identifier;
        return TItemCloseCheck::Passed;
    }
    // Reached only when something is missing, and reports the first gap. With both texts filled
    // and type 0 the answer is NeedType.
    if (displayName.empty())
        return TItemCloseCheck::NeedDisplayName;
    if (identifier.empty())
        return TItemCloseCheck::NeedIdentifier;
    return TItemCloseCheck::NeedType;
}
