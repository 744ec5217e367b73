/*
 * Imports STR and DSD files into small documents and checks the plan that results.
 * ImportDocumentData does not change the document: it fills plan with rows, targets and, for a DSD
 * file, a new layout, and ApplyImportPlan then writes the choices. Where there is a layout, the
 * store has to be remapped to it first. The tests cover reading values, merging templates, cutting
 * long names, refusing bad files and the round trip through ExportDocumentData.
 */
#include "ExchangeFixture.h"

#include "files/Vnexport.h"
#include "model/ValueText.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

// The four items a DSD file carries, between fixed ones.
void DsdLayout(TLumTemplate& t)
{
    // The second list holds the choice properties. A DSD file keeps just whether the property is
    // 1, so the 2 of "Hair" is written as 0.
    const tagItemChoiceList sort = Choices({ "Open", "Closed", "Hair" }, { 1, 0, 2 });
    const tagItemChoiceList form = Choices({ "Planar", "Wavy" });
    const tagItemChoiceList condition = Choices({ "Dry", "Wet" });
    const tagItemChoiceList remark = Choices({ "Sure", "Unsure", "Guess" });
    t.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    t.AddItem(REC_STR_DIP, "Strike/Dip", ITEM_STRIKE_DIP, nullptr);
    t.AddItem("ATR_SORT", "Sort", ITEM_SORT, &sort);
    t.AddItem(REC_WIDTH, "Width", ITEM_WIDTH, nullptr);
    t.AddItem("ATR_FORM", "Form", ITEM_ATTR, &form);
    t.AddItem("ATR_CONDITION", "Condition", ITEM_ATTR, &condition);
    t.AddItem("ATR_REMARK", "Remark", ITEM_ATTR, &remark);
}

// A DSD file of DsdLayout with these data lines.
std::string DsdFile(std::initializer_list<std::string> data)
{
    auto field = [](const char* type, std::initializer_list<std::string> rest) {
        return Lines({ "[B_FIELD]", type, "CODE, 4294967295", "WIDTH, 68", "TITLE" }) + Lines(rest)
            + Lines({ "[E_FIELD]" });
    };
    return Lines({ "[BEGIN_FIELD_DEFINE]", "VER, 100", "FIELD_CODE, 0", "FIELD_COUNT, 7" })
        + field("TYPE,1,100", { "Depth", "UNIT,3,3" }) + field("TYPE,2,101", { "Strike/Dip", "" })
        + field(
            "TYPE,4,104", { "Sort", "COUNT, 4", "", "0,-1", "Open", "1,1", "Closed", "0,2", "Hair", "0,3" })
        + field("TYPE,3,105", { "Width", "UNIT,2,1" })
        + field("TYPE,4,106", { "Form", "COUNT, 3", "", "0,-1", "Planar", "0,1", "Wavy", "0,2" })
        + field("TYPE,4,107", { "Condition", "COUNT, 3", "", "0,-1", "Dry", "0,1", "Wet", "0,2" })
        + field("TYPE,4,108",
            { "Remark", "COUNT, 4", "", "0,-1", "Sure", "0,1", "Unsure", "0,2", "Guess", "0,3" })
        + Lines({ "[B_TITLE]", "t", "[E_TITLE]", "[B_MEMO]", "", "[E_MEMO]", "LINE_COUNT, 2",
            "[END_FIELD_DEFINE]", "[BEGIN_DATA_LINE]" })
        + Lines(data) + Lines({ "[END_DATA_LINE]", "[BEGIN_TEXT_LINE]", "[END_TEXT_LINE]" });
}

// Joins the identifiers with spaces, so that one comparison checks both the items and their order;
// items count from 1.
std::string ItemList(const TLumTemplate& t)
{
    std::string list;
    for (int i = 1; i <= t.ItemCount; ++i)
        list += std::string(i > 1 ? " " : "") + t.Identifiers[i];
    return list;
}

// The plan and the message are members so that a test can look at them after Import has returned.
// They are overwritten by the next import in the same test.
class ExchangeReadTest : public testing::Test {
protected:
    int Import(ExchangeDocument& doc, const std::string& name, const std::string& bytes, int language = 9)
    {
        folder.Write(name, bytes);
        // Text left from an earlier import must not satisfy a check on this one.
        message.clear();
        return ImportDocumentData(NativePath(folder.File(name)), doc.Target(), language, plan, message);
    }
    ScratchFolder folder;
    TPolnetImport plan;
    std::string message;
};

} // namespace

TEST_F(ExchangeReadTest, StrLinesGiveTheClassesOfTheExistingDiscontinuities)
{
    ExchangeDocument doc(StrLayout);
    doc.Add(10.5, 45, 90, 0, { 5, 0, 1 });
    doc.Add(12.25, 200, 30, 0, { 5, 0, 1 });
    doc.Add(15, 100, 60, 0, { 5, 0, 1 });
    // Strike and dip are signed in the file: a positive dip means strike plus 90, so 10/60 is dip
    // direction 100; a negative one means strike plus 270, so -70/-30 is 200. For -45/-90 that
    // gives 225, the same vertical plane as 45. The blank line is skipped and does not use up a
    // discontinuity, and the lines at 16 and 17 have no partner left.
    ASSERT_EQ(Import(doc, "a.str",
                  Lines({ "title, with a comma", "  10.500, -45, -90, 12,    1.50, 7, 1, 5",
                      "  12.250, -70, -30, 0", "", "15, 10, 60, 11, 2, x, abc, 3", "16, 0, 0, 3",
                      "17, 1, 2, 99" })),
        1)
        << message;
    EXPECT_EQ(plan.layout, nullptr);
    // A target is the zero-based user item that a class column feeds, or -1 when the column is
    // ignored. Column 6, with the class 7, would go to the LENGTH item and is therefore dropped.
    EXPECT_EQ(plan.targets[0], 0);
    EXPECT_EQ(plan.targets[1], -1) << "a LENGTH item takes no class";
    EXPECT_EQ(plan.targets[2], 2);
    EXPECT_EQ(plan.targets[3], -1) << "no fourth user item";
    ASSERT_EQ(plan.rows.size(), 3u) << "lines past the last discontinuity are ignored";
    EXPECT_EQ(ApplyImportPlan(doc.store, plan), 3);
    // The old choices { 5, 0, 1 } are replaced, also where the file says none. Class n is choice n
    // + 1, so class 1 gives 2 and class 11 in the third line gives 12.
    EXPECT_EQ(doc.Values(1), (std::vector<int32_t> { 0, 0, 2 })) << "class 12 none, class 1 the second";
    EXPECT_EQ(doc.Values(2), (std::vector<int32_t> { 1, 0, 0 })) << "class 0 the first, a missing class none";
    EXPECT_EQ(doc.Values(3), (std::vector<int32_t> { 12, 0, 0 })) << "no number, no choice";
}

TEST_F(ExchangeReadTest, DsdFileBringsItsTemplateWithTheDocumentsFixedItemsInPlace)
{
    ExchangeDocument doc([](TLumTemplate& t) {
        const tagItemChoiceList filling = Choices({ "Clay" });
        t.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
        t.AddItem(ADJ_DEPTH, "Adjusted", ITEM_LENGTH, nullptr);
        t.AddItem(REC_DIR_DIP, "Dip dir", ITEM_DIPDIR_DIP, nullptr);
        t.AddItem("ATR_FILL", "F\x83\x8c", ITEM_ATTR, &filling);
        t.AddItem(REC_WIDTH, "Width", ITEM_WIDTH, nullptr);
        t.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
    });
    doc.Add(10.5, 45, 90, 0, { 1 });
    doc.Add(12.25, 200, 30, 0, { 1 });
    ASSERT_EQ(Import(doc, "a.DSD",
                  DsdFile({ "  10.500,-45/-90,1,   1.50,2,0,3", "  12.250,-70/-30,0,0.00,1,2,0" })),
        1)
        << message;
    ASSERT_NE(plan.layout, nullptr);
    const TLumTemplate& read = *plan.layout;
    // The document's fixed items that the file lacks keep their old positions: ADJ_DEPTH 2,
    // REC_DIR_DIP 3 and WRT_COMMENT 6. The file's items fill the places between them in file
    // order.
    EXPECT_EQ(ItemList(read),
        "REC_DEPTH ADJ_DEPTH REC_DIR_DIP REC_STR_DIP ATR_SORT WRT_COMMENT REC_WIDTH ATR_FORM ATR_CONDITION "
        "ATR_REMARK");
    EXPECT_STREQ(read.DisplayNames[3], "Dip dir");
    EXPECT_EQ(read.ItemTypes[4], ITEM_STRIKE_DIP);
    ASSERT_NE(read.ChoiceLists[5], nullptr);
    const tagItemChoiceList& sort = *read.ChoiceLists[5];
    ASSERT_EQ(sort.Count, 3);
    EXPECT_STREQ(sort.Choices[1].Name, "Open");
    EXPECT_EQ(sort.Choices[1].Property, 1);
    EXPECT_EQ(sort.Choices[3].Property, 0);
    // The file carries no line type, so the reader has to supply 1 itself.
    EXPECT_EQ(sort.Choices[2].LineType, 1);
    EXPECT_EQ(read.ItemTypes[10], ITEM_ATTR);
    // ATR_FILL is neither fixed nor in the file, so it is lost and reported. The report uses the
    // display name, converted from the two Shift-JIS bytes to UTF-8.
    EXPECT_EQ(plan.droppedItems, (std::vector<std::string> { "Fレ" }));
    // The targets count the user items of the new layout, not those of the document, which has
    // one.
    EXPECT_EQ((std::vector<int32_t>(plan.targets, plan.targets + 4)), (std::vector<int32_t> { 0, 1, 2, 3 }));
    ASSERT_EQ(plan.rows.size(), 2u);
    // The data line holds sort 1, the width, then form 2, condition 0 and remark 3. Unlike STR
    // classes, these numbers are choice numbers already, with 0 for none.
    EXPECT_EQ((std::vector<int32_t>(plan.rows[0].choices, plan.rows[0].choices + 4)),
        (std::vector<int32_t> { 1, 2, 0, 3 }));
}

TEST_F(ExchangeReadTest, DsdChoiceNamesAreCutAndTheListKeepsThirtyTwoChoices)
{
    // 41 entries are the blank one and 40 choices, eight more than a list can hold.
    std::string choices = "COUNT, 41\r\n\r\n0,-1\r\n";
    // 15 bytes: a cut after 14 would split the last character.
    choices += "a\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\r\n0,1\r\n";
    for (int i = 2; i <= 40; ++i)
        choices += "choice " + std::to_string(i) + "\r\n1," + std::to_string(i) + "\r\n";
    std::string file = DsdFile({});
    // This must match the text DsdFile writes byte for byte; otherwise find returns npos and
    // replace throws.
    const std::string sortList = "COUNT, 4\r\n\r\n0,-1\r\nOpen\r\n1,1\r\nClosed\r\n0,2\r\nHair\r\n0,3\r\n";
    file.replace(file.find(sortList), sortList.size(), choices);
    ExchangeDocument doc(DsdLayout);
    ASSERT_EQ(Import(doc, "a.dsd", file), 1) << message;
    const tagItemChoiceList& sort = *plan.layout->ChoiceLists[plan.layout->FindItem("ATR_SORT")];
    EXPECT_EQ(sort.Count, 32);
    // One letter and six two-byte characters make 13 bytes, the longest whole-character prefix
    // within 14.
    EXPECT_STREQ(sort.Choices[1].ShortName, "a\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9");
    EXPECT_STREQ(sort.Choices[32].Name, "choice 32");
    // Choices beyond the 32nd go without failing the import, and they are not reported as dropped
    // items.
    EXPECT_TRUE(plan.droppedItems.empty());
}

TEST_F(ExchangeReadTest, BadFilesAreRefusedWithTheLineAndFieldAndNoPlan)
{
    const std::string strHead = "title\r\n  10.500, -45, -90, 0\r\n  12.250, -70, -30, 0\r\n";
    const std::string dsdLine1 = "  10.500,-45/-90,1,   1.50,0,0,0";
    std::string noFieldEnd = DsdFile({ dsdLine1 });
    // "UNIT,2,1" with its line end is 10 bytes, and the 11 after it are the "[E_FIELD]" line, so
    // the width field alone loses its end.
    noFieldEnd.erase(noFieldEnd.find("UNIT,2,1\r\n[E_FIELD]\r\n") + 10, 11);
    std::string noDataBlock = DsdFile({});
    // Without its opening bracket the line is no longer recognised as the start of the data.
    noDataBlock.erase(noDataBlock.find("[BEGIN_DATA_LINE]"), 1);
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // Each file has one defect, and the message must name its place. In mismatch.STR strike 11
    // gives dip direction 101 where the third discontinuity has 100. In class.str class 5 means
    // choice 6, but Filling has 2. The last file ends right after "Open", before that choice's
    // number line.
    const Case cases[] = {
        { "mismatch.STR", strHead + "15, 11, 60, 0\r\n",
            "Line 4: fields 2 and 3 (strike, dip): the strike and dip 11/60 (dip direction and dip 101/60) "
            "do not match discontinuity 3" },
        { "depth.STR", "title\r\n  1O.500, -45, -90, 0\r\n",
            "Line 2: field 1 (depth) \"1O.500\" is not a number." },
        { "class.str", strHead + "15, 10, 60, 0, 1, 0, 5\r\n",
            "Line 4: field 7 (Filling): choice 6 is not among the 2 choices of the item." },
        { "long.STR", strHead + std::string(1100000, '1') + "\r\n", "Line 4: the line is longer than 1 MB." },
        { "mismatch.DSD", DsdFile({ dsdLine1, "  12.250,-70/-31,0,0.00,0,0,0" }),
            "do not match discontinuity 2" },
        { "depth.DSD", DsdFile({ dsdLine1, "twelve,-70/-30,0,0.00,0,0,0" }), "field 1 (depth) \"twelve\"" },
        { "pair.DSD", DsdFile({ "  10.500,-45,1,   1.50,0,0,0" }),
            "field 2 (strike/dip) \"-45\" has no \"/\"." },
        { "class.DSD", DsdFile({ dsdLine1, "  12.250,-70/-30,4,0.00,0,0,0" }),
            "field 3 (Sort): choice 4 is not among the 3 choices of the item." },
        { "field.DSD", noFieldEnd, "field 4 (REC_WIDTH) has no line \"[E_FIELD]\"." },
        { "define.DSD", "[BEGIN_DATA_LINE]\r\n[END_DATA_LINE]\r\n",
            "the file has no line \"[BEGIN_FIELD_DEFINE]\"." },
        { "data.DSD", noDataBlock, "the file has no line \"[BEGIN_DATA_LINE]\"." },
        { "choice.DSD", DsdFile({}).substr(0, DsdFile({}).find("Open\r\n1,1\r\n") + 6),
            "the choices of field 3 (ATR_SORT)" },
    };
    for (const Case& c : cases) {
        // The file name picks the layout, so a DSD case must not have "str" in its name.
        ExchangeDocument doc(std::string(c.name).find("STR") != std::string::npos
                    || std::string(c.name).find("str") != std::string::npos
                ? StrLayout
                : DsdLayout);
        doc.Add(10.5, 45, 90, 0);
        doc.Add(12.25, 200, 30, 0);
        doc.Add(15, 100, 60, 0);
        EXPECT_EQ(Import(doc, c.name, c.bytes), 0) << c.name;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        // A search limited to position 0 tests that the message begins with this text.
        EXPECT_EQ(message.rfind("Fatal error : no valid data.\n", 0), 0u) << message;
        EXPECT_NE(message.find("\nNothing was changed."), std::string::npos) << message;
        // A refused file must leave nothing that could be applied, even if its first lines were
        // good.
        EXPECT_TRUE(plan.rows.empty() && plan.layout == nullptr) << c.name;
    }
}

TEST_F(ExchangeReadTest, OtherFilesAreRefusedWithAMessageInTheLanguage)
{
    ExchangeDocument doc(StrLayout);
    EXPECT_EQ(Import(doc, "a.txt", "title\r\n"), 0);
    EXPECT_NE(message.find("is no Polnet file"), std::string::npos) << message;
    // Language 17 gives Japanese messages, the default 9 English ones.
    EXPECT_EQ(Import(doc, "a.csv", "title\r\n", 17), 0);
    EXPECT_NE(message.find("Polnetファイル"), std::string::npos) << message;
    // This file was not written, so opening it fails; Import cannot be used here, as it would
    // create the file.
    EXPECT_EQ(ImportDocumentData(NativePath(folder.File("missing.STR")), doc.Target(), 9, plan, message), 0);
    EXPECT_NE(message.find("could not be opened"), std::string::npos) << message;
    EXPECT_EQ(Import(doc, "m.str", "t\r\nabc, 0, 0\r\n", 17), 0);
    EXPECT_EQ(message.rfind("致命的なエラー", 0), 0u) << message;
    EXPECT_NE(message.find("2行目"), std::string::npos) << message;
}

TEST_F(ExchangeReadTest, ExportedFilesReadBackIntoTheSameValues)
{
    // Vertical and level planes on both sides of north, with every choice.
    const int attitudes[][2] = { { 45, 90 }, { 250, 90 }, { 300, 0 }, { 0, 0 }, { 359, 89 }, { 180, 45 } };
    ExchangeDocument source(DsdLayout);
    int k = 0;
    for (const auto& a : attitudes) {
        // The remainders run through every choice including none: sort and remark have three
        // choices (0 to 3), form and condition two (0 to 2).
        source.Add(10 + k, a[0], a[1], 1.5, { double(k % 4), double(k % 3), double(k % 3), double(k % 4) });
        ++k;
    }
    for (const char* name : { "round.STR", "round.DSD" }) {
        std::string error;
        ASSERT_EQ(ExportDocumentData(NativePath(folder.File(name)), source.Source(), 2, 9, error), 1)
            << error;
        ExchangeDocument target(DsdLayout);
        // The address difference is the index of the attitude, so the target gets the same depths
        // as the source, but no choices.
        for (const auto& a : attitudes)
            target.Add(10 + (&a - attitudes), a[0], a[1], 1.5);
        ASSERT_EQ(ImportDocumentData(NativePath(folder.File(name)), target.Target(), 9, plan, message), 1)
            << name << ": " << message;
        // The DSD plan counts its targets in the new layout, so the store has to take that layout
        // over before the plan is applied. An STR file brings none.
        if (plan.layout)
            target.store.RemapToTemplate(*plan.layout, 0);
        EXPECT_EQ(ApplyImportPlan(target.store, plan), 6);
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(target.Values(n), source.Values(n)) << name << " " << n;
    }
}
