/*
 * Drives TTemplateItemEdit, the state behind editing one template item, without a window. SetItem
 * loads an item, ChangeType and the choice methods edit it, and Close or GetItem hands the outcome
 * back. Free functions for fixed items, messages, property names and button states are checked
 * beside it. The tests share no state: each builds its own item, and ThreeChoices supplies the
 * usual list. Choices are numbered from 1, and their texts are compared as Shift-JIS, while item
 * names are compared in the UTF-8 of the source.
 */
#include "files/TemplateItemEdit.h"

#include "files/LumTemplateFile.h"
#include "platform/Sjis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Shift-JIS bytes of a text, as the template holds them.
std::string S(const char* utf8)
{
    return Sjis::FromUtf8(utf8);
}

// Slot 0 of Choices stays zeroed and names[0] is a filler, so the index n is the choice number.
// Line type and colour are derived from n, which lets a test tell from one value which choice it
// is looking at.
tagItemChoiceList ThreeChoices()
{
    tagItemChoiceList list {};
    list.Count = 3;
    const char* names[] = { "", "開口", "密着", "粘土" };
    for (int n = 1; n <= 3; ++n) {
        std::strcpy(list.Choices[n].Name, S(names[n]).c_str());
        list.Choices[n].Color = ColorValueOf(n);
        list.Choices[n].LineType = n;
        list.Choices[n].LineWidth = 1;
    }
    return list;
}

} // namespace

TEST(TemplateItemEdit, ClosingChecksComeInTheirOrder)
{
    struct Case {
        const char* name;
        const char* identifier;
        int type;
        std::string typedName;
        std::string typedIdentifier;
        TItemCloseCheck result;
    };
    const std::vector<Case> cases = {
        // A new item asks for the display name, the identifier, then the type.
        { nullptr, nullptr, 0, "", "", TItemCloseCheck::NeedDisplayName },
        { nullptr, nullptr, 0, "", "ID", TItemCloseCheck::NeedDisplayName },
        { nullptr, nullptr, 0, "Name", "", TItemCloseCheck::NeedIdentifier },
        { nullptr, nullptr, 0, "Name", "ID", TItemCloseCheck::NeedType },
        { "Old", "OLD", ITEM_STRING, "Name", "ID", TItemCloseCheck::Passed },
        { "Old", "OLD", ITEM_STRING, "Name", "", TItemCloseCheck::NeedIdentifier },
        // A fixed item needs its display name alone.
        { "深度", REC_DEPTH, ITEM_LENGTH, "", "REC_DEPTH", TItemCloseCheck::NeedDisplayName },
        { "深度", REC_DEPTH, ITEM_LENGTH, "記録深度", "", TItemCloseCheck::Passed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typedName) + "/" + c.typedIdentifier);
        TTemplateItemEdit item;
        // Type 0 in a case stands for an item without a type, which SetItem is told by a null
        // pointer.
        item.SetItem(c.name, c.identifier, nullptr, c.type != 0 ? &c.type : nullptr);
        EXPECT_EQ(item.Close(c.typedName, c.typedIdentifier), c.result);
        if (c.result == TItemCloseCheck::Passed) {
            EXPECT_EQ(item.DisplayName(), c.typedName);
            // A fixed item keeps the identifier it was loaded with: the last case types an empty
            // one and still ends with REC_DEPTH.
            EXPECT_EQ(item.Identifier(), item.IsFixed() ? c.identifier : c.typedIdentifier);
        } else {
            // A refused Close must leave the item as loaded, so the typed name is not taken; a
            // null name reads back as an empty string.
            EXPECT_EQ(item.DisplayName(), c.name ? c.name : "");
        }
    }
    EXPECT_STREQ(ItemCloseMessage(TItemCloseCheck::NeedDisplayName), "表示名を指定してください。");
    EXPECT_STREQ(ItemCloseMessage(TItemCloseCheck::NeedIdentifier), "識別子を指定してください。");
    EXPECT_STREQ(ItemCloseMessage(TItemCloseCheck::NeedType), "識別形式を指定してください。");
}

TEST(TemplateItemEdit, FixedItemsAreTheProgramsOwnColumnsWithAType)
{
    struct Case {
        const char* identifier;
        int type;
        bool fixed;
    };
    // Identifier and type decide together: REC_DEPTH with type 0 is not fixed, and neither is
    // MY_ITEM with the type ITEM_SORT. The comparison is case-sensitive, so "rec_depth" is an
    // ordinary item. ELEVATION is not fixed either, although it has a type.
    const std::vector<Case> cases = {
        { REC_DEPTH, ITEM_LENGTH, true },
        { ADJ_DEPTH, ITEM_LENGTH, true },
        { REC_STR_DIP, ITEM_STRIKE_DIP, true },
        { REC_DIR_DIP, ITEM_DIPDIR_DIP, true },
        { REC_STR_RIGHT, ITEM_STR_RIGHT, true },
        { REC_WIDTH, ITEM_WIDTH, true },
        { "ATR_SORT", ITEM_SORT, true },
        { "ATR_FORM", ITEM_ATTR, true },
        { "ATR_CONDITION", ITEM_ATTR, true },
        { "ATR_REMARK", ITEM_ATTR, true },
        { WRT_COMMENT, ITEM_STRING, true },
        { ELEVATION, ITEM_LENGTH, false },
        { "rec_depth", ITEM_LENGTH, false },
        { REC_DEPTH, 0, false },
        { "MY_ITEM", ITEM_SORT, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(IsFixedTemplateItem(c.identifier, c.type), c.fixed);
        TTemplateItemEdit item;
        item.SetItem("x", c.identifier, nullptr, &c.type);
        EXPECT_EQ(item.IsFixed(), c.fixed);
    }
}

TEST(TemplateItemEdit, TypeChangesKeepTheChoicesAndOnlySortAndAttrGiveThemOut)
{
    const tagItemChoiceList three = ThreeChoices();
    const int sort = ITEM_SORT;
    TTemplateItemEdit item;
    item.SetItem("区分", "MY_SORT", &three, &sort);
    EXPECT_EQ(item.ChoiceRows(), 3);
    // Choosing the type the item already has is no change: it returns false and drops the names
    // passed along.
    EXPECT_FALSE(item.ChangeType(ITEM_SORT, "changed", "CHANGED"));
    EXPECT_EQ(item.DisplayName(), "区分");

    ASSERT_TRUE(item.ChangeType(ITEM_LENGTH, "長さ", "MY_LENGTH"));
    EXPECT_EQ(item.DisplayName(), "長さ");
    EXPECT_EQ(item.ChoiceRows(), 0);
    tagItemChoiceList out {};
    // A count that cannot be right shows that GetItem writes the empty list itself and does not
    // merely leave the target alone.
    out.Count = 99;
    int type = 0;
    // Null targets are skipped, so a caller can ask for just the parts it needs.
    item.GetItem(nullptr, nullptr, &out, &type);
    EXPECT_EQ(out.Count, 0);
    EXPECT_EQ(type, ITEM_LENGTH);
    EXPECT_FALSE(item.AppendChoice());

    // Back to a choice type: the same choices, named by the new type.
    ASSERT_TRUE(item.ChangeType(ITEM_ATTR, "属性", "MY_ATTR"));
    EXPECT_EQ(item.ChoiceRows(), 3);
    EXPECT_EQ(item.Choice(2).Name, S("密着"));
    item.GetItem(nullptr, nullptr, &out, nullptr);
    EXPECT_EQ(out.Count, 3);
    EXPECT_EQ(out.Choices[3].LineType, 3);
    EXPECT_STREQ(ChoicePropertyName(ITEM_ATTR, 1), "Grout");
    EXPECT_STREQ(ChoicePropertyName(ITEM_SORT, 3), "Frac");
    // Property names exist from 1 to 3; a number outside that range, or a type without choices,
    // gives an empty string and not null.
    EXPECT_STREQ(ChoicePropertyName(ITEM_SORT, 0), "");
    EXPECT_STREQ(ChoicePropertyName(ITEM_LENGTH, 1), "");
    EXPECT_STREQ(ChoicePropertyName(ITEM_ATTR, 4), "");

    // A list handed in with another type is not taken at all.
    const int width = ITEM_WIDTH;
    item.SetItem("幅", "MY_WIDTH", &three, &width);
    ASSERT_TRUE(item.ChangeType(ITEM_SORT, "幅", "MY_WIDTH"));
    EXPECT_EQ(item.ChoiceRows(), 0);
}

TEST(TemplateItemEdit, EditorValuesAndTheColourIndexOfAValueOutsideTheTable)
{
    tagItemChoiceList list = ThreeChoices();
    // This colour is not in the table, so the editor shows index 0 for it, while choice 1 finds
    // its way back to index 1.
    list.Choices[2].Color = 0x123456;
    const int attr = ITEM_ATTR;
    TTemplateItemEdit item;
    item.SetItem("a", "A", &list, &attr);
    EXPECT_EQ(item.ChoiceNumber(1, ccColor), 1);
    EXPECT_EQ(item.ChoiceNumber(2, ccColor), 0);
    EXPECT_EQ(item.ChoiceNumber(3, ccLineType), 3);
    EXPECT_EQ(item.ChoiceText(1, ccName), S("開口"));

    struct Case {
        int column;
        double typed;
        int property;
        int color;
        int lineType;
    };
    // Typed numbers arrive as doubles and lose their fraction: 2.9 becomes 2 and 4.5 becomes 4. A
    // colour index is turned into its table value, 6 into 0x00FFFF, and 8 or -1, outside the
    // table, into black. The other columns must keep what ThreeChoices gave choice 1.
    const std::vector<Case> cases = {
        { ccProperty, 2.9, 2, 0xFF0000, 1 },
        { ccColor, 6, 0, 0x00FFFF, 1 },
        { ccColor, 8, 0, 0x000000, 1 },
        { ccColor, -1, 0, 0x000000, 1 },
        { ccLineType, 4.5, 0, 0xFF0000, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Loading again undoes the previous case; this works because edits stay in the item and do
        // not reach the list.
        item.SetItem("a", "A", &list, &attr);
        item.StoreNumber(1, c.column, c.typed);
        EXPECT_EQ(item.Choice(1).Property, c.property);
        EXPECT_EQ(item.Choice(1).Color, c.color);
        EXPECT_EQ(item.Choice(1).LineType, c.lineType);
    }
    // Texts are cut to what the columns hold, never inside a character.
    item.StoreText(1, ccShortName, S("短縮名前です"));
    EXPECT_EQ(item.Choice(1).ShortName, S("短縮名前です"));
    // The short name takes 12 bytes. Seven two-byte characters (14 bytes) are cut to six; with a
    // leading "x" the 13 bytes drop to 11, because a cut at 12 would leave half a character.
    item.StoreText(1, ccShortName, S("短縮名前ですね"));
    EXPECT_EQ(item.Choice(1).ShortName, S("短縮名前です"));
    item.StoreText(1, ccShortName, "x" + S("短縮名前です"));
    EXPECT_EQ(item.Choice(1).ShortName, "x" + S("短縮名前で"));
    // Nothing lands outside the choices.
    item.StoreText(4, ccName, "x");
    item.StoreNumber(0, ccProperty, 1);
    EXPECT_EQ(item.ChoiceRows(), 3);
}

TEST(TemplateItemEdit, AppendDeleteAndSwapKeepTheListDense)
{
    const int sort = ITEM_SORT;
    TTemplateItemEdit item;
    item.SetItem("s", "S", nullptr, &sort);
    for (int n = 1; n <= 32; ++n) {
        ASSERT_TRUE(item.AppendChoice());
        item.StoreText(n, ccName, std::to_string(n));
    }
    // The list is full at 32, so the next append is refused.
    EXPECT_FALSE(item.AppendChoice());
    EXPECT_EQ(item.Choice(32).LineWidth, 1);
    EXPECT_EQ(item.Choice(32).Color, 0);
    // Deleting downwards keeps the remaining numbers valid. Later choices move up each time, so
    // after 4, 3 and 2 are gone, the choice named "5" stands in slot 2 and 29 are left.
    for (const int n : { 4, 3, 2 })
        ASSERT_TRUE(item.DeleteChoice(n));
    EXPECT_EQ(item.ChoiceRows(), 29);
    EXPECT_STREQ(item.Choice(2).Name, "5");
    EXPECT_FALSE(item.DeleteChoice(30));
    ASSERT_TRUE(item.SwapChoices(1, 2));
    EXPECT_STREQ(item.Choice(1).Name, "5");
    EXPECT_FALSE(item.SwapChoices(29, 30));
    // A slot freed at the end comes back as a new choice.
    ASSERT_TRUE(item.AppendChoice());
    EXPECT_STREQ(item.Choice(30).Name, "");
}

TEST(TemplateItemEdit, ChoiceButtonsNeedASelectionOnTheChoices)
{
    struct Case {
        int n;
        int row;
        int first;
        int last;
        bool remove;
        bool up;
        bool down;
    };
    // The cursor row counts from 1, the selection from 0, so row 1 goes with selection 0. Row 6 of
    // 5 choices lies below the list and enables nothing, and -1 means no selection. The first
    // choice cannot go up nor the last one down, and a selection of several rows can be removed
    // but not moved.
    const std::vector<Case> cases = {
        { 0, 1, 0, 0, false, false, false },
        { 5, 6, 5, 5, false, false, false },
        { 5, 3, -1, -1, false, false, false },
        { 5, 1, 0, 0, true, false, true },
        { 5, 5, 4, 4, true, true, false },
        { 5, 3, 2, 2, true, true, true },
        // The cursor row moves, whichever row is selected.
        { 5, 3, 0, 0, true, true, true },
        { 5, 3, 1, 2, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.row));
        const TChoiceButtons b = ChoiceButtons(c.n, c.row, c.first, c.last);
        EXPECT_EQ(b.remove, c.remove);
        EXPECT_EQ(b.up, c.up);
        EXPECT_EQ(b.down, c.down);
    }
}
