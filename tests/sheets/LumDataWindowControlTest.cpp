/*
 * Drives a real TLumDataWindowControl, built on a real manager, against fakes that write each call
 * as a line of text into one shared log. A test opens data windows, empties the log with Take,
 * performs one action and compares the lines, so both the receivers and their order are checked. A
 * window is faked in two halves: a child in the MDI list, which closing searches and releases, and
 * a sheet object, which receives the notifications. Members index the sheets, while kinds serve as
 * the tags of the children.
 */
#include "sheets/LumDataWindowControl.h"
#include "core/OrinManager.h"
#include "model/LumTemplate.h"
#include "model/MainCommandCodes.h"
#include "tests/core/ManagerFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A form of the MDI area: its class and tag.
class FakeChild : public TChildFormSeam {
public:
    FakeChild(std::string className, int tag)
        : className(std::move(className))
        , tag(tag)
    {
    }
    // Matches the exact class name alone; the fake knows no base classes.
    bool InheritsFrom(const std::string& name) const override { return name == className; }
    int Tag() const override { return tag; }
    int ClientWidth() const override { return 100; }
    int ClientHeight() const override { return 100; }
    std::string className;
    int tag;
};

// A data window that writes the calls it gets into the log.
class FakeSheet : public TDataSheetSeam {
public:
    FakeSheet(CallLog& log, std::string name)
        : log_(log)
        , name_(std::move(name))
    {
    }
    void RecordAdded(int n) override { Say("added " + std::to_string(n)); }
    void RecordChanged(int before, int after) override
    {
        Say("changed " + std::to_string(before) + "," + std::to_string(after));
    }
    void RecordDeleted(int before) override { Say("deleted " + std::to_string(before)); }
    void ShowRow(int row) override { Say("show " + std::to_string(row)); }
    void DepthsRecomputed() override { Say("depths"); }
    void AttitudesRecomputed() override { Say("attitudes"); }
    bool RefreshRows() override
    {
        // Logged before answering, so a refusal still leaves its line in the log.
        Say("refresh");
        return answer;
    }
    bool WidthLinked() override
    {
        Say("linked");
        return answer;
    }
    void TemplateChanged(const TLumTemplate&) override { Say("template"); }
    void ImageLinksChanged() override { Say("links"); }
    void RefreshOptions() override { Say("options"); }
    void CommitPage() override { Say("commit"); }
    // Shared by RefreshRows and WidthLinked; a test sets it to false to see whether the control
    // passes a refusal on.
    bool answer = true;

private:
    void Say(const std::string& text) { log_.push_back(name_ + " " + text); }
    CallLog& log_;
    std::string name_;
};

// The MDI area: forms made by member, released into the log.
class FakeForms : public TDataWindowForms {
public:
    explicit FakeForms(CallLog& log)
        : log_(log)
    {
    }
    bool CreateDataWindow(int member, int kind) override
    {
        // Indexed by member, not by kind. Member 4 has an empty name, and the tests here do not
        // open it.
        static const char* const kClasses[] = { "TSheetCorrectDepth", "TSheetCorrectDirDip", "TSheetMesCrack",
            "TSheetMesWidth", "", "TDocInformation" };
        log_.push_back("create " + std::to_string(member) + " tag " + std::to_string(kind));
        // The attempt is already logged at this point. A refused member gets neither a child nor a
        // sheet, so DataWindow returns null for it.
        if (!made[member])
            return false;
        children.push_back(std::make_unique<FakeChild>(kClasses[member], kind));
        // The sheet outlives its child: ReleaseMdiChild erases the child alone, and DataWindow
        // goes on returning this object. A notification wrongly sent to a closed window would
        // therefore show up in the log instead of being lost.
        sheets[member] = std::make_unique<FakeSheet>(log_, "sheet" + std::to_string(member));
        return true;
    }
    TDataSheetSeam* DataWindow(int member) override { return sheets[member].get(); }
    int MdiChildCount() override { return static_cast<int>(children.size()); }
    TChildFormSeam* MdiChild(int index) override { return children[static_cast<std::size_t>(index)].get(); }
    void ReleaseMdiChild(int index) override
    {
        // The name has to be read before the erase, which destroys the child and moves the later
        // ones down by one index.
        log_.push_back("release " + children[static_cast<std::size_t>(index)]->className);
        children.erase(children.begin() + index);
    }
    TChildFormSeam* ActiveMdiChild() override { return active; }
    void Reactivate(TChildFormSeam* child) override
    {
        // A null child is logged as "none". Any other child must be a FakeChild, because the
        // result of the cast is used without a test.
        log_.push_back(
            std::string("reactivate ") + (child ? dynamic_cast<FakeChild*>(child)->className : "none"));
    }
    void RedrawPoleDiagram() override { log_.push_back("pole"); }

    // One switch per member; false makes CreateDataWindow refuse it.
    bool made[6] = { true, true, true, true, true, true };
    std::vector<std::unique_ptr<FakeChild>> children;
    std::unique_ptr<FakeSheet> sheets[6];
    TChildFormSeam* active = nullptr;

private:
    CallLog& log_;
};

// The order of the members matters. The log comes before the fakes that hold a reference to it,
// and the control comes last, since members are destroyed in reverse: its destructor releases
// forms and reports to the main window, so the forms, manager and log must still exist then.
struct ControlFixture : testing::Test {
    TempRegistry registry;
    CallLog log;
    FakeDocumentScript script;
    FakeDataFactory<> dataFactory { log, script };
    FakeWindowFactory windowFactory { log };
    FakeMainWindow main { log };
    TOrinManager manager { main, dataFactory, windowFactory };
    FakeForms forms { log };
    std::unique_ptr<TLumDataWindowControl> control = std::make_unique<TLumDataWindowControl>(manager, forms);

    // Drops whatever building the fixture has logged, so that a test sees its own actions alone.
    void SetUp() override { log.clear(); }
    // The log since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // Swapping empties the log in place; the fakes keep their references to the same object.
        taken.swap(log);
        return taken;
    }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(ControlFixture, OpeningTwiceMakesOneFormAndReportsItOnce)
{
    struct Case {
        int member;
        int kind;
        const char* opened;
        const char* closed;
    };
    // The reported value is twice the kind, plus 1 when opened: kind 2 gives 5 on opening and 4 on
    // closing, kind 5 gives 11 and 10.
    for (const Case c : { Case { 0, 2, "main 20118=5", "main 20118=4" },
             Case { 1, 3, "main 20118=7", "main 20118=6" }, Case { 2, 5, "main 20118=11", "main 20118=10" },
             Case { 3, 4, "main 20118=9", "main 20118=8" }, Case { 5, 1, "main 20118=3", "main 20118=2" } }) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(control->OpenDataWindow(c.member, "ignored"), 1);
        // The second call still answers 1, but adds no line to the log, neither a creation nor a
        // report.
        EXPECT_EQ(control->OpenDataWindow(c.member, ""), 1);
        EXPECT_EQ(Take(),
            (Lines { "create " + std::to_string(c.member) + " tag " + std::to_string(c.kind), c.opened }));
        EXPECT_TRUE(control->IsDataWindowOpen(c.member));
        EXPECT_TRUE(control->CloseDataWindow(c.member));
        const Lines closed = Take();
        // The first line is the release of the child; the report to the main window has to follow
        // it.
        ASSERT_EQ(closed.size(), 2u);
        EXPECT_EQ(closed[1], c.closed);
        EXPECT_FALSE(control->IsDataWindowOpen(c.member));
        EXPECT_TRUE(forms.children.empty());
        // Closing what is not open does nothing.
        EXPECT_TRUE(control->CloseDataWindow(c.member));
        EXPECT_TRUE(Take().empty());
    }
}

TEST_F(ControlFixture, MemberWithoutAFormOpensNothing)
{
    forms.made[dwDiscontinuitySheet] = false;
    forms.made[dwAnalysisInfo] = false;
    control->OpenDataWindow(dwDiscontinuitySheet, "");
    control->OpenDataWindow(dwAnalysisInfo, "");
    // Both creations were tried, yet no "main" line follows, so a failed opening is not reported
    // as open.
    EXPECT_EQ(Take(), (Lines { "create 2 tag 5", "create 5 tag 1" }));
    EXPECT_FALSE(control->IsDataWindowOpen(dwDiscontinuitySheet));
    EXPECT_FALSE(control->IsDataWindowOpen(dwAnalysisInfo));
    // What goes to them goes nowhere and lets the manager go on.
    EXPECT_TRUE(control->RefreshDiscontinuitySheet(1));
    // With no sheet to ask, the answer is true; false is reserved for a sheet that refuses.
    EXPECT_TRUE(control->NotifyWidthLinked(1, 1, 2.0));
    control->CommitInformationWindow();
    control->ShowRecordInSheet(1, 3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ControlFixture, VanishedFormAnswersFalseAndStaysMarked)
{
    control->OpenDataWindow(dwWidthSheet, "");
    // The form disappears without the control being told, so its open mark is now stale. Closing
    // then finds no matching child, answers false, reports nothing and keeps the mark.
    forms.children.clear();
    Take();
    EXPECT_FALSE(control->CloseDataWindow(dwWidthSheet));
    EXPECT_TRUE(control->IsDataWindowOpen(dwWidthSheet));
    EXPECT_TRUE(Take().empty());
}

TEST_F(ControlFixture, CloseFindsTheChildOfItsKindAmongOthers)
{
    // A foreign child at index 0 shifts the data windows, so a position in the MDI list cannot
    // stand for a member. The width sheet ends up at index 2, and has to be found there.
    forms.children.push_back(std::make_unique<FakeChild>("TImageWndLUM", 1));
    control->OpenDataWindow(dwDepthSheet, "");
    control->OpenDataWindow(dwWidthSheet, "");
    Take();
    EXPECT_TRUE(control->CloseDataWindow(dwWidthSheet));
    EXPECT_EQ(Take(), (Lines { "release TSheetMesWidth", "main 20118=8" }));
    ASSERT_EQ(forms.children.size(), 2u);
    EXPECT_EQ(forms.children[1]->className, "TSheetCorrectDepth");
}

TEST_F(ControlFixture, DeletingClosesTheOpenMembersInOrder)
{
    // Opened from the highest member down, while the expected closing order is 0, 1, 3, 5: it
    // follows the member numbers, not the order of opening.
    for (const int member : { 5, 3, 1, 0 })
        control->OpenDataWindow(member, "");
    Take();
    // Runs the destructor while the forms and the manager are still alive, so its calls can be
    // read from the log.
    control.reset();
    EXPECT_EQ(Take(),
        (Lines { "release TSheetCorrectDepth", "main 20118=4", "release TSheetCorrectDirDip", "main 20118=6",
            "release TSheetMesWidth", "main 20118=8", "release TDocInformation", "main 20118=2" }));
}

TEST_F(ControlFixture, RecordChangesReachTheOpenSheetOfTheirKind)
{
    struct Case {
        int kind;
        int command;
        Lines reaches;
    };
    // Kind 1 goes to sheet 2 and kind 2 to sheet 3. With before 5 and after 6, command 2 passes on
    // 6, command 4 both numbers and command 8 just 5. Command 16 reaches no sheet, though kind 1
    // still redraws the pole diagram, which comes ahead of the sheet call in each case.
    const std::vector<Case> cases = {
        { 1, 2, { "pole", "sheet2 added 6" } },
        { 1, 4, { "pole", "sheet2 changed 5,6" } },
        { 1, 8, { "pole", "sheet2 deleted 5" } },
        { 1, 16, { "pole" } },
        { 2, 2, { "sheet3 added 6" } },
        { 2, 4, { "sheet3 changed 5,6" } },
        { 2, 8, { "sheet3 deleted 5" } },
        { 4, 2, {} },
        { 4, 8, {} },
        { 3, 2, {} },
    };
    control->OpenDataWindow(dwDiscontinuitySheet, "");
    control->OpenDataWindow(dwWidthSheet, "");
    Take();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.command));
        control->NotifyRecordChanged(c.kind, c.command, 5, 6, nullptr, "text");
        EXPECT_EQ(Take(), c.reaches);
    }
    // Closed: a discontinuity change still redraws the pole diagram, a width change reaches nothing.
    control->CloseDataWindow(dwDiscontinuitySheet);
    control->CloseDataWindow(dwWidthSheet);
    Take();
    control->NotifyRecordChanged(1, 2, 0, 1, nullptr, "");
    control->NotifyRecordChanged(2, 2, 0, 1, nullptr, "");
    EXPECT_EQ(Take(), (Lines { "pole" }));
}

TEST_F(ControlFixture, AdjustmentsReachTheSheetsThatShowThem)
{
    for (const int member : { 0, 1, 2, 3 })
        control->OpenDataWindow(member, "");
    Take();
    struct Case {
        int member;
        int reason;
        Lines reaches;
    };
    // Reason 31 leads to a depth update and reason 32 to an attitude update. Sheet 2 takes both
    // for 31, depths first. The depth sheet gets nothing for its own member, and member 5 is not
    // even open here.
    const std::vector<Case> cases = {
        { 0, 31, {} },
        { 1, 31, { "sheet1 depths" } },
        { 1, 32, {} },
        { 2, 31, { "sheet2 depths", "sheet2 attitudes" } },
        { 2, 32, { "sheet2 attitudes" } },
        { 3, 31, { "sheet3 depths" } },
        { 3, 32, {} },
        { 5, 31, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.member) + "/" + std::to_string(c.reason));
        control->NotifyAdjustmentChanged(c.member, c.reason, 1, 9);
        EXPECT_EQ(Take(), c.reaches);
    }
}

TEST_F(ControlFixture, ShowRecordInSheetGivesTheActivationBack)
{
    // Stands for the window the user is working in. It is merely the active child and is not in
    // the MDI list.
    FakeChild lum("TImageWndLUM", 1);
    forms.active = &lum;
    // Closed sheet: nothing, no reactivation.
    control->ShowRecordInSheet(2, 4);
    EXPECT_TRUE(Take().empty());
    control->OpenDataWindow(dwWidthSheet, "");
    control->OpenDataWindow(dwDiscontinuitySheet, "");
    Take();
    control->ShowRecordInSheet(2, 4);
    control->ShowRecordInSheet(1, 7);
    control->ShowRecordInSheet(3, 1);
    // Each shown row is followed at once by its own reactivation. Kind 3 has no sheet to show and
    // so causes neither line.
    EXPECT_EQ(Take(),
        (Lines { "sheet3 show 4", "reactivate TImageWndLUM", "sheet2 show 7", "reactivate TImageWndLUM" }));
}

TEST_F(ControlFixture, DiscontinuitySheetAnswersForLinksAndTemplates)
{
    TLumTemplate shape;
    EXPECT_TRUE(control->NotifyTemplateChanged(shape));
    control->OpenDataWindow(dwDiscontinuitySheet, "");
    control->OpenDataWindow(dwAnalysisInfo, "");
    Take();
    // The refusal has to come back from both the refresh and the width link. TemplateChanged
    // returns nothing, so the template notification stays true even with this sheet open.
    forms.sheets[dwDiscontinuitySheet]->answer = false;
    EXPECT_FALSE(control->RefreshDiscontinuitySheet(3));
    EXPECT_FALSE(control->NotifyWidthLinked(3, 1, 2.5));
    EXPECT_TRUE(control->NotifyTemplateChanged(shape));
    control->NotifyImageLinksChanged();
    control->RefreshInformationOptions();
    control->CommitInformationWindow();
    EXPECT_EQ(Take(),
        (Lines { "sheet2 refresh", "sheet2 linked", "sheet2 template", "sheet5 links", "sheet5 options",
            "sheet5 commit" }));
}
