/*
 * Derives the columns of the crack sheet from a template and answers the grid's questions about
 * them. Build must run first: it fills columns_ with key, type, choices and value slot, and the
 * other methods look a column up through Column and branch on its type. Row data stays outside the
 * class, in a tagCrackRow that ReadCrackRow fills and the cell methods read or change.
 */
#include "sheets/CrackSheetColumns.h"

#include "controls/GridRecords.h"
#include "core/OrinManager.h"
#include "model/ValueText.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Minimum widths by item type 0..11.
constexpr int kMinimumWidths[] = { 0, 60, 45, 60, 60, 65, 65, 65, 40, 40, 100, 0 };

// The stored notation of a row's orientation pair (dip direction/dip).
constexpr int kRowNotation = 6;

// Stops at the buffer's end, so a text that fills it without a terminator is not read past.
std::string BufferText(const char* text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

bool IsChoiceType(int type)
{
    return type == ITEM_SORT || type == ITEM_ATTR;
}

// Template items of the length type differ only by key; an unknown key gives lkNone, which
// CellText shows as an empty cell.
int LengthKindOf(const char* key)
{
    if (std::strcmp(key, REC_DEPTH) == 0)
        return lkRecorded;
    if (std::strcmp(key, ADJ_DEPTH) == 0)
        return lkAdjusted;
    if (std::strcmp(key, ELEVATION) == 0)
        return lkElevation;
    return lkNone;
}

void SetNumber(tagCOLUMNATR& a, int fixed, int negative, int decimals)
{
    a.Fixed = fixed;
    a.Numeric = 1;
    a.Negative = negative;
    a.Decimals = decimals;
}

// A read-only whole-number column, right-aligned.
void SetReadOnlyIntegers(tagCOLUMNATR& a, int low, int high)
{
    SetNumber(a, 1, low < 0 ? 1 : 0, 0);
    a.IntMin = low;
    a.IntMax = high;
    a.Alignment = 1;
}

// For a text column IntMax carries the limit in bytes, not a largest value; the fixed text columns
// pass 0.
void SetText(tagCOLUMNATR& a, int fixed, int maxBytes)
{
    a.Fixed = fixed;
    a.Numeric = 0;
    a.Negative = 0;
    a.Decimals = 0;
    a.IntMin = 0;
    a.IntMax = maxBytes;
}

} // namespace

bool ReadCrackRow(TOrinManager& manager, int n, tagCrackRow& row)
{
    double depth[2] = { 0, 0 };
    int attitude[2] = { 0, 0 };
    char text[kCommentTextSize] = "";
    int link = 0;
    double width = 0;
    // Depths, angles, width and comment go through locals, so a failed read leaves those fields of
    // row as they were. Only row.values is handed to the manager directly.
    if (!manager.GetDiscontinuity(n, depth, attitude, link, width, row.values, text))
        return false;
    row.recordedDepth = depth[0];
    row.adjustedDepth = depth[1];
    row.orientation[0] = attitude[0];
    row.orientation[1] = attitude[1];
    row.widthLink = link;
    row.width = width;
    Sjis::CopyToBuffer(row.comment, sizeof row.comment, text);
    return true;
}

void TCrackSheetColumns::Clear()
{
    // Assigning a fresh column also frees the choice list the old one owned.
    for (tagCrackColumnInfo& column : columns_)
        column = tagCrackColumnInfo();
    count_ = 0;
    choiceColumns_ = 0;
    largestChoices_ = 0;
}

void TCrackSheetColumns::Build(const TLumTemplate& source)
{
    Clear();
    const int count = std::clamp<int>(source.GetItemCount(), 0, kMaxTemplateItems);
    auto choices = std::make_unique<tagItemChoiceList>();
    // Items and columns both count from 1, so columns_[0] stays blank and the last index used is
    // count itself.
    for (int i = 1; i <= count; ++i) {
        tagCrackColumnInfo& column = columns_[i];
        char key[kItemTextSize] = "";
        char caption[kItemTextSize] = "";
        int type = 0;
        *choices = {};
        // The scratch list was emptied just before, so an item that fills in no choices cannot
        // inherit those of the item before it.
        source.GetItem(i, key, caption, &type, choices.get());
        Sjis::CopyToBuffer(column.key, sizeof column.key, key);
        Sjis::CopyToBuffer(column.caption, sizeof column.caption, caption);
        column.type = type;
        const int n = std::clamp<int>(choices->Count, 0, kMaxItemChoices);
        if (n > 0) {
            // The column gets its own copy, as the scratch list is used again for the next item.
            column.choices = std::make_unique<tagItemChoiceList>(*choices);
            column.choices->Count = n;
            // Choices count from 1; entry 0 stands for no choice, so its names are blanked.
            column.choices->Choices[0].Name[0] = '\0';
            column.choices->Choices[0].ShortName[0] = '\0';
            column.choiceCount = n;
        }
        if (IsChoiceType(type)) {
            const int slot = UserValueSlot(source, i);
            // A slot outside 0 to kUserValueSlots - 1 becomes -1, which later keeps row.values
            // from being indexed out of range and makes the column read-only.
            column.slot = slot >= 0 && slot < kUserValueSlots ? slot : -1;
            // Columns without a value slot are counted here too.
            ++choiceColumns_;
            largestChoices_ = std::max(largestChoices_, column.choiceCount);
        } else if (type == ITEM_LENGTH) {
            column.lengthKind = LengthKindOf(column.key);
        }
    }
    count_ = count;
}

// An index outside 1 to count_ yields a shared blank column, so callers need no range check of
// their own. The reference is into columns_ and shows new contents after the next Build or Clear.
const tagCrackColumnInfo& TCrackSheetColumns::Column(int c) const
{
    static const tagCrackColumnInfo none;
    return c >= 1 && c <= count_ ? columns_[c] : none;
}

bool TCrackSheetColumns::IsWidthLinkColumn(int c) const
{
    return std::strcmp(Column(c).key, REC_WIDTH) == 0;
}

void TCrackSheetColumns::SetRowNumberAttributes(tagCOLUMNATR& a)
{
    SetReadOnlyIntegers(a, 0, 16383);
    a.Caption = "No.";
}

void TCrackSheetColumns::SetAttributes(int c, tagCOLUMNATR& a) const
{
    const tagCrackColumnInfo& column = Column(c);
    a = tagCOLUMNATR();
    // The grid caption is UTF-8, while ChoiceName and the comment case of CellText return the
    // stored bytes unconverted.
    a.Caption = Sjis::ToUtf8(BufferText(column.caption, sizeof column.caption));
    a.Alignment = 0;
    switch (column.type) {
    case ITEM_LENGTH:
        // Depths and elevations are shown but not edited here; negative values are allowed.
        SetNumber(a, 1, 1, 3);
        a.Alignment = 1;
        break;
    case ITEM_WIDTH:
        SetNumber(a, 0, 0, 1);
        a.RealMin = 0.0;
        a.RealMax = 8192000.0;
        a.Alignment = 1;
        break;
    case ITEM_SORT:
    case ITEM_ATTR:
        // A choice item without a value slot has nothing to edit.
        SetNumber(a, column.slot < 0 ? 1 : 0, 0, 0);
        a.IntMin = 0;
        // The cell holds the entry's number, so with 5 choices it accepts 0 to 5, 0 being none.
        a.IntMax = column.choiceCount;
        break;
    case ITEM_STRIKE_DIP:
    case ITEM_DIPDIR_DIP:
    case ITEM_STR_RIGHT:
        SetText(a, 1, 0);
        break;
    case ITEM_ANGLE1:
        SetReadOnlyIntegers(a, 0, 360);
        break;
    case ITEM_ANGLE2:
        SetReadOnlyIntegers(a, -90, 90);
        break;
    case ITEM_STRING:
        SetText(a, 0, kStringBytes);
        break;
    default:
        SetText(a, 1, 0);
        break;
    }
}

// A type outside 1 to 10 has no minimum, and the check also keeps the table from being read out of
// bounds.
int TCrackSheetColumns::MinimumWidth(int type)
{
    return type >= 1 && type <= 10 ? kMinimumWidths[type] : 0;
}

bool TCrackSheetColumns::IsReadOnly(int c, const tagCrackRow* row, bool fixedColumn) const
{
    // A width cell is decided row by row: a nonzero widthLink locks it, and fixedColumn is
    // ignored. Without a row, or in other columns, the column's own flag decides.
    if (row && Column(c).type == ITEM_WIDTH)
        return row->widthLink != 0;
    return fixedColumn;
}

int TCrackSheetColumns::ChosenEntry(int c, const tagCrackRow& row) const
{
    const tagCrackColumnInfo& column = Column(c);
    if (!IsChoiceType(column.type) || column.slot < 0)
        return 0;
    // The stored number is not compared with choiceCount; ChoiceName turns one out of range into
    // empty text.
    return row.values[column.slot].integer;
}

// Changes only the caller's row, not the manager's data, and stores entry without a range check.
// False means that the column has no place for a choice and the row is unchanged.
bool TCrackSheetColumns::SetChosenEntry(int c, tagCrackRow& row, int entry) const
{
    const tagCrackColumnInfo& column = Column(c);
    if (!IsChoiceType(column.type) || column.slot < 0)
        return false;
    row.values[column.slot].integer = entry;
    return true;
}

std::string TCrackSheetColumns::ChoiceName(int c, int n) const
{
    const tagCrackColumnInfo& column = Column(c);
    // An item without choices has no list at all, so the pointer is tested before the index.
    if (!column.choices || n < 1 || n > column.choiceCount)
        return {};
    const tagItemChoice& choice = column.choices->Choices[n];
    return BufferText(choice.Name, sizeof choice.Name);
}

std::string TCrackSheetColumns::ExampleText(int c, int n) const
{
    // The 16 extra bytes take the longest int (11 characters), colon, blank and terminator;
    // snprintf cuts whatever would still not fit.
    char text[kChoiceNameSize + 16];
    std::snprintf(text, sizeof text, "%d: %s", n, ChoiceName(c, n).c_str());
    return text;
}

std::string TCrackSheetColumns::CellText(
    int c, const tagCrackRow& row, TOrinManager& manager, int widthDecimals) const
{
    const tagCrackColumnInfo& column = Column(c);
    switch (column.type) {
    case ITEM_LENGTH:
        switch (column.lengthKind) {
        case lkRecorded:
            return DepthToString(row.recordedDepth, false);
        case lkAdjusted:
            return DepthToString(row.adjustedDepth, false);
        case lkElevation: {
            // The elevation is not kept in the row; the manager works it out from both depths at
            // each call.
            const double depth[2] = { row.recordedDepth, row.adjustedDepth };
            return DepthToString(manager.ElevationAtDepth(depth), false);
        }
        default:
            return {};
        }
    case ITEM_WIDTH:
        return WidthToString(row.width, widthDecimals, false);
    case ITEM_SORT:
    case ITEM_ATTR:
        // Entry 0, a missing slot or an entry beyond the list all end as an empty cell.
        return ChoiceName(c, ChosenEntry(c, row));
    case ITEM_STRIKE_DIP:
    case ITEM_DIPDIR_DIP:
    case ITEM_STR_RIGHT: {
        std::string text;
        // The row stores one angle pair in a fixed notation; the column's type selects the form it
        // is written in, so three column types can show the same pair differently.
        manager.FormatOrientationText(text, column.type, row.orientation, kRowNotation, 1);
        return text;
    }
    case ITEM_STRING:
        return BufferText(row.comment, sizeof row.comment);
    default:
        return {};
    }
}

void ExampleGridSize(int availableWidth, int colWidth, int lineWidth, int choiceCount, int& cols, int& rows)
{
    const int step = colWidth + lineWidth;
    cols = step > 0 ? std::max(1, availableWidth / step) : 1;
    // One entry more than the choices is counted, and the division rounds up: 9 choices make 10
    // entries, and (10 + 3) / 4 gives 3 rows. With no choices there is still one row.
    const int entries = std::max(0, choiceCount) + 1;
    rows = (entries + cols - 1) / cols;
}
