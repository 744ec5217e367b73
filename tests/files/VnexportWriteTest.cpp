/*
 * Exports small documents and compares the files byte for byte. ExportDocumentData chooses STR,
 * DSD, HTML or separated text by the file extension and returns 1, or 0 with a message. The
 * fixture's Export wraps a successful call and returns the bytes written; the failure test calls
 * the function directly. The depth kind picks which depth is written, and the number of decimals
 * comes with the document's source.
 */
#include "ExchangeFixture.h"

#include "files/Vnexport.h"
#include "model/RecordValues.h"
#include "model/ValueText.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// ATR_SORT after another user item, ATR_CONDITION present, ATR_FORM and
// ATR_REMARK missing.
void DsdLayout(TLumTemplate& t)
{
    const tagItemChoiceList sort = Choices({ "Open", "Closed", "Hair" }, { 1, 0, 2 });
    const tagItemChoiceList filling = Choices({ "Clay", "Calcite" });
    const tagItemChoiceList condition = Choices({ "Dry", "Wet" });
    t.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    t.AddItem(REC_STR_DIP, "Strike/Dip", ITEM_STRIKE_DIP, nullptr);
    t.AddItem("ATR_FILL", "Filling", ITEM_ATTR, &filling);
    t.AddItem("ATR_SORT", "Sort", ITEM_SORT, &sort);
    t.AddItem(REC_WIDTH, "Width", ITEM_WIDTH, nullptr);
    t.AddItem("ATR_CONDITION", "Cond", ITEM_ATTR, &condition);
}

// Every column kind: a fixed identifier with a type of no fixed kind
// (REC_WIDTH as ANGLE1) takes no user value.
void TableLayout(TLumTemplate& t)
{
    const tagItemChoiceList sort = Choices({ "Open", "Closed" });
    t.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    t.AddItem(REC_DIR_DIP, "Dip dir", ITEM_DIPDIR_DIP, nullptr);
    t.AddItem(REC_WIDTH, "Width", ITEM_ANGLE1, nullptr);
    // The angle brackets in the title have to be escaped in HTML and stay as they are in the text
    // table.
    t.AddItem("ATR_SORT", "Sort<1>", ITEM_SORT, &sort);
    t.AddItem("ATR_APER", "Aperture", ITEM_WIDTH, nullptr);
    t.AddItem("ATR_NOTE", "Note", ITEM_STRING, nullptr);
    t.AddItem(ELEVATION, "Elevation", ITEM_LENGTH, nullptr);
    t.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
}

class ExchangeWriteTest : public testing::Test {
protected:
    // The length unit is set apart from the document, so it is fixed before each test to keep the
    // expected numbers independent of what ran earlier.
    void SetUp() override { SetLengthUnit(1); }
    std::string Export(ExchangeDocument& doc, const std::string& name, int depthKind = 2, int decimals = 2)
    {
        std::string message;
        // A failed export is recorded without ending the test, and the file is read all the same.
        EXPECT_EQ(
            ExportDocumentData(NativePath(folder.File(name)), doc.Source(decimals), depthKind, 9, message), 1)
            << message;
        return folder.Read(name);
    }
    ScratchFolder folder;
};

} // namespace

TEST(StrClasses, ChoicesAndClassesMapBothWays)
{
    struct Case {
        int32_t choice;
        int32_t strClass;
    };
    // Choices 1 to 12 become classes 0 to 11. Class 12 stands for no choice and also takes
    // everything outside that range, such as 13, 25 and -1.
    for (const Case c :
        { Case { 0, 12 }, Case { 1, 0 }, Case { 12, 11 }, Case { 13, 12 }, Case { 25, 12 }, Case { -1, 12 } })
        EXPECT_EQ(ChoiceToOldClass(c.choice), c.strClass) << c.choice;
    // The choice is the first member, so these rows read from right to left: class 11 gives choice
    // 12, while 12 and -1 give none. Class 13 still gives 14, although no choice in the list above
    // is written as 13.
    for (const Case c : { Case { 0, 12 }, Case { 1, 0 }, Case { 12, 11 }, Case { 14, 13 }, Case { 0, -1 } })
        EXPECT_EQ(StrClassToChoice(c.strClass), c.choice) << c.strClass;
}

TEST_F(ExchangeWriteTest, StrFileCarriesTheFirstFourUserItemsAsClasses)
{
    ExchangeDocument doc(StrLayout);
    doc.Add(10.5, 45, 90, 1.5, { 1, 3.25, 2 });
    doc.Add(12.25, 200, 30, 0.123, { 12, 0, 0 });
    doc.Add(15, 100, 60, 2, { 0, 0, 1 });

    // In the first line choice 1 becomes class 0, the LENGTH value 3.25 becomes 12, choice 2
    // becomes 1, and the missing fourth item 12. The title holds a Shift-JIS character whose
    // second byte is the code of a backslash, which has to pass through unchanged.
    EXPECT_EQ(Export(doc, "a.STR"),
        Lines({ "Hole \x95\x5c-1", "  10.500, -45, -90, 0,    1.50, 12, 1, 12",
            "  12.250, -70, -30, 11,    0.12, 12, 12, 12", "  15.000, 10, 60, 12,    2.00, 12, 0, 12" }));
    // Depth kind 1 writes the adjusted depths, here 0.2 higher. With no decimals the width 1.5 is
    // written as 1, not rounded up to 2, while depths keep their three decimals.
    EXPECT_EQ(Export(doc, "b.str", 1, 0),
        Lines({ "Hole \x95\x5c-1", "  10.700, -45, -90, 0,    1, 12, 1, 12",
            "  12.450, -70, -30, 11,    0, 12, 12, 12", "  15.200, 10, 60, 12,    2, 12, 0, 12" }));
}

TEST_F(ExchangeWriteTest, DsdFileDescribesTheTemplateAndCarriesTheAttributeItemsByName)
{
    ExchangeDocument doc(DsdLayout);
    doc.Add(10.5, 45, 90, 1.5, { 2, 1, 2 });
    doc.Add(12.25, 200, 30, 0.123, { 0, 3, 0 });
    auto field = [](const char* type, const char* width, std::initializer_list<std::string> rest) {
        std::string lines = Lines({ "[B_FIELD]", type, "CODE, 4294967295", width, "TITLE" });
        return lines + Lines(rest) + Lines({ "[E_FIELD]" });
    };
    // There are seven fields whatever the template holds: the missing form and remark items get an
    // empty title and just the blank entry, so COUNT is 1. ATR_FILL has no field, so its choice 2
    // appears nowhere. The values { 2, 1, 2 } end up as sort 1, form 0, condition 2 and remark 0.
    const std::string expected
        = Lines({ "[BEGIN_FIELD_DEFINE]", "VER, 100", "FIELD_CODE, 0", "FIELD_COUNT, 7" })
        + field("TYPE,1,100", "WIDTH, 72", { "Depth", "UNIT,3,3" })
        + field("TYPE,2,101", "WIDTH, 68", { "Strike/Dip", "" })
        + field("TYPE,4,104", "WIDTH, 68",
            { "Sort", "COUNT, 4", "", "0,-1", "Open", "1,1", "Closed", "0,2", "Hair", "0,3" })
        + field("TYPE,3,105", "WIDTH, 58", { "Width", "UNIT,2,1" })
        + field("TYPE,4,106", "WIDTH, 68", { "", "COUNT, 1", "", "0,-1" })
        + field("TYPE,4,107", "WIDTH, 68", { "Cond", "COUNT, 3", "", "0,-1", "Dry", "0,1", "Wet", "0,2" })
        + field("TYPE,4,108", "WIDTH, 68", { "", "COUNT, 1", "", "0,-1" })
        + Lines({ "[B_TITLE]", "Hole \x95\x5c-1", "[E_TITLE]", "[B_MEMO]", "", "[E_MEMO]", "LINE_COUNT, 2",
            "[END_FIELD_DEFINE]", "[BEGIN_DATA_LINE]", "  10.500,-45/-90,1,   1.50,0,2,0",
            "  12.250,-70/-30,3,   0.12,0,0,0", "[END_DATA_LINE]", "[BEGIN_TEXT_LINE]", "[END_TEXT_LINE]" });
    EXPECT_EQ(Export(doc, "a.DSD"), expected);
    // Widths keep two decimals whatever the document's decimals.
    const std::string adjusted = Export(doc, "b.DSD", 1, 0);
    EXPECT_NE(adjusted.find("\r\n  10.700,-45/-90,1,   1.50,0,2,0\r\n"), std::string::npos);
}

TEST_F(ExchangeWriteTest, HtmlTableWritesTheFrameAlignmentsAndEscapedTexts)
{
    ExchangeDocument doc(TableLayout);
    doc.Add(10.5, 45, 90, 1.5, { 1, 2.5, 0 }, "a & \"b\"");
    // Choice 5 does not exist among the two, so its cell must come out blank like an unset one.
    doc.Add(12.25, 200, 30, 0.123, { 5, 0, 0 });
    // Each cell starts with its quoted alignment, followed by the text. The closing tag of the row
    // is left out because it stands on a line of its own: Lines ends its entries with CR LF, while
    // the breaks inside a row are bare LF.
    auto row = [](std::initializer_list<std::string> cells) {
        std::string line = "\t\t<TR>";
        for (const std::string& cell : cells)
            line += "\n\t\t\t<TD align=" + cell + "</TD>";
        return line;
    };
    // Headings are centred whatever the column holds; below them numbers go right, attitudes and
    // choices to the centre, and texts left. The elevation falls as the depth grows: 100 - 10.5
    // gives 89.500.
    EXPECT_EQ(Export(doc, "a.html"),
        Lines({ "<TABLE border=\"1\">\n\t<TBODY>",
            row({ "\"center\">Depth", "\"center\">Dip dir", "\"center\">Width", "\"center\">Sort&lt;1&gt;",
                "\"center\">Aperture", "\"center\">Note", "\"center\">Elevation", "\"center\">Comment" }),
            "\t\t</TR>",
            row({ "\"right\">  10.500", "\"center\">045 90", "\"right\">   1.50", "\"center\">Open",
                "\"right\">   2.50", "\"left\">&nbsp", "\"right\">  89.500",
                "\"left\">a &amp; &quot;b&quot;" }),
            "\t\t</TR>",
            row({ "\"right\">  12.250", "\"center\">200 30", "\"right\">   0.12", "\"center\">&nbsp",
                "\"right\">   0.00", "\"left\">&nbsp", "\"right\">  87.750", "\"left\">&nbsp" }),
            "\t\t</TR>", "\t</TBODY>\n</TABLE>" }));
}

TEST_F(ExchangeWriteTest, TextTableSeparatesByPlaceAndQuotesOnlyWhereNeeded)
{
    ExchangeDocument doc(TableLayout);
    doc.Add(10.5, 45, 90, 1.5, { 1, 2.5, 0 }, "a, \"b\"\nc");
    doc.Add(12.25, 200, 30, 0.123, { 2, 0, 0 });
    // The comment is quoted because it contains a comma, quotes and a line break, and its inner
    // quotes are doubled. An empty text still keeps its separators, so the second row ends in ",
    // ".
    EXPECT_EQ(Export(doc, "a.csv"),
        Lines({ "Depth, Dip dir, Width, Sort<1>, Aperture, Note, Elevation, Comment",
            "  10.500, 045 90,    1.50, Open,    2.50, ,   89.500, \"a, \"\"b\"\"\nc\"",
            "  12.250, 200 30,    0.12, Closed,    0.00, ,   87.750, " }));

    ExchangeDocument plain([](TLumTemplate& t) {
        t.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
        t.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    });
    plain.Add(10.5, 45, 30, 0);
    // The separator depends on the column's place, not on whether anything has been written yet.
    // An empty first cell is therefore still followed by one, and the depth stays in the second
    // column.
    EXPECT_EQ(Export(plain, "b.txt"), Lines({ "Comment, Depth", ",   10.500" }));
}

TEST_F(ExchangeWriteTest, TheExtensionInAnyCaseChoosesTheFormat)
{
    ExchangeDocument doc(TableLayout);
    doc.Add(10.5, 45, 90, 1.5, { 1, 2.5, 0 });
    struct Case {
        const char* name;
        const char* begins;
    };
    // A name without an extension falls back to the text table, the same format as csv and txt.
    for (const Case c : { Case { "a.htm", "<TABLE border" }, Case { "b.Html", "<TABLE border" },
             Case { "c.csv", "Depth, Dip dir" }, Case { "d.txt", "Depth, Dip dir" },
             Case { "e", "Depth, Dip dir" }, Case { "f.str", "Hole \x95\x5c-1\r\n  10.500, -45, -90" },
             Case { "g.Dsd", "[BEGIN_FIELD_DEFINE]\r\n" } })
        EXPECT_EQ(Export(doc, c.name).rfind(c.begins, 0), 0u) << c.name;
}

TEST_F(ExchangeWriteTest, AFailedExportLeavesTheTargetAsItWasAndNoTemporaryFile)
{
    ExchangeDocument doc(StrLayout);
    // Forty lines make the file far longer than the 300 bytes allowed below, so the limit is
    // certain to strike.
    for (int n = 0; n < 40; ++n)
        doc.Add(10 + n, 45, 30, 1.5, { 1, 0, 1 });
    folder.Write("old.STR", "old bytes");
    // This makes dir.csv a folder, which an exported file cannot replace; the file inside shows
    // later that it was left alone.
    folder.Write("dir.csv/keep", "x");
    std::string message;

    EXPECT_EQ(ExportDocumentData(NativePath(folder.File("dir.csv")), doc.Source(), 2, 9, message), 0);
    EXPECT_NE(message.find("could not be written"), std::string::npos) << message;
    // The folder "none" does not exist, and the export must not create it.
    EXPECT_EQ(ExportDocumentData(NativePath(folder.File("none/a.DSD")), doc.Source(), 2, 17, message), 0);
    EXPECT_NE(message.find("を書き込めませんでした"), std::string::npos) << message;

    // A write that fails half-way: the file size limit stops it.
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, the write beyond the limit fails
    // with an error that the export can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Just the soft limit is lowered; with the hard limit unchanged, the process may raise it
    // again afterwards.
    small.rlim_cur = 300;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit holds for the whole process and has
    // to be lifted before the test writes anything else.
    const int result = ExportDocumentData(NativePath(folder.File("old.STR")), doc.Source(), 2, 9, message);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(folder.Read("old.STR"), "old bytes");
    // The full listing would also show a temporary file left behind by any of the three failures.
    EXPECT_EQ(folder.List(), "dir.csv old.STR");
    EXPECT_EQ(folder.List("dir.csv"), "keep");
}
