/*
 * Checks what the manager tells the main window, the image windows and the sheets when a child is
 * activated, a button is pressed or a window is opened, closed or printed. Calls to the main
 * window are recorded as code=value strings, other effects as lines in the windows' log, and most
 * tests compare whole sequences, so order counts as much as content. A form's class decides its
 * kind, and its tag is the window number or a sign to be tested. The later tests cover add-ons,
 * the pole diagram and the commands that go to the active window.
 */
#include "WindowManagerFixture.h"

#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/WidthManager.h"
#include "platform/Paths.h"

#include <functional>

namespace {

// Activation sends the zoom-in state before the zoom-out state, while a zoom step sends them the
// other way round. The last argument selects the order expected.
std::string ZoomCodes(bool zoomIn, bool zoomOut, bool outFirst)
{
    const std::string in = "20111=" + std::to_string(zoomIn);
    const std::string out = "20112=" + std::to_string(zoomOut);
    return outFirst ? out + " " + in : in + " " + out;
}

std::string Joined(const std::vector<std::string>& codes)
{
    std::string text;
    for (const std::string& code : codes)
        text += (text.empty() ? "" : " ") + code;
    return text;
}

// Opening the document shows the first Lum image, so window 1 with A.LUM exists in every test here
// before anything else is opened.
class ManagerWindowsTest : public WindowManagerTest {
protected:
    void SetUp() override
    {
        Open({ MakeLink(0, "A.LUM", 10, 20), MakeLink(0, "B.LUM", 20, 30), MakeLink(1, "K.HDR", 12, 12) });
    }
    std::string LumZoom(int window, bool outFirst = false)
    {
        bool in = false;
        bool out = false;
        // EXPECT is used because an ASSERT returns without a value and so cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(windows.lum->GetZoomButtonStates(window, in, out));
        return ZoomCodes(in, out, outFirst);
    }
};

// The class names run from the form's own class to its ancestors, and the first known one decides.
// TMyWidths is unknown, but its ancestor TSheetMesWidth makes it kind 4.
TEST_F(ManagerWindowsTest, KindsFollowTheClassOrAnAncestorAndOnlyImageWindowsGiveANumber)
{
    struct Case {
        std::vector<std::string> classes;
        int kind;
        int number;
    };
    const Case cases[] = {
        { { "TImageWndLUM" }, 33, 7 },
        { { "TImageWndKIV" }, 34, 7 },
        { { "TImageWndBMP" }, 35, 7 },
        { { "TSheetCorrectDepth" }, 2, -5 },
        { { "TSheetCorrectDirDip" }, 3, -5 },
        { { "TSheetMesCrack" }, 5, -5 },
        { { "TMyWidths", "TSheetMesWidth" }, 4, -5 },
        { { "TDocInformation" }, 1, -5 },
        { { "TAppMain" }, 255, -5 },
        { { "TAddOnForm", "TForm" }, 0, -5 },
    };
    for (const Case& c : cases) {
        FakeForm form("", 7);
        form.classes = c.classes;
        // The start value -5 is no valid window number. It must survive for forms that are no
        // image windows, because the manager leaves the number alone there.
        int number = -5;
        EXPECT_EQ(manager->GetWindowKind(&form, &number), c.kind) << c.classes.front();
        EXPECT_EQ(number, c.number) << c.classes.front();
    }
    EXPECT_EQ(manager->GetWindowKind(nullptr), 0);
}

// The codes set up the toolbar for the new child, and their order is part of the check. A Lum
// window in 3-D also sends its view and edit modes, which the flat one leaves out.
TEST_F(ManagerWindowsTest, ActivationSendsTheCodesOfEachKind)
{
    ASSERT_EQ(windows.lum->WindowCount(), 1);
    // This file is not among the document's links, so window 2 is an unlinked Lum window.
    ASSERT_TRUE(manager->OpenFileWindow(33, NativePath("/solo/S.LUM")));
    ASSERT_TRUE(manager->OpenFileWindow(34, NativePath("/solo/S.HDR")));
    ASSERT_TRUE(manager->OpenFileWindow(35, NativePath("/solo/S.BMP")));
    ASSERT_TRUE(windows.lum->SetViewMode(1, 17));
    ASSERT_TRUE(windows.lum->SetEditMode(1, 32));
    bool kivIn = false, kivOut = false, bmpIn = false, bmpOut = false;
    ASSERT_TRUE(windows.kiv->GetZoomButtonStates(1, kivIn, kivOut));
    ASSERT_TRUE(windows.bitmap->GetZoomButtonStates(1, bmpIn, bmpOut));

    struct Case {
        const char* name;
        std::string className;
        int tag;
        std::string codes;
    };
    // The zoom parts are worked out here, before the first activation, so the comparison also
    // shows that activating a window does not change its zoom.
    const Case cases[] = {
        { "linked Lum in 3-D", "TImageWndLUM", 1,
            "20120=0 20102=1 20101=32 20119=0 20104=1 20113=1 " + LumZoom(1) },
        { "unlinked Lum, flat", "TImageWndLUM", 2, "20120=0 20119=0 20104=1 20113=0 " + LumZoom(2) },
        { "KIV", "TImageWndKIV", 1, "20120=0 20109=0 " + ZoomCodes(kivIn, kivOut, false) },
        { "bitmap", "TImageWndBMP", 1, "20120=0 20109=0 " + ZoomCodes(bmpIn, bmpOut, false) },
        { "discontinuity sheet", "TSheetMesCrack", 0, "20109=0 20121=0" },
        { "information window", "TDocInformation", 0, "20109=0 20121=0" },
        { "add-on form, negative tag", "TAddOnForm", -1, "20109=0 20121=0" },
        { "add-on form, tag 0", "TAddOnForm", 0, "20109=0 20120=0" },
    };
    for (const Case& c : cases) {
        FakeForm form(c.className, c.tag);
        main.codes.clear();
        Activate(form);
        EXPECT_EQ(Joined(main.codes), c.codes) << c.name;
    }
    // The unlinked window did not take over from the linked one.
    EXPECT_EQ(manager->GetLastLinkedLumWindow(), 1);
    EXPECT_EQ(manager->GetLastLumWindow(), 2);
}

// The colour dialog is hidden while a sheet is active and comes back with the next Lum window.
// Once the user has closed it, it stays away.
TEST_F(ManagerWindowsTest, ActivationNeedsChildrenAndADocumentAndReshowsTheColourDialogForLum)
{
    FakeForm lum("TImageWndLUM", 1);
    // The child is set directly, without the Activate helper, so ChildActivated finds too little
    // to act on and sends nothing.
    main.active = &lum;
    manager->ChildActivated();
    EXPECT_TRUE(main.codes.empty());

    manager->ShowColorAdjust();
    FakeForm sheet("TSheetMesWidth", 0);
    windows.log.clear();
    Activate(sheet);
    Activate(lum);
    EXPECT_EQ(windows.log, Codes({ "hide colours", "show colours 0 0 0 tag 1" }));
    manager->ColorAdjustClosed();
    windows.log.clear();
    Activate(sheet);
    Activate(lum);
    EXPECT_EQ(windows.log, Codes({ "hide colours" }));
}

// A negative tag adds code 20121 and no child adds nothing, while 20109=0 goes out both times.
TEST_F(ManagerWindowsTest, SetActiveChildSendsThePrintButtonByTheSignOfTheTag)
{
    FakeForm bitmap("TImageWndBMP", -2);
    manager->SetActiveChild(&bitmap);
    manager->SetActiveChild(nullptr);
    EXPECT_EQ(main.codes, Codes({ "20109=0", "20121=0", "20109=0" }));
}

// The source tells which side a mode comes from. A mode from kind 33 is a window's report and goes
// to the buttons; one from 255 is a button press and goes to the active Lum window, never back as
// a mode code.
TEST_F(ManagerWindowsTest, EditAndViewModesTravelBothWays)
{
    FakeForm lum("TImageWndLUM", 1);
    FakeForm kiv("TImageWndKIV", 1);
    ASSERT_TRUE(manager->OpenFileWindow(34, NativePath("/solo/S.HDR")));
    EchoLumWindow& window = *windows.frame.lum.front();

    struct Case {
        const char* name;
        FakeForm* active;
        bool edit;
        int source;
        int mode;
        std::vector<std::string> codes;
        std::string windowCall;
    };
    const Case cases[] = {
        { "window reports edit mode", &lum, true, 33, 16, { "20101=16" }, "" },
        { "measure button on Lum", &lum, true, 255, 64, {}, "edit 64" },
        { "measure button on KIV", &kiv, true, 255, 16, {}, "" },
        { "window reports 3-D", &lum, false, 33, 17, { "20103=17", "20113=1" }, "" },
        { "flat button on Lum", &lum, false, 255, 1, { "20113=0" }, "view 1" },
        { "3-D button on Lum", &lum, false, 255, 18, { "20113=1" }, "view 18" },
        { "3-D button on KIV", &kiv, false, 255, 18, {}, "" },
    };
    for (const Case& c : cases) {
        // The form is set without activating it, so no activation codes mix with those of the mode
        // change.
        main.active = c.active;
        main.children = 2;
        main.codes.clear();
        window.calls.clear();
        if (c.edit)
            manager->SetEditMode(c.source, c.mode);
        else
            manager->SetViewMode(c.source, c.mode);
        EXPECT_EQ(main.codes, c.codes) << c.name;
        EXPECT_EQ(window.calls.empty() ? "" : window.calls.back(), c.windowCall) << c.name;
    }
    // The KIV row asked for edit mode 16 after the Lum row had set 64. The 64 is still there, so
    // the press did not reach the inactive Lum window.
    EXPECT_EQ(windows.lum->EditModeOf(1), 64);
    EXPECT_EQ(windows.lum->ViewModeOf(1), 18);
}

TEST_F(ManagerWindowsTest, ZoomStepsEndWithZoomOutThenZoomIn)
{
    ASSERT_TRUE(manager->OpenFileWindow(35, NativePath("/solo/S.BMP")));
    FakeForm bitmap("TImageWndBMP", 1);
    Activate(bitmap);
    for (bool in : { true, false }) {
        main.codes.clear();
        in ? manager->ZoomIn() : manager->ZoomOut();
        bool zoomIn = false;
        bool zoomOut = false;
        ASSERT_TRUE(windows.bitmap->GetZoomButtonStates(1, zoomIn, zoomOut));
        // The window's state is read after the step, so the codes must describe the new zoom and
        // not the one before it.
        EXPECT_EQ(Joined(main.codes), ZoomCodes(zoomIn, zoomOut, true));
    }
    FakeForm sheet("TSheetMesCrack", 0);
    Activate(sheet);
    main.codes.clear();
    manager->ZoomIn();
    EXPECT_TRUE(main.codes.empty());
}

TEST_F(ManagerWindowsTest, RotationAndDisplayOptionsServeOnlyLumWindows)
{
    EchoLumWindow& window = *windows.frame.lum.front();
    FakeForm lum("TImageWndLUM", 1);
    FakeForm sheet("TSheetMesCrack", 0);
    Activate(lum);
    manager->RotateRight();
    manager->RotateLeft();
    manager->ShowImageDisplayOptions();
    Activate(sheet);
    manager->RotateRight();
    manager->ShowImageDisplayOptions();
    // The first entry comes from opening the document, as the calls are not cleared here. The
    // second RotateRight and the second options call, made with a sheet active, leave no trace.
    EXPECT_EQ(window.calls, Codes({ "open /images/A.LUM 1 tag 1", "rotate 2", "rotate 1", "options" }));
}

// The file manager holds an unlinked image just as long as its window is open. A linked image
// belongs to the document and keeps its number after its window closes.
TEST_F(ManagerWindowsTest, ClosingAnUnlinkedImageWindowForgetsItsImage)
{
    ASSERT_TRUE(manager->OpenFileWindow(33, NativePath("/solo/S.LUM")));
    const int solo = windows.lum->ImageNumberOf(2);
    const int linked = windows.lum->ImageNumberOf(1);
    ASSERT_NE(Files().Link(solo), nullptr);

    EXPECT_TRUE(manager->CloseWindow(33, 2));
    EXPECT_EQ(Files().Link(solo), nullptr);
    EXPECT_TRUE(manager->CloseWindow(33, 1));
    EXPECT_NE(Files().Link(linked), nullptr);
    // Both Lum windows are closed by now, so there is no window 1 left to close.
    EXPECT_FALSE(manager->CloseWindow(33, 1));
    EXPECT_FALSE(manager->CloseWindow(0, 1));
    EXPECT_TRUE(manager->CloseWindow(4, 0));
    // Sheets are logged by an index of their own and not by kind: kind 4 is sheet 3, kind 5 is
    // sheet 2 and kind 2 is sheet 0.
    EXPECT_EQ(windows.log.back(), "close sheet 3");
}

// A sheet shows the document's records, so the path given with kind 2 plays no part. Kinds 34 and
// 35 have nothing to show without a file or a bitmap source.
TEST_F(ManagerWindowsTest, OpeningByKind)
{
    EXPECT_FALSE(manager->OpenWindowOfKind(34));
    EXPECT_FALSE(manager->OpenWindowOfKind(35));
    EXPECT_FALSE(manager->OpenWindowOfKind(0));
    EXPECT_TRUE(manager->OpenFileWindow(2, NativePath("/any/path")));
    EXPECT_TRUE(manager->OpenWindowOfKind(5));
    EXPECT_EQ(windows.log, Codes({ "open sheet 0", "open sheet 2" }));
    EXPECT_FALSE(manager->OpenFileWindow(0, NativePath("/any/path")));

    // Ten by ten pixels of four bytes each make 400 bytes.
    const std::vector<unsigned char> pixels(10 * 10 * 4, 0x80);
    manager->SetBitmapSource(pixels.data(), 10, 10);
    EXPECT_TRUE(manager->OpenWindowOfKind(35));
    // The picture comes from memory and has no file behind it, which the number -1 stands for.
    EXPECT_EQ(windows.bitmap->ImageNumberOf(1), -1);
}

// Just the two Lum links are offered, not K.HDR. A cancelled choice returns false and leaves the
// number of windows as it was.
TEST_F(ManagerWindowsTest, OpeningALumWindowByKindShowsTheChosenImage)
{
    windows.choice = -1;
    EXPECT_FALSE(manager->OpenWindowOfKind(33));
    EXPECT_EQ(windows.log, Codes({ "choose /images/A.LUM /images/B.LUM" }));
    EXPECT_EQ(windows.lum->WindowCount(), 1);

    windows.choice = 1;
    ASSERT_TRUE(manager->OpenWindowOfKind(33));
    ASSERT_EQ(windows.lum->WindowCount(), 2);
    EXPECT_EQ(windows.lum->ImageNumberOf(2), Files().FindLink("B.LUM", 0));
    EXPECT_EQ(windows.frame.lum.back()->calls.front(), "open /images/B.LUM 1 tag 2");
}

TEST_F(ManagerWindowsTest, AChosenImageOpensAfterTheLinkNumbersMovedApart)
{
    // Dropping A leaves the file manager's numbers fixed (B 2, C 3) while
    // the list positions move up (B 1, C 2).
    const std::vector<tagImageLinkInfo> links { MakeLink(0, "B.LUM", 20, 30), MakeLink(0, "C.LUM", 30, 40) };
    Open({ MakeLink(0, "A.LUM", 10, 20), links[0], links[1] });
    // A's window is closed first, so the next Lum window gets number 1 again.
    ASSERT_TRUE(manager->CloseWindow(33, 1));
    ASSERT_TRUE(Files().SyncLinks(2, links.data()));
    ASSERT_TRUE(Store().SetImageLinks(2, links.data()));
    ASSERT_EQ(Files().FindLink("C.LUM", 0), 3);

    // Answer 1 is the second file of the list, C. Its list position is 2, but 2 in the file
    // manager is B, so using the position unchanged would open the wrong image.
    windows.choice = 1;
    ASSERT_TRUE(manager->OpenWindowOfKind(33));
    EXPECT_EQ(windows.lum->ImageNumberOf(1), 3);
    EXPECT_EQ(windows.frame.lum.back()->calls.front(), "open /images/C.LUM 1 tag 1");
}

// A last row of 0 means every row, and the first row is then ignored. Otherwise the range is cut
// to the rows that exist: 5..9 of six widths becomes 5..6, and -2..3 becomes 1..3. A sheet without
// rows gets 1..0, an empty range.
TEST_F(ManagerWindowsTest, PrintSheetRowRuleAndOrder)
{
    for (int i = 1; i <= 6; ++i) {
        tagWidthRecord width {};
        width.recordedDepth1 = width.recordedDepth2 = 10 + i;
        ASSERT_GT(Store().Widths()->InsertRecord(width), 0);
    }
    struct Case {
        int type;
        int first;
        int last;
        std::string rows;
    };
    const Case cases[] = {
        { 4, 3, 0, "rows 1..6" },
        { 4, 3, 5, "rows 3..5" },
        { 1, 4, -1, "rows 1..0" },
        { 5, 2, 0, "rows 1..0" },
        // Rows outside the document's are not asked for.
        { 4, 5, 9, "rows 5..6" },
        { 4, -2, 3, "rows 1..3" },
        { 5, 1, 2, "rows 1..0" },
    };
    for (const Case& c : cases) {
        windows.log.clear();
        manager->PrintSheet(c.type, "T", "S", c.first, c.last, true, false, 1, 0);
        ASSERT_GE(windows.log.size(), 6u);
        // A print ends with setup, body, end and printer gone, so the setup line is the fourth
        // from the end. The size check above keeps this index inside the log.
        EXPECT_EQ(windows.log[windows.log.size() - 4], "setup T/S page 1 " + c.rows) << c.type;
    }
    // Until now the document held no discontinuities, which is why type 5 gave empty ranges. With
    // two of them the same request prints rows 1..2.
    for (int i = 1; i <= 2; ++i) {
        tagDiscontinuityRecord crack {};
        crack.recordedDepth = 10 + i;
        ASSERT_GT(Store().Discontinuities()->AddRecord(crack), 0);
    }
    windows.log.clear();
    main.busyCalls.clear();
    manager->PrintSheet(5, "T", "S", 1, 2, true, true, 3, 40);
    // Settings reach the printer before begin, and the printer is destroyed after end. The whole
    // sequence is compared, so an added or moved step shows up here.
    EXPECT_EQ(windows.log,
        Codes({ "printer 5", "collate 1", "rows per page 40", "short names 1", "begin",
            "setup T/S page 3 rows 1..2", "body", "end", "printer gone" }));
    EXPECT_EQ(main.busyCalls, std::vector<bool>({ true, false }));

    windows.log.clear();
    manager->PrintSheet(4, "T", "S", 1, 2, true, false, 1, 0);
    EXPECT_EQ(std::count(windows.log.begin(), windows.log.end(), "short names 1"), 0);
    windows.log.clear();
    manager->PrintSheet(6, "T", "S", 1, 2, true, false, 1, 0);
    // Type 6 is no sheet that can be printed, so not even a printer is created.
    EXPECT_TRUE(windows.log.empty());
}

// The exception passes through to the caller, but the printer is still destroyed and the busy
// state is still switched off, so the cleanup must not depend on a normal return.
TEST_F(ManagerWindowsTest, APrintThatThrowsStillEndsItsPrinterAndTheHourglass)
{
    windows.throwingPrinter = true;
    main.busyCalls.clear();
    windows.log.clear();
    EXPECT_THROW(manager->PrintSheet(4, "T", "S", 0, 0, false, false, 1, 0), std::runtime_error);
    EXPECT_EQ(windows.log.back(), "printer gone");
    EXPECT_EQ(main.busyCalls, std::vector<bool>({ true, false }));
}

TEST_F(ManagerWindowsTest, RefreshRecordViewsReloadsBothSheetsAndTheLumWindows)
{
    manager->RefreshRecordViews();
    EXPECT_EQ(windows.log, Codes({ "sheet adjust 2 31", "sheet adjust 3 31" }));
    EXPECT_EQ(windows.frame.lum.front()->calls.back(), "marks");
}

} // namespace

namespace {

// Answers yes to every question, so it never stops the manager, and records the forms it is
// handed. The results 5 and 6 differ so that a test can tell which call's answer came back.
class FormAddOns final : public TOrinAddOnsSeam {
public:
    bool Empty() const override { return false; }
    void LoadAll(TOrinManager&) override { }
    void BeforeDocument() override { }
    bool CanStartDocument() override { return true; }
    bool CanNewDocument() override { return true; }
    bool CanOpenDocument(const std::string&) override { return true; }
    bool CanStartSave() override { return true; }
    bool DocumentSaved(const std::string&) override { return true; }
    bool CanStartClose() override { return true; }
    bool CanCloseDocument() override { return true; }
    void DocumentClosing() override { }
    void NotifyEvent(int) override { }
    bool PassMessage(unsigned, uintptr_t, intptr_t, intptr_t&) override { return false; }
    bool PassCopyData(uintptr_t, intptr_t, intptr_t&) override { return false; }
    intptr_t PassActiveForm(TChildFormSeam* form) override
    {
        passed.push_back(form);
        return 5;
    }
    intptr_t PrintForm(TChildFormSeam* form) override
    {
        printed.push_back(form);
        return 6;
    }
    std::vector<TChildFormSeam*> passed;
    std::vector<TChildFormSeam*> printed;
};

TEST_F(ManagerWindowsTest, AddOnsGetTheRememberedChildAndItsPrinting)
{
    FormAddOns addOns;
    manager->AttachAddOns(&addOns);
    FakeForm form("TAddOnForm", 0);
    Activate(form);
    // With no active child in the main window, the form can come just from the manager's own
    // memory of the last activation.
    main.active = nullptr;
    EXPECT_EQ(manager->PassActiveFormToAddOns(), 5);
    EXPECT_EQ(manager->PrintAddOnForm(), 6);
    EXPECT_EQ(addOns.passed, std::vector<TChildFormSeam*>({ &form }));
    EXPECT_EQ(addOns.printed, std::vector<TChildFormSeam*>({ &form }));
    // A form going is forgotten.
    manager->ForgetChild(&form);
    TChildFormSeam* active = &form;
    // The pointer starts out on the old form, so the null afterwards proves that the manager wrote
    // to it.
    EXPECT_EQ(manager->GetActiveWindow(active), 0);
    EXPECT_EQ(active, nullptr);
    // The add-ons object is local and dies before the fixture's manager, so it is detached here to
    // leave no dangling pointer.
    manager->AttachAddOns(nullptr);
}

// The document must be open when the diagram is asked for. After CloseDocument the call returns
// false before any form is created.
TEST_F(ManagerWindowsTest, PoleDiagramNeedsADocument)
{
    EXPECT_TRUE(manager->ShowPaiDiagram());
    manager->ReleasePaiDiagramForm();
    EXPECT_EQ(windows.log, Codes({ "show diagram", "release diagram" }));
    ASSERT_TRUE(manager->CloseDocument());
    windows.log.clear();
    EXPECT_FALSE(manager->ShowPaiDiagram());
    EXPECT_TRUE(windows.log.empty());
}

// SetColorOffsets answers with a number, 4 for the active width sheet and 1 once a Lum window has
// taken the offsets, while the other commands just return false.
TEST_F(ManagerWindowsTest, CommandsOnTheActiveWindowAnswerOtherKinds)
{
    FakeForm sheet("TSheetMesWidth", 0);
    Activate(sheet);
    EXPECT_EQ(manager->SetColorOffsets(1, 2, 3), 4);
    EXPECT_FALSE(manager->SetZoomLimits(1, 1));
    EXPECT_FALSE(manager->SetImageViewSize(100, 100));
    EXPECT_FALSE(manager->SaveColorOffsets());
    FakeForm lum("TImageWndLUM", 1);
    Activate(lum);
    EXPECT_EQ(manager->SetColorOffsets(1, 2, 3), 1);
    EXPECT_EQ(windows.frame.lum.front()->calls.back(), "colours 1 2 3");
    ASSERT_TRUE(manager->OpenFileWindow(33, NativePath("/solo/S.LUM")));
    const int solo = windows.lum->ImageNumberOf(2);
    EXPECT_EQ(manager->ImageAtWindowTop(33, 2), solo);
    // An unlinked window has a single image, so the depth does not matter. The linked window 1
    // looks the depth up in the links, and 25 m falls in B.
    EXPECT_EQ(manager->ImageAtDepthForWindow(33, 2, 25), solo);
    EXPECT_EQ(manager->ImageAtDepthForWindow(33, 1, 25), Files().FindLink("B.LUM", 0));
    EXPECT_EQ(manager->ImageAtWindowTop(34, 1), 0);
}

} // namespace

// Four ways of changing the records must each redraw the diagram. They stand in a table so that a
// failure names the step that missed it.
TEST_F(ManagerWindowsTest, ThePoleDiagramRedrawsAfterCorrectionsTemplatesAndUpdates)
{
    tagDiscontinuityRecord crack {};
    // The record gives the corrections something to act on: it lies at 15 m, below both correction
    // points at 12 and 11 m.
    crack.recordedDepth = crack.adjustedDepth = 15;
    crack.dip = 30;
    ASSERT_GT(Store().Discontinuities()->AddRecord(crack), 0);
    const struct {
        const char* what;
        std::function<bool()> act;
    } steps[] = {
        { "depth point",
            [&] {
                int n = 0;
                return manager->EditDepthAdjustPoint(2, n, tagDepthAdjustPoint { 12, 12.5 });
            } },
        { "direction point",
            [&] {
                int n = 0;
                tagDirectionPoint point {};
                point.recordedDepth = point.adjustedDepth = 11;
                point.azimuth = 40;
                point.inclination = -80;
                point.origin = 1;
                return manager->EditDirectionAdjustPoint(2, n, point);
            } },
        { "template",
            [&] {
                TLumTemplate tpl;
                tpl.AddItem("CLASS", "Class", ITEM_SORT, nullptr);
                return manager->ApplyTemplate(tpl, -1);
            } },
        { "update all",
            [&] {
                manager->RefreshRecordViews();
                // RefreshRecordViews gives no result to test, so the step reports success itself.
                return true;
            } },
    };
    for (const auto& step : steps) {
        // The count is read anew for each step, so an earlier redraw cannot hide a missing one.
        // More than one redraw in a step is accepted.
        const int before = windows.poleRedraws;
        ASSERT_TRUE(step.act()) << step.what;
        EXPECT_GT(windows.poleRedraws, before) << step.what;
    }
}
