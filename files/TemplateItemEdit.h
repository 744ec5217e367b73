#pragma once

#include "model/LumTemplate.h"

#include <string>

// Longest texts the item dialog lets the user type, in Shift-JIS bytes: what
// the template file reads back of a display name or identifier (31), of a
// choice name (32), and the short name the dialog allows (12).
inline constexpr int kItemTextTyped = 31;
inline constexpr int kChoiceNameTyped = 32;
inline constexpr int kChoiceShortNameTyped = 12;

// Columns of the choice grid.
enum TChoiceColumn : int {
    ccNumber = 0,
    ccName = 1,
    ccShortName = 2,
    ccProperty = 3,
    ccColor = 4,
    ccLineType = 5,
};
inline constexpr int kChoiceColumns = 6;
// The highest value of each numeric column (property, colour index, line type).
inline constexpr int kPropertyMax = 3;
inline constexpr int kColorIndexMax = 7;
inline constexpr int kLineTypeMax = 4;

// The choice grid's buttons (Delete, Up, Down) for N choices, the cursor
// row and the selection (0-based rows, -1 none): nothing without a
// selection or off the choices; a move only with one row selected.
struct TChoiceButtons {
    bool remove = false;
    bool up = false;
    bool down = false;
};
TChoiceButtons ChoiceButtons(int choiceRows, int row, int selFirst, int selLast);

// The name of a choice's property for the item type: "Crack", "Hair",
// "Frac" for SORT, "Grout", "Hg", "Ft" for ATTR; empty for 0, for other
// values and for other types.
const char* ChoicePropertyName(int itemType, int property);

// Whether an item of this identifier and type keeps its identifier and type:
// a type is chosen and the identifier is one of the program's own columns
// (REC_DEPTH, ADJ_DEPTH, REC_STR_DIP, REC_DIR_DIP, REC_STR_RIGHT, REC_WIDTH,
// ATR_SORT, ATR_FORM, ATR_CONDITION, ATR_REMARK, WRT_COMMENT), compared
// with case. ELEVATION is not among them.
bool IsFixedTemplateItem(const char* identifier, int type);

// What keeps the item dialog from closing with OK, in the order it is asked.
enum class TItemCloseCheck { Passed, NeedDisplayName, NeedIdentifier, NeedType };
// The message for a failed check (the dialog shows it in both languages).
const char* ItemCloseMessage(TItemCloseCheck check);

// The item that the item dialog edits: display name, identifier, type and
// the choice list, which stays through type changes so that switching away
// from SORT and back shows the same choices. N, the number of choice rows,
// is the choice count while the type is SORT or ATTR and 0 otherwise. Texts
// are Shift-JIS. Owned by the dialog for the program's life.
class TTemplateItemEdit {
public:
    TTemplateItemEdit();

    // Empty texts, no type, no choices, every choice a new one.
    void Reset();
    // Each argument may be null: empty texts, type 0, and no choices unless
    // the type is SORT or ATTR. Decides the fixed-item flag.
    void SetItem(
        const char* displayName, const char* identifier, const tagItemChoiceList* choices, const int* type);
    // Text buffers of kItemTextSize bytes; any output may be null. The list
    // counts N choices.
    void GetItem(char* displayName, char* identifier, tagItemChoiceList* choices, int* type) const;

    const std::string& DisplayName() const { return displayName_; }
    const std::string& Identifier() const { return identifier_; }
    int Type() const { return type_; }
    bool IsFixed() const { return fixed_; }
    bool HasChoices() const { return type_ == ITEM_SORT || type_ == ITEM_ATTR; }
    int ChoiceRows() const { return HasChoices() ? choices_.Count : 0; }

    // Takes the texts as typed and the new type; false (nothing taken) when
    // the type is the current one.
    bool ChangeType(int type, const std::string& displayName, const std::string& identifier);

    // Choices 1..N.
    const tagItemChoice& Choice(int n) const { return choices_.Choices[n]; }
    // A new choice after the last: solid black line of width 1, no name and
    // no property. False when the type has no choices or the list is full.
    bool AppendChoice();
    bool DeleteChoice(int n);
    bool SwapChoices(int a, int b);
    // The value a numeric column's editor shows: the property, the colour's
    // index (0 for a colour outside the table) or the line type.
    int ChoiceNumber(int n, int column) const;
    std::string ChoiceText(int n, int column) const;
    // What the editors give back: numbers cut toward zero (a colour index
    // outside 0..7 gives black), texts cut to their buffers.
    void StoreNumber(int n, int column, double value);
    void StoreText(int n, int column, const std::string& sjis);

    // The closing checks on the texts in the fields; when they pass the
    // texts are taken (a fixed item keeps its identifier).
    TItemCloseCheck Close(const std::string& displayName, const std::string& identifier);

private:
    bool IsChoice(int n) const { return n >= 1 && n <= ChoiceRows(); }

    std::string displayName_;
    std::string identifier_;
    int type_ = 0;
    bool fixed_ = false;
    tagItemChoiceList choices_ {};
};
