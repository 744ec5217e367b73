/*
 * Drives the manager through fake Lum, KIV and bitmap windows and checks how a depth, a sheet row
 * or an image number travels between them. A test makes a fake form the active child, calls the
 * manager, then reads the effect from the event logs, the window's depth range or the record
 * stores. The active form's class and tag decide where a call goes, so Activate has to come before
 * the call under test. The last fixture swaps the made-up image names for real files, because its
 * tests read headers back from disk.
 */
#include "WindowManagerFixture.h"

#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumImageHeader.h"
#include "model/WidthManager.h"
#include "platform/Paths.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tools/make-lum/LumImageMaker.h"

#include <algorithm>

namespace {

// The KIV link stands ahead of the two Lum links, so an image's place in the whole list differs
// from its place among the Lum images. A test that mixes up the two numberings gets the wrong
// image.
class ManagerViewsTest : public WindowManagerTest {
protected:
    void SetUp() override
    {
        // A covers 10 to 20 m and B 20 to 30 m, while K sits at the single depth 15. Depth 25
        // therefore belongs to B alone.
        Open({ MakeLink(1, "K.HDR", 15, 15), MakeLink(0, "A.LUM", 10, 20), MakeLink(0, "B.LUM", 20, 30) });
        for (double depth : { 11.0, 14.0, 25.0 }) {
            tagDiscontinuityFixed fixed {};
            fixed.recordedDepth = fixed.adjustedDepth = depth;
            ASSERT_GT(Store().Discontinuities()->AddFixedRecord(fixed), 0);
            tagWidthRecord width {};
            // A width runs from 0.5 m to 1.5 m below its discontinuity. The one made for 14 m
            // spans 14.5 to 15.5 and has its middle at 15, which is where a test later expects the
            // view to be centred.
            width.recordedDepth1 = width.adjustedDepth1 = depth + 0.5;
            width.recordedDepth2 = width.adjustedDepth2 = depth + 1.5;
            ASSERT_GT(Store().Widths()->InsertRecord(width), 0);
        }
        // Metres, not centimetres, in view.
        lumWindow().metresPerPixel = 0.04;
        // SetImageViewSize works on the active child and returns false when that is a sheet, so
        // the Lum form is activated first. The logs are emptied last, because opening and
        // activating write to them too.
        Activate(lumForm);
        ASSERT_TRUE(manager->SetImageViewSize(400, 100));
        lumWindow().calls.clear();
        main.codes.clear();
        windows.log.clear();
    }
    FakeForm lumForm { "TImageWndLUM", 1 };
    // Windows are numbered from 1, the vector from 0. The at call throws if the window was never
    // opened.
    EchoLumWindow& lumWindow(int n = 1) { return *windows.frame.lum.at(n - 1); }
    // The first discontinuity of the depth window the iterators walk.
    int FirstVisibleDiscontinuity()
    {
        // Zero means the walk has not begun, so the call moves number on to the first record in
        // view.
        int number = 0;
        Store().NextRecordIndex(1, number);
        return number;
    }
};

// The depth window of the record iterators moves with or without the linkage; the linkage just
// adds the row selection in the sheets.
TEST_F(ManagerViewsTest, ViewDepthOfALumWindowSelectsSheetRowsOnlyWithTheLinkage)
{
    // With the top at 13.5 the record at 11 m lies above the view, so the one at 14 m, number 2,
    // comes first.
    manager->SetViewDepth(13.5);
    EXPECT_TRUE(windows.log.empty());
    EXPECT_EQ(FirstVisibleDiscontinuity(), 2);

    manager->SetLinkImageAndSheet(true);
    manager->SetViewDepth(10.5);
    // The first number names the sheet, 1 for discontinuities and 2 for widths, and the second is
    // the row. From 10.5 m down the first record of both kinds is number 1.
    EXPECT_EQ(windows.log, Codes({ "sheet row 1 1", "sheet row 2 1" }));
    EXPECT_EQ(FirstVisibleDiscontinuity(), 1);
    double top = 0;
    double bottom = 0;
    ASSERT_TRUE(manager->GetWindowDepthRange(1, top, bottom));
    EXPECT_DOUBLE_EQ(top, 10.5);
}

// Both callbacks call back into the manager, as real windows would. Without a guard, a row would
// scroll the window, the scroll would select a row, and so on without end.
TEST_F(ManagerViewsTest, ASheetRowAndTheLumWindowDoNotEchoEachOther)
{
    manager->SetLinkImageAndSheet(true);
    FakeForm sheet("TSheetMesCrack", 0);
    Activate(sheet);
    windows.log.clear();
    int rowsShown = 0;
    // The sheets answer a selected row as a user's click would.
    windows.dataWindows->onRow = [&](int, int number) {
        ++rowsShown;
        manager->ShowRowInImage(number);
    };
    // The Lum window reports every scroll.
    lumWindow().onScroll = [&](double top) { manager->SetViewDepth(top); };

    // Row 3 is the discontinuity at 25 m. The window scrolls once to centre it, and the scroll
    // report that comes back during the call selects no row in either sheet.
    EXPECT_EQ(manager->ShowRowInImage(3), 1);
    EXPECT_EQ(lumWindow().scrolls, 1);
    // Only the width sheet follows; the active discontinuity sheet keeps its row.
    EXPECT_EQ(windows.log, Codes({}));
    EXPECT_EQ(rowsShown, 0);
    double top = 0;
    double bottom = 0;
    ASSERT_TRUE(manager->GetWindowDepthRange(1, top, bottom));
    EXPECT_NEAR((top + bottom) / 2, 25.0, 1e-9);

    // Outside a row change the Lum window's own scroll moves the sheets, once.
    Activate(lumForm);
    windows.log.clear();
    // The top at 13.9 is just above the record at 14 m, so discontinuity row 2 is selected. The
    // scroll count stays at 1, which shows that the rows answering through onRow do not move the
    // image again.
    manager->SetViewDepth(13.9);
    // The width store counts a width that starts above the window in.
    EXPECT_EQ(windows.log, Codes({ "sheet row 1 2", "sheet row 2 1" }));
    EXPECT_EQ(lumWindow().scrolls, 1);
}

// The results tell the cases apart: 30 for a bitmap window, 0 for a sheet without the linkage or
// for a row that does not exist, and 1 when the image was moved.
TEST_F(ManagerViewsTest, ShowRowInImageAnswersTheKindForOtherWindowsAndNeedsTheLinkage)
{
    FakeForm bitmap("TImageWndBMP", 1);
    Activate(bitmap);
    EXPECT_EQ(manager->ShowRowInImage(1), 30);
    FakeForm widths("TSheetMesWidth", 0);
    Activate(widths);
    EXPECT_EQ(manager->ShowRowInImage(1), 0);
    manager->SetLinkImageAndSheet(true);
    // Width 2 runs from 14.5 to 15.5 m, and the view is centred on the middle of the two depths,
    // not on the upper one.
    EXPECT_EQ(manager->ShowRowInImage(2), 1);
    double top = 0;
    double bottom = 0;
    ASSERT_TRUE(manager->GetWindowDepthRange(1, top, bottom));
    EXPECT_NEAR((top + bottom) / 2, 15.0, 1e-9);
    EXPECT_EQ(manager->ShowRowInImage(9), 0);
}

// A tag is a window number for image windows alone. The sheet here carries tag 2 on purpose, the
// number of the unlinked Lum window, and that window must stay where it is.
TEST_F(ManagerViewsTest, AViewDepthFromASheetMovesTheLinkedLumWindowNotTheSheetsNumber)
{
    ASSERT_TRUE(manager->OpenFileWindow(33, NativePath("/solo/S.LUM")));
    double top2 = 0;
    double bottom2 = 0;
    ASSERT_TRUE(manager->GetWindowDepthRange(2, top2, bottom2));
    // A form tagged 2 that is no Lum window.
    FakeForm sheet("TSheetMesWidth", 2);
    Activate(sheet);
    manager->SetViewDepth(24);
    double top = 0;
    double bottom = 0;
    ASSERT_TRUE(manager->GetWindowDepthRange(1, top, bottom));
    EXPECT_DOUBLE_EQ(top, 24);
    double after2 = 0;
    ASSERT_TRUE(manager->GetWindowDepthRange(2, after2, bottom));
    EXPECT_DOUBLE_EQ(after2, top2);
}

// A depth from a KIV window becomes the centre of the linked Lum window, whereas a depth from a
// Lum window or a sheet becomes its top.
TEST_F(ManagerViewsTest, AKivWindowCentresTheLinkedLumWindowWhichAnswersOnce)
{
    // Position 1 in the list is K.HDR, so this opens a KIV window.
    manager->OpenImageWindow(1);
    // With a Lum window active the open KIV window takes the focus instead.
    manager->OpenImageWindow(1);
    ASSERT_EQ(windows.kiv->WindowCount(), 1);
    FakeForm sheet("TSheetMesCrack", 0);
    Activate(sheet);
    manager->OpenImageWindow(1);
    ASSERT_EQ(windows.kiv->WindowCount(), 2);
    ASSERT_TRUE(manager->OpenFileWindow(33, NativePath("/solo/S.LUM")));
    double soloTop = 0;
    double soloBottom = 0;
    ASSERT_TRUE(manager->GetWindowDepthRange(2, soloTop, soloBottom));
    // KIV window 2: its number is no Lum window's business.
    FakeForm kiv("TImageWndKIV", 2);
    Activate(kiv);
    int reports = 0;
    lumWindow().onScroll = [&](double top) {
        ++reports;
        manager->SetViewDepth(top);
    };
    // The scroll report arrives while the KIV form is still active. If it were taken as a new KIV
    // depth, the view would be centred on its own top; one report and a middle still at 14.5 show
    // that it is not.
    manager->SetViewDepth(14.5);
    EXPECT_EQ(reports, 1);
    double top = 0;
    double bottom = 0;
    ASSERT_TRUE(manager->GetWindowDepthRange(1, top, bottom));
    EXPECT_NEAR((top + bottom) / 2, 14.5, 1e-9);
    // The iterators walk the centred window: discontinuities 11 and 14 m.
    EXPECT_LT(top, 11.0);
    // A view centred on 14.5 that reaches above 11 but not down to 25 is more than 7 m and less
    // than 21 m high, so it holds the first two records and not the third.
    EXPECT_GT(bottom, 14.0);
    EXPECT_LT(bottom, 25.0);
    EXPECT_EQ(FirstVisibleDiscontinuity(), 1);
    double after = 0;
    ASSERT_TRUE(manager->GetWindowDepthRange(2, after, bottom));
    EXPECT_DOUBLE_EQ(after, soloTop);
    EXPECT_EQ(lumWindow(2).scrolls, 0);
}

// A caller gives a position in the link list, and the manager must turn it into the file manager's
// number. The list is now A, B, L, so position 2 is B, while number 2 still belongs to A.
TEST_F(ManagerViewsTest, ImageNumbersAreTheFileManagersEverywhere)
{
    // Link 1 (KIV) leaves the list; the file manager keeps A at 2 and B at 3.
    const std::vector<tagImageLinkInfo> links { MakeLink(0, "A.LUM", 10, 20), MakeLink(0, "B.LUM", 20, 30),
        MakeLink(1, "L.HDR", 18, 18) };
    ASSERT_TRUE(Files().SyncLinks(3, links.data()));
    ASSERT_TRUE(Store().SetImageLinks(3, links.data()));
    manager->OpenImageWindow(2);
    ASSERT_EQ(windows.lum->WindowCount(), 2);
    EXPECT_EQ(windows.lum->ImageNumberOf(2), Files().FindLink("B.LUM", 0));
    manager->OpenImageWindow(3);
    ASSERT_EQ(windows.kiv->WindowCount(), 1);
    EXPECT_EQ(windows.kiv->ImageNumberOf(1), Files().FindLink("L.HDR", 0));
    EXPECT_EQ(windows.frame.inner.kiv.back()->calls.front(),
        "open /images/L.HDR image " + std::to_string(windows.kiv->ImageNumberOf(1)));
}

// The dialog's answer counts within the files it offered, but the result is a zero-based position
// in the whole list. Answer 1 among A and B is B, which stands at position 2 behind K and A.
TEST_F(ManagerViewsTest, ChooseLumImageGivesPositionsInTheWholeList)
{
    NativePath path;
    windows.choice = 1;
    EXPECT_EQ(manager->ChooseLumImage(path, true), 2);
    EXPECT_EQ(path.Text(), "/images/B.LUM");
    EXPECT_EQ(windows.log, Codes({ "choose /images/A.LUM /images/B.LUM" }));
    windows.choice = -1;
    EXPECT_EQ(manager->ChooseLumImage(path, true), -1);
    windows.choice = 0;
    // With false the KIV link is offered as well, so answer 0 is K.HDR at position 0.
    EXPECT_EQ(manager->ChooseLumImage(path, false), 0);
    EXPECT_EQ(path.Text(), "/images/K.HDR");

    Open({ MakeLink(1, "K.HDR", 15, 15), MakeLink(0, "A.LUM", 10, 20) });
    // A single Lum link leaves nothing to choose, so its position 1 is returned without opening
    // the dialog.
    EXPECT_EQ(manager->ChooseLumImage(path, true), 1);
    EXPECT_TRUE(windows.log.empty());
}

TEST_F(ManagerViewsTest, ZoomSendsTheActiveChildsButtonStatesWhenAccepted)
{
    ASSERT_TRUE(manager->SetZoom(3, 0));
    bool in = false;
    bool out = false;
    // The expected values are read from the window itself, so the test holds whatever limits the
    // zoom has.
    ASSERT_TRUE(windows.lum->GetZoomButtonStates(1, in, out));
    EXPECT_EQ(main.codes.size(), 2u);
    EXPECT_EQ(main.codes[0], "20111=" + std::to_string(in));
    EXPECT_EQ(main.codes[1], "20112=" + std::to_string(out));

    FakeForm sheet("TSheetMesCrack", 0);
    Activate(sheet);
    main.codes.clear();
    EXPECT_FALSE(manager->SetZoom(3, 0));
    EXPECT_TRUE(main.codes.empty());
}

// A negative left edge asks for the active child's area instead of the given rectangle. With no
// child the origin goes back to 0, 0 and the earlier size of 70 by 80 stays.
TEST_F(ManagerViewsTest, CaptureRectangleFromTheActiveChild)
{
    manager->SetCaptureRect(5, 6, 70, 80);
    int l, t, w, h;
    main.active = nullptr;
    manager->SetCaptureRect(-1, 1, 1, 1);
    manager->GetCaptureRect(l, t, w, h);
    EXPECT_EQ(std::vector<int>({ l, t, w, h }), std::vector<int>({ 0, 0, 70, 80 }));
    FakeForm lum("TImageWndLUM", 1);
    main.active = &lum;
    manager->SetCaptureRect(-1, 1, 1, 1);
    manager->GetCaptureRect(l, t, w, h);
    EXPECT_EQ(std::vector<int>({ l, t, w, h }), std::vector<int>({ 0, 0, 640, 480 }));
}

TEST_F(ManagerViewsTest, KivFrameMovesMarkTheDocumentAndRefreshTheWindow)
{
    manager->OpenImageWindow(1);
    main.codes.clear();
    EXPECT_EQ(manager->SetKivFrame(1, 14, 16, 10, 30), 1);
    EXPECT_TRUE(manager->IsModified());
    // The first value of the refresh, 15, is the middle of 14 and 16.
    EXPECT_EQ(windows.frame.inner.kiv.back()->calls.back(), "refresh 15.000000 20.000000");
    EXPECT_EQ(manager->SetKivFrame(2, 14, 16, 10, 30), 0);
}

// The queries take different codes: IsImageWindowOpen takes link types, where 5 and 6 both find
// the bitmap, but FindImageAtDepth takes window kinds such as 33 and 34.
TEST_F(ManagerViewsTest, OpenWindowQueries)
{
    ASSERT_TRUE(manager->OpenFileWindow(35, NativePath("/solo/S.BMP")));
    const int bmp = windows.bitmap->ImageNumberOf(1);
    EXPECT_TRUE(manager->IsImageWindowOpen(5, bmp));
    EXPECT_TRUE(manager->IsImageWindowOpen(6, bmp));
    EXPECT_FALSE(manager->IsImageWindowOpen(1, 1));
    EXPECT_TRUE(manager->IsImageWindowOpen(0, windows.lum->ImageNumberOf(1)));
    EXPECT_TRUE(manager->IsImageLinked(1));
    EXPECT_EQ(manager->FindImageAtDepth(33, 25), Files().FindLink("B.LUM", 0));
    // K.HDR covers 15 m alone, so no KIV image is found at 25 m, and 0 means none.
    EXPECT_EQ(manager->FindImageAtDepth(34, 25), 0);
}

} // namespace

namespace {

// The editor callback stands in for the dialog: it changes the list in place and returns whether
// the user accepted.
TEST_F(ManagerViewsTest, LinkEditsMarkTheDocumentModified)
{
    ScriptedPrompts prompts;
    ASSERT_FALSE(manager->IsModified());
    dataFactory.editor = [](std::vector<tagImageLinkInfo>& links) {
        // Index 1 is A.LUM, so K and B remain.
        links.erase(links.begin() + 1);
        return true;
    };
    manager->EditImageLinks();
    EXPECT_TRUE(manager->IsModified());
    EXPECT_EQ(main.codes, Codes({ "20114=1" }));
    EXPECT_EQ(windows.log, Codes({ "links changed" }));
    EXPECT_EQ(Files().FindLink("A.LUM", 0), 0);
    EXPECT_EQ(manager->GetImageLinkCount(), 2);

    // Cancelled: nothing changes.
    dataFactory.editor = [](std::vector<tagImageLinkInfo>&) { return false; };
    windows.log.clear();
    manager->EditImageLinks();
    EXPECT_TRUE(windows.log.empty());

    // No Lum link left: said, not told.
    dataFactory.editor = [](std::vector<tagImageLinkInfo>& links) {
        // This keeps K.HDR alone. The list was accepted, yet the user gets a message and the
        // windows receive no change notice.
        links.resize(1);
        return true;
    };
    prompts.ExpectMessage(PromptAnswer::Ok, "No LUM file selected.");
    manager->EditImageLinks();
    EXPECT_TRUE(windows.log.empty());
}

// Links set from code take the same route as edited ones: the document is marked, B is dropped
// from the file manager and the windows are told once.
TEST_F(ManagerViewsTest, AnAddOnsLinksMarkTheDocumentModifiedToo)
{
    const std::vector<tagImageLinkInfo> links { MakeLink(0, "A.LUM", 10, 20) };
    EXPECT_TRUE(manager->SetImageLinks(1, links.data()));
    EXPECT_TRUE(manager->IsModified());
    EXPECT_EQ(manager->GetImageLinkCount(), 1);
    EXPECT_EQ(Files().FindLink("B.LUM", 0), 0);
    EXPECT_EQ(windows.log, Codes({ "links changed" }));
}

TEST_F(ManagerViewsTest, CapturesServeImageWindowsOnly)
{
    manager->SetCaptureRect(1, 2, 30, 40);
    manager->PrintImageCapture();
    EXPECT_EQ(manager->SaveImageCapture(), 7);
    EXPECT_EQ(windows.log, Codes({ "print tag 1 '/images/A.LUM' 1 2 30 40", "save tag 1" }));
    EXPECT_EQ(lumWindow().calls, Codes({ "hide mask" }));

    FakeForm sheet("TSheetMesCrack", 0);
    Activate(sheet);
    windows.log.clear();
    manager->PrintImageCapture();
    EXPECT_EQ(manager->SaveImageCapture(), -31);
    EXPECT_TRUE(windows.log.empty());
    tagLumImageHeader header {};
    // A value other than zero shows that a failed read clears the header instead of leaving the
    // caller's old data in it.
    header.diameter = 66;
    EXPECT_FALSE(manager->ReadActiveImageHeader(header));
    EXPECT_EQ(header.diameter, 0);
    EXPECT_FALSE(manager->WriteImageHeader(header));
}

// The number passed in is both the start and the state of the walk. It begins at 0, moves with
// each record and is back at 0 when the walk ends, so it can start the width walk further down.
TEST_F(ManagerViewsTest, VisibleRecordsComeInDepthOrderFromTheShownWindow)
{
    manager->SetViewDepth(12);
    std::vector<double> depths;
    int number = 0;
    tagDiscontinuityFixed fixed {};
    while (manager->GetNextVisibleDiscontinuity(number, fixed))
        depths.push_back(fixed.recordedDepth);
    EXPECT_EQ(number, 0);
    double top = 0;
    double bottom = 0;
    ASSERT_TRUE(manager->GetWindowDepthRange(1, top, bottom));
    std::vector<double> expected;
    for (double d : { 11.0, 14.0, 25.0 })
        if (d >= top && d <= bottom)
            expected.push_back(d);
    EXPECT_EQ(depths, expected);
    // Two empty lists would also compare equal, so at least one record has to be in view for the
    // check above to mean anything.
    ASSERT_FALSE(expected.empty());

    tagWidthRecord width {};
    EXPECT_TRUE(manager->GetNextVisibleWidth(number, width));
    EXPECT_GE(number, 1);
    tagCommentRecord comment {};
    EXPECT_FALSE(manager->GetNextVisibleComment(number, comment));
    std::string text;
    EXPECT_FALSE(manager->GetCommentText(1, text));
}

} // namespace

namespace {

// Three real Lum images, so headers are read and written through the files.
class ManagerHeaderTest : public WindowManagerTest {
protected:
    void SetUp() override
    {
        std::vector<tagImageLinkInfo> links;
        for (int i = 0; i < 3; ++i) {
            const std::string name = std::string(1, char('A' + i)) + ".LUM";
            tagLumImageSpec spec;
            spec.lines = 200;
            // The file's start depth and the link's must agree: 1000000 stands for 10 m, and a
            // step of 20000 for 0.2 m. The three images then join without a gap from 10 to 10.6 m.
            spec.startDepth = 1000000 + i * 20000;
            // The files have to exist before Open, which shows the first Lum image at once.
            ASSERT_EQ(WriteLumImage(images.File(name), spec), "");
            tagImageLinkInfo link = MakeLink(0, name, 10 + i * 0.2, 10.2 + i * 0.2);
            std::strncpy(link.Folder, (images.Path() + "/").c_str(), sizeof link.Folder - 1);
            links.push_back(link);
        }
        Open(links);
    }
    ScratchFolder images;
};

// Answer 2 cancels and gives 1; answer 1 accepts and gives 0. Reading the header back through the
// file manager proves what reached the disk.
TEST_F(ManagerHeaderTest, PropertiesWriteTheActiveImagesHeaderOnlyAfterOk)
{
    manager->OpenImageWindow(2);
    FakeForm second("TImageWndLUM", 2);
    Activate(second);
    windows.propertyAnswer = 2;
    EXPECT_EQ(manager->ShowImageProperties(), 1);
    tagLumImageHeader check {};
    ASSERT_TRUE(Files().ReadHeader(2, check));
    EXPECT_STREQ(check.locality, "Sample site");
    windows.propertyAnswer = 1;
    EXPECT_EQ(manager->ShowImageProperties(), 0);
    ASSERT_TRUE(Files().ReadHeader(2, check));
    EXPECT_STREQ(check.locality, "Edited");
    ASSERT_TRUE(Files().ReadHeader(1, check));
    EXPECT_STREQ(check.locality, "Sample site");
    // Both dialogs started from the stored text, so nothing of the cancelled edit was carried into
    // the second one.
    EXPECT_EQ(std::count(windows.log.begin(), windows.log.end(), "properties 'Sample site' 9"), 2);

    // A bitmap window's file holds no Lum header to show or write.
    FakeForm bitmap("TImageWndBMP", 1);
    Activate(bitmap);
    windows.log.clear();
    EXPECT_EQ(manager->ShowImageProperties(), -1);
    EXPECT_TRUE(windows.log.empty());
}

// Image 3 is opened twice, as windows 2 and 3. Window 2 is then active while it shows image 3, so
// taking the window number for the image number would write to B instead of C.
TEST_F(ManagerHeaderTest, TheActiveLumWindowsImageTakesTheHeaderAndTheColours)
{
    manager->OpenImageWindow(3);
    manager->OpenImageWindow(3);
    ASSERT_EQ(windows.lum->WindowCount(), 3);
    FakeForm third("TImageWndLUM", 2);
    Activate(third);

    tagLumImageHeader header {};
    ASSERT_TRUE(manager->ReadActiveImageHeader(header));
    std::strncpy(header.locality, "Third hole", sizeof header.locality - 1);
    ASSERT_TRUE(manager->WriteImageHeader(header));
    tagLumImageHeader check {};
    ASSERT_TRUE(Files().ReadHeader(3, check));
    EXPECT_STREQ(check.locality, "Third hole");
    ASSERT_TRUE(Files().ReadHeader(2, check));
    EXPECT_STRNE(check.locality, "Third hole");

    ASSERT_EQ(manager->SetColorOffsets(5, -6, 7), 1);
    EXPECT_TRUE(manager->SaveColorOffsets());
    ASSERT_TRUE(Files().ReadHeader(3, check));
    EXPECT_EQ(std::vector<int>({ check.colorRed, check.colorGreen, check.colorBlue }),
        std::vector<int>({ 5, -6, 7 }));
    int red = 0;
    int green = 0;
    int blue = 0;
    // Number 3 reports the new colours too, although the call was made with window 2 active.
    ASSERT_TRUE(windows.lum->GetColorOffsets(3, red, green, blue));
    EXPECT_EQ(std::vector<int>({ red, green, blue }), std::vector<int>({ 5, -6, 7 }));
    NativePath path;
    manager->GetLumWindowFile(33, 3, path, red, green, blue);
    EXPECT_EQ(path, images.Native("C.LUM"));
}

} // namespace
