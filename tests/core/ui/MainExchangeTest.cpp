/*
 * Exports the attribute data of a generated sample document and imports it again through the main
 * window's menu, with file dialogs and messages answered from a queue filled beforehand. Export
 * picks the format from the extension of the chosen name, and import puts values back into the
 * document's discontinuity records. The tests compare those values as one flat list. Exporting
 * leaves the document unmodified, while a successful import marks it modified.
 */
#include "ProgramFixture.h"
#include "core/DataManager.h"
#include "core/OrinManager.h"
#include "core/ui/Main.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "platform/Sjis.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tools/make-sample/SampleDocument.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// File > Export and File > Import > Attribute Data from Polnet on the
// generated sample document, as the program wires them.
class MainExchangeTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        tagSampleDocumentSpec spec;
        spec.folder = folder.Path();
        ASSERT_EQ(MakeSampleDocument(spec), "");
        MakeMain(linkEditor);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        prompts.ExpectOpenFile(folder.File("SAMPLE.LMI"));
        main->Item("fmOpenDoc")->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(main->DocumentShown());
    }
    // Looked up at each call, so no reference is kept across a change of document.
    TDiscontinuityManager& Store() { return *main->Manager()->DataSide()->DataStore()->Discontinuities(); }
    // Flattens two user values per record into one list. Records count from 1, so record n fills
    // places 2n-2 and 2n-1: record 3 is found at 4 and 5.
    std::vector<int32_t> Values()
    {
        std::vector<int32_t> values;
        tagDiscontinuityRecord r {};
        for (int n = 1; n <= Store().GetCount(); ++n) {
            Store().GetRecord(n, r);
            for (int k = 0; k < 2; ++k)
                values.push_back(r.userValues[k].integer);
        }
        return values;
    }
    // The answer is queued first because the trigger runs the whole export before it returns.
    void Export(const std::string& name)
    {
        prompts.ExpectSaveFile(folder.File(name));
        main->Item("fmExport")->trigger();
    }

    ScratchFolder folder;
};

} // namespace

TEST_F(MainExchangeTest, ExportWritesEveryFormatAndTheHtmlShowsAsATable)
{
    ASSERT_TRUE(main->Item("fmExport")->isEnabled());
    for (const char* name : { "S.STR", "S.DSD", "S.CSV", "S.HTM" })
        Export(name);
    // Question 0 was the open dialog in SetUp, so the first export asked question 1.
    const ScriptedPrompts::Question& asked = prompts.Asked().at(1);
    EXPECT_EQ(asked.caption, "export...");
    // The first 29 characters are exactly the STR entry, which has to lead the list; the other
    // entries are not compared.
    EXPECT_EQ(asked.filter.substr(0, 29), "STR file(*.STR) (*.STR *.str)");
    // Searching backwards from position 0 can match only there, so this tests how the file begins.
    EXPECT_EQ(folder.Read("S.STR").rfind("Sample borehole survey\r\n", 0), 0u);
    EXPECT_EQ(folder.Read("S.DSD").rfind("[BEGIN_FIELD_DEFINE]\r\n", 0), 0u);
    EXPECT_EQ(folder.Read("S.CSV").rfind("Depth, Adjusted depth, Dip direction/dip, Width, Class,", 0), 0u);

    QTextBrowser browser;
    // The file holds Shift-JIS bytes and must be converted before Qt reads it as UTF-8.
    browser.setHtml(QString::fromStdString(Sjis::ToUtf8(folder.Read("S.HTM"))));
    QTextTable* table = nullptr;
    // Keeps the first frame that is a table and passes over the others.
    for (QTextFrame* frame : browser.document()->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(frame);
    ASSERT_NE(table, nullptr);
    // One heading row and one row per record: 5 records would give 6 rows.
    EXPECT_EQ(table->rows(), Store().GetCount() + 1);
    EXPECT_EQ(table->columns(), main->Manager()->DataSide()->DataStore()->Template().ItemCount);
    // Columns count from 0 here, so this is the fifth, matching the fifth heading of the CSV file.
    EXPECT_EQ(table->cellAt(0, 4).firstCursorPosition().block().text(), QStringLiteral("Class"));
    EXPECT_FALSE(main->Manager()->IsModified());
}

TEST_F(MainExchangeTest, ANameWithoutExtensionBecomesStrAndAnExistingOneIsAskedAbout)
{
    Export("plain");
    EXPECT_TRUE(folder.Exists("plain.STR"));
    // Replaces the export by a marker text, so that any rewriting would show.
    folder.Write("plain.STR", "kept");
    // The dialog returns the bare name, so the program itself has to look for the file after
    // adding the extension.
    prompts.ExpectSaveFile(folder.File("plain")).ExpectMessage(PromptAnswer::No, "plain.STR already exists.");
    main->Item("fmExport")->trigger();
    EXPECT_EQ(folder.Read("plain.STR"), "kept");
    prompts.ExpectSaveFile(std::nullopt);
    main->Item("fmExport")->trigger();
    // The full listing shows two things at once: no file named just plain was written, and the
    // cancelled export left nothing behind.
    EXPECT_EQ(folder.List(), "SAMPLE.DAT SAMPLE.HDR SAMPLE.LMI SAMPLE.LUM SAMPLE.tif plain.STR");
}

TEST_F(MainExchangeTest, ImportReadsTheStrBackIntoTheDocument)
{
    const std::vector<int32_t> before = Values();
    Export("S.STR");
    tagDiscontinuityRecord r {};
    for (int n = 1; n <= Store().GetCount(); ++n) {
        Store().GetRecord(n, r);
        // Wipes both values so that the import has something to restore.
        r.userValues[0].integer = r.userValues[1].integer = 0;
        Store().SetRecord(n, r);
    }
    // Guards the test: were the sample's values zero from the start, the comparison after the
    // import would prove nothing.
    ASSERT_NE(Values(), before);
    // Saving clears the modified state, so the one seen later can only come from the import.
    main->Item("fmSaveDoc")->trigger();
    ASSERT_FALSE(main->Item("fmSaveDoc")->isEnabled());

    prompts.ExpectOpenFile(folder.File("S.STR"));
    main->Item("fmiStr")->trigger();
    const ScriptedPrompts::Question& asked = prompts.Asked().back();
    EXPECT_EQ(asked.caption, "import attribute from Polnet");
    EXPECT_EQ(asked.filter, "Polnet file(*.STR,*.DSD) (*.STR *.DSD *.str *.dsd);;all files (*)");
    EXPECT_EQ(Values(), before);
    EXPECT_TRUE(main->Manager()->IsModified());
    EXPECT_TRUE(main->Item("fmSaveDoc")->isEnabled());

    // A file the import rejects must leave every value as it was.
    folder.Write("bad.STR", "t\r\n10.1, 1, 1, 0\r\n");
    prompts.ExpectOpenFile(folder.File("bad.STR")).ExpectMessage(PromptAnswer::Ok, "Nothing was changed.");
    main->Item("fmiStr")->trigger();
    EXPECT_EQ(Values(), before);
    // Checked after the failing import, since the cursor has to be restored on that way out too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}
