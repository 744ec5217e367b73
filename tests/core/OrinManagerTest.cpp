/*
 * Drives TOrinManager through the life of a document (new, open, save, close, options) with fakes
 * for the main window, the document data, the windows and the add-ons. The fakes write text lines
 * to one shared CallLog, so a test clears the log after its set-up and then compares the whole
 * sequence or looks for single lines. FakeDocumentScript holds both what the fake document answers
 * and what the manager writes into it. Message boxes are answered from ScriptedPrompts, so the
 * answers must be queued before the call that shows them. Two short tests at the end use
 * TDocumentDataSideFactory instead of the fake data and check the help document path.
 */
#include "ManagerFakes.h"

#include "core/DocumentDataSide.h"
#include "core/History.h"
#include "core/LogoLibrary.h"
#include "core/StandInDocumentSide.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Members are built in declaration order, so log and script must stay above the fakes that are
// constructed with them. GoogleTest makes a new fixture for each test, but within one test the
// script, the refusal and the log carry over from one manager to the next.
class ManagerTest : public testing::Test {
protected:
    TempRegistry registry;
    CallLog log;
    FakeDocumentScript script;
    FakeMainWindow main { log };
    FakeDataFactory<> dataFactory { log, script };
    FakeWindowFactory windowFactory { log };
    FakeAddOns addOns { log };
    ScriptedPrompts prompts;

    // Pass false when the add-on lines would only clutter the log. A test that sets addOns.refuse
    // needs the add-ons attached, or nobody is there to refuse.
    std::unique_ptr<TOrinManager> MakeManager(bool withAddOns = true)
    {
        auto m = std::make_unique<TOrinManager>(main, dataFactory, windowFactory);
        m->SetCaptionBase("LUMO Image Processing");
        if (withAddOns)
            m->AttachAddOns(&addOns);
        return m;
    }
    // A new document with one Lum link, modified once.
    std::unique_ptr<TOrinManager> ModifiedNewDocument()
    {
        auto m = MakeManager();
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(m->NewDocument());
        m->SetModified();
        // Drops the lines of NewDocument and the "main 20114=1" of SetModified, so that a test
        // sees only what its own call logs.
        log.clear();
        return m;
    }
};

TEST_F(ManagerTest, RegistersTheOrinMessage)
{
    auto m = MakeManager();
    // Registering the same text again gives the same number, so the comparison holds whichever
    // side registers first. Zero would mean that the registration failed.
    EXPECT_EQ(OrinMessageNumber(), RegisterWindowMessage("WM_ORIN_MESSAGES"));
    EXPECT_NE(OrinMessageNumber(), 0u);
}

TEST_F(ManagerTest, ModifiedIsToldOncePerChangeAndAgainAfterSave)
{
    auto m = MakeManager();
    ASSERT_TRUE(m->NewDocument());
    log.clear();
    m->SetModified();
    // The flag is already set, so this call is silent and the count below stays at 1.
    m->SetModified();
    EXPECT_EQ(Count(log, "main 20114=1"), 1);
    ASSERT_TRUE(m->SaveDocument(NativePath("/d/a.LMI")));
    EXPECT_FALSE(m->IsModified());
    m->SetModified();
    // The log was not cleared in between, so 2 is the old line plus one new line: saving reset the
    // flag and the next change is told again.
    EXPECT_EQ(Count(log, "main 20114=1"), 2);
}

TEST_F(ManagerTest, RequestsRunTheMainWindowFlows)
{
    auto m = MakeManager();
    log.clear();
    m->RequestNewDocument();
    m->RequestOpenDocument();
    m->RequestCloseDocument();
    m->SendMainCommand(20118, 11);
    // The requests only send a command to the main window. The log holds no "create data" or
    // "delete" line, so the manager does not touch a document here.
    EXPECT_EQ(log, (CallLog { "main 20200=0", "main 20201=0", "main 20202=0", "main 20118=11" }));
}

TEST_F(ManagerTest, ResetDeletesTheDocumentObjectsAndLoadsAddOns)
{
    auto m = MakeManager();
    ASSERT_TRUE(m->NewDocument());
    log.clear();
    m->ResetDocument();
    // The add-ons are loaded again only after the document objects are gone.
    EXPECT_EQ(log,
        (CallLog { "delete data", "delete datawindows", "delete lum", "delete kiv", "delete bitmap",
            "addons load" }));
    EXPECT_FALSE(m->HasDocument());
}

TEST_F(ManagerTest, NewDocumentRunsTheStepsInOrder)
{
    // One failure gives two "read header" lines below: the first read fails, the message is
    // answered with Retry, and the second read succeeds.
    script.headerFailures = 1;
    script.lacksDirection = true;
    prompts.ExpectMessage(PromptAnswer::Retry, "/img/hole1.LUM does not exist.\nPlease check file path.");
    prompts.ExpectMessage(PromptAnswer::Ok, "You must check direction adjust, first");
    auto m = MakeManager();
    m->SetLanguage(9, 1);
    log.clear();
    EXPECT_TRUE(m->NewDocument());
    // The data object exists before the link dialog is shown, and the add-ons are asked only after
    // the dialog. The caption is set before the links are loaded, which decides what is left
    // behind when a later step fails. The datawindows come last, 5 before 1.
    const CallLog expected { "addons load", "main 20114=0", "create data", "link dialog", "addons before",
        "addons can new", "template 9", "caption LUMO Image Processing - (Untitled)", "load links dialog",
        "read header", "read header", "header texts new", "lum open 0 /img/hole1.LUM", "header direction new",
        "datawindow 5 Untitled", "datawindow 1 Untitled" };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(m->IsDocumentOpen());
    EXPECT_EQ(m->GetDocumentPath().Text(), "Untitled");
}

// A false result does not mean that nothing is left. The first two cases stop before the document
// counts as open, while the last two stop after that point with the caption already set. The data
// object exists in all four, because it is created before the first step that can stop.
TEST_F(ManagerTest, NewDocumentEndsEarly)
{
    struct Case {
        const char* name;
        bool dialogOk;
        std::string refuse;
        int firstLink;
        bool templateLoads;
        bool documentOpen;
        bool captionSet;
    };
    const Case cases[] = {
        { "link dialog cancelled", false, "", 1, true, false, false },
        { "add-on refuses", true, "can new", 1, true, false, false },
        { "no Lum link", true, "", 0, true, true, true },
        { "template missing", true, "", 1, false, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Script and add-ons are shared by the rounds, so each round sets every field it depends
        // on.
        script.linkDialogOk = c.dialogOk;
        addOns.refuse = c.refuse;
        script.firstLumLink = c.firstLink;
        script.templateLoads = c.templateLoads;
        if (!c.templateLoads)
            prompts.ExpectMessage(PromptAnswer::Ok, "Failed to load Template.");
        // Only the third case gets as far as the link check. Queuing the message for the cancelled
        // or refused case would leave it unused and fail the Remaining check below.
        if (c.dialogOk && c.refuse.empty() && c.firstLink < 1)
            prompts.ExpectMessage(PromptAnswer::Ok, "No LUM file selected.");
        auto m = MakeManager();
        log.clear();
        main.caption.clear();
        EXPECT_FALSE(m->NewDocument());
        EXPECT_EQ(m->IsDocumentOpen(), c.documentOpen);
        EXPECT_EQ(!main.caption.empty(), c.captionSet);
        EXPECT_TRUE(m->HasDocument());
        EXPECT_EQ(prompts.Remaining(), 0u);
    }
}

TEST_F(ManagerTest, NewTakesTheWidthSettingsFromTheOptions)
{
    tagOrinOptions o = DefaultOrinOptions();
    o.WidthDecimals = 2;
    o.WidthStep = 25;
    o.CalcMethodOfWidth = 1;
    auto m = MakeManager(false);
    // Applied while no document is open, so no question is asked. The new document then takes over
    // these values.
    m->ApplyOptions(o);
    ASSERT_TRUE(m->NewDocument());
    EXPECT_EQ(script.decimals, 2);
    EXPECT_EQ(script.step, 25);
    EXPECT_EQ(script.method, 1);
}

TEST_F(ManagerTest, OpenLmiRunsTheStepsInOrder)
{
    auto m = MakeManager();
    log.clear();
    // The lower-case extension is treated like .LMI: the links come from the document and no link
    // dialog is shown.
    EXPECT_TRUE(m->OpenDocument(NativePath("/d/a.lmi")));
    const CallLog expected { "delete data", "delete datawindows", "delete lum", "delete kiv", "delete bitmap",
        "addons load", "addons before", "addons can open /d/a.lmi", "main 20114=0", "create data",
        "read /d/a.lmi", "caption LUMO Image Processing - (/d/a.lmi)", "load links document", "read header",
        "header texts open", "header direction if none", "lum open 0 /img/hole1.LUM", "lum offsets 1 1 2 3",
        "datawindow 5 /d/a.lmi", "addons event 4" };
    // The reset of a manager without a document deletes nothing.
    CallLog trimmed;
    // rfind with position 0 tests whether the line starts with "delete". Such lines are dropped
    // from both lists, so only the order of the remaining steps is compared.
    for (const auto& line : log)
        if (line.rfind("delete", 0) != 0)
            trimmed.push_back(line);
    CallLog expectedTrimmed;
    for (const auto& line : expected)
        if (line.rfind("delete", 0) != 0)
            expectedTrimmed.push_back(line);
    EXPECT_EQ(trimmed, expectedTrimmed);
    std::string first;
    // Entry 1 is the first history entry. The call returns 1 when it exists and 0 when it does
    // not.
    EXPECT_EQ(ReadHistoryEntry(1, first), 1);
    EXPECT_EQ(first, "/d/a.lmi");
}

TEST_F(ManagerTest, OpenTakesTheDocumentWidthSettingsByVersion)
{
    struct Case {
        int version;
        int decimals, method;
    };
    // The file version decides what the program options take from the document. 402 leaves
    // decimals and method at 0, 403 takes the decimals (2), and 404 takes the method (1) as well.
    for (const Case c : { Case { 402, 0, 0 }, Case { 403, 2, 0 }, Case { 404, 2, 1 } }) {
        SCOPED_TRACE(c.version);
        script.version = c.version;
        script.decimals = 2;
        // The width step goes the other way in all three versions: the 50 of the document is
        // replaced by the 10 of the options. The script must therefore be filled again in each
        // round.
        script.step = 50;
        script.method = 1;
        auto m = MakeManager(false);
        tagOrinOptions o = DefaultOrinOptions();
        o.WidthStep = 10;
        m->ApplyOptions(o);
        ASSERT_TRUE(m->OpenDocument(NativePath("/d/a.LMI")));
        tagOrinOptions now;
        m->GetOptions(now);
        EXPECT_EQ(now.WidthDecimals, c.decimals);
        EXPECT_EQ(now.CalcMethodOfWidth, c.method);
        EXPECT_EQ(script.step, 10);
    }
}

TEST_F(ManagerTest, ADocumentNamedRelativeIsOpenedAndSavedByItsAbsolutePath)
{
    ScratchFolder here;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(here.Path());
    auto m = MakeManager(false);
    log.clear();
    // The names are chosen for their bytes: in Shift-JIS the second byte of ソ and of 表 is 0x5C,
    // the backslash, which would split a path handled byte by byte. The detour through ".." must
    // also be gone from the resulting path.
    const bool opened = m->OpenDocument(NativePath("調査/../調査/ソ.LMI"));
    const bool saved = m->SaveDocument(NativePath("表示/コピー.LMI"));
    // The folder is restored before the first ASSERT, which would leave the function on failure
    // and keep the whole process in the scratch folder. That is why the results are held in
    // variables.
    std::filesystem::current_path(before);
    ASSERT_TRUE(opened);
    EXPECT_NE(Find(log, "read " + here.File("調査/ソ.LMI")), -1);
    EXPECT_NE(Find(log, "caption LUMO Image Processing - (" + here.File("調査/ソ.LMI") + ")"), -1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(m->GetDocumentPath(), here.Native("表示/コピー.LMI"));
    EXPECT_NE(Find(log, "write " + here.File("表示/コピー.LMI")), -1);
}

TEST_F(ManagerTest, OpenRefusedByAnAddOnTouchesNothing)
{
    // The text is the log line of the question without its "addons " prefix, path included, so
    // only this one question is refused.
    addOns.refuse = "can open /d/a.LMI";
    auto m = MakeManager();
    log.clear();
    EXPECT_FALSE(m->OpenDocument(NativePath("/d/a.LMI")));
    // The question comes before the modified flag is reset, before any data is created and before
    // the history is written.
    EXPECT_EQ(Find(log, "main 20114=0"), -1);
    EXPECT_EQ(Find(log, "create data"), -1);
    std::string text;
    EXPECT_EQ(ReadHistoryEntry(1, text), 0);
}

TEST_F(ManagerTest, OpenOfAnOldFileAsksForLinksFirst)
{
    auto m = MakeManager(false);
    log.clear();
    EXPECT_TRUE(m->OpenDocument(NativePath("/d/old.LMD")));
    // Find gives the position in the log, so a smaller number means an earlier step.
    EXPECT_LT(Find(log, "link dialog"), Find(log, "read /d/old.LMD"));
    EXPECT_NE(Find(log, "load links dialog"), -1);
    EXPECT_EQ(Find(log, "addons event 4"), -1);

    script.linkDialogOk = false;
    // A new manager, because the first one still has its document open.
    auto fresh = MakeManager(false);
    EXPECT_FALSE(fresh->OpenDocument(NativePath("/d/old.LMD")));
    EXPECT_FALSE(fresh->IsDocumentOpen());
}

TEST_F(ManagerTest, AFirstImageThatIsThereButUnreadableIsNoMissingDisk)
{
    ScratchFolder images;
    // The file must really exist, since its presence is what separates this message from the
    // request for a disk. The failed read itself comes from headerFailures.
    images.Write("hole1.LUM", "not a Lum header");
    script.imageFolder = images.Path();
    script.headerFailures = 100;
    prompts.ExpectMessage(
        PromptAnswer::Cancel, "hole1.LUM cannot be read as a LUM image.\nPlease check the file.");
    auto m = MakeManager(false);
    EXPECT_TRUE(m->OpenDocument(NativePath("/d/a.LMI")));
    // Cancel ends the attempts after one read, and the document opens nevertheless.
    EXPECT_EQ(Count(log, "read header"), 1);
}

TEST_F(ManagerTest, MissingFirstImageIsAskedAgainUntilCancel)
{
    script.headerFailures = 100;
    prompts.ExpectMessage(PromptAnswer::Retry, "Please insert valid disk.");
    prompts.ExpectMessage(PromptAnswer::Cancel, "Please insert valid disk.");
    auto m = MakeManager(false);
    log.clear();
    EXPECT_TRUE(m->OpenDocument(NativePath("/d/a.LMI")));
    // Retry leads to the second read and Cancel stops there. The image is not opened, but the
    // document is, and its datawindow appears.
    EXPECT_EQ(Count(log, "read header"), 2);
    EXPECT_EQ(Find(log, "lum open 0 /img/hole1.LUM"), -1);
    EXPECT_NE(Find(log, "datawindow 5 /d/a.LMI"), -1);
}

TEST_F(ManagerTest, PartlyReadFileOpensAndItsFirstOverwriteAsks)
{
    script.read = TDocumentRead::Partial;
    script.readMessage = "Section [Width] could not be read.";
    // The queued text may be just a part of the message: "[Width]" stands for "Section [Width]
    // could not be read."
    prompts.ExpectMessage(PromptAnswer::Ok, "[Width]");
    auto m = MakeManager(false);
    ASSERT_TRUE(m->OpenDocument(NativePath("/d/a.LMI")));
    EXPECT_TRUE(m->IsDocumentOpen());

    prompts.ExpectMessage(PromptAnswer::No, "was not read completely");
    // An empty path saves to the document's own file, here the partly read one, so the question
    // appears. After No nothing is written.
    EXPECT_FALSE(m->SaveDocument(NativePath()));
    EXPECT_TRUE(script.saved.empty());

    // Another file is written without the question.
    EXPECT_TRUE(m->SaveDocument(NativePath("/d/b.LMI")));
    // The document was saved as b.LMI in between, yet a.LMI still asks: the mark belongs to the
    // file that was read, not to the current path. After one Yes the next save to it has no
    // question queued.
    prompts.ExpectMessage(PromptAnswer::Yes, "was not read completely");
    EXPECT_TRUE(m->SaveDocument(NativePath("/d/a.LMI")));
    EXPECT_TRUE(m->SaveDocument(NativePath("/d/a.LMI")));
    EXPECT_EQ(script.saved, (std::vector<std::string> { "/d/b.LMI", "/d/a.LMI", "/d/a.LMI" }));
}

TEST_F(ManagerTest, FailedReadIsReportedAndNothingOpens)
{
    script.read = TDocumentRead::Failed;
    script.readMessage = "cannot read";
    prompts.ExpectMessage(PromptAnswer::Ok, "cannot read");
    auto m = MakeManager(false);
    EXPECT_FALSE(m->OpenDocument(NativePath("/d/a.LMI")));
    EXPECT_FALSE(m->IsDocumentOpen());
}

TEST_F(ManagerTest, FailedSaveKeepsTheDocumentModified)
{
    auto m = ModifiedNewDocument();
    script.saveOk = false;
    prompts.ExpectMessage(PromptAnswer::Ok, "disk full");
    EXPECT_FALSE(m->SaveDocument(NativePath("/d/a.LMI")));
    EXPECT_TRUE(m->IsModified());
    EXPECT_EQ(Find(log, "main 20114=0"), -1);
    // The new path is taken over only after a successful write. The same holds for the history
    // below.
    EXPECT_EQ(m->GetDocumentPath().Text(), "Untitled");
    std::string text;
    EXPECT_EQ(ReadHistoryEntry(1, text), 0);
}

TEST_F(ManagerTest, SaveRefusedByAnAddOnKeepsTheDocumentModified)
{
    auto m = ModifiedNewDocument();
    // The add-ons are told after the file is written, so this refusal comes when the file is
    // already on disk. The document still counts as modified and gets no history entry.
    addOns.refuse = "saved /d/a.LMI";
    EXPECT_FALSE(m->SaveDocument(NativePath("/d/a.LMI")));
    EXPECT_TRUE(m->IsModified());
    std::string text;
    EXPECT_EQ(ReadHistoryEntry(1, text), 0);
}

TEST_F(ManagerTest, SaveWritesRecordsHistoryAndClearsModified)
{
    auto m = ModifiedNewDocument();
    EXPECT_TRUE(m->SaveDocument(NativePath("/d/a.LMI")));
    EXPECT_EQ(log, (CallLog { "commit info", "write /d/a.LMI", "addons saved /d/a.LMI", "main 20114=0" }));
    EXPECT_FALSE(m->IsModified());
    EXPECT_EQ(m->GetDocumentPath().Text(), "/d/a.LMI");
    std::string text;
    EXPECT_EQ(ReadHistoryEntry(1, text), 1);
    EXPECT_EQ(text, "/d/a.LMI");
}

TEST_F(ManagerTest, CloseWithoutChangesAsksNothing)
{
    auto m = MakeManager();
    ASSERT_TRUE(m->NewDocument());
    log.clear();
    EXPECT_TRUE(m->CloseDocument());
    // The add-ons are asked and then told while the document objects still exist. Only then are
    // the objects deleted, as in ResetDocument.
    EXPECT_EQ(log,
        (CallLog { "addons can close", "addons closing", "release pai", "delete data", "delete datawindows",
            "delete lum", "delete kiv", "delete bitmap", "addons load" }));
    EXPECT_FALSE(m->IsDocumentOpen());
}

// Saving is left to the main window through command 20100, and its result decides whether closing
// goes on. After No, the modified flag is cleared only once the add-ons have agreed, so a refusal
// leaves the document modified. After Yes, the flag is cleared before they are asked.
TEST_F(ManagerTest, CloseOfAModifiedDocument)
{
    struct Case {
        const char* name;
        PromptAnswer answer;
        bool saveWorks;
        std::string refuse;
        bool closed;
        CallLog expected;
    };
    const Case cases[] = {
        { "cancel", PromptAnswer::Cancel, true, "", false, {} },
        { "yes and saved", PromptAnswer::Yes, true, "", true,
            { "main 20100=0", "main 20114=0", "addons can close", "addons closing", "release pai" } },
        { "yes but not saved", PromptAnswer::Yes, false, "", false, { "main 20100=0" } },
        { "no", PromptAnswer::No, true, "", true,
            { "addons can close", "main 20114=0", "addons closing", "release pai" } },
        { "no, add-on refuses", PromptAnswer::No, true, "can close", false, { "addons can close" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = ModifiedNewDocument();
        addOns.refuse = c.refuse;
        main.onSave = [&] { return c.saveWorks; };
        prompts.ExpectMessage(c.answer, "Document is changed. Do you save?");
        EXPECT_EQ(m->CloseDocument(), c.closed);
        CallLog head;
        // Leaves out the lines of the final reset, so the table lists only the steps that differ
        // between the cases.
        for (const auto& line : log)
            if (line.rfind("delete", 0) != 0 && line != "addons load")
                head.push_back(line);
        EXPECT_EQ(head, c.expected);
        EXPECT_EQ(m->IsDocumentOpen(), !c.closed);
        if (!c.closed) {
            EXPECT_TRUE(m->IsModified());
        }
        // The refusal must be lifted first, or the clean-up close of a document that is still open
        // would be refused as well.
        addOns.refuse.clear();
        main.onSave = nullptr;
        if (!c.closed) {
            prompts.ExpectMessage(PromptAnswer::No);
            EXPECT_TRUE(m->CloseDocument());
        }
    }
}

TEST_F(ManagerTest, CloseHidesTheColourDialogWhenShown)
{
    auto m = MakeManager(false);
    ASSERT_TRUE(m->NewDocument());
    m->SetColorDialogShown(true);
    log.clear();
    EXPECT_TRUE(m->CloseDocument());
    // The dialog is hidden before any other logged step of closing.
    EXPECT_EQ(log.front(), "hide color dialog");
}

TEST_F(ManagerTest, ApplyOptionsWritesTheRegistryAndAsksForTheDocument)
{
    auto m = MakeManager(false);
    tagOrinOptions o = DefaultOrinOptions();
    o.TipSize = 12;
    o.WidthDecimals = 1;
    o.WidthStep = 50;
    o.CalcMethodOfWidth = 1;
    m->ApplyOptions(o); // no document: nothing asked
    {
        // The inner block ends the life of this registry object before the manager writes its
        // options again.
        TRegistry r(RegistryRoot::CurrentUser);
        ASSERT_TRUE(r.OpenKey(kOrinRegistryKey, false));
        int32_t v = 0;
        ASSERT_EQ(r.ReadInteger("TipSize", v), TRegistry::Result::Ok);
        EXPECT_EQ(v, 12);
    }
    ASSERT_TRUE(m->NewDocument());
    // NewDocument has just copied 1, 50 and 1 from the options. Setting zeros makes the document
    // differ from them, so that there is something to ask about.
    script.decimals = 0;
    script.step = 0;
    script.method = 0;
    log.clear();
    prompts.ExpectMessage(PromptAnswer::No, "Will you change current document option?");
    m->ApplyOptions(o);
    EXPECT_EQ(script.decimals, 0);
    EXPECT_EQ(script.method, 0);
    // No protects only decimals and method. The step is written whatever the answer, so the
    // document counts as modified.
    EXPECT_EQ(script.step, 50);
    EXPECT_TRUE(m->IsModified());
    EXPECT_EQ(Count(log, "main 20114=1"), 1);

    // The document still holds 0 and 0 against 1 and 1 in the options, so applying the same
    // options asks again.
    prompts.ExpectMessage(PromptAnswer::Yes, "Will you change current document option?");
    prompts.ExpectMessage(PromptAnswer::Ok, "[Update All Data]");
    m->ApplyOptions(o);
    EXPECT_EQ(script.decimals, 1);
    EXPECT_EQ(script.method, 1);
    EXPECT_NE(Find(log, "refresh info options"), -1);
}

TEST_F(ManagerTest, DocumentOptionsExchangeTheWidthSettings)
{
    auto m = MakeManager(false);
    tagOrinOptions o;
    m->GetDocumentOptions(o);
    // Without a document the step reads as 0 and the azimuth as enabled.
    EXPECT_EQ(o.WidthStep, 0);
    EXPECT_EQ(m->GetAzimuthEnabled(), 1);
    EXPECT_EQ(m->SetAzimuthEnabled(0), 0);
    ASSERT_TRUE(m->NewDocument());
    script.step = 25;
    m->GetDocumentOptions(o);
    EXPECT_EQ(o.WidthStep, 25);
    o.WidthStep = 100;
    m->SetDocumentOptions(o);
    EXPECT_EQ(script.step, 100);
    tagOrinOptions program;
    m->GetOptions(program);
    // Setting the document options also changes the program options, so the step of 100 arrives in
    // both.
    EXPECT_EQ(program.WidthStep, 100);
}

} // namespace

namespace {

// Relies on the folder /d not existing on the test machine: opening finds no file and saving finds
// no folder. Closing must still succeed after these failures.
TEST(DocumentDataSideTest, MissingFilesAndFoldersAreReportedPlainly)
{
    TempRegistry registry;
    CallLog log;
    FakeMainWindow main(log);
    TDocumentDataSideFactory data;
    TStandInWindowFactory windows;
    ScriptedPrompts prompts;
    TOrinManager m(main, data, windows);
    prompts.ExpectMessage(PromptAnswer::Ok, "could not be read");
    EXPECT_FALSE(m.OpenDocument(NativePath("/d/a.LMI")));
    EXPECT_FALSE(m.NewDocument()) << "no image link dialog yet";
    prompts.ExpectMessage(PromptAnswer::Ok, "could not be saved");
    EXPECT_FALSE(m.SaveDocument(NativePath("/d/a.LMI")));
    EXPECT_TRUE(m.CloseDocument());
}

} // namespace

namespace {

TEST(HelpDocumentTest, ProgramPathWithItsExtensionReplaced)
{
    struct Case {
        const char* program;
        int language;
        const char* help;
    };
    // The extension is cut off and "2J.PDF" is added for language 17, "2E.PDF" for 9 and 0:
    // "Orin.exe" becomes "Orin2J.PDF". The last path has a dot only in its folder name, which must
    // not be taken for an extension.
    const Case cases[] = {
        { "/opt/orin/Orin", 17, "/opt/orin/Orin2J.PDF" },
        { "/opt/orin/Orin", 9, "/opt/orin/Orin2E.PDF" },
        { "C:\\Prog\\Orin.exe", 17, "C:\\Prog\\Orin2J.PDF" },
        { "/opt/v1.2/Orin", 0, "/opt/v1.2/Orin2E.PDF" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpDocumentPath(c.program, c.language), c.help) << c.program;
}

} // namespace
