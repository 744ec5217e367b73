/*
 * Runs a manager against real data and file code, over a sample document that the fixture writes
 * to a scratch folder, while the windows and the questions to the user are faked. The fake windows
 * write their calls to one shared log, which the tests search afterwards. A prompt has to be
 * scripted before the call that raises it, and its answer decides how a save, close or open goes
 * on. The cases cover the import of KIV side data, the losses when saving as LMD, and the linking
 * of an image when an LMD file is opened.
 */
#include "core/OrinManager.h"

#include "ManagerFakes.h"
#include "SampleFixture.h"
#include "core/DataManager.h"
#include "core/DocumentDataSide.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/WidthManager.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The Lum control and the data windows, telling their refreshes.
class RefreshLog : public FakeWindowFactory {
public:
    explicit RefreshLog(CallLog& log)
        : FakeWindowFactory(log)
        , log_(log)
    {
    }
    std::unique_ptr<TLumDataWindowControlSeam> CreateDataWindowControl() override
    {
        return std::make_unique<Sheets>(log_);
    }
    std::unique_ptr<TLumImageWindowControlSeam> CreateLumControl() override
    {
        return std::make_unique<LumControl>(log_);
    }

private:
    class LumControl : public FakeImageControl {
    public:
        explicit LumControl(CallLog& log)
            : FakeImageControl(log, "lum")
            , log_(log)
        {
        }
        bool NotifyAdjustChange(int reason) override
        {
            // The reason is part of the line, so a test can ask for one kind of refresh, such as
            // "lum refresh 31".
            log_.push_back("lum refresh " + std::to_string(reason));
            return true;
        }

    private:
        CallLog& log_;
    };
    class Sheets : public FakeDataWindows {
    public:
        explicit Sheets(CallLog& log)
            : FakeDataWindows(log)
            , log_(log)
        {
        }
        void NotifyAdjustmentChanged(int member, int reason, int first, int last) override
        {
            // The reason is left out of the line: a search here can tell which sheet and rows were
            // reloaded, but not why.
            log_.push_back("sheet " + std::to_string(member) + " reload " + std::to_string(first) + ".."
                + std::to_string(last));
        }

    private:
        CallLog& log_;
    };
    CallLog& log_;
};

class OldDocuments : public ::testing::Test {
protected:
    // Runs when the members already exist, so folder is ready to take the sample files. lmi then
    // holds the path the tests open.
    void SetUp() override { lmi = WriteSampleDocument(folder); }

    TDataManager& Data(TOrinManager& manager) { return *manager.DataSide()->DataStore(); }

    TempRegistry registry;
    // Declared before main and windows because both take a reference to it while they are
    // constructed.
    CallLog log;
    FakeMainWindow main { log };
    RefreshLog windows { log };
    FileLinkEditor editor;
    // Keeps the address of editor, so what a test puts into editor.files later is what the link
    // step finds.
    TDocumentDataSideFactory factory { {}, &editor, nullptr };
    ScratchFolder folder;
    std::string lmi;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(OldDocuments, TheKivCommandAddsTheSideDataAndRefreshesTheViews)
{
    TOrinManager manager(main, factory, windows);
    ASSERT_TRUE(manager.OpenDocument(NativePath(lmi)));
    // Taken before the import, so the check below is on the growth by 2 and not on a fixed total.
    const int widths = manager.GetWidthCount();
    log.clear();
    EXPECT_EQ(manager.ImportKivSideData(), 1);
    EXPECT_EQ(manager.GetWidthCount(), widths + 2);
    EXPECT_TRUE(manager.IsModified());
    // The reload runs over the whole new list, not just the added rows: with 2 widths before, the
    // line is "sheet 3 reload 1..4". Comparing the position with 0 asks for the line to be there
    // but not for any order among the lines.
    EXPECT_GE(Find(log, "sheet 3 reload 1.." + std::to_string(widths + 2)), 0);
    EXPECT_GE(Find(log, "sheet 2 reload 1..3"), 0);
    EXPECT_GE(Find(log, "lum refresh 31"), 0);
    EXPECT_GE(Find(log, "main " + std::to_string(mccModified) + "=1"), 0);

    // Without side data the user is told and nothing changes.
    std::remove(folder.File("SAMPLE.DAT").c_str());
    // A second manager reads the document again, because the first one already holds the imported
    // widths in memory.
    TOrinManager other(main, factory, windows);
    ASSERT_TRUE(other.OpenDocument(NativePath(lmi)));
    prompts.ExpectMessage(PromptAnswer::Ok, "No linked KIV image has width or comment data");
    EXPECT_EQ(other.ImportKivSideData(), 0);
    EXPECT_FALSE(other.IsModified());
}

TEST_F(OldDocuments, SavingAsLmdSaysWhatIsLostAndKeepsTheDocumentModified)
{
    TOrinManager manager(main, factory, windows);
    ASSERT_TRUE(manager.OpenDocument(NativePath(lmi)));
    ASSERT_FALSE(manager.IsModified());
    const std::string old = folder.File("SAMPLE.LMD");

    // Cancel on the warning stops the save before anything is written: no file appears and the
    // document keeps its LMI path.
    prompts.ExpectMessage(PromptAnswer::Cancel, "- the comments");
    EXPECT_FALSE(manager.SaveDocument(NativePath(old)));
    EXPECT_FALSE(folder.Exists("SAMPLE.LMD"));
    EXPECT_EQ(manager.GetDocumentPath().Text(), lmi);

    prompts.ExpectMessage(PromptAnswer::Ok, "- the image links");
    ASSERT_TRUE(manager.SaveDocument(NativePath(old)));
    EXPECT_TRUE(folder.Exists("SAMPLE.LMD"));
    EXPECT_TRUE(manager.IsModified()) << "Close still asks";
    // The LMD save has left the modified flag set, so closing asks. No lets it close without
    // another save.
    prompts.ExpectMessage(PromptAnswer::No, "Document is changed. Do you save?");
    EXPECT_TRUE(manager.CloseDocument());

    // Saving the document as LMI again clears the flag.
    TOrinManager again(main, factory, windows);
    ASSERT_TRUE(again.OpenDocument(NativePath(lmi)));
    // No prompt is scripted for this save, unlike the one to LMD.
    ASSERT_TRUE(again.SaveDocument(NativePath(folder.File("copy.LMI"))));
    EXPECT_FALSE(again.IsModified());
}

TEST_F(OldDocuments, AnLmdFileOpensAfterItsImageIsLinked)
{
    {
        // The writer lives in its own block, so it is gone before the next manager uses the same
        // main window and log.
        TOrinManager writer(main, factory, windows);
        ASSERT_TRUE(writer.OpenDocument(NativePath(lmi)));
        prompts.ExpectMessage(PromptAnswer::Ok, "LMD");
        ASSERT_TRUE(writer.SaveDocument(NativePath(folder.File("SAMPLE.LMD"))));
        prompts.ExpectMessage(PromptAnswer::No, "Document is changed");
        ASSERT_TRUE(writer.CloseDocument());
    }

    TOrinManager manager(main, factory, windows);
    log.clear();
    // Stands for the user's choice in the link dialog; it must be set before the open that asks
    // for it.
    editor.files = { folder.File("SAMPLE.LUM") };
    ASSERT_TRUE(manager.OpenDocument(NativePath(folder.File("SAMPLE.LMD"))));
    EXPECT_GE(Find(log, "lum open 0 " + folder.File("SAMPLE.LUM")), 0);
    EXPECT_EQ(manager.GetDiscontinuityCount(), 3);
    EXPECT_EQ(manager.GetWidthCount(), 2);
    EXPECT_EQ(Data(manager).GetFileVersion(), 310);
    // Linking the image while opening does not count as a change.
    EXPECT_FALSE(manager.IsModified());

    // The link dialog cancelled: no document and a message.
    TOrinManager cancelled(main, factory, windows);
    // An empty list plays the cancelled dialog.
    editor.files.clear();
    prompts.ExpectMessage(PromptAnswer::Ok, "linked LUM image");
    EXPECT_FALSE(cancelled.OpenDocument(NativePath(folder.File("SAMPLE.LMD"))));
    // Shows that the message really came, and that no prompt scripted earlier was left unasked.
    EXPECT_EQ(prompts.Remaining(), 0u);
}
