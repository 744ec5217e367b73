/*
 * Checks how old attribute files, four lists of names in fixed slots with two marks in the header,
 * are read, edited, imported into a template and exported from one. AtrBytes lays out such a file
 * without using the code under test, so its result serves both as input for the reader and as the
 * expected bytes of an export. The fixture's Read puts the bytes in a scratch folder and loads
 * them from there, while Names and Choices turn lists into a form that is easy to compare or
 * export. The sort list is list 0, then come form, condition and remark.
 */
#include "files/AttributeOLD.h"

#include "files/LumTemplateFile.h"
#include "model/LumTemplate.h"
#include "tests/fixtures/FileSizeLimit.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using NameLists = std::vector<std::vector<std::string>>;

// Each text belongs to one file size: 3.1 to 704 bytes and 3.0 to 752. AtrBytes picks the matching
// one unless a test passes the other to get a mismatch.
const char kText31[] = "Lumo ver3.1 Atr File";
const char kText30[] = "Lumo ver3.0 Atr File";

// An old attribute file laid out by the offset table: the header, then the
// four lists of 12 (704 bytes) or 13 (752 bytes) slots of 12 bytes.
std::string AtrBytes(std::size_t size, const NameLists& lists, const char* formatText = nullptr,
    std::vector<unsigned char> marks = { 0, 0, 0, 0 })
{
    // The zero fill ends the format text and every name shorter than its slot, since the copies
    // below leave out the terminator.
    std::string bytes(size, '\0');
    const char* text = formatText != nullptr ? formatText : size == 752 ? kText30 : kText31;
    std::memcpy(bytes.data(), text, std::strlen(text));
    // Bytes 120 and 121 are the flag and the slot of the sort mark, 122 and 123 the same for the
    // remark mark. The vector must hold at least four bytes.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[120 + i] = static_cast<char>(marks[i]);
    // A list of 12 slots takes 144 bytes, so 128 is followed by 272 and the last list ends at 560
    // + 144 = 704. With 13 slots it takes 156 bytes: 128 is followed by 284, and 596 + 156 = 752.
    const std::size_t offsets704[] = { 128, 272, 416, 560 };
    const std::size_t offsets752[] = { 128, 284, 440, 596 };
    for (std::size_t list = 0; list < lists.size() && list < 4; ++list) {
        const std::size_t offset = size == 752 ? offsets752[list] : offsets704[list];
        for (std::size_t slot = 0; slot < lists[list].size(); ++slot) {
            const std::string& name = lists[list][slot];
            // Cutting at 12 bytes keeps a long name out of the next slot. A name of exactly 12
            // bytes fills its slot and has no terminator.
            std::memcpy(
                bytes.data() + offset + 12 * slot, name.data(), std::min<std::size_t>(name.size(), 12));
        }
    }
    return bytes;
}

// Only the empty slots at the end are dropped. A gap between two names stays in the result, so a
// test can tell whether names kept their slots.
std::vector<std::string> Names(const RAttributeOLD& atr, int list)
{
    std::vector<std::string> names;
    for (int slot = 0; slot < kAtrNameCount; ++slot)
        names.push_back(atr.GetName(list, slot));
    while (!names.empty() && names.back().empty())
        names.pop_back();
    return names;
}

// Builds a choice list whose long names differ from the short ones, so that a test shows which of
// the two was exported. Choices count from 1, which is why Count is raised before it is used as
// the index.
tagItemChoiceList Choices(const std::vector<std::pair<std::string, int>>& shortNames)
{
    tagItemChoiceList list {};
    for (const auto& [name, property] : shortNames) {
        tagItemChoice& c = list.Choices[++list.Count];
        std::snprintf(c.Name, sizeof c.Name, "long %s", name.c_str());
        std::memcpy(c.ShortName, name.data(), std::min(name.size(), sizeof c.ShortName - 1));
        c.Property = property;
        // The old format has room for names and marks only. These values differ from the 0, 1, 0
        // that an import gives, and none of them may show up in an exported file.
        c.LineType = 2;
        c.LineWidth = 3;
        c.Color = 0xFF;
    }
    return list;
}

// The framework makes a new fixture for each test, so files written to dir_ by one test are not
// there for the next.
class AttributeOLDTest : public ::testing::Test {
protected:
    int32_t Read(const std::string& bytes, RAttributeOLD& atr)
    {
        dir_.Write("in.ATR", bytes);
        int32_t error = 0;
        const int result = atr.ReadAtrFile(NativePath(dir_.File("in.ATR")), &error);
        // The return value and the error code have to agree: 1 goes with error 0, anything else
        // with an error set.
        EXPECT_EQ(result == 1, error == 0);
        return error;
    }

    ScratchFolder dir_;
};

} // namespace

TEST_F(AttributeOLDTest, TheSizeChoosesTheLayoutAndTheFormatTextMustMatchIt)
{
    const NameLists lists
        = { { "Open", "Closed" }, { "Plane" }, { "Fresh", "Weathered", "Clay" }, { "Note" } };
    // Size and text are wrong in turn. A right size with the other version's text gives error 4,
    // as does one byte too many or too few. In the case without an end, the X takes byte 20, where
    // the terminator of the 20-character text belongs.
    const struct {
        const char* name;
        std::string bytes;
        int32_t error;
    } cases[] = {
        { "704 bytes of 3.1", AtrBytes(704, lists), 0 },
        { "752 bytes of 3.0", AtrBytes(752, lists), 0 },
        { "752 bytes of 3.1", AtrBytes(752, lists, kText31), 4 },
        { "704 bytes of 3.0", AtrBytes(704, lists, kText30), 4 },
        { "705 bytes", AtrBytes(704, lists) + "x", 4 },
        { "703 bytes", AtrBytes(704, lists).substr(0, 703), 4 },
        { "text without its end", AtrBytes(704, lists, "Lumo ver3.1 Atr FileX"), 4 },
        { "empty", "", 4 },
    };
    for (const auto& c : cases) {
        RAttributeOLD atr;
        ASSERT_EQ(Read(c.bytes, atr), c.error) << c.name;
        // A refused file must leave a message; there are no lists to compare, so the case ends
        // here.
        if (c.error != 0) {
            EXPECT_FALSE(atr.GetError().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(atr.GetFormat(), c.bytes.size() == 704 ? TAtrFormat::Bytes704 : TAtrFormat::Bytes752);
        EXPECT_EQ(Names(atr, alSort), lists[0]) << c.name;
        EXPECT_EQ(Names(atr, alCondition), lists[2]) << c.name;
        EXPECT_EQ(Names(atr, alRemark), lists[3]) << c.name;
        EXPECT_EQ(atr.GetCount(alCondition), 3);
        EXPECT_EQ(atr.GetFileName().Text(), dir_.File("in.ATR"));
    }
    RAttributeOLD atr;
    int32_t error = 0;
    // A file that can't be opened gives error 1, apart from the 4 for content that isn't accepted.
    EXPECT_EQ(atr.ReadAtrFile(NativePath(dir_.File("missing.ATR")), &error), 0);
    EXPECT_EQ(error, 1);
}

TEST_F(AttributeOLDTest, SlotsAreReadAsTheyLieAndTheThirteenthIsNeverRead)
{
    // A name of 12 bytes has no terminator; a slot that ends in half a
    // character loses it; the unused thirteenth slot of the large layout
    // holds bytes that are not a name.
    std::string bytes = AtrBytes(752,
        { { "ABCDEFGHIJKL", "", "\x8a\x4a\x8c\xfb\x81\x45\x92\x66\x91\x77\x58\x95" }, { "F" }, {}, { "R" } });
    // 128 + 12 * 12 = 272 is the thirteenth slot of the sort list, the last 12 bytes before the
    // form list at 284.
    std::memcpy(bytes.data() + 128 + 12 * 12, "NOT A NAME", 10);
    RAttributeOLD atr;
    ASSERT_EQ(Read(bytes, atr), 0);
    EXPECT_EQ(Names(atr, alSort),
        (std::vector<std::string> { "ABCDEFGHIJKL", "", "\x8a\x4a\x8c\xfb\x81\x45\x92\x66\x91\x77\x58" }));
    // The count takes in only slots with a name: three slots are in use up to the last name, but
    // the middle one is a gap.
    EXPECT_EQ(atr.GetCount(alSort), 2);
    EXPECT_EQ(Names(atr, alForm), std::vector<std::string> { "F" });
    // Slot 12 gives no name although the file has bytes there. List numbers outside 0 to 3 are
    // answered in the same way instead of failing.
    EXPECT_EQ(atr.GetName(alSort, 12), "");
    EXPECT_EQ(atr.GetName(7, 0), "");
    EXPECT_EQ(atr.GetCount(-1), 0);
}

TEST_F(AttributeOLDTest, MarksOutsideTheirRangeReadAsNone)
{
    // A flag other than 1 means no mark: 7 reads as -1 and is stored as 0. A slot out of range,
    // such as 15 or 200, keeps the mark but moves it to slot 0. Slot 11 is the last one allowed. A
    // mark needs no name in its slot, as only two sort names are set here.
    const struct {
        std::vector<unsigned char> header;
        int sortMark;
        int remarkMark;
        std::vector<unsigned char> kept;
    } cases[] = {
        { { 1, 1, 1, 3 }, 1, 3, { 1, 1, 1, 3 } },
        { { 7, 1, 0, 3 }, -1, -1, { 0, 1, 0, 3 } },
        { { 1, 15, 1, 200 }, 0, 0, { 1, 0, 1, 0 } },
        { { 0, 0, 1, 11 }, -1, 11, { 0, 0, 1, 11 } },
    };
    for (const auto& c : cases) {
        RAttributeOLD atr;
        ASSERT_EQ(Read(AtrBytes(704, { { "a", "b" } }, nullptr, c.header), atr), 0);
        EXPECT_EQ(atr.GetMark(alSort), c.sortMark);
        EXPECT_EQ(atr.GetMark(alRemark), c.remarkMark);
        EXPECT_EQ(atr.GetMark(alForm), -1);
        // The header block holds the corrected values, not the bytes as read, so 1, 15, 1, 200 has
        // become 1, 0, 1, 0.
        EXPECT_EQ(std::vector<unsigned char>(atr.HeaderBlock() + 120, atr.HeaderBlock() + 124), c.kept);
    }
}

TEST_F(AttributeOLDTest, NamesAreSetWithoutGapsAndCutAtACharacter)
{
    RAttributeOLD atr;
    // SetName returns the slot the name landed in, or -1 when it was refused. Slot 5 of a list
    // with one name becomes slot 1, the next free one, while a slot already in use is overwritten.
    EXPECT_EQ(atr.SetName(alForm, 0, "first"), 0);
    EXPECT_EQ(atr.SetName(alForm, 5, "second"), 1);
    EXPECT_EQ(atr.SetName(alForm, 0, "again"), 0);
    EXPECT_EQ(atr.SetName(alForm, 1, ""), -1);
    EXPECT_EQ(atr.SetName(alForm, 12, "late"), -1);
    EXPECT_EQ(atr.SetName(4, 0, "no list"), -1);
    EXPECT_EQ(atr.SetName(alForm, 2, "ABCDEFGHIJKLMN"), 2);
    // The name is one byte plus six characters of two bytes, 13 in all. A cut at 12 would leave
    // the first half of the last character, so only 11 bytes are kept.
    EXPECT_EQ(atr.SetName(alForm, 3, "A\x8a\x4a\x8c\xfb\x81\x45\x92\x66\x91\x77\x95\x5c"), 3);
    EXPECT_EQ(Names(atr, alForm),
        (std::vector<std::string> {
            "again", "second", "ABCDEFGHIJKL", "A\x8a\x4a\x8c\xfb\x81\x45\x92\x66\x91\x77" }));
    EXPECT_EQ(atr.GetCount(alForm), 4);

    // The first two calls set a mark on the list it belongs to. The next three must change
    // nothing: the form list takes no mark, the sort list takes no remark mark, and slot 12 is
    // past the end.
    atr.SetMark(alSort, 4, kAtrSortMark);
    atr.SetMark(alRemark, 2, kAtrRemarkMark);
    atr.SetMark(alForm, 1, kAtrSortMark);
    atr.SetMark(alSort, 3, kAtrRemarkMark);
    atr.SetMark(alSort, 12, kAtrSortMark);
    EXPECT_EQ(atr.GetMark(alSort), 4);
    EXPECT_EQ(atr.GetMark(alRemark), 2);
    atr.ClearLists();
    EXPECT_EQ(atr.GetCount(alForm), 0);
    EXPECT_EQ(atr.GetMark(alSort), -1);
}

TEST_F(AttributeOLDTest, AFileIsImportedAsTheSevenStandardItems)
{
    // A gap in the sort list, the sort mark on the name after it, the remark
    // mark on the first remark.
    dir_.Write("a.ATR",
        AtrBytes(704, { { "Open", "", "Closed" }, { "Plane", "Curved" }, {}, { "Note", "Other" } }, nullptr,
            { 1, 2, 1, 0 }));
    const struct {
        int language;
        std::vector<std::string> names;
    } cases[] = {
        { 9, { "Depth", "Strike/Dip", "Sort", "Width", "Form", "Condition", "Remark" } },
        { 17,
            { "\x90\x5b\x93\x78", "\x91\x96\x8c\xfc\x8c\x58\x8e\xce", "\x8b\xe6\x95\xaa",
                "\x8a\x4a\x8c\xfb\x97\xca", "\x8c\x60\x8f\xf3", "\x8f\xf3\x91\xd4", "\x94\xf5\x8d\x6c" } },
    };
    for (const auto& c : cases) {
        TLumTemplate tpl;
        // Title and version are set beforehand to show that an import replaces the items but
        // leaves these two alone.
        tpl.SetTitle("kept", 410);
        TLumTemplateFile file;
        ASSERT_EQ(file.ImportAtrFile(NativePath(dir_.File("a.ATR")), tpl, c.language), 1) << file.GetError();
        EXPECT_STREQ(tpl.Title, "kept");
        EXPECT_EQ(tpl.Version, 410);
        ASSERT_EQ(tpl.ItemCount, 7);
        // Only the display names depend on the language. Identifiers, types and their order are
        // the same in both cases.
        const char* identifiers[] = { "REC_DEPTH", "REC_STR_DIP", "ATR_SORT", "REC_WIDTH", "ATR_FORM",
            "ATR_CONDITION", "ATR_REMARK" };
        const int types[] = { 1, 5, 3, 2, 4, 4, 4 };
        for (int n = 1; n <= 7; ++n) {
            EXPECT_STREQ(tpl.Identifiers[n], identifiers[n - 1]);
            EXPECT_EQ(tpl.ItemTypes[n], types[n - 1]);
            EXPECT_EQ(tpl.DisplayNames[n], c.names[n - 1]) << n;
        }
        EXPECT_TRUE(tpl.ChoiceLists[1] == nullptr || tpl.ChoiceLists[1]->Count == 0);
        const tagItemChoiceList& sort = *tpl.ChoiceLists[3];
        // The gap is closed on import, so the name from slot 2 becomes choice 2 of two. Its mark
        // has to move along with it and not point at a third choice.
        ASSERT_EQ(sort.Count, 2);
        EXPECT_STREQ(sort.Choices[1].Name, "Open");
        EXPECT_STREQ(sort.Choices[2].ShortName, "Closed");
        EXPECT_EQ(sort.Choices[1].Property, 0);
        EXPECT_EQ(sort.Choices[2].Property, 1) << "the mark stays on its name";
        // The file has no line settings, so each choice gets type 0, width 1 and colour 0, even
        // the marked one.
        EXPECT_EQ(
            (std::vector<int> { sort.Choices[2].LineType, sort.Choices[2].LineWidth, sort.Choices[2].Color }),
            (std::vector<int> { 0, 1, 0 }));
        EXPECT_EQ(tpl.ChoiceLists[5]->Count, 2);
        EXPECT_EQ(tpl.ChoiceLists[5]->Choices[1].Property, 0) << "the form list has no mark";
        EXPECT_TRUE(tpl.ChoiceLists[6] == nullptr || tpl.ChoiceLists[6]->Count == 0);
        ASSERT_EQ(tpl.ChoiceLists[7]->Count, 2);
        EXPECT_EQ(tpl.ChoiceLists[7]->Choices[1].Property, 1);
    }
    TLumTemplate tpl;
    TLumTemplateFile file;
    // 705 bytes fit neither layout. The import must fail with a message and add no items to the
    // template.
    dir_.Write("bad.ATR", std::string(705, '\0'));
    EXPECT_EQ(file.ImportAtrFile(NativePath(dir_.File("bad.ATR")), tpl, 9), 0);
    EXPECT_FALSE(file.GetError().empty());
    EXPECT_EQ(tpl.ItemCount, 0);
}

TEST_F(AttributeOLDTest, ATemplateIsExportedAsItsShortNamesAndTwoMarks)
{
    TLumTemplate tpl;
    tpl.AddItem("REC_DEPTH", "Depth", ITEM_LENGTH, nullptr);
    // The middle choice has no short name and is skipped in spite of its property. "Cl" therefore
    // lands in slot 1, and that is the slot the sort mark has to name.
    tagItemChoiceList sorts = Choices({ { "Op", 0 }, { "", 1 }, { "Cl", 1 } });
    tpl.AddItem("ATR_SORT", "Sort", ITEM_SORT, &sorts);
    std::vector<std::pair<std::string, int>> forms;
    // Two more than a list can hold: F12 and F13 are left out of the file without making the
    // export fail.
    for (int i = 0; i < 14; ++i)
        forms.push_back({ "F" + std::to_string(i), 0 });
    forms[2].first = "ABCDEFGHIJKLMN";
    tagItemChoiceList formList = Choices(forms);
    tpl.AddItem("ATR_FORM", "Form", ITEM_ATTR, &formList);
    tagItemChoiceList remarks = Choices({ { "R1", 1 }, { "R2", 2 }, { "R3", 1 } });
    tpl.AddItem("ATR_REMARK", "Remark", ITEM_ATTR, &remarks);
    // Lists are chosen by identifier and not by type, so this sort item must not reach the file.
    tagItemChoiceList other = Choices({ { "X", 1 } });
    tpl.AddItem("U_OTHER", "Other", ITEM_SORT, &other);

    TLumTemplateFile file;
    ASSERT_EQ(file.ExportAtrFile(NativePath(dir_.File("out.ATR")), tpl), 1) << file.GetError();
    std::vector<std::string> formNames;
    for (int i = 0; i < 12; ++i)
        formNames.push_back(i == 2 ? "ABCDEFGHIJKL" : "F" + std::to_string(i));
    EXPECT_EQ(dir_.Read("out.ATR"),
        AtrBytes(704, { { "Op", "Cl" }, formNames, {}, { "R1", "R2", "R3" } }, nullptr, { 1, 1, 1, 2 }))
        << "the sort mark sits where Cl landed; the later remark mark wins";

    // Nothing to export: four empty lists and no marks.
    TLumTemplate bare;
    bare.AddItem("REC_DEPTH", "Depth", ITEM_LENGTH, nullptr);
    ASSERT_EQ(file.ExportAtrFile(NativePath(dir_.File("bare.ATR")), bare), 1);
    EXPECT_EQ(dir_.Read("bare.ATR"), AtrBytes(704, {}));

    // And back: the short names become names and short names.
    TLumTemplate back;
    ASSERT_EQ(file.ImportAtrFile(NativePath(dir_.File("out.ATR")), back, 9), 1);
    ASSERT_EQ(back.ChoiceLists[3]->Count, 2);
    // The long name "long Cl" was never written, so the short name has to serve as both after the
    // way back.
    EXPECT_STREQ(back.ChoiceLists[3]->Choices[2].Name, "Cl");
    EXPECT_EQ(back.ChoiceLists[3]->Choices[2].Property, 1);
    EXPECT_EQ(back.ChoiceLists[5]->Count, 12);
}

TEST_F(AttributeOLDTest, AnExportThatFailsLeavesThePreviousFile)
{
    const std::string previous = AtrBytes(704, { { "old" } });
    dir_.Write("t.ATR", previous);
    TLumTemplate tpl;
    tagItemChoiceList sorts = Choices({ { "new", 0 } });
    tpl.AddItem("ATR_SORT", "Sort", ITEM_SORT, &sorts);
    TLumTemplateFile file;
    // Starts as success, so the 0 expected below can only come from the export.
    int result = 1;
    {
        // An attribute file needs 704 bytes, so a limit of 500 stops the write partway. The limit
        // is confined to this block, because the checks after it use files again.
        FileSizeLimit limit(500);
        ASSERT_TRUE(limit.Active());
        result = file.ExportAtrFile(NativePath(dir_.File("t.ATR")), tpl);
    }
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(file.GetError().empty());
    // The old bytes must be whole and no scratch file may be left beside them. The last export
    // fails earlier, as its folder doesn't exist.
    EXPECT_EQ(dir_.Read("t.ATR"), previous);
    EXPECT_EQ(dir_.List(), "t.ATR");
    EXPECT_EQ(file.ExportAtrFile(NativePath(dir_.File("none/t.ATR")), tpl), 0);
}
