/*
 * Exports a document of discontinuity records to Polnet and table files, imports the Polnet ones
 * again and compares the document before and after. The fixture joins a real manager, data store
 * and exchange with fake windows that write each refresh to one shared log. Its setup makes the
 * document, attaches the exchange, sets the template, adds four records and saves, so a test
 * starts unmodified with an empty log. Questions and messages are scripted ahead of the call that
 * raises them.
 */
#include "ManagerFakes.h"

#include "core/DataExchange.h"
#include "core/DataManager.h"
#include "core/FileManager.h"
#include "files/ImageLinkInfo.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "model/LumTemplate.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// Builds a choice list from names. Count is raised before it is used as the index, so choices are
// numbered from 1 and entry 0 stays blank; a record value of 0 therefore means no choice. The
// names must be short enough for the fixed text fields they are copied into.
tagItemChoiceList Choices(std::initializer_list<const char*> names)
{
    tagItemChoiceList list {};
    for (const char* name : names) {
        tagItemChoice& c = list.Choices[++list.Count];
        std::strcpy(c.Name, name);
        std::strcpy(c.ShortName, name);
        c.LineWidth = 1;
        c.Color = 0xFF;
    }
    return list;
}

// The standard template's shape (ATR_FILL is no item of the DSD file), or
// one of the four items the DSD file carries.
void Layout(TLumTemplate& t, bool dsdItems)
{
    const tagItemChoiceList sort = Choices({ "Open", "Closed", "Hair", "Fracture" });
    const tagItemChoiceList three = Choices({ "One", "Two", "Three" });
    t.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    t.AddItem(ADJ_DEPTH, "Adjusted depth", ITEM_LENGTH, nullptr);
    t.AddItem(REC_STR_DIP, "Strike/Dip", ITEM_STRIKE_DIP, nullptr);
    t.AddItem(REC_WIDTH, "Width", ITEM_WIDTH, nullptr);
    t.AddItem("ATR_SORT", "Sort", ITEM_SORT, &sort);
    if (dsdItems) {
        t.AddItem("ATR_FORM", "Form", ITEM_ATTR, &three);
        t.AddItem("ATR_CONDITION", "Condition", ITEM_ATTR, &three);
        t.AddItem("ATR_REMARK", "Remark", ITEM_ATTR, &three);
    } else {
        // This layout has two user items, the sort and the filling. The other has four, and Values
        // returns a vector of the matching size.
        t.AddItem("ATR_FILL", "Filling", ITEM_ATTR, &three);
    }
    t.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
}

// A document of real stores, its template set without a question.
class ExchangeDocumentSide : public FakeDocument {
public:
    using FakeDocument::FakeDocument;
    TDataManager* DataStore() override { return &data; }
    TFileManager* FileStore() override { return &files; }
    TDataManager data;
    TFileManager files;
};

// The views that a refresh and a template change reach.
class RefreshedSheets : public FakeDataWindows {
public:
    using FakeDataWindows::FakeDataWindows;
    // Writes the row range as text, so a test can compare refreshes and their order as plain
    // lines.
    void NotifyAdjustmentChanged(int member, int reason, int first, int last) override
    {
        log->push_back("sheet " + std::to_string(member) + " rows " + std::to_string(first) + "-"
            + std::to_string(last));
    }
    bool NotifyTemplateChanged(const TLumTemplate&) override
    {
        log->push_back("sheet template");
        return true;
    }
    // Null until the window factory sets it. The overrides write through it without a test, so it
    // must be set before the first notification.
    CallLog* log = nullptr;
};

class RefreshedLum : public FakeImageControl {
public:
    using FakeImageControl::FakeImageControl;
    bool NotifyAdjustChange(int reason) override
    {
        log->push_back("lum redraw " + std::to_string(reason));
        return true;
    }
    CallLog* log = nullptr;
};

class RefreshedWindows : public FakeWindowFactory {
public:
    explicit RefreshedWindows(CallLog& log)
        : FakeWindowFactory(log)
        , log_(log)
    {
    }
    std::unique_ptr<TLumDataWindowControlSeam> CreateDataWindowControl() override
    {
        auto sheets = std::make_unique<RefreshedSheets>(log_);
        // The inherited constructor takes the log for the base class alone, so this class's own
        // pointer is set here, before the control is handed over.
        sheets->log = &log_;
        return sheets;
    }
    std::unique_ptr<TLumImageWindowControlSeam> CreateLumControl() override
    {
        auto lum = std::make_unique<RefreshedLum>(log_, "lum");
        lum->log = &log_;
        return lum;
    }

private:
    CallLog& log_;
};

class DataExchangeTest : public testing::Test {
protected:
    void SetUp() override
    {
        m = std::make_unique<TOrinManager>(main, dataFactory, windowFactory);
        ASSERT_TRUE(m->NewDocument());
        m->AttachExchange(&exchange);
        UseLayout(false);
        tagImageLinkInfo link {};
        std::strcpy(link.FileName, "x.LUM");
        link.Values[1] = 100;
        Data().SetImageLinks(1, &link);
        tagBoringInfo boring {};
        // The byte 5C is a backslash when read alone. The export must keep both bytes of the pair
        // as they are, and a test below compares them.
        std::strcpy(boring.Title, "Hole \x95\x5c-1");
        boring.Diameter = Data().BoreholeDiameter();
        Data().Information()->SetBoringInfo(&boring);
        // Each pair is dip direction and dip. The files carry the strike instead, the direction
        // less 90: the last pair is written as 30 and 35, and the first direction, 45, as -45.
        const int attitudes[][2] = { { 45, 90 }, { 250, 90 }, { 300, 0 }, { 120, 35 } };
        int k = 0;
        for (const auto& a : attitudes) {
            tagDiscontinuityRecord r {};
            r.recordedDepth = r.adjustedDepth = 10 + k;
            r.dipDirection = a[0];
            r.dip = a[1];
            // Gives the widths 0, 1.25, 2.5 and 3.75. The user values rotate through 0 to 3, so
            // record 3 gets 2, 3, 0 and a value put into the wrong record or item shows up.
            r.widthValue = 1.25 * k;
            for (int slot = 0; slot < 3; ++slot)
                r.userValues[slot].integer = (k + slot) % 4;
            Data().Discontinuities()->AddRecord(r);
            ++k;
        }
        // Without this the setup's own changes would leave the document modified and its
        // notifications in the log.
        Saved();
    }
    void UseLayout(bool dsdItems)
    {
        TLumTemplate t;
        Layout(t, dsdItems);
        // The layout is applied straight to the store and not through the manager, so no question
        // about the template has to be scripted.
        Data().ApplyTemplate(t, -1);
    }
    // Needs the document that the factory made last, so NewDocument has to run first.
    TDataManager& Data() { return dataFactory.last->data; }
    void Saved()
    {
        m->SaveDocument(NativePath("/d/a.LMI"));
        log.clear();
    }
    // The document file as written, without its date and time.
    std::string Document()
    {
        // The lines that follow the clock are left out, so two results can be compared as text to
        // show that an import changed nothing.
        std::string message;
        const std::string path = folder.File("doc.LMI");
        EXPECT_EQ(Data().WriteDocument(NativePath(path), message), 1) << message;
        std::istringstream lines(folder.Read("doc.LMI"));
        std::string text, line;
        while (std::getline(lines, line))
            if (line.rfind("Date, ", 0) != 0 && line.rfind("Time, ", 0) != 0)
                text += line + "\n";
        return text;
    }
    // Record numbers start at 1. The length of the result follows the current template, so it also
    // shows how many user items there are.
    std::vector<int32_t> Values(int n)
    {
        tagDiscontinuityRecord r {};
        Data().Discontinuities()->GetRecord(n, r);
        std::vector<int32_t> v;
        for (int k = 0; k < Data().Discontinuities()->UserItemCount(); ++k)
            v.push_back(r.userValues[k].integer);
        return v;
    }
    void ClearValues()
    {
        tagDiscontinuityRecord r {};
        for (int n = 1; n <= Data().Discontinuities()->GetCount(); ++n) {
            Data().Discontinuities()->GetRecord(n, r);
            // The record is read first and only its user values are zeroed, so depth, attitude and
            // width survive. What a test finds afterwards in the user values must come from the
            // import.
            std::memset(r.userValues, 0, sizeof r.userValues);
            Data().Discontinuities()->SetRecord(n, r);
        }
    }

    TempRegistry registry;
    // Declared before the fakes, which are built with a reference to it.
    CallLog log;
    FakeDocumentScript script;
    FakeMainWindow main { log };
    FakeDataFactory<ExchangeDocumentSide> dataFactory { log, script };
    RefreshedWindows windowFactory { log };
    ScriptedPrompts prompts;
    TDataExchange exchange;
    ScratchFolder folder;
    // Declared last and so destroyed first, while the exchange, the factories and the main window
    // it was given still exist.
    std::unique_ptr<TOrinManager> m;
};

} // namespace

TEST_F(DataExchangeTest, ExportWritesTheDocumentWithTheProgramsWidthDecimals)
{
    tagOrinOptions options;
    m->GetOptions(options);
    options.WidthDecimals = 3;
    // The answer No keeps the new decimals out of the current document. The 0.000 expected below
    // therefore shows that the export takes them from the program's options.
    prompts.ExpectMessage(PromptAnswer::No, "Will you change current document option?");
    m->ApplyOptions(options);
    // The adjustment point makes it matter which depth is exported; the expected 10.000 is the
    // recorded depth of the first record.
    tagDepthAdjustPoint point { 11, 12 };
    int n = 0;
    ASSERT_TRUE(m->EditDepthAdjustPoint(2, n, point));
    Saved();

    EXPECT_EQ(m->ExportData(NativePath(folder.File("a.STR"))), 1);
    const std::string str = folder.Read("a.STR");
    // The cut falls after the second line end and leaves the title and the first record. A class
    // is written as its choice less 1, and 12 stands for none: the record has no sort, hence 12
    // before the width, and filling 1, hence 0 after it.
    EXPECT_EQ(str.substr(0, str.find("\r\n", str.find("\r\n") + 2) + 2),
        "Hole \x95\x5c-1\r\n  10.000, -45, -90, 12,    0.000, 0, 12, 12\r\n")
        << "recorded depths without a depth question";
    EXPECT_FALSE(m->IsModified()) << "the width decimals are taken without a change";
    for (const char* name : { "b.DSD", "c.htm", "d.csv" })
        EXPECT_EQ(m->ExportData(NativePath(folder.File(name))), 1) << name;
    // A backward search from position 0 can match only at the start, so a result of 0 means that
    // the file begins with this text.
    EXPECT_EQ(folder.Read("c.htm").rfind("<TABLE border=\"1\">\n\t<TBODY>\r\n", 0), 0u);

    prompts.ExpectMessage(PromptAnswer::Ok, "could not be written");
    EXPECT_EQ(m->ExportData(NativePath(folder.File("none/a.STR"))), 0);
}

TEST_F(DataExchangeTest, StrImportPutsTheClassesBackMarksModifiedAndRefreshes)
{
    const std::vector<int32_t> before = Values(3);
    ASSERT_EQ(m->ExportData(NativePath(folder.File("a.str"))), 1);
    const std::string saved = Document();
    ClearValues();
    // Makes sure the values are really gone; otherwise the checks below would pass without any
    // import.
    ASSERT_NE(Values(3), before);

    EXPECT_EQ(m->ImportPolnetData(NativePath(folder.File("a.str"))), 1);
    // The same rotation as in the setup, where record n was made with k = n - 1: record 4 must
    // hold 3 and 0.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Values(n), (std::vector<int32_t> { (n - 1) % 4, n % 4 })) << n;
    // The whole log is compared, so a missing, extra or reordered refresh fails. Rows 1-0 are an
    // empty range.
    EXPECT_EQ(log, (CallLog { "sheet 2 rows 1-4", "sheet 3 rows 1-0", "lum redraw 31", "main 20114=1" }));
    EXPECT_TRUE(m->IsModified());
    EXPECT_EQ(prompts.Asked().size(), 0u);
}

TEST_F(DataExchangeTest, DsdRoundTripKeepsEveryValueAndTheTemplatesItems)
{
    UseLayout(true);
    tagDiscontinuityRecord r {};
    for (int n = 1; n <= 4; ++n) {
        Data().Discontinuities()->GetRecord(n, r);
        // Four slots for the four items of this layout; record 1 gets 1, 2, 3, 0. No value exceeds
        // 3, so each is valid in the lists of three choices as well.
        for (int slot = 0; slot < 4; ++slot)
            r.userValues[slot].integer = (n + slot) % 4;
        Data().Discontinuities()->SetRecord(n, r);
    }
    Saved();
    std::vector<std::vector<int32_t>> before;
    for (int n = 1; n <= 4; ++n)
        before.push_back(Values(n));
    ASSERT_EQ(m->ExportData(NativePath(folder.File("a.DSD"))), 1);
    ClearValues();

    prompts.ExpectMessage(PromptAnswer::No, "All update line style?");
    EXPECT_EQ(m->ImportPolnetData(NativePath(folder.File("a.DSD"))), 1);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Values(n), before[n - 1]) << n;
    std::string items;
    for (int i = 1; i <= Data().Template().ItemCount; ++i)
        items += std::string(i > 1 ? " " : "") + Data().Template().Identifiers[i];
    // ATR_SORT now stands before REC_WIDTH, the reverse of the layout set above, so the import has
    // put a template in the file's order in place of the old one.
    EXPECT_EQ(items,
        "REC_DEPTH ADJ_DEPTH REC_STR_DIP ATR_SORT REC_WIDTH ATR_FORM ATR_CONDITION ATR_REMARK WRT_COMMENT");
    // The template change must be the first entry in the log, so that the sheets know their new
    // items before rows are refreshed.
    EXPECT_EQ(Find(log, "sheet template"), 0);
    EXPECT_NE(Find(log, "sheet 2 rows 1-4"), -1);
    EXPECT_TRUE(m->IsModified());
}

TEST_F(DataExchangeTest, DsdImportThatDropsItemsAsksFirst)
{
    ASSERT_EQ(m->ExportData(NativePath(folder.File("a.DSD"))), 1);
    const std::string saved = Document();
    // The question lists the item that the file cannot carry. No returns 0 and must leave both the
    // text and the modified state alone.
    prompts.ExpectMessage(PromptAnswer::No, "\n    Filling\n");
    EXPECT_EQ(m->ImportPolnetData(NativePath(folder.File("a.DSD"))), 0);
    EXPECT_EQ(Document(), saved);
    EXPECT_FALSE(m->IsModified());

    prompts.ExpectMessage(PromptAnswer::Yes, "they and their values will be lost")
        .ExpectMessage(PromptAnswer::No, "All update line style?");
    EXPECT_EQ(m->ImportPolnetData(NativePath(folder.File("a.DSD"))), 1);
    // Items are numbered from 1, so 0 means not found.
    EXPECT_EQ(Data().Template().FindItem("ATR_FILL"), 0);
    // Record 2 had sort 1 and filling 2. The sort survives, the filling is gone with its item, and
    // the three items new to the template start without a choice.
    EXPECT_EQ(Values(2), (std::vector<int32_t> { 1, 0, 0, 0 })) << "ATR_SORT first, the three others none";
}

TEST_F(DataExchangeTest, BadFilesLeaveTheDocumentAsItWas)
{
    ASSERT_EQ(m->ExportData(NativePath(folder.File("good.STR"))), 1);
    ASSERT_EQ(m->ExportData(NativePath(folder.File("good.DSD"))), 1);
    const std::string str = folder.Read("good.STR");
    const std::string dsd = folder.Read("good.DSD");
    // Replaces the first match only and fails the test when there is none, so a case cannot pass
    // with a file that was never damaged.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string saved = Document();
    struct Case {
        std::string name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        { "last.STR", replaced(str, "  13.000, 30, 35", "  13.000, 31, 35"),
            "Line 5: fields 2 and 3 (strike, dip): the strike and dip 31/35" },
        { "depth.STR", replaced(str, "  12.000", "  12,000"), "Line 4: fields 2 and 3 (strike, dip)" },
        { "depth2.STR", replaced(str, "  12.000", "  x12.000"), "Line 4: field 1 (depth) \"x12.000\"" },
        { "class.STR", replaced(str, "  13.000, 30, 35, 2", "  13.000, 30, 35, 7"),
            "choice 8 is not among the 4" },
        { "field.DSD", replaced(dsd, "UNIT,3,3\r\n[E_FIELD]", "UNIT,3,3"),
            "field 1 (REC_DEPTH) has no line" },
        { "pair.DSD", replaced(dsd, "-45/-90", "-45 -90"), "field 2 (strike/dip) \"-45 -90\" has no \"/\"" },
        { "last.DSD", replaced(dsd, "  13.000,30/35", "  13.000,30/36"),
            "field 2 (strike/dip): the strike and dip 30/36" },
        { "other.txt", str, "is no Polnet file" },
    };
    for (const Case& c : cases) {
        folder.Write(c.name, c.bytes);
        prompts.ExpectMessage(PromptAnswer::Ok, c.says);
        EXPECT_EQ(m->ImportPolnetData(NativePath(folder.File(c.name))), 0) << c.name;
        // Comparing the written document also catches a change that did not set the modified
        // state.
        EXPECT_EQ(Document(), saved) << c.name;
        EXPECT_FALSE(m->IsModified()) << c.name;
    }
    prompts.ExpectMessage(PromptAnswer::Ok, "could not be opened");
    EXPECT_EQ(m->ImportPolnetData(NativePath(folder.File("missing.STR"))), 0);
    // No window was told to refresh by any of the failed imports, the missing file included.
    EXPECT_EQ(log, CallLog {});
}
