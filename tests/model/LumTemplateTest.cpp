/*
 * Tests the template that lists up to 32 items, each with an identifier, a display name, a type
 * and an optional choice list. Items and choices are numbered from 1, and a bad position is
 * ignored, not reported, so the tests look at the count and contents afterwards. Several tests
 * start from FullTemplate, where shifting, clearing and refusing meet the end of the arrays.
 * Choice lists are held by pointer, so the tests also follow which list belongs to which item
 * after a delete, swap or copy.
 */
#include "model/LumTemplate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Fills entries 1 to count and leaves entry 0 zero. The names carry the prefix and number, so a
// list can be traced to its item; count must not exceed kMaxItemChoices.
tagItemChoiceList Choices(int count, const char* prefix)
{
    tagItemChoiceList list {};
    list.Count = count;
    for (int k = 1; k <= count; ++k) {
        std::snprintf(list.Choices[k].Name, kChoiceNameSize, "%s%d", prefix, k);
        list.Choices[k].Color = 0x0000FF;
        list.Choices[k].LineType = k % 5;
    }
    return list;
}

std::string Identifier(const TLumTemplate& t, int n)
{
    // Starts empty because GetItem writes nothing for a position without an item; such a position
    // therefore reads as an empty text.
    char identifier[kItemTextSize] = "";
    t.GetItem(n, identifier, nullptr, nullptr, nullptr);
    return identifier;
}

// A full template: items "ID1".."ID32", each with a choice list of n choices
// named "Cn-".
std::unique_ptr<TLumTemplate> FullTemplate()
{
    auto t = std::make_unique<TLumTemplate>();
    for (int n = 1; n <= kMaxTemplateItems; ++n) {
        const std::string identifier = "ID" + std::to_string(n);
        const std::string name = "Item " + std::to_string(n);
        const std::string prefix = "C" + std::to_string(n) + "-";
        // The list sizes cycle through 2, 3, 4 and 1, so neighbouring items differ: item 1 has two
        // choices and item 4 has one.
        const tagItemChoiceList list = Choices(n % 4 + 1, prefix.c_str());
        t->AddItem(identifier.c_str(), name.c_str(), ITEM_SORT, &list);
    }
    return t;
}

TEST(LumTemplateTest, NewTemplateIsEmpty)
{
    TLumTemplate t;
    EXPECT_EQ(t.GetItemCount(), 0);
    EXPECT_FALSE(t.HasItems());
    EXPECT_EQ(t.Reserve, 1);
    EXPECT_EQ(t.Version, 0);
    EXPECT_EQ(t.CountItemsOfType(ITEM_SORT), 0);
    // GetName reports that there is no name and still clears the buffer, so a caller that ignores
    // the result does not show old text.
    char name[kTemplateNameSize] = "junk";
    EXPECT_FALSE(t.GetName(name));
    EXPECT_STREQ(name, "");
    for (const tagItemChoiceList* list : t.ChoiceLists)
        EXPECT_EQ(list, nullptr);
}

TEST(LumTemplateTest, FullTemplateRefusesMoreItems)
{
    auto t = FullTemplate();
    const tagItemChoiceList extra = Choices(2, "X");
    // With 32 items stored, adding, inserting at the front and setting position 33 must all do
    // nothing. The insert matters most, as it would otherwise push ID32 out.
    t->AddItem("NEW", "New", ITEM_ATTR, &extra);
    t->InsertItem(1, "NEW", "New", ITEM_ATTR, &extra);
    t->SetItem(33, "NEW", "New", ITEM_ATTR, &extra);
    EXPECT_EQ(t->GetItemCount(), 32);
    EXPECT_EQ(t->FindItem("NEW"), 0);
    EXPECT_EQ(Identifier(*t, 1), "ID1");
    EXPECT_EQ(Identifier(*t, 32), "ID32");

    // Replacing an item works in a full template. Passing no list drops the old one, which leaves
    // 31 of the 32 sort items.
    t->SetItem(5, "FIVE", "Five", ITEM_LENGTH, nullptr);
    EXPECT_EQ(t->GetItemCount(), 32);
    EXPECT_EQ(Identifier(*t, 5), "FIVE");
    EXPECT_EQ(t->ItemTypes[5], ITEM_LENGTH);
    EXPECT_EQ(t->ChoiceLists[5], nullptr);
    EXPECT_EQ(t->CountItemsOfType(ITEM_SORT), 31);
}

TEST(LumTemplateTest, InsertItemPlacesAndShifts)
{
    TLumTemplate t;
    // Position 0 is refused, but a position past the end appends: 5 in a template of one item puts
    // C at 2.
    t.InsertItem(0, "ZERO", "Zero", ITEM_LENGTH, nullptr);
    EXPECT_EQ(t.GetItemCount(), 0);
    t.InsertItem(1, "B", "b", ITEM_WIDTH, nullptr);
    t.InsertItem(5, "C", "c", ITEM_ANGLE1, nullptr);
    const tagItemChoiceList list = Choices(3, "A");
    // Inserting at the front moves B and C up with their types and lists, so the new list stays
    // with A and position 2 still has none.
    t.InsertItem(1, "A", "a", ITEM_SORT, &list);
    ASSERT_EQ(t.GetItemCount(), 3);
    EXPECT_EQ(Identifier(t, 1), "A");
    EXPECT_EQ(Identifier(t, 2), "B");
    EXPECT_EQ(Identifier(t, 3), "C");
    ASSERT_NE(t.ChoiceLists[1], nullptr);
    EXPECT_EQ(t.ChoiceLists[1]->Count, 3);
    EXPECT_EQ(t.ChoiceLists[2], nullptr);
    EXPECT_EQ(t.ItemTypes[3], ITEM_ANGLE1);
}

TEST(LumTemplateTest, DeleteFirstOfFullTemplateLeavesLastEntryEmpty)
{
    auto t = FullTemplate();
    t->DeleteItem(1);
    ASSERT_EQ(t->GetItemCount(), 31);
    for (int n = 1; n <= 31; ++n)
        EXPECT_EQ(Identifier(*t, n), "ID" + std::to_string(n + 1));
    // After the shift down, entry 32 must be blank. A list pointer left there would belong to item
    // 31 as well.
    EXPECT_STREQ(t->Identifiers[32], "");
    EXPECT_STREQ(t->DisplayNames[32], "");
    EXPECT_EQ(t->ItemTypes[32], 0);
    EXPECT_EQ(t->ChoiceLists[32], nullptr);

    // An item added without choices must not pick up a list from the entry's former owner.
    t->AddItem("LAST", "Last", ITEM_STRING, nullptr);
    EXPECT_EQ(t->GetItemCount(), 32);
    EXPECT_EQ(t->ChoiceLists[32], nullptr);
    const tagItemChoiceList two = Choices(2, "Z");
    t->DeleteItem(32);
    t->AddItem("LAST", "Last", ITEM_ATTR, &two);
    ASSERT_NE(t->ChoiceLists[32], nullptr);
    EXPECT_EQ(t->ChoiceLists[32]->Count, 2);
    EXPECT_STREQ(t->ChoiceLists[32]->Choices[1].Name, "Z1");
}

TEST(LumTemplateTest, DeleteLastOnlyLowersTheCount)
{
    auto t = FullTemplate();
    t->DeleteItem(0);
    t->DeleteItem(33);
    EXPECT_EQ(t->GetItemCount(), 32);
    t->DeleteItem(32);
    EXPECT_EQ(t->GetItemCount(), 31);
    EXPECT_EQ(t->ChoiceLists[32], nullptr);
    EXPECT_EQ(Identifier(*t, 31), "ID31");
    EXPECT_EQ(Identifier(*t, 32), "");
}

TEST(LumTemplateTest, SwapItemsExchangesWholeItems)
{
    auto t = FullTemplate();
    // The pointers are kept to show that a swap exchanges the lists themselves and makes no
    // copies.
    tagItemChoiceList* first = t->ChoiceLists[1];
    tagItemChoiceList* third = t->ChoiceLists[3];
    t->SwapItems(1, 3);
    EXPECT_EQ(Identifier(*t, 1), "ID3");
    EXPECT_EQ(Identifier(*t, 3), "ID1");
    EXPECT_STREQ(t->DisplayNames[1], "Item 3");
    EXPECT_EQ(t->ChoiceLists[1], third);
    EXPECT_EQ(t->ChoiceLists[3], first);
    // Swapping an item with itself, or with position 0 or 33, must leave item 2 as it was.
    t->SwapItems(2, 2);
    t->SwapItems(0, 2);
    t->SwapItems(2, 33);
    EXPECT_EQ(Identifier(*t, 2), "ID2");
}

TEST(LumTemplateTest, GetItemCopiesTextsTypeAndChoices)
{
    TLumTemplate t;
    const tagItemChoiceList list = Choices(2, "K");
    t.AddItem("SORT1", "Class", ITEM_SORT, &list);
    t.AddItem("NOTE", "Note", ITEM_STRING, nullptr);

    char identifier[kItemTextSize], name[kItemTextSize];
    int type = 0;
    // Starts with five choices, so an item without a list must set the count to 0 and not leave
    // the old one standing.
    tagItemChoiceList out = Choices(5, "old");
    t.GetItem(1, identifier, name, &type, &out);
    EXPECT_STREQ(identifier, "SORT1");
    EXPECT_STREQ(name, "Class");
    EXPECT_EQ(type, ITEM_SORT);
    EXPECT_EQ(out.Count, 2);
    EXPECT_STREQ(out.Choices[2].Name, "K2");

    t.GetItem(2, identifier, name, &type, &out);
    EXPECT_EQ(type, ITEM_STRING);
    EXPECT_EQ(out.Count, 0);

    std::strcpy(identifier, "kept");
    t.GetItem(3, identifier, name, &type, &out);
    EXPECT_STREQ(identifier, "kept");
}

TEST(LumTemplateTest, IdentifiersAreCaseSensitive)
{
    TLumTemplate t;
    t.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    t.AddItem("SORT", "Sort", ITEM_SORT, nullptr);
    // The same identifier twice is accepted, and FindItem returns the first.
    t.AddItem(REC_DEPTH, "Again", ITEM_LENGTH, nullptr);
    EXPECT_EQ(t.FindItem("REC_DEPTH"), 1);
    EXPECT_EQ(t.FindItem("rec_depth"), 0);
    EXPECT_EQ(t.FindItem("SORT"), 2);
    EXPECT_EQ(t.FindItem(nullptr), 0);

    struct Case {
        const char* identifier;
        int kind;
    } const cases[] = {
        { "REC_DEPTH", 1 },
        { "ADJ_DEPTH", 2 },
        { "REC_STR_DIP", 5 },
        { "REC_DIR_DIP", 6 },
        { "REC_STR_RIGHT", 7 },
        { "REC_WIDTH", 8 },
        { "WRT_COMMENT", 12 },
        { "ELEVATION", 13 },
        { "ATR_SORT", -1 },
        { "rec_depth", -1 },
        { "REC_DEPTH ", -1 },
        { "", -1 },
        { nullptr, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedItemKind(c.identifier), c.kind) << (c.identifier ? c.identifier : "null");
}

TEST(LumTemplateTest, AssignMakesAnIndependentCopy)
{
    auto source = FullTemplate();
    char header[kTemplateHeaderSize] = "HDR";
    // A byte behind the terminator shows that the header is copied as a block of fixed size; a
    // string copy would stop after HDR.
    header[kTemplateHeaderSize - 1] = 'z';
    source->SetHeader(header, "/tmp/a.TPL", "Title");
    source->Version = 401;
    source->SetMeasureDepth(1);
    source->SetDepthAdjust(1);
    source->Reserve = 7;

    TLumTemplate target;
    target.AddItem("STALE", "Stale", ITEM_WIDTH, nullptr);
    target.Assign(*source);
    EXPECT_EQ(target.GetItemCount(), 32);
    EXPECT_EQ(target.FindItem("STALE"), 0);
    EXPECT_EQ(Identifier(target, 1), "ID1");
    EXPECT_EQ(std::memcmp(target.Header, header, kTemplateHeaderSize), 0);
    EXPECT_STREQ(target.Name, "/tmp/a.TPL");
    EXPECT_STREQ(target.Title, "Title");
    EXPECT_EQ(target.Version, 401);
    EXPECT_EQ(target.GetMeasureDepth(), 1);
    EXPECT_EQ(target.GetDepthAdjust(), 1);
    EXPECT_EQ(target.Reserve, 7);
    for (int n = 1; n <= 32; ++n) {
        ASSERT_NE(target.ChoiceLists[n], nullptr);
        EXPECT_NE(target.ChoiceLists[n], source->ChoiceLists[n]);
        EXPECT_EQ(target.ChoiceLists[n]->Count, source->ChoiceLists[n]->Count);
    }
    // Changing the source list and then destroying the source shows that the target owns its
    // lists. A shared pointer would dangle at the next line.
    source->ChoiceLists[1]->Count = 0;
    source.reset();
    EXPECT_STREQ(target.ChoiceLists[1]->Choices[1].Name, "C1-1");

    // Assigning a template to itself must not clear the items before they are read.
    target.Assign(target);
    EXPECT_EQ(target.GetItemCount(), 32);
    EXPECT_EQ(Identifier(target, 32), "ID32");
}

TEST(LumTemplateTest, TextsAreCutWithoutSplittingACharacter)
{
    TLumTemplate t;
    const std::string longText(40, 'a');
    // 31 single bytes, then a double-byte character that would need bytes 32 and 33.
    const std::string straddling = std::string(31, 'b') + "\x8e\xda";
    // Identifiers hold 32 bytes of text. The second name would need 33, so its last character is
    // dropped whole and 31 bytes remain, not 32 with half a character.
    t.AddItem(longText.c_str(), straddling.c_str(), ITEM_STRING, nullptr);
    EXPECT_EQ(std::string(t.Identifiers[1]), std::string(32, 'a'));
    EXPECT_EQ(std::string(t.DisplayNames[1]), std::string(31, 'b'));

    const std::string title = std::string(64, 't') + "\x8a\xd4";
    t.SetTitle(title.c_str(), 400);
    EXPECT_EQ(std::string(t.Title), std::string(64, 't'));
    char titleOut[kTemplateTitleSize];
    int version = 0;
    t.GetTitle(titleOut, &version);
    EXPECT_EQ(version, 400);
    EXPECT_EQ(std::string(titleOut), std::string(64, 't'));

    const std::string path(300, 'p');
    // Null for the header and title skips them, so the title set above is still there. The path is
    // cut from 300 to 265 characters.
    t.SetHeader(nullptr, path.c_str(), nullptr);
    char name[kTemplateNameSize];
    EXPECT_TRUE(t.GetName(name));
    EXPECT_EQ(std::string(name), std::string(265, 'p'));
    EXPECT_EQ(std::string(t.Title), std::string(64, 't'));
}

TEST(LumTemplateTest, StoredChoiceListsAreBounded)
{
    tagItemChoiceList wild = Choices(3, "W");
    // The count claims more entries than the array has, and the first name has no terminator. The
    // stored copy limits the count to kMaxItemChoices and ends the name within its field.
    wild.Count = 99;
    std::memset(wild.Choices[1].Name, 'n', kChoiceNameSize);
    TLumTemplate t;
    t.AddItem("A", "a", ITEM_ATTR, &wild);
    ASSERT_NE(t.ChoiceLists[1], nullptr);
    EXPECT_EQ(t.ChoiceLists[1]->Count, kMaxItemChoices);
    EXPECT_EQ(std::strlen(t.ChoiceLists[1]->Choices[1].Name), kChoiceNameSize - 1);

    // An item whose own list is passed back keeps it.
    t.SetItem(1, t.Identifiers[1], t.DisplayNames[1], ITEM_ATTR, t.ChoiceLists[1]);
    EXPECT_STREQ(t.Identifiers[1], "A");
    EXPECT_EQ(t.ChoiceLists[1]->Count, kMaxItemChoices);
}

TEST(LumTemplateTest, ItemTypeKeywords)
{
    EXPECT_STREQ(ItemTypeKeyword(ITEM_LENGTH), "LENGTH");
    EXPECT_STREQ(ItemTypeKeyword(ITEM_DIPDIR_DIP), "DIPDIR_DIP");
    EXPECT_STREQ(ItemTypeKeyword(ITEM_STRING), "STRING");
    EXPECT_EQ(ItemTypeKeyword(0), nullptr);
    EXPECT_EQ(ItemTypeKeyword(11), nullptr);
}

} // namespace

TEST(LumTemplateTest, UserValueSlotCountsOnlyItemsWithoutAFixedIdentifier)
{
    TLumTemplate t;
    const tagItemChoiceList sorts = Choices(3, "S");
    t.AddItem(REC_DEPTH, "Rec. Depth", ITEM_LENGTH, nullptr);
    t.AddItem("CLASS", "Sort", ITEM_SORT, &sorts);
    t.AddItem(REC_STR_DIP, "Strike&Dip", ITEM_STRIKE_DIP, nullptr);
    t.AddItem("APERTURE", "Aperture", ITEM_LENGTH, nullptr);
    t.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
    t.AddItem("FILLING", "Filling", ITEM_ATTR, &sorts);
    struct Case {
        int item;
        int slot;
    };
    // Items count from 1 and slots from 0. REC_DEPTH, REC_STR_DIP and WRT_COMMENT take no slot, so
    // CLASS, APERTURE and FILLING get 0, 1 and 2. Positions outside the template give -1, just as
    // fixed items do.
    for (const Case c : { Case { 1, -1 }, Case { 2, 0 }, Case { 3, -1 }, Case { 4, 1 }, Case { 5, -1 },
             Case { 6, 2 }, Case { 0, -1 }, Case { 7, -1 }, Case { -3, -1 } })
        EXPECT_EQ(UserValueSlot(t, c.item), c.slot) << c.item;
    // Every slot of a full template of user items.
    auto full = FullTemplate();
    // No identifier here is a fixed one, so item 32 reaches the highest slot, 31.
    EXPECT_EQ(UserValueSlot(*full, kMaxTemplateItems), kMaxTemplateItems - 1);
}
