/*
 * Calls the add-on interface through its function table, with a fake document, fake windows and a
 * fake host behind it. The table's entries turn the manager's results into numbers, texts and
 * sizes, and answer nothing when no manager is bound. Resets requested during an add-on call, and
 * requests to the main window, go to the host as waiting work, which a test runs when it wants to.
 * The last tests call the text and template conversions directly, with no manager at all.
 */
#include "ManagerFakes.h"

#include "core/OrinManagerIF.h"
#include "model/LumTemplate.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace A = OrinAddOn;

// The interface's host: whether an add-on call runs, and the work that waits.
class FakeInterfaceHost final : public TAddOnInterfaceHost {
public:
    QWidget* WidgetOf(TChildFormSeam*) override { return nullptr; }
    TChildFormSeam* FormOf(QWidget*) override { return nullptr; }
    // Counts the calls, so a test can show that the host was not even asked, and answers its own
    // address, which is easy to recognise.
    void* ProcessHandle() override
    {
        ++handles;
        return this;
    }
    std::vector<std::string> CommandLine() override { return commandLine; }
    bool InAddOnCall() const override { return inCall; }
    // Keeps the work without running it, so a test can look at the state between the request and
    // its execution.
    void Defer(std::function<void()> work) override { waiting.push_back(std::move(work)); }

    void RunWaiting()
    {
        // The list is taken out first: work that defers more work then adds to the emptied member
        // and not to the list being walked, and waits for the next run.
        auto work = std::move(waiting);
        waiting.clear();
        for (auto& w : work)
            w();
    }
    bool inCall = false;
    int handles = 0;
    std::vector<std::string> commandLine { "/opt/orin/Orin" };
    std::vector<std::function<void()>> waiting;
};

class InterfaceTest : public testing::Test {
protected:
    // The interface object is not bound here; a test binds it itself, which leaves room for the
    // case without a manager.
    void SetUp() override { manager->AttachAddOns(&addOns); }

    A::TOrinManagerIF* Object() { return &object; }
    const A::TOrinManagerIFTable& T() { return *object.table; }
    // A new document, marked modified, the log emptied.
    void ModifiedDocument()
    {
        // A failing ASSERT_TRUE leaves this helper, not the test that called it.
        ASSERT_TRUE(manager->NewDocument());
        manager->SetModified();
        log.clear();
    }

    TempRegistry registry;
    CallLog log;
    FakeDocumentScript script;
    FakeMainWindow main { log };
    FakeDataFactory<> dataFactory { log, script };
    FakeWindowFactory windowFactory { log };
    FakeAddOns addOns { log };
    ScriptedPrompts prompts;
    FakeInterfaceHost host;
    // Declared after the window, factories and add-ons it refers to, so it is destroyed before
    // them.
    std::unique_ptr<TOrinManager> manager = std::make_unique<TOrinManager>(main, dataFactory, windowFactory);
    TOrinManagerIF object { host };
};

} // namespace

TEST_F(InterfaceTest, DocumentPathGoesOutByTheSizeProtocolAndCanBeSet)
{
    object.Bind(manager.get());
    manager->SetDocumentPath(NativePath("/d/穴.LMI"));
    // strlen counts bytes, not characters. In UTF-8 the kanji takes 3, so the path is 10 bytes
    // long and needs a buffer of 11.
    const int length = static_cast<int>(std::strlen("/d/穴.LMI"));
    struct Case {
        bool buffer;
        bool sizeGiven;
        int size;
        int answer;
        int sizeAfter;
        const char* text;
    };
    // A buffer that fits gets the text and answers 1. One byte too few answers 0, leaves the text
    // empty and reports the size needed. A null buffer with a size is a query and answers 1;
    // without either pointer there is nothing to do and the answer is 0.
    const std::vector<Case> cases = {
        { true, true, length + 1, 1, length + 1, "/d/穴.LMI" },
        { true, true, length, 0, length + 1, "" },
        { true, true, 0, 0, length + 1, "" },
        { false, true, 3, 1, length + 1, "" },
        { false, false, 0, 0, 0, "" },
    };
    for (const Case& c : cases) {
        char buffer[64] = {};
        int size = c.size;
        EXPECT_EQ(
            T().DocumentPath(Object(), c.buffer ? buffer : nullptr, c.sizeGiven ? &size : nullptr), c.answer)
            << c.size;
        if (c.sizeGiven) {
            EXPECT_EQ(size, c.sizeAfter) << c.size;
        }
        EXPECT_STREQ(buffer, c.text);
    }
    char path[] = "/e/other.LMI";
    // With a buffer but no size pointer the same entry works the other way and sets the path.
    EXPECT_EQ(T().DocumentPath(Object(), path, nullptr), 1);
    EXPECT_EQ(manager->GetDocumentPath().Text(), "/e/other.LMI");
    EXPECT_TRUE(log.empty()) << "no caption, no file";
}

TEST_F(InterfaceTest, WithoutAManagerEveryPlaceAnswersNothing)
{
    // The starting values show afterwards that outputs stay untouched when no manager is bound.
    char text[8] = "x";
    int size = 8;
    int number = 1;
    double pair[2] = { 10, 11 };
    EXPECT_EQ(T().DocumentPath(Object(), nullptr, &size), 0);
    EXPECT_EQ(size, 8);
    EXPECT_EQ(T().GetLanguage(Object()), 0);
    EXPECT_EQ(T().CloseDocument(Object()), 0);
    EXPECT_EQ(T().NewDocument(Object()), 0);
    EXPECT_EQ(T().EditWidthRow(Object(), 2, &number), 0);
    EXPECT_EQ(T().ConvertDepth(Object(), 1, pair), 0);
    EXPECT_EQ(T().WallDistance(Object(), pair, pair, 0, 90), 0.0);
    EXPECT_EQ(T().GetProcessHandle(Object()), nullptr);
    EXPECT_EQ(T().RequestCloseDocument(Object()), 0);
    EXPECT_EQ(T().ChooseLumImage(Object(), text, 1), -1);
    EXPECT_STREQ(text, "x");
    // These two give no answer to check, so the empty waiting list and the empty log below stand
    // for them.
    T().SaveDocument(Object(), "/d/a.LMI");
    T().RotateLeft(Object());
    EXPECT_TRUE(host.waiting.empty());
    EXPECT_EQ(host.handles, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(InterfaceTest, NewAndCloseAnswerAsTheManagerAndAskToSaveFirst)
{
    object.Bind(manager.get());
    EXPECT_EQ(T().NewDocument(Object()), 1);
    // Makes the fake document refuse, to show that a false from the manager comes out as 0.
    script.linkDialogOk = false;
    EXPECT_EQ(T().NewDocument3(Object()), 0) << "the manager said false";
    script.linkDialogOk = true;

    // A modified document: the places that reset it ask Close's question.
    using Reset = std::function<int()>;
    // The text in each pair is printed on failure to tell which entry went wrong. SetLanguage
    // comes last, so its language is still in force after the loop.
    const std::vector<std::pair<const char*, Reset>> resets = {
        { "13", [&] { return T().NewDocument(Object()); } },
        { "40", [&] { return T().NewDocument2(Object(), 0, 0); } },
        { "78", [&] { return T().NewDocument3(Object()); } },
        { "79", [&] { return T().OpenDocument(Object(), "/d/b.LMI"); } },
        { "12", [&] { return T().CloseDocument(Object()); } },
        { "67", [&] { return T().SetLanguage(Object(), 17, 0); } },
    };
    for (const auto& [place, reset] : resets) {
        ModifiedDocument();
        // Cancel must leave the document and its modified flag alone, so the second call asks the
        // same question again without new preparation. No then lets the reset go through.
        prompts.ExpectMessage(PromptAnswer::Cancel, "Document is changed");
        EXPECT_EQ(reset(), 0) << place;
        EXPECT_TRUE(manager->IsModified()) << place;
        EXPECT_TRUE(manager->HasDocument()) << place;
        prompts.ExpectMessage(PromptAnswer::No, "Document is changed");
        EXPECT_EQ(reset(), 1) << place;
        EXPECT_FALSE(manager->IsModified()) << place;
    }
    EXPECT_EQ(manager->GetLanguage(), 17);
}

TEST_F(InterfaceTest, ResetsInsideAnAddOnCallAndRequestsWaitUntilItReturns)
{
    object.Bind(manager.get());
    ASSERT_TRUE(manager->NewDocument());
    // From here on the host reports a running add-on call. A reset answers 0, meaning not done
    // now, and is queued.
    host.inCall = true;
    EXPECT_EQ(T().CloseDocument(Object()), 0);
    EXPECT_EQ(T().NewDocument(Object()), 0);
    EXPECT_EQ(T().OpenDocument(Object(), "/d/b.LMI"), 0);
    EXPECT_EQ(host.waiting.size(), 3u);
    EXPECT_TRUE(manager->HasDocument()) << "nothing was reset";
    host.inCall = false;
    // Requests to the main window always wait: it may replace the manager.
    log.clear();
    // These answer 1 for accepted, although nothing has happened yet, and they wait even outside
    // an add-on call. With the 3 resets from above the queue grows to 6.
    EXPECT_EQ(T().RequestNewDocument(Object()), 1);
    EXPECT_EQ(T().RequestOpenDocument(Object()), 1);
    EXPECT_EQ(T().RequestCloseDocument(Object()), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.waiting.size(), 6u);
    host.RunWaiting();
    // The read comes from the OpenDocument that was put off during the call; the three lines for
    // the main window come from the requests.
    EXPECT_EQ(Count(log, "read /d/b.LMI"), 1);
    EXPECT_EQ(Count(log, "main 20200=0"), 1);
    EXPECT_EQ(Count(log, "main 20201=0"), 1);
    EXPECT_EQ(Count(log, "main 20202=0"), 1);
    // Work that waits for a manager that has gone is dropped.
    host.inCall = true;
    T().NewDocument(Object());
    // Unbinding happens between queueing and running, so the work must look at the binding when it
    // runs and not when it is queued.
    object.Bind(nullptr);
    log.clear();
    host.RunWaiting();
    EXPECT_TRUE(log.empty());
}

TEST_F(InterfaceTest, OwnOperationsOfTheInterface)
{
    object.Bind(manager.get());
    host.commandLine = { "/opt/orin/Orin", "/JP", "/NORMAL" };
    // The starting values differ from what the switches should give: language goes from 9 to 17
    // and state from 2 to 0, while unit has no switch and keeps its 1.
    int language = 9, unit = 1, document = 0, state = 2;
    T().ParseCommandLine(Object(), &language, &unit, &document, &state);
    EXPECT_EQ(language, 17);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(unit, 1);

    EXPECT_EQ(T().GetProcessHandle(Object()), &host);
    // Reserved entries can still be called; where they answer they give 0, and they leave a buffer
    // and its size as they were.
    T().Reserved27(Object(), 3);
    T().Reserved110(Object());
    EXPECT_EQ(T().Reserved35(Object(), 1, 2, 3), 0);
    char buffer[4] = "abc";
    int size = 4;
    EXPECT_EQ(T().Reserved59(Object(), buffer, &size), 0);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(size, 4);
    EXPECT_EQ(T().ShowImageProperties(Object()), -1) << "no image window, no header to show";
    // Any nonzero number counts as on, and the answer is 1, not the 5 passed in.
    EXPECT_EQ(T().SetLinkImageAndSheet(Object(), 5), 1);
    EXPECT_TRUE(manager->GetLinkImageAndSheet());
    EXPECT_EQ(T().SetLinkImageAndSheet(Object(), 0), 0);

    // The failed template save is shown and answered 0.
    ASSERT_TRUE(manager->NewDocument());
    prompts.ExpectMessage(PromptAnswer::Ok, "Failed to save template.");
    EXPECT_EQ(T().SaveTemplateFile(Object(), buffer, &size, 0), 0);

    // A bitmap is checked against its size before it is copied.
    const std::vector<unsigned char> pixels(6 * 4 * 4, 0x7F);
    // 6 by 4 pixels of 4 bytes make exactly the 96 bytes in the vector.
    EXPECT_EQ(T().SetBitmapSource(Object(), pixels.data(), 6, 4), 1);
    EXPECT_EQ(T().SetBitmapSource(Object(), nullptr, 6, 4), 0);
    EXPECT_EQ(T().SetBitmapSource(Object(), pixels.data(), -1, 4), 0);
    // One past the limit has to be refused before any pixel is read, as the vector holds far less
    // than that size would need.
    EXPECT_EQ(T().SetBitmapSource(Object(), pixels.data(), 6, A::kMaxBitmapSide + 1), 0);
}

TEST_F(InterfaceTest, TemplatesMadeByTheInterfaceAreFreedOnlyOnce)
{
    auto* made = new TLumTemplate;
    // Hands the template over to the interface object, so the test does not delete it.
    object.KeepTemplate(made);
    // The pointer serves as a handle under the add-on's type; the interface recognises it by its
    // address.
    auto* copy = reinterpret_cast<A::TLumTemplate*>(made);
    A::TLumTemplate own {};
    A::TLumTemplate* foreign = &own;
    // own lives on the stack, so freeing it would be an error; the call must refuse and leave the
    // pointer as it is.
    EXPECT_EQ(T().FreeTemplate(Object(), &foreign), 0) << "not one of the interface's";
    EXPECT_EQ(foreign, &own);
    // Success also clears the caller's pointer, so a repeated call arrives with null and answers
    // 0.
    EXPECT_EQ(T().FreeTemplate(Object(), &copy), 1);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(T().FreeTemplate(Object(), &copy), 0);
    EXPECT_EQ(T().FreeTemplate(Object(), nullptr), 0);
}

TEST(InterfaceTexts, TextsAreCutWhereTheyFitAndNeverInsideACharacter)
{
    // "穴" is 0x8C 0x8A in Shift-JIS.
    const std::string text = "ab\x8C\x8A"
                             "cd";
    struct Case {
        std::size_t size;
        const char* copied;
    };
    // The size includes the terminator: 7 holds all 6 bytes, 5 holds "ab" and the two-byte
    // character, and 4 has room for just its first half, so the text stops at "ab". The literals
    // are split because c and d would otherwise be read as part of the hex escape.
    for (const Case& c : { Case { 7,
                               "ab\x8C\x8A"
                               "cd" },
             Case { 5, "ab\x8C\x8A" }, Case { 4, "ab" }, Case { 3, "ab" }, Case { 1, "" } }) {
        char buffer[16];
        // A fill pattern shows below that no byte past the given size was written.
        std::memset(buffer, 0x5A, sizeof buffer);
        addoninterface::CopyText(buffer, c.size, text);
        EXPECT_STREQ(buffer, c.copied) << c.size;
        for (std::size_t k = c.size; k < sizeof buffer; ++k)
            EXPECT_EQ(buffer[k], 0x5A) << "byte " << k << " of a buffer of " << c.size;
    }
    const char field[4] = { 'a', 'b', '\x8C', '\x8A' };
    // The field has no terminator. Its last byte is not used for text, so just 3 bytes remain, the
    // third is half a character, and "ab" is left.
    EXPECT_EQ(addoninterface::FieldText(field, sizeof field), "ab");
    EXPECT_EQ(addoninterface::FieldText(nullptr, 8), "");
}

TEST(InterfaceTemplates, TheAddOnsRecordCarriesItemsAndTheChoicesItAsksFor)
{
    TLumTemplate source;
    source.SetTitle("Standard", 3);
    tagItemChoiceList choices {};
    choices.Count = 2;
    std::strcpy(choices.Choices[1].Name, "Crack");
    std::strcpy(choices.Choices[2].Name, "Hair");
    // Items and choices count from 1, so this item lands in slot 1 and KIND in slot 2.
    source.AddItem("REC_DEPTH", "Depth", ITEM_LENGTH, nullptr);
    source.AddItem("KIND", "Kind", ITEM_SORT, &choices);

    A::TLumTemplate out {};
    A::tagItemChoiceList wanted {};
    // The add-on asks for a choice list by supplying the storage for it; the conversion fills that
    // storage and keeps the pointer.
    out.ChoiceLists[2] = &wanted;
    addoninterface::TemplateToAddOn(source, out);
    EXPECT_EQ(out.ItemCount, 2);
    EXPECT_STREQ(out.Identifiers[2], "KIND");
    EXPECT_STREQ(out.Title, "Standard");
    EXPECT_EQ(out.ChoiceLists[1], nullptr) << "not asked for: stays null";
    EXPECT_EQ(out.ChoiceLists[2], &wanted);
    EXPECT_EQ(wanted.Count, 2);
    EXPECT_STREQ(wanted.Choices[2].Name, "Hair");

    TLumTemplate back;
    addoninterface::TemplateFromAddOn(out, back);
    EXPECT_EQ(back.ItemCount, 2);
    EXPECT_EQ(back.ItemTypes[2], ITEM_SORT);
    ASSERT_NE(back.ChoiceLists[2], nullptr);
    EXPECT_STREQ(back.ChoiceLists[2]->Choices[1].Name, "Crack");
    EXPECT_NE(back.ChoiceLists[2], reinterpret_cast<tagItemChoiceList*>(&wanted)) << "its own copy";

    // Out-of-range counts and unterminated texts from an add-on are held in.
    std::memset(out.Identifiers[1], 'x', sizeof out.Identifiers[1]);
    // 99 items and 1000 choices are cut to the limits. The identifier filled with x to its end is
    // cut to kItemTextSize - 1, which leaves room for the terminator.
    out.ItemCount = 99;
    wanted.Count = 1000;
    addoninterface::TemplateFromAddOn(out, back);
    EXPECT_EQ(back.ItemCount, kMaxTemplateItems);
    EXPECT_EQ(std::strlen(back.Identifiers[1]), kItemTextSize - 1);
    EXPECT_EQ(back.ChoiceLists[2]->Count, kMaxItemChoices);
}
