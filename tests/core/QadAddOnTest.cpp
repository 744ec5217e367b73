/*
 * Runs the add-on host, TOrinAddOns, against small test libraries and checks what reaches them and
 * what comes back. The libraries write a line to the shared AddOnLog for the calls they get, and
 * the tests compare those lines in order. A host test loads its libraries through LoadedHost,
 * switches their behaviour through functions fetched by name with Fn, makes a call on the host and
 * then takes the log with Events. The first two tests need no host: they cover the version parser
 * and the add-on list kept in the registry.
 */
#include "AddOnLibraries.h"
#include "ManagerFakes.h"

#include "core/QadAddOn.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The host's user-interface side without a user interface: no menus, no
// panels; posted work waits until the test runs it.
class FakeAddOnUi final : public TAddOnUiSeam {
public:
    void AttachMainWindow(QMainWindow*) override { }
    QApplication* Application() override { return nullptr; }
    QScreen* Screen() override { return nullptr; }
    QMenuBar* MainMenu() override { return nullptr; }
    QWidget* ToolPanel() override { return nullptr; }
    Callbacks AddOnCallbacks() override { return {}; }
    // Both kinds of release go into one list: an add-on's pointer for a single release, nullptr
    // for the release of everything.
    void ReleaseMadeFor(const TOrinAddOn* addOn) override { released.push_back(addOn); }
    void ReleaseAllMade() override { released.push_back(nullptr); }
    void ProcessPendingMessages() override { }
    void Post(std::function<void()> work) override { posted.push_back(std::move(work)); }
    void CancelPosted() override { posted.clear(); }
    QWidget* WidgetOf(TChildFormSeam*) override { return nullptr; }
    TChildFormSeam* FormOf(QWidget*) override { return nullptr; }
    void* ProcessHandle() override { return nullptr; }
    std::vector<std::string> CommandLine() override { return { "/opt/orin/Orin", "/JP" }; }

    // Runs one batch. The list is moved out first, so work that posts more work adds to the
    // emptied member and not to the vector being looped over; the new work waits for the next
    // call.
    void RunPosted()
    {
        auto work = std::move(posted);
        // A moved-from vector has no promised contents, so it is emptied explicitly.
        posted.clear();
        for (auto& w : work)
            w();
    }
    std::vector<std::function<void()>> posted;
    std::vector<const TOrinAddOn*> released;
};

class AddOnHostTest : public testing::Test {
protected:
    // The log is shared by the tests, so leftovers of one would show up in the next one's expected
    // lines.
    void SetUp() override { AddOnLog().clear(); }
    void TearDown() override { AddOnLog().clear(); }

    // The host with the listed libraries, loaded as a document reset does.
    std::unique_ptr<TOrinAddOns> LoadedHost(const std::vector<std::string>& paths)
    {
        // Paths keep their order as indexes: the first one listed becomes At(0).
        auto host = std::make_unique<TOrinAddOns>(ui);
        for (const std::string& path : paths)
            host->Add(path, 1.0);
        // The manager gets a plain pointer; the returned unique_ptr keeps ownership of the host.
        manager->AttachAddOns(host.get());
        host->LoadAll(*manager);
        return host;
    }
    // Takes the log and empties it, so a comparison covers only what happened since the last call.
    // Calling it without using the result throws away the lines logged by loading.
    std::vector<std::string> Events()
    {
        auto events = AddOnLog();
        AddOnLog().clear();
        return events;
    }

    TempRegistry registry;
    CallLog log;
    FakeDocumentScript script;
    FakeMainWindow main { log };
    FakeDataFactory<> dataFactory { log, script };
    FakeWindowFactory windowFactory { log };
    ScriptedPrompts prompts;
    FakeAddOnUi ui;
    // Declared last because its initializer uses the members above, which must also outlive it.
    std::unique_ptr<TOrinManager> manager = std::make_unique<TOrinManager>(main, dataFactory, windowFactory);
};

using Lines = std::vector<std::string>;

} // namespace

TEST(AddOnList, VersionTextsAreDecimalNumbersOrZero)
{
    // The whole text must be a number: blanks around it are accepted, but "1.3abc" gives 0 and not
    // 1.3. A comma is no decimal point, and a number too large for a double gives 0 instead of
    // infinity.
    const struct {
        const char* text;
        double version;
    } cases[] = {
        { "1.3", 1.3 },
        { " 2 ", 2.0 },
        { "0.5", 0.5 },
        { "abc", 0.0 },
        { "1.3abc", 0.0 },
        { "", 0.0 },
        { "1,3", 0.0 },
        { "1e999", 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AddOnVersion(c.text), c.version) << c.text;
}

TEST(AddOnList, ReadsTheMachineKeyAndAsksToRenewAnOldRqdAddOn)
{
    TempRegistry registry;
    ScriptedPrompts prompts;
    EXPECT_TRUE(ReadAddOnList().empty()) << "no key at all";

    struct Case {
        const char* version;
        bool listed;
        bool message;
    };
    // 1.3 is just new enough, 1.2 is not, and "abc" reads as 0 and so counts as old.
    for (const Case& c :
        { Case { "1.2", false, true }, Case { "1.3", true, false }, Case { "abc", false, true } }) {
        // "Other" has an unreadable version too but stays listed with 0, as the age check concerns
        // VnRqd. The entry without a path is left out in each case.
        ListAddOns({ { "Other", "/opt/a/libOther.so", "abc" }, { "VnRqd", "/opt/a/libRqd.so", c.version },
            { "WithoutPath", "", "2.0" } });
        if (c.message)
            prompts.ExpectMessage(PromptAnswer::Ok, "Rqdアドオンを新しくしてください");
        const std::vector<TAddOnListing> listed = ReadAddOnList();
        // Two entries are "Other" and VnRqd, one is "Other" alone. It is an ASSERT because the
        // next lines index into the list.
        ASSERT_EQ(listed.size(), c.listed ? 2u : 1u) << c.version;
        EXPECT_EQ(listed[0].path, "/opt/a/libOther.so");
        EXPECT_EQ(listed[0].version, 0.0);
        if (c.listed) {
            EXPECT_EQ(listed[1].path, "/opt/a/libRqd.so");
            EXPECT_DOUBLE_EQ(listed[1].version, 1.3);
        }
        // Nothing left over means that the expected message was really shown.
        EXPECT_EQ(prompts.Remaining(), 0u);
    }
}

TEST_F(AddOnHostTest, LoadsFromTheLastAndBroadcastsFromTheLastToTheFirst)
{
    TestAddOnLibrary a("OrinPlainA");
    TestAddOnLibrary b("OrinPlainB");
    auto host = LoadedHost({ a.Path(), b.Path() });
    // B, the last one listed, goes through all its steps before A begins.
    EXPECT_EQ(Events(),
        Lines({ "B: type", "B: create", "B: attach", "B: manager", "A: type", "A: create", "A: attach",
            "A: manager" }));
    ASSERT_EQ(host->Count(), 2);
    EXPECT_TRUE(host->At(0).IsLoaded());
    EXPECT_EQ(host->At(1).LibraryType(), 0);

    host->BeforeDocument();
    EXPECT_TRUE(host->CanNewDocument());
    host->DiscontinuityChanged(2, 5);
    EXPECT_EQ(Events(),
        Lines({ "B: before", "A: before", "B: can new", "A: can new", "B: discontinuity 2 5",
            "A: discontinuity 2 5" }));

    // A refusal stops the question there.
    b.Fn<TestAddOnRefuseFn>("TestAddOnRefuse")(14);
    EXPECT_FALSE(host->CanOpenDocument("/d/x.LMI"));
    EXPECT_EQ(Events(), Lines({ "B: can open /d/x.LMI" }));

    // The first that handles a message gives its result.
    a.Fn<TestAddOnHandleMessagesFn>("TestAddOnHandleMessages")(1, 11);
    b.Fn<TestAddOnHandleMessagesFn>("TestAddOnHandleMessages")(1, 22);
    intptr_t result = 0;
    EXPECT_TRUE(host->PassMessage(2662, 3, 4, result));
    EXPECT_EQ(result, 22);
    EXPECT_EQ(Events(), Lines({ "B: message 2662 3 4" }));
    b.Fn<TestAddOnHandleMessagesFn>("TestAddOnHandleMessages")(0, 0);
    // The starting value is passed along to the libraries, which log it as "copydata 99"; A, the
    // one still handling, then replaces it with 11.
    result = 99;
    EXPECT_TRUE(host->PassCopyData(7, 8, result));
    EXPECT_EQ(result, 11);
    EXPECT_EQ(Events(), Lines({ "B: copydata 99", "A: copydata 99" }));

    // Another reset does not load them again.
    host->LoadAll(*manager);
    EXPECT_TRUE(Events().empty());
    // The form's answer is the first add-on's.
    EXPECT_EQ(host->PassActiveForm(nullptr), 5);
    EXPECT_EQ(host->PrintForm(nullptr), 6);
}

TEST_F(AddOnHostTest, BroadcastsOverNoAddOnsRefuseNothing)
{
    auto host = LoadedHost({});
    // A value other than 0 shows that an unhandled message leaves the result alone.
    intptr_t result = 3;
    EXPECT_TRUE(host->Empty());
    EXPECT_TRUE(host->CanStartDocument() && host->CanNewDocument() && host->CanOpenDocument("x")
        && host->CanStartSave() && host->DocumentSaved("x") && host->CanStartClose()
        && host->CanCloseDocument());
    EXPECT_FALSE(host->PassMessage(2935, 0, 0, result));
    EXPECT_EQ(result, 3);
    EXPECT_EQ(host->PassActiveForm(nullptr), 0);
}

TEST_F(AddOnHostTest, LibrariesThatBreakTheRulesAreDroppedOrAnswerByDefault)
{
    TestAddOnLibrary a("OrinPlainA");
    // Of six paths three survive, in their old order: the null entry at 0, the empty slots at 1
    // and A at 2.
    auto host = LoadedHost({ AddOnPath("OrinBadNoType"), AddOnPath("OrinBadNoCreate"),
        AddOnPath("OrinBadNullEntry"), AddOnPath("OrinBadEmptySlots"), AddOnPath("NoSuchAddOn"), a.Path() });
    // Missing library, "LibraryType" or create entry point: dropped.
    ASSERT_EQ(host->Count(), 3);
    EXPECT_EQ(host->At(0).Path(), AddOnPath("OrinBadNullEntry"));
    EXPECT_EQ(host->At(0).Entry(), nullptr);
    EXPECT_TRUE(host->At(1).IsLoaded());
    // Dropping a library also unloads it.
    EXPECT_FALSE(TestAddOnLibrary::InMemory(AddOnPath("OrinBadNoType")));
    // A null entry and empty slots are not called: nothing refuses or handles.
    Events();
    intptr_t result = 0;
    EXPECT_TRUE(host->CanNewDocument());
    EXPECT_FALSE(host->PassMessage(2662, 0, 0, result));
    // A is called as well and logs "no form", but the first add-on decides the answer, and its
    // null entry gives 0.
    EXPECT_EQ(host->PassActiveForm(nullptr), 0);
    EXPECT_EQ(Events(), Lines({ "A: can new", "A: message 2662 0 0", "A: no form" }));
    // A path that does not fit the library path buffer is not loaded.
    host->Add(std::string(600, 'x'), 1.0);
    host->LoadAll(*manager);
    EXPECT_EQ(host->Count(), 3);
}

TEST_F(AddOnHostTest, ExceptionsStopAtTheBoundary)
{
    TestAddOnLibrary a("OrinPlainA");
    TestAddOnLibrary b("OrinPlainB");
    auto host = LoadedHost({ a.Path(), b.Path() });
    b.Fn<TestAddOnMisbehaveFn>("TestAddOnMisbehave")(kThrow);
    // B would answer 5 if it did not throw, so the false below shows that the exception turned its
    // answer into "not handled".
    b.Fn<TestAddOnHandleMessagesFn>("TestAddOnHandleMessages")(1, 5);
    a.Fn<TestAddOnRefuseFn>("TestAddOnRefuse")(13);
    Events();
    // B throws: its answer is the default, and A is still asked.
    EXPECT_FALSE(host->CanNewDocument());
    intptr_t result = 0;
    EXPECT_FALSE(host->PassMessage(2662, 0, 0, result));
    host->DiscontinuityChanged(8, 1);
    EXPECT_EQ(Events(),
        Lines({ "B: can new", "A: can new", "B: message 2662 0 0", "A: message 2662 0 0",
            "B: discontinuity 8 1", "A: discontinuity 8 1" }));
    // The mark for a running add-on call is taken back even when the call ends in an exception.
    EXPECT_FALSE(host->InAddOnCall());
}

TEST_F(AddOnHostTest, TheInterfaceFollowsTheManagerAndAnswersNothingWithoutOne)
{
    TestAddOnLibrary a("OrinPlainA");
    auto host = LoadedHost({ a.Path() });
    OrinAddOn::TOrinManagerIF* object = a.Fn<TestAddOnManagerFn>("TestAddOnManager")();
    // The object the add-on holds belongs to the host and not to the manager, so its address stays
    // good when the manager is replaced.
    ASSERT_EQ(object, &host->Interface());
    manager->SetLanguage(17, 0);
    EXPECT_EQ(object->table->GetLanguage(object), 17);
    // The Close command deletes the manager and makes another.
    manager.reset();
    EXPECT_EQ(object->table->GetLanguage(object), 0);
    // Without a manager the size must come back unchanged, not as 0.
    int size = 5;
    EXPECT_EQ(object->table->DocumentPath(object, nullptr, &size), 0);
    EXPECT_EQ(size, 5);
    manager = std::make_unique<TOrinManager>(main, dataFactory, windowFactory);
    manager->AttachAddOns(host.get());
    // The new manager starts with its own language, 9; the 17 set on the old one is gone.
    EXPECT_EQ(object->table->GetLanguage(object), 9);
}

TEST_F(AddOnHostTest, UnloadingFinishesFreesAndClosesAPlainLibrary)
{
    // Held by pointer so that the test can let go of its own hold on the library before the last
    // check.
    auto a = std::make_unique<TestAddOnLibrary>("OrinPlainA");
    const std::string path = a->Path();
    auto host = LoadedHost({ path });
    a->Fn<TestAddOnMisbehaveFn>("TestAddOnMisbehave")(kUseWhileUnloading);
    const auto answers = a->Fn<TestAddOnUnloadAnswersFn>("TestAddOnUnloadAnswers");
    Events();
    // The manager goes first, so the add-on finishes while the interface has nothing behind it and
    // answers 0.
    manager.reset();
    host.reset();
    EXPECT_EQ(Events(), Lines({ "A: finish", "A: free" }));
    // The interface it used while unloading answered nothing.
    EXPECT_STREQ(answers(), "finish 0 0 0, free 0 0 0");
    // The last release on unloading was the one for everything.
    EXPECT_EQ(ui.released.back(), nullptr);
    a.reset();
    EXPECT_FALSE(TestAddOnLibrary::InMemory(path));
}

TEST_F(AddOnHostTest, ResetsAskedForInsideABroadcastWaitUntilItReturns)
{
    TestAddOnLibrary a("OrinPlainA");
    auto host = LoadedHost({ a.Path() });
    a.Fn<TestAddOnMisbehaveFn>("TestAddOnMisbehave")(kResetInBroadcasts);
    Events();
    EXPECT_TRUE(host->CanCloseDocument());
    // Close and New answered 0 and were not done.
    EXPECT_EQ(Events(), Lines({ "A: can close", "A: reset inside close 00" }));
    // Two resets were asked for, but one piece of posted work carries both.
    EXPECT_EQ(ui.posted.size(), 1u);
    // Emptied so that whatever is logged next comes from the posted work.
    log.clear();
    ui.RunPosted();
    // After the broadcast: Close with no document, then New (through the
    // fake link editor).
    EXPECT_FALSE(log.empty());
    EXPECT_FALSE(host->InAddOnCall());
}
