/*
 * Runs the main window in the test process with small add-on libraries loaded into it, and checks
 * what crosses the border in both directions. Start lists the libraries, builds the add-on UI, the
 * host and the main window, and OpenSample then loads a document generated afresh for each test.
 * Tests trigger menu actions or call the manager, let waiting work run with RunPending, and
 * compare the lines the add-ons wrote to the shared log. Functions exported by the test libraries,
 * fetched through Library(k).Fn, switch an add-on's behaviour or read back what it saw. Questions
 * to the user are answered by scripted prompts, and an expected one has to be registered before
 * the action that raises it.
 */
#include "../AddOnLibraries.h"
#include "ProgramFixture.h"

#include "controls/ui/CmpPackButtons.h"
#include "core/QadAddOn.h"
#include "core/ui/QadAddOnMenus.h"
#include "model/LumTemplate.h"
#include "platform/Sjis.h"
#include "tools/make-sample/SampleDocument.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The link dialog: the sample's Lum image, or refused.
class SampleLinkEditor final : public IImageLinkEditor {
public:
    // Replaces the whole list with the one sample link when accepting. When refusing it returns
    // before touching the list, so the caller keeps the links it had.
    bool EditLinks(std::vector<tagImageLinkInfo>& links) override
    {
        if (!accept)
            return false;
        links = { LumLink(folder, "SAMPLE.LUM") };
        return true;
    }
    // Set by the fixture's SetUp, with a slash already at the end.
    std::string folder;
    bool accept = true;
};

// Answers every question as a user who does not want anything changed:
// Cancel, No or OK, and no file.
class DecliningPrompts final : public Prompts {
public:
    // Puts itself in place of the prompts installed before and remembers them; the destructor puts
    // them back. Instances therefore have to end in the reverse order of their creation, which a
    // local variable gives by itself.
    DecliningPrompts()
        : previous_(Prompts::Install(this))
    {
    }
    ~DecliningPrompts() override { Prompts::Install(previous_); }
    PromptAnswer Message(
        const std::string&, const std::string& text, PromptButtons buttons, PromptIcon) override
    {
        // Recorded before the answer is chosen, so a question counts whichever buttons it had.
        asked.push_back(text);
        switch (buttons) {
        case PromptButtons::YesNoCancel:
        case PromptButtons::RetryCancel:
        case PromptButtons::OkCancel:
            return PromptAnswer::Cancel;
        // There is no Cancel among these buttons, so No is the answer that changes nothing.
        case PromptButtons::YesNo:
            return PromptAnswer::No;
        default:
            return PromptAnswer::Ok;
        }
    }
    bool OpenFile(const std::string&, const std::string&, const std::string&, std::string&) override
    {
        return false;
    }
    bool SaveFile(const std::string&, const std::string&, const std::string&, std::string&) override
    {
        return false;
    }
    bool ChooseFolder(const std::string&, const std::string&, std::string&) override { return false; }
    std::vector<std::string> asked;

private:
    // Not owned; it has to outlive this object, because the destructor installs it again.
    Prompts* previous_;
};

// Call Start before the other helpers, since the main window, the host and the libraries exist
// only from then on. OpenSample works on the window that Start made.
class AddOnProgramTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The log is shared by the tests, so it is emptied here and again in TearDown; lines left
        // by an earlier test would break the exact comparisons.
        AddOnLog().clear();
        tagSampleDocumentSpec spec;
        spec.folder = folder.Path();
        ASSERT_EQ(MakeSampleDocument(spec), "");
        document = folder.File("SAMPLE.LMI");
        editor.folder = folder.Path() + "/";
    }
    // Takes down in the reverse order of Start: the window was given the host, and the host was
    // given the UI. The libraries go last, so that add-on code is still mapped while these objects
    // shut down. Leaving it to the destructors would not do, because the members of this class die
    // before the inherited window.
    void TearDown() override
    {
        main.reset();
        host.reset();
        ui.reset();
        libraries.clear();
        AddOnLog().clear();
        ProgramFixture::TearDown();
    }

    // Lists the test add-ons (held by the test as well) and starts the
    // program as Orin.cpp wires it.
    void Start(const std::vector<const char*>& names, const char* language = "/US")
    {
        // The order of the names fixes the index for Library(k). The keys count from 10, so the
        // first library is listed as AddOn10 and the second as AddOn11.
        std::vector<ListedAddOn> listed;
        for (const char* name : names) {
            libraries.push_back(std::make_unique<TestAddOnLibrary>(name));
            listed.push_back({ "AddOn" + std::to_string(listed.size() + 10), libraries.back()->Path() });
        }
        ListAddOns(listed);
        // The host needs the UI in its constructor, so the link back from the UI to the host can
        // only be set afterwards. The add-on list is loaded before the main window is made.
        ui = std::make_unique<TAddOnUi>();
        host = std::make_unique<TOrinAddOns>(*ui);
        ui->AttachHost(host.get());
        host->LoadAddOnList();
        MakeMain(editor, LumWiring::ManagerEdits, host.get(), host.get(), language);
        main->resize(1100, 800);
        main->show();
        // A failed ASSERT leaves only this helper, not the test, which is why callers wrap Start
        // and OpenSample in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        RunPending();
    }
    // Counts by position in the names given to Start, not by the host's own list: an add-on the
    // host turned away still has its number here. An index out of range throws.
    TestAddOnLibrary& Library(int k) { return *libraries.at(static_cast<std::size_t>(k)); }
    // File > Open with the sample, in the main window made by Start.
    void OpenSample()
    {
        ASSERT_NO_FATAL_FAILURE(Open());
        RunPending();
    }
    // Work that waited for the event loop, and what it posted in turn.
    static void RunPending()
    {
        // processEvents does not carry out deferred deletions when no event loop is running, so
        // they are sent explicitly. Repeating the pair lets work posted by one round run in the
        // next; work nested deeper than three rounds would stay waiting.
        for (int k = 0; k < 3; ++k) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Hands over the log and empties it, so each comparison sees only what happened since the
    // previous call. A bare call throws away events that are of no interest.
    std::vector<std::string> Events()
    {
        auto events = AddOnLog();
        AddOnLog().clear();
        return events;
    }
    // The events of one add-on, without its name.
    static Lines Of(const Lines& events, const std::string& name)
    {
        // A search starting at 0 going backwards can match only at the very beginning, which makes
        // it a prefix test. For the name A, "A: type" becomes "type", and lines of other add-ons
        // are dropped.
        Lines mine;
        for (const std::string& e : events)
            if (e.rfind(name + ": ", 0) == 0)
                mine.push_back(e.substr(name.size() + 2));
        return mine;
    }
    // Gives the action that follows the item in the first menu holding it, or null when the item
    // is the last one or in no menu.
    QAction* After(QAction* item)
    {
        for (QObject* o : item->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o)) {
                const auto actions = menu->actions();
                const qsizetype at = actions.indexOf(item);
                return at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
            }
        return nullptr;
    }
    QWidget* SubToolPanel() { return main->findChild<QWidget*>(QStringLiteral("SubToolPanel")); }

    SampleLinkEditor editor;
    // The test's own hold on each library keeps its exported functions callable even after the
    // host has been destroyed.
    std::vector<std::unique_ptr<TestAddOnLibrary>> libraries;
    std::unique_ptr<TAddOnUi> ui;
    std::unique_ptr<TOrinAddOns> host;
};

} // namespace

// Events is emptied at each stage, so every list below is the complete and ordered set of calls
// for one user action.
TEST_F(AddOnProgramTest, NewOpenSaveAndCloseReachTheAddOnInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start({ "OrinPlainA" }));
    EXPECT_EQ(Of(Events(), "A"), Lines({ "type", "create", "attach", "manager" }));

    ASSERT_NO_FATAL_FAILURE(OpenSample());
    EXPECT_EQ(Of(Events(), "A"),
        Lines({ "can start document", "before", "can open " + document, "event 3", "event 0", "event 1",
            "event 4" }));

    tagDiscontinuityFixed fixed {};
    fixed.recordedDepth = fixed.adjustedDepth = 11.2;
    fixed.dip = 20;
    // The event has to carry the number as it stands after the edit, so the expected text is built
    // from this variable and not from a constant.
    int number = 0;
    ASSERT_GT(main->Manager()->EditDiscontinuity(2, number, fixed), 0);
    EXPECT_EQ(Of(Events(), "A"), Lines({ "discontinuity 2 " + std::to_string(number) }));

    main->Item("fmSaveDoc")->trigger();
    EXPECT_EQ(Of(Events(), "A"),
        Lines({ "can start save", "write 1 0", "write 0 0", "register", "saved " + document }));

    // Close with a change: the question, the save, then the closing.
    main->Manager()->EditDiscontinuity(8, number, fixed);
    // Drops the event of the edit just made, which served only to leave the document changed so
    // that Close asks.
    Events();
    // Yes makes the save part of closing, which is why the save events appear between "can start
    // close" and "can close" below.
    prompts.ExpectMessage(PromptAnswer::Yes, "Document is changed");
    main->Item("fmCloseDoc")->trigger();
    RunPending();
    EXPECT_EQ(Of(Events(), "A"),
        Lines({ "can start close", "can start save", "write 1 0", "write 0 0", "register",
            "saved " + document, "can close", "closing" }));

    main->Item("fmNewDoc")->trigger();
    RunPending();
    EXPECT_EQ(Of(Events(), "A"), Lines({ "can start document", "before", "can new" }));
    ASSERT_TRUE(main->DocumentShown());

    // A refusal of the add-on stops New before anything is asked.
    main->Item("fmCloseDoc")->trigger();
    RunPending();
    Library(0).Fn<TestAddOnRefuseFn>("TestAddOnRefuse")(13);
    Events();
    main->Item("fmNewDoc")->trigger();
    // The same three calls as for the New that succeeded: the add-on logs "can new" and then
    // refuses. Only the missing document tells the two cases apart.
    EXPECT_EQ(Of(Events(), "A"), Lines({ "can start document", "before", "can new" }));
    EXPECT_FALSE(main->DocumentShown());
}

TEST_F(AddOnProgramTest, TheAddOnsBlockIsWrittenIntoTheSaveAndReadBack)
{
    ASSERT_NO_FATAL_FAILURE(Start({ "OrinPlainA" }));
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    // "深度" in Shift-JIS after the ASCII.
    const std::string text = "block \x90\x5B\x93\x78";
    Library(0).Fn<TestAddOnSetBlockFn>("TestAddOnSetBlock")(text.c_str());
    // Marks the document as changed and saves it twice. The second save has to replace the block
    // in the file, not add another one after it.
    for (int save = 0; save < 2; ++save) {
        main->Manager()->SetModified();
        main->Item("fmSaveDoc")->trigger();
    }
    const std::string saved = folder.Read("SAMPLE.LMI");
    // The text is compared byte for byte, Shift-JIS included, between marker lines ending in CR
    // LF.
    const std::string block = "@BEGIN_TEST_A@\r\n" + text + "\r\n@END_TEST_A@\r\n";
    const std::size_t first = saved.find(block);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(saved.find("@BEGIN_TEST_A@", first + 1), std::string::npos) << "one copy after two saves";
    EXPECT_LT(saved.find("@END_LUMO_DATA@"), first);

    main->Item("fmCloseDoc")->trigger();
    RunPending();
    // The add-on now holds a different text, so the original read back after opening can have come
    // only from the file.
    Library(0).Fn<TestAddOnSetBlockFn>("TestAddOnSetBlock")("other");
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    EXPECT_EQ(Library(0).Fn<TestAddOnBlockReadFn>("TestAddOnBlockRead")(), text);
}

TEST_F(AddOnProgramTest, AnAddOnCallsEveryPlaceOnTheSampleDocument)
{
    ASSERT_NO_FATAL_FAILURE(Start({ "OrinPlainA" }));
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    TOrinManager& m = *main->Manager();
    // No active window: its dialogs would wait for a user.
    main->MdiArea()->setActiveSubWindow(nullptr);
    m.SetActiveChild(nullptr);
    RunPending();
    // From here on EditLinks returns false and leaves its list alone, so a call that reaches the
    // dialog cannot replace the sample's links.
    editor.accept = false;

    // What the manager answers itself, before the add-on edits anything.
    const std::string path = m.GetDocumentPath().Text();
    // These inputs have to match the ones the add-on passes for the same places, or the
    // comparisons further down lose their meaning.
    const double depth[2] = { 10.5, 10.5 };
    int attitude[2] = {};
    m.StrikeDipOfTrace(depth, 200, 0.05, attitude);
    const double p2[2] = { 10.6, 10.6 };
    const double wall = m.WallDistance(depth, p2, 0, 90);
    std::string orientation;
    const int pair[2] = { 90, 45 };
    m.FormatOrientationText(orientation, 5, pair, 6, 0);
    std::string strike, dip;
    TOrinManager::FormatStrikeDip(120, 45, strike, dip);
    int azimuth = 0, inclination = 0;
    m.DirectionAtRecordedDepth(10.5, azimuth, inclination);
    // Zeroed, so that without a comment the text is empty and the string comparisons below still
    // hold.
    tagCommentRecord comment {};
    const bool hasComment = m.GetComment(1, comment);
    tagDepthAdjustPoint point {};
    m.GetDepthAdjustPoint(1, point);
    double top[2] = {}, bottom[2] = {};
    m.GetDepthRange(top, bottom);
    double discDepth[2] = {};
    int discAttitude[2] = {};
    int widthLink = 0;
    double widthValue = 0;
    tagUserValue values[kUserValueSlots] {};
    char discComment[kCommentTextSize] = {};
    ASSERT_TRUE(m.GetDiscontinuity(1, discDepth, discAttitude, widthLink, widthValue, values, discComment));
    tagImageLinkInfo link {};
    ASSERT_TRUE(m.GetImageLink(1, link));
    TLumTemplate tpl;
    ASSERT_TRUE(m.GetTemplate(tpl));
    double converted[2] = { 10.5, 0 };
    m.ConvertDepth(1, converted);
    NativePath chosenPath;
    const int chosen = m.ChooseLumImage(chosenPath, true);
    // In the order of places 52 to 56: the depth adjustments are counts[0] for place 52, the image
    // links counts[4] for place 56.
    const int counts[] = { m.GetDepthAdjustCount(), m.GetDirectionAdjustCount(), m.GetDiscontinuityCount(),
        m.GetWidthCount(), m.GetImageLinkCount() };

    // Installed only after the direct calls above, and it stays until the test ends, so it also
    // answers the requests that run in the last RunPending.
    DecliningPrompts declining;
    auto calls = std::make_unique<TPlaceCalls>();
    Library(0).Fn<TestAddOnCallEveryPlaceFn>("TestAddOnCallEveryPlace")(calls.get());
    const auto& c = calls->place;
    // Each place has to be called exactly once, and the guards show that no call wrote past the
    // room it was given.
    for (int place = 0; place < OrinAddOn::kManagerPlaces; ++place) {
        EXPECT_EQ(c[place].called, 1) << "place " << place;
        EXPECT_EQ(c[place].guardsIntact, 1) << "place " << place;
    }
    // The size protocol and the text copies.
    EXPECT_EQ(c[0].ints[0], static_cast<int>(path.size() + 1));
    // The size asked for includes the terminating null: a path of 20 bytes needs 21.
    EXPECT_EQ(c[0].ints[1], 1);
    EXPECT_EQ(c[0].ints[2], 0);
    EXPECT_EQ(c[0].ints[3], static_cast<int>(path.size() + 1));
    EXPECT_EQ(c[0].answer, 1);
    EXPECT_EQ(c[0].text, path);
    EXPECT_EQ(c[1].answer, 1);
    EXPECT_EQ(c[1].ints[0], tpl.ItemCount);
    EXPECT_EQ(c[2].answer, 1);
    EXPECT_EQ(c[2].ints[1], 0) << "a copy goes back once";
    EXPECT_EQ(c[7].ints[0], attitude[0]);
    EXPECT_EQ(c[7].ints[1], attitude[1]);
    EXPECT_DOUBLE_EQ(c[8].real, wall);
    EXPECT_EQ(c[19].text, orientation);
    // The answer here is the length without the terminating null, unlike the size at place 0.
    EXPECT_EQ(c[19].answer, static_cast<long long>(orientation.size()));
    EXPECT_EQ(c[24].text, strike + "/" + dip);
    EXPECT_EQ(c[29].ints[0], azimuth);
    EXPECT_EQ(c[29].ints[1], inclination);
    EXPECT_EQ(c[31].answer, hasComment ? 1 : 0);
    EXPECT_STREQ(c[31].text, comment.text);
    EXPECT_STREQ(c[32].text, comment.text);
    EXPECT_DOUBLE_EQ(c[33].real, point.adjustedDepth);
    EXPECT_DOUBLE_EQ(c[34].real, top[0]);
    EXPECT_EQ(c[38].answer, 1);
    EXPECT_DOUBLE_EQ(c[38].real, discDepth[0]);
    EXPECT_EQ(c[38].ints[0], discAttitude[0]);
    EXPECT_EQ(c[38].ints[2], widthLink);
    EXPECT_STREQ(c[38].text, discComment);
    EXPECT_EQ(c[44].answer, 1);
    EXPECT_EQ(c[44].ints[0], 77) << "no buffer: the size stays";
    EXPECT_STREQ(c[49].text, link.FileName);
    EXPECT_EQ(c[50].answer, 9);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(c[52 + k].answer, counts[k]) << "place " << 52 + k;
    EXPECT_EQ(c[57].answer, 1);
    EXPECT_EQ(c[58].ints[0], tpl.ItemCount);
    EXPECT_STREQ(c[58].text, tpl.Identifiers[1]);
    EXPECT_GT(c[58].ints[1], 0) << "the choices it asked for";
    EXPECT_DOUBLE_EQ(c[112].real, converted[1]);
    // Edits answer as the record operations do.
    EXPECT_EQ(c[26].ints[0], -1) << "command 3";
    EXPECT_GT(c[26].answer, 0);
    EXPECT_EQ(c[26].ints[1], c[26].answer);
    EXPECT_GT(c[17].answer, 0);
    EXPECT_GT(c[18].answer, 0);
    EXPECT_EQ(c[18].ints[1], 0) << "no number pointer";
    EXPECT_EQ(c[22].answer, 1);
    EXPECT_EQ(c[23].answer, 1);
    EXPECT_GT(c[116].answer, 0);
    EXPECT_GT(c[115].answer, 0);
    EXPECT_EQ(c[99].answer, 1);
    EXPECT_EQ(c[99].ints[0] + c[99].ints[1] + c[99].ints[2], 0);
    // The reserved places.
    EXPECT_EQ(c[35].answer, 0);
    EXPECT_EQ(c[59].answer, 0);
    // The property dialog shows only for an active Lum or KIV window.
    EXPECT_EQ(c[108].answer, -1);
    EXPECT_EQ(c[94].answer, 0);
    EXPECT_EQ(c[96].answer, chosen);
    // Requests wait; the resets asked first and were cancelled.
    for (int place : { 119, 120, 121 })
        EXPECT_EQ(c[place].answer, 1) << "place " << place;
    for (int place : { 12, 13, 40, 67, 78, 79 })
        EXPECT_EQ(c[place].answer, 0) << "place " << place;
    EXPECT_TRUE(m.IsModified());
    EXPECT_EQ(m.GetLanguage(), 9);
    // Six is the number of places in the list above that answer 0. It is a lower bound, as other
    // calls may ask the same question.
    EXPECT_GE(
        std::count(declining.asked.begin(), declining.asked.end(), "Document is changed. Do you save?"), 6);

    // The waiting requests reach the main window, which asks and stops.
    const std::size_t asked = declining.asked.size();
    RunPending();
    // More questions than before RunPending prove that the waiting requests did run. Each was
    // cancelled, so the document has to be still there.
    EXPECT_GT(declining.asked.size(), asked);
    EXPECT_TRUE(main->DocumentShown());
    EXPECT_TRUE(m.HasDocument());
}

// The add-ons give the names of the Japanese menu while the English one is shown: "fmExport" has
// to find the item named fmExport1.
TEST_F(AddOnProgramTest, PlainAddOnsEditTheMainMenuByName)
{
    ASSERT_NO_FATAL_FAILURE(Start({ "OrinPlainA", "OrinPlainB" }));
    const auto insertA = Library(0).Fn<TestAddOnInsertFn>("TestAddOnInsert");
    const auto insertB = Library(1).Fn<TestAddOnInsertFn>("TestAddOnInsert");
    QAction* exportItem = main->findChild<QAction*>(QStringLiteral("fmExport1"));
    ASSERT_NE(exportItem, nullptr);

    // The caption "-" makes a separator. Its name joins the name of the item found, "DLL" and the
    // number passed last, hence fmExport1DLL1.
    EXPECT_EQ(insertA(0, "fmExport", "-", 1), 0);
    QAction* separator = After(exportItem);
    ASSERT_NE(separator, nullptr);
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(separator->objectName(), QStringLiteral("fmExport1DLL1"));
    // Captions get relays numbered across all plain add-ons.
    EXPECT_EQ(insertA(0, "fmExport", "A's item", 2), 0 + 0);
    // The answer is an index shared by both add-ons: A's item got 0, B's gets 1 and A's next one
    // 2. The separator used up none, and an unknown name answers -1.
    EXPECT_EQ(insertB(0, "fmExport", "B's item", 3), 1);
    EXPECT_EQ(insertA(1, "fmImport", "Under import", 4), 2);
    EXPECT_EQ(insertA(0, "NoSuchItem", "x", 5), -1);
    // Each insertion goes directly after the named item, so the newest stands first: Export, B's
    // item, A's item, the separator.
    EXPECT_EQ(After(exportItem)->text(), QStringLiteral("B's item"));
    QMenu* import = main->findChild<QMenu*>(QStringLiteral("fmImport1"));
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->actions().back()->text(), QStringLiteral("Under import"));

    OrinAddOn::TPlainMenuCallbacks* callbacks = Library(0).Fn<TestAddOnCallbacksFn>("TestAddOnCallbacks")();
    ASSERT_NE(callbacks, nullptr);
    int size = 0;
    // Without a buffer the call only reports the size needed: "A's item" has 8 characters and a
    // terminating null, so 9.
    EXPECT_EQ(callbacks->MenuCaptionByIndex(0, nullptr, &size), 1);
    EXPECT_EQ(size, 9);
    char small[4] = {};
    // Passed in, size is the room in the buffer. Four bytes are too few for nine, so the call
    // fails and again reports 9.
    size = 4;
    EXPECT_EQ(callbacks->MenuCaptionByIndex(0, small, &size), 0);
    EXPECT_EQ(size, 9);
    char caption[] = "\x83\x41\x83\x68\x83\x49\x83\x93";
    // With a null size the call sets the caption instead of reading it. Index 1 is B's item, so
    // callbacks handed to one add-on also reach the items of another.
    EXPECT_EQ(callbacks->MenuCaptionByIndex(1, caption, nullptr), 1);
    EXPECT_EQ(After(exportItem)->text(), QStringLiteral("アドオン"));
    EXPECT_EQ(callbacks->MenuCaptionByIndex(7, nullptr, &size), 0);
    int off = 0;
    // The answer is the state after the call, not success: switching off gives 0, switching on
    // gives 1. A null pointer changes nothing and only asks. An index or name that does not exist
    // also answers 0.
    EXPECT_EQ(callbacks->EnableMenuByIndex(1, &off), 0);
    EXPECT_FALSE(After(exportItem)->isEnabled());
    int on = 1;
    EXPECT_EQ(callbacks->CheckMenuByIndex(0, &on), 1);
    EXPECT_EQ(callbacks->CheckMenuByIndex(0, nullptr), 1);
    EXPECT_EQ(callbacks->EnableMenuByIndex(-1, &on), 0);

    // Items whose English twins are named otherwise are found too.
    struct Twin {
        const char* japanese;
        const char* english;
    };
    for (const Twin& t :
        { Twin { "KU1", "UpdataAllData1" }, Twin { "N4", "N11" }, Twin { "WindowMenuJ", "WindowMenuE" },
            Twin { "fmStackJ3", "fmStackE3" }, Twin { "fmNewDoc", "fmNewDoc1" } }) {
        QAction* item = main->findChild<QAction*>(QString::fromLatin1(t.english));
        ASSERT_NE(item, nullptr) << t.english;
        // A hidden action counts as disabled.
        item->setVisible(true);
        EXPECT_EQ(callbacks->EnableNamedMainMenuItem(t.japanese, &off), 0) << t.japanese;
        EXPECT_FALSE(item->isEnabled()) << t.english;
        EXPECT_EQ(callbacks->EnableNamedMainMenuItem(t.japanese, &on), 1) << t.japanese;
    }
    EXPECT_EQ(callbacks->EnableNamedMainMenuItem("NoSuchItem", &on), 0);

    // A click reaches the add-on that made the item, with caption and tag 0.
    EXPECT_EQ(callbacks->EnableMenuByIndex(2, nullptr), 0) << "as disabled as Import";
    // A disabled action ignores trigger, so the item has to be enabled before the click below can
    // arrive.
    EXPECT_EQ(callbacks->EnableMenuByIndex(2, &on), 1);
    Events();
    import->actions().back()->trigger();
    const char* last = nullptr;
    EXPECT_EQ(Library(0).Fn<TestAddOnClicksFn>("TestAddOnClicks")(&last), 1);
    EXPECT_STREQ(last, "Under import");
    EXPECT_EQ(Events(), Lines({ "A: click Under import 0" }));
}

// Here the menu item is itself named fmExport, so the name matches directly. There is no search
// for twins the other way round: the English name fmExport1 answers -1.
TEST_F(AddOnProgramTest, InTheJapaneseMenuNamesAreTakenAsTheyStand)
{
    ASSERT_NO_FATAL_FAILURE(Start({ "OrinPlainA" }, "/JP"));
    const auto insert = Library(0).Fn<TestAddOnInsertFn>("TestAddOnInsert");
    QAction* exportItem = main->findChild<QAction*>(QStringLiteral("fmExport"));
    ASSERT_NE(exportItem, nullptr);
    EXPECT_EQ(insert(0, "fmExport", "-", 7), 0);
    EXPECT_EQ(After(exportItem)->objectName(), QStringLiteral("fmExportDLL7"));
    EXPECT_EQ(insert(0, "fmExport1", "x", 8), -1);
}

TEST_F(AddOnProgramTest, AClassLibraryAddOnPutsItsItemAfterExportAndItsPackagesOnTheToolPanel)
{
    ASSERT_NO_FATAL_FAILURE(Start({ "OrinClass" }));
    ASSERT_EQ(host->Count(), 1);
    ASSERT_TRUE(host->At(0).IsLoaded());
    QAction* exportItem = main->findChild<QAction*>(QStringLiteral("fmExport1"));
    QAction* item = Library(0).Fn<QAction* (*)()>("TestClassAddOnItem")();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(After(exportItem), item);
    EXPECT_EQ(item->text(), QStringLiteral("&Add-on Window..."));

    auto control = Library(0).Fn<QWidget* (*)(int)>("TestClassAddOnControl");
    auto* step = qobject_cast<TStepPackage*>(control(1));
    auto* select = qobject_cast<TSelectPackage*>(control(2));
    QWidget* panel = control(0);
    ASSERT_TRUE(step && select && panel);
    EXPECT_EQ(step->parentWidget(), SubToolPanel());
    EXPECT_EQ(step->x(), 0) << "at the left of the tool panel";
    // The controls stand side by side without a gap, each starting where the one before it ends.
    EXPECT_EQ(select->x(), step->width());
    EXPECT_EQ(panel->x(), step->width() + select->width());
    EXPECT_EQ(step->height(), SubToolPanel()->height());
    ASSERT_EQ(select->GetCount(), 5);
    EXPECT_EQ(step->GetCount(), 5);

    // The step package drives the select package, which the panel shows.
    auto* shown = panel->findChild<QLabel*>();
    QTest::mouseClick(step->NextButton(), Qt::LeftButton);
    QTest::mouseClick(step->NextButton(), Qt::LeftButton);
    // Indexes count from 0 and captions from 1: index 1 shows "Item 2", and button 3 below shows
    // "Item 4".
    EXPECT_EQ(select->ItemIndex(), 1);
    EXPECT_TRUE(select->ButtonList()[1]->Down());
    EXPECT_EQ(shown->text(), QStringLiteral("Item 2"));
    QTest::mouseClick(select->ButtonList()[3], Qt::LeftButton);
    EXPECT_EQ(shown->text(), QStringLiteral("Item 4"));

    // Its item opens its window, whose own menu joins the main menu while
    // the window is active.
    item->trigger();
    RunPending();
    QWidget* form = Library(0).Fn<QWidget* (*)()>("TestClassAddOnForm")();
    ASSERT_NE(form, nullptr);
    // The form sits inside an MDI sub-window, so its parent is what has to be made active for the
    // menus to merge.
    main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    RunPending();
    // Looks through the menu bar anew on each call, because the add-on's menu comes and goes with
    // its window; null means it is not merged.
    const auto merged = [this] {
        for (QAction* a : main->menuBar()->actions())
            if (a->menu() && a->menu()->objectName() == QStringLiteral("AddOnMenu"))
                return a;
        return static_cast<QAction*>(nullptr);
    };
    QAction* addOnMenu = merged();
    ASSERT_NE(addOnMenu, nullptr);
    ASSERT_NE(addOnMenu->menu(), nullptr);
    addOnMenu->menu()->findChild<QAction*>(QStringLiteral("AddOnNext"))->trigger();
    // The click on button 3 left index 3 selected, so one step forward gives 4, the last of the
    // five items.
    EXPECT_EQ(select->ItemIndex(), 4);
    main->MdiArea()->setActiveSubWindow(nullptr);
    RunPending();
    main->MdiArea()->closeAllSubWindows();
    RunPending();
    EXPECT_EQ(merged(), nullptr);
}

TEST_F(AddOnProgramTest, AClassLibraryAddOnThatRefusesLeavesNothingOfItsOwnBehind)
{
    ASSERT_NO_FATAL_FAILURE(Start({ "OrinClassRefuseSetup", "OrinPlainA" }));
    ASSERT_EQ(host->Count(), 1);
    // The add-on that refused is not kept in the host's list, so the second library is the host's
    // first entry.
    EXPECT_EQ(host->At(0).Path(), Library(1).Path());
    // Its menu item and its three controls are gone.
    QAction* exportItem = main->findChild<QAction*>(QStringLiteral("fmExport1"));
    EXPECT_EQ(After(exportItem)->isSeparator(), true);
    EXPECT_TRUE(SubToolPanel()->findChildren<QWidget*>().isEmpty());
    // Can still be called because the test holds the library itself; null shows that the add-on no
    // longer has its item.
    EXPECT_EQ(Library(0).Fn<QAction* (*)()>("TestClassAddOnItem")(), nullptr);
    // The plain add-on still works.
    ASSERT_NO_FATAL_FAILURE(OpenSample());
}

TEST_F(AddOnProgramTest, ClassLibraryLibrariesStayLoadedUntilTheProgramEnds)
{
    ASSERT_NO_FATAL_FAILURE(Start({ "OrinClassRefuseRelease" }));
    ASSERT_EQ(host->Count(), 1);
    main.reset();
    host.reset();
    ui.reset();
    // Copied first, because the next line destroys the library object. That also gives up the
    // test's own hold, so a library still in memory afterwards is not there on the test's account.
    const std::string path = Library(0).Path();
    libraries.clear();
    EXPECT_TRUE(TestAddOnLibrary::InMemory(path)) << "it refused to be released";
}

TEST_F(AddOnProgramTest, MisbehavingAddOnsLeaveTheProgramRunningAndTheDocumentWhole)
{
    ASSERT_NO_FATAL_FAILURE(
        Start({ "OrinBadNoType", "OrinBadNullEntry", "OrinBadEmptySlots", "OrinPlainA", "OrinBadNoCreate" }));
    // Three of the five libraries are kept. Library(3) below still means OrinPlainA, the fourth
    // name given to Start.
    ASSERT_EQ(host->Count(), 3);
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    TestAddOnLibrary& a = Library(3);
    a.Fn<TestAddOnMisbehaveFn>("TestAddOnMisbehave")(kThrow | kResetInBroadcasts | kUseWhileUnloading);

    // An edit whose broadcast throws still counts.
    tagDiscontinuityFixed fixed {};
    fixed.recordedDepth = fixed.adjustedDepth = 11.3;
    int number = 0;
    ASSERT_GT(main->Manager()->EditDiscontinuity(2, number, fixed), 0);
    EXPECT_TRUE(main->Manager()->IsModified());
    intptr_t result = 0;
    EXPECT_EQ(main->WndProc(2662, 1, 2), 0);
    EXPECT_FALSE(host->PassMessage(2935, 0, 0, result));

    // Close and New from inside a broadcast wait, then ask first.
    Events();
    // The add-on asks for Close and New during this call. The log shows that it returned to the
    // add-on without either having run.
    EXPECT_TRUE(host->CanCloseDocument());
    EXPECT_EQ(Of(Events(), "A"), Lines({ "can close", "reset inside close 00" }));
    // One question for Close and one for New, both raised in RunPending. Cancelling both keeps the
    // document and its changes for the steps that follow.
    prompts.ExpectMessage(PromptAnswer::Cancel, "Document is changed");
    prompts.ExpectMessage(PromptAnswer::Cancel, "Document is changed");
    RunPending();
    EXPECT_TRUE(main->Manager()->HasDocument());
    EXPECT_TRUE(main->Manager()->IsModified());

    // The document still asks to be saved, and saves.
    a.Fn<TestAddOnMisbehaveFn>("TestAddOnMisbehave")(kUseWhileUnloading);
    // The add-on no longer resets from inside broadcasts, so closing raises a single question.
    prompts.ExpectMessage(PromptAnswer::Yes, "Document is changed");
    main->Item("fmCloseDoc")->trigger();
    RunPending();
    EXPECT_FALSE(main->DocumentShown());
    EXPECT_NE(folder.Read("SAMPLE.LMI").find("@BEGIN_TEST_A@"), std::string::npos);

    // After Close the interface reaches the new manager.
    OrinAddOn::TOrinManagerIF* object = a.Fn<TestAddOnManagerFn>("TestAddOnManager")();
    // The add-on holds the address of the host's own interface object, which stays the same when
    // Close replaces the manager behind it. The pointer it got at the start therefore remains
    // usable.
    ASSERT_EQ(object, &host->Interface());
    EXPECT_EQ(object->table->GetLanguage(object), 9);
    EXPECT_EQ(object->table->GetDiscontinuityCount(object), 0);

    // The program ends cleanly; while unloading, the interface answers nothing.
    main->close();
    RunPending();
    main.reset();
    // Fetched before the host goes and called afterwards, which works because the test still holds
    // the library.
    const auto answers = a.Fn<TestAddOnUnloadAnswersFn>("TestAddOnUnloadAnswers");
    host.reset();
    EXPECT_STREQ(answers(), "finish 0 0 0, free 0 0 0");
}

TEST_F(AddOnProgramTest, RequestsFromInsideACallRunOnceItHasReturned)
{
    ASSERT_NO_FATAL_FAILURE(Start({ "OrinPlainA" }));
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Library(0).Fn<TestAddOnMisbehaveFn>("TestAddOnMisbehave")(kRequestClose);
    // Kept to show that the manager is not replaced during the save. It must not be used after
    // RunPending, when Close has put a new manager in its place.
    TOrinManager* before = main->Manager();
    main->Manager()->SetModified();
    // Saving asks the add-on, which asks for Close: the save finishes first.
    main->Item("fmSaveDoc")->trigger();
    EXPECT_EQ(main->Manager(), before);
    // The save has cleared the changed flag before the waiting Close runs, so no question comes up
    // and none has to be expected.
    EXPECT_FALSE(before->IsModified());
    RunPending();
    EXPECT_FALSE(main->DocumentShown());
    EXPECT_NE(main->Manager(), nullptr);
}

TEST_F(AddOnProgramTest, MessagesOfTheMainWindowReachTheAddOns)
{
    ASSERT_NO_FATAL_FAILURE(Start({ "OrinPlainA", "OrinPlainB" }));
    // Only B is told to handle messages, with 41 as its answer. A is listed first but does not
    // take them, so they have to travel on to B.
    Library(1).Fn<TestAddOnHandleMessagesFn>("TestAddOnHandleMessages")(1, 41);
    Events();
    EXPECT_EQ(main->WndProc(2935, 5, 6), 41);
    EXPECT_EQ(main->WndProc(74, 7, 8), 41);
    EXPECT_EQ(main->WndProc(2000, 0, 0), 0);
    // Message 2000 answers 0 and leaves no line at all, so it was not passed on to the add-ons.
    EXPECT_EQ(Events(), Lines({ "B: message 2935 5 6", "B: copydata 0" }));
}
