/*
 * Drives a TLumImageWindowControl against a fake frame and document and reads back what reached
 * the windows. Window numbers count from 1 and close up when a window closes, while frame.lum
 * keeps the fakes from index 0 in opening order, closed ones included, so number and index drift
 * apart after a close. A fake logs the calls it gets as strings, and its answer flags feed the
 * results the control returns. Opening already logs one entry, which is why some checks expect a
 * size of 1 and others clear the log first.
 */
#include "images/LumImageWindowControl.h"
#include "FakeImageWindows.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

namespace {

// The control still releases windows in its destructor, so it is declared after frame and
// document: members are destroyed in reverse order, and the fakes outlive it.
class LumControl : public ::testing::Test {
protected:
    // A linked window of that image showing top .. top + 1 m.
    int OpenLinked(int image, double top)
    {
        // The minus sign asks for a linked window; a positive number would open one that record,
        // link and adjustment notices pass over.
        const int n = control.OpenWindow(-image, NativePath("a.lum"), top);
        // The first size is the height that sets the depth span: 2000 pixels at the fake's usual
        // 0.0005 m make 1 m.
        control.SetViewSize(n, 2000, 600);
        return n;
    }
    FakeLumWindow& Window(int index) { return *frame.lum[index]; }

    FakeFrame frame;
    FakeDocument document;
    TLumImageWindowControl control { frame, document };
};

TEST_F(LumControl, OpeningTakesLinkAndModeFromTheSignOfTheImageNumber)
{
    // Zero takes the image the document finds at the depth, here 4, and a negative number names an
    // image to link to, so -3 opens image 3 linked. A positive one opens unlinked, with edit mode
    // 0 instead of 16 and a 2 instead of a 1 in the open call.
    struct Case {
        int given;
        int expectedImage;
        bool linked;
        int editMode;
        const char* open;
    };
    document.imageAtDepth = 4;
    const Case cases[] = {
        { 0, 4, true, 16, "open p 1 tag 1" },
        { -3, 3, true, 16, "open p 1 tag 2" },
        { 7, 7, false, 0, "open p 2 tag 3" },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        ++n;
        EXPECT_EQ(control.OpenWindow(c.given, NativePath("p"), 12.5), n);
        EXPECT_EQ(control.ImageNumberOf(n), c.expectedImage);
        EXPECT_EQ(control.EditModeOf(n), c.editMode);
        EXPECT_EQ(control.ViewModeOf(n), 1);
        ASSERT_EQ(Window(n - 1).calls.size(), 1u);
        EXPECT_EQ(Window(n - 1).calls[0], c.open);
        EXPECT_EQ(Window(n - 1).tag, n);
        double top = 0, bottom = 0;
        ASSERT_TRUE(control.GetDepthRange(n, top, bottom));
        EXPECT_DOUBLE_EQ(top, 12.5);
        bool in = false, out = false;
        ASSERT_TRUE(control.GetZoomButtonStates(n, in, out));
        EXPECT_TRUE(in);
        EXPECT_TRUE(out);
    }
    EXPECT_EQ(document.askedKinds, std::vector<int> { 33 });
    // Only linked windows are told of record changes.
    control.NotifyAdjustChange(31);
    EXPECT_EQ(Window(0).calls.back(), "marks");
    EXPECT_EQ(Window(1).calls.back(), "marks");
    EXPECT_EQ(Window(2).calls.size(), 1u);
}

TEST_F(LumControl, TheTwentyFirstWindowIsRefused)
{
    for (int i = 1; i <= 20; ++i)
        ASSERT_EQ(control.OpenWindow(i, NativePath("p"), 0), i);
    EXPECT_EQ(control.OpenWindow(21, NativePath("p"), 0), 0);
    EXPECT_EQ(frame.lum.size(), 20u);
    EXPECT_EQ(control.WindowCount(), 20);
    control.CloseWindow(5);
    // Closing 5 moved windows 6 to 20 down to 5 to 19, so the free place is the last one and the
    // new window becomes 20, not 5.
    EXPECT_EQ(control.OpenWindow(21, NativePath("p"), 0), 20);
}

TEST_F(LumControl, ClosingReleasesTheWindowAndRenumbersTheLaterOnes)
{
    for (int image : { 11, 12, 13 })
        control.OpenWindow(image, NativePath("p"), 0);
    EXPECT_FALSE(control.CloseWindow(0));
    EXPECT_FALSE(control.CloseWindow(4));
    ASSERT_TRUE(control.CloseWindow(2));
    EXPECT_TRUE(Window(1).released);
    EXPECT_FALSE(Window(0).released);
    // Fake index 2 was window 3. Its tag has to follow the move, or the window would go on using a
    // number that no longer exists.
    EXPECT_EQ(Window(2).tag, 2);
    EXPECT_EQ(control.WindowCount(), 2);
    EXPECT_EQ(control.ImageNumberOf(2), 13);
    EXPECT_FALSE(control.IsImageOpen(12));
}

// The sign that links a window is not part of the stored number: after opening -5, lookups know 5
// and not -5. Window numbers out of range answer -1.
TEST_F(LumControl, ImageNumberLookups)
{
    control.OpenWindow(-5, NativePath("p"), 0);
    control.OpenWindow(9, NativePath("p"), 0);
    struct Case {
        int window;
        int image;
    };
    for (const Case c : { Case { 1, 5 }, Case { 2, 9 }, Case { 0, -1 }, Case { 3, -1 }, Case { -1, -1 } })
        EXPECT_EQ(control.ImageNumberOf(c.window), c.image) << c.window;
    struct Open {
        int image;
        bool open;
    };
    for (const Open c :
        { Open { 5, true }, Open { 9, true }, Open { 6, false }, Open { 0, false }, Open { -5, false } })
        EXPECT_EQ(control.IsImageOpen(c.image), c.open) << c.image;
}

TEST_F(LumControl, DeletingTheControlReleasesEveryWindow)
{
    {
        TLumImageWindowControl local(frame, document);
        local.OpenWindow(1, NativePath("p"), 0);
        local.OpenWindow(2, NativePath("p"), 0);
    }
    ASSERT_EQ(frame.lum.size(), 2u);
    EXPECT_TRUE(Window(0).released);
    EXPECT_TRUE(Window(1).released);
}

// The unlinked window c has A's image and range, so it shows that the link decides. The command
// picks the depth that counts: 2 looks at the new one, 8 at the old one and 4 at both, while 1
// reaches no window.
TEST_F(LumControl, RecordChangeReachesOnlyLinkedWindowsWhoseShownRangeHoldsTheDepths)
{
    OpenLinked(1, 10); // A: 10 .. 11
    OpenLinked(1, 20); // B: 20 .. 21
    const int c = control.OpenWindow(1, NativePath("p"), 10); // unlinked, 10 .. 11
    control.SetViewSize(c, 2000, 600);
    struct Case {
        int command;
        double oldDepth;
        double newDepth;
        int toA;
        int toB;
    };
    // Command 4 is translated for the window it goes to. A move from 10.5 to 20.5 leaves A, which
    // is told 8, and enters B, which is told 2; from 10.2 to 10.8 the record stays in A, which is
    // told 4. Both ends of a range belong to it, as 10 and 11 show for A.
    const Case cases[] = {
        { 2, 0, 10.5, 2, 0 },
        { 2, 10.5, 20.5, 0, 2 },
        { 2, 5, 30, 0, 0 },
        { 8, 20.5, 0, 0, 8 },
        { 8, 10, 21, 8, 0 },
        { 8, 11, 21, 8, 0 },
        { 4, 10.2, 10.8, 4, 0 },
        { 4, 10.5, 20.5, 8, 2 },
        { 4, 20.5, 10.5, 2, 8 },
        { 4, 20.1, 30, 0, 8 },
        { 4, 5, 6, 0, 0 },
        { 1, 10.5, 10.5, 0, 0 },
    };
    int redraws = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.command) + " " + std::to_string(k.oldDepth) + " -> "
            + std::to_string(k.newDepth));
        for (auto& w : frame.lum)
            w->calls.clear();
        EXPECT_TRUE(control.NotifyRecordChange(1, k.command, 3, 3, k.oldDepth, k.newDepth));
        EXPECT_EQ(document.poleRedraws, ++redraws);
        const std::vector<std::string> none;
        EXPECT_EQ(
            Window(0).calls, k.toA ? std::vector<std::string> { "record 1 " + std::to_string(k.toA) } : none);
        EXPECT_EQ(
            Window(1).calls, k.toB ? std::vector<std::string> { "record 1 " + std::to_string(k.toB) } : none);
        EXPECT_EQ(Window(2).calls, none);
    }
}

TEST_F(LumControl, RecordChangeAnswersWithTheLastToldWindow)
{
    OpenLinked(1, 10);
    OpenLinked(1, 10);
    // Both windows show 10.5 and both are told, but the later answer replaces the earlier one: a
    // false from window 1 is lost behind a true from window 2.
    Window(0).recordAnswer = false;
    EXPECT_TRUE(control.NotifyRecordChange(4, 2, 0, 1, 0, 10.5));
    Window(1).recordAnswer = false;
    Window(0).recordAnswer = true;
    EXPECT_FALSE(control.NotifyRecordChange(4, 2, 0, 1, 0, 10.5));
    EXPECT_EQ(Window(1).calls.back(), "record 4 2");
}

TEST_F(LumControl, DepthRangeIsTheSpanTheWindowShows)
{
    double top = 0, bottom = 0;
    EXPECT_FALSE(control.GetDepthRange(0, top, bottom));
    const int a = OpenLinked(1, 10);
    const int b = OpenLinked(2, 30);
    ASSERT_TRUE(control.GetDepthRange(a, top, bottom));
    EXPECT_DOUBLE_EQ(bottom, 11);
    // A pixel-display window shows more depth per pixel than the scale view.
    Window(1).metresPerPixel = 0.0025;
    control.SetViewSize(b, 400, 600);
    // Number 0 names no particular window and resolves to b here; with no window open it failed
    // above.
    ASSERT_TRUE(control.GetDepthRange(0, top, bottom));
    EXPECT_DOUBLE_EQ(top, 30);
    EXPECT_DOUBLE_EQ(bottom, 31);
    // The given top of 40 replaces the window's own just for this calculation; the stored top is
    // still 30 afterwards.
    EXPECT_DOUBLE_EQ(control.ViewBottomDepth(b, 40), 41);
    // The range follows the zoom and the top.
    control.SetZoom(b, 3, 1);
    ASSERT_TRUE(control.GetDepthRange(b, top, bottom));
    EXPECT_DOUBLE_EQ(bottom, 30.5);
    control.SetTopDepth(a, 12);
    ASSERT_TRUE(control.GetDepthRange(a, top, bottom));
    EXPECT_DOUBLE_EQ(top, 12);
    EXPECT_DOUBLE_EQ(bottom, 13);
    // A record at 30.8 is no longer shown by window b.
    control.NotifyRecordChange(1, 2, 0, 1, 0, 30.8);
    EXPECT_NE(Window(1).calls.back(), "record 1 2");

    EXPECT_FALSE(control.GetDepthRange(3, top, bottom));
    EXPECT_EQ(control.ViewBottomDepth(3, 1), 0);
    EXPECT_EQ(control.ViewBottomDepth(0, 1), 0);
    EXPECT_FALSE(control.SetViewSize(a, 0, 10));
    EXPECT_FALSE(control.SetViewSize(a, 10, -1));
    EXPECT_FALSE(control.SetViewSize(3, 10, 10));
    EXPECT_FALSE(control.SetZoom(3, 1, 1));
    EXPECT_FALSE(control.SetTopDepth(0, 1));
}

TEST_F(LumControl, SharedColourOffsetsReachEveryOtherWindowOfTheSameImage)
{
    for (int image : { 5, 5, 6, 5 })
        OpenLinked(image, 0);
    // Storing keeps the offsets without telling the window, so its log does not grow. Sharing then
    // pushes them to the other windows of image 5.
    control.StoreColorOffsets(1, 10, -20, 30);
    EXPECT_TRUE(Window(0).calls.size() == 1);
    ASSERT_TRUE(control.ShareColorOffsets(1));
    for (int n : { 2, 4 }) {
        int r = 0, g = 0, b = 0;
        ASSERT_TRUE(control.GetColorOffsets(n, r, g, b));
        EXPECT_EQ(r, 10);
        EXPECT_EQ(g, -20);
        EXPECT_EQ(b, 30);
        EXPECT_EQ(Window(n - 1).calls.back(), "colours 10 -20 30");
    }
    EXPECT_EQ(Window(0).calls.size(), 1u);
    EXPECT_EQ(Window(2).calls.size(), 1u);
    int r = 1, g = 1, b = 1;
    ASSERT_TRUE(control.GetColorOffsets(3, r, g, b));
    EXPECT_EQ(r + g + b, 0);
    EXPECT_FALSE(control.ShareColorOffsets(5));
    EXPECT_FALSE(control.GetColorOffsets(5, r, g, b));
    EXPECT_TRUE(control.SetColorOffsets(3, 1, 2, 3));
    EXPECT_EQ(Window(2).calls.back(), "colours 1 2 3");
}

TEST_F(LumControl, DuplicateLinkedWindowsCloseLeavingTheFirstOfEachImage)
{
    for (int image : { 5, 5, 6, 5 })
        OpenLinked(image, 0);
    // This fifth window shows image 5 too but is unlinked, so it does not count as a duplicate and
    // outlives windows 2 and 4.
    control.OpenWindow(5, NativePath("p"), 0);
    EXPECT_TRUE(control.CloseDuplicateWindows());
    ASSERT_EQ(control.WindowCount(), 3);
    EXPECT_EQ(control.ImageNumberOf(1), 5);
    EXPECT_EQ(control.ImageNumberOf(2), 6);
    EXPECT_EQ(control.ImageNumberOf(3), 5);
    EXPECT_TRUE(Window(1).released);
    EXPECT_TRUE(Window(3).released);
    EXPECT_FALSE(Window(4).released);
    EXPECT_EQ(Window(2).tag, 2);
    EXPECT_EQ(Window(4).tag, 3);
}

TEST_F(LumControl, ZoomButtonsFollowTheZoomAndItsLimit)
{
    const int n = OpenLinked(1, 0);
    struct Case {
        int zoom;
        int limit;
        bool in;
        bool out;
    };
    // A lower zoom index means a larger picture. Zooming in is possible while the index is above
    // the limit, so 7 with limit 0 allows it and 5 with limit 5 does not. Zooming out ends at
    // index 13, and a limit of 7 at zoom 7 turns off both buttons.
    for (const Case c : { Case { 7, 0, true, true }, Case { 5, 5, false, true }, Case { 13, 0, true, false },
             Case { 0, 0, false, true }, Case { 7, 7, false, false } }) {
        control.SetZoom(n, c.zoom, 1);
        control.SetZoomLimits(n, c.limit, 0);
        bool in = !c.in, out = !c.out;
        ASSERT_TRUE(control.GetZoomButtonStates(n, in, out));
        EXPECT_EQ(in, c.in) << c.zoom;
        EXPECT_EQ(out, c.out) << c.zoom;
    }
    bool in = true, out = true;
    EXPECT_FALSE(control.GetZoomButtonStates(2, in, out));
    EXPECT_FALSE(control.SetZoomLimits(2, 0, 0));
    control.ZoomIn(n);
    control.ZoomOut(n);
    control.ZoomIn(2);
    EXPECT_EQ(Window(0).calls.back(), "zoom out");
    EXPECT_EQ(Window(0).calls.size(), 3u);
}

TEST_F(LumControl, CentringPutsTheDepthInTheMiddleAndKeepsTheActiveChild)
{
    const int n = OpenLinked(1, 10);
    int sheet = 0;
    frame.active = &sheet;
    struct Case {
        int inclination;
        int found;
        bool upward;
        int image;
    };
    // The view is 1 m high, so centring on 20 puts its top at 19.5. Inclination 90 scrolls upward,
    // -90 does not. The cases depend on their order: the first finds image 2, while the second
    // finds 0, which stands for none, and keeps the 2 left by the first.
    for (const Case c : { Case { -90, 2, false, 2 }, Case { 90, 0, true, 2 } }) {
        document.inclination = c.inclination;
        document.imageAtDepth = c.found;
        frame.reactivated = nullptr;
        ASSERT_TRUE(control.CenterOnDepth(n, 20));
        double top = 0, bottom = 0;
        control.GetDepthRange(n, top, bottom);
        EXPECT_DOUBLE_EQ(top, 19.5);
        EXPECT_DOUBLE_EQ(bottom, 20.5);
        EXPECT_DOUBLE_EQ(document.directionDepth, 19.5);
        EXPECT_EQ(Window(0).scrolledUpward, c.upward);
        EXPECT_DOUBLE_EQ(Window(0).scrolledTo, 19.5);
        EXPECT_EQ(frame.reactivated, &sheet);
        EXPECT_EQ(frame.reactivatedBy, &Window(0));
        EXPECT_EQ(control.ImageNumberOf(n), c.image);
    }
    EXPECT_FALSE(control.CenterOnDepth(2, 20));
}

TEST_F(LumControl, AdjustmentNoticesChooseRebuildOrDirectionByReason)
{
    OpenLinked(1, 0);
    OpenLinked(2, 0);
    control.OpenWindow(3, NativePath("p"), 0);
    frame.active = &Window(0);
    struct Case {
        bool toOthers;
        int reason;
        const char* first;
        const char* second;
    };
    // The call to others passes over the active window 1. Reason 40 shows the other difference: to
    // the others it does nothing and still answers true, while the call to all linked windows
    // treats it like 31.
    const Case cases[] = {
        { true, 31, "", "marks" },
        { true, 32, "", "direction" },
        { true, 40, "", "" },
        { false, 31, "marks", "marks" },
        { false, 32, "direction", "direction" },
        { false, 40, "marks", "marks" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reason) + (c.toOthers ? " others" : " all"));
        for (auto& w : frame.lum)
            w->calls.clear();
        EXPECT_TRUE(c.toOthers ? control.NotifyAdjustChangeToOthers(c.reason, 0, 100)
                               : control.NotifyAdjustChange(c.reason));
        EXPECT_EQ(Window(0).calls.empty() ? "" : Window(0).calls[0], std::string(c.first));
        EXPECT_EQ(Window(1).calls.empty() ? "" : Window(1).calls[0], std::string(c.second));
        EXPECT_TRUE(Window(2).calls.empty());
    }
}

TEST_F(LumControl, LinkNoticesSkipTheSourceAndReportAnyFailure)
{
    for (int image : { 1, 1, 1 })
        OpenLinked(image, 0);
    control.OpenWindow(1, NativePath("p"), 0);
    for (auto& w : frame.lum)
        w->calls.clear();
    // The last argument is the window the link came from, 2 here, and it is left out. Window 4 is
    // unlinked and hears nothing either.
    EXPECT_TRUE(control.NotifyLink(3, 4, 1.5, 2));
    EXPECT_EQ(Window(0).calls, std::vector<std::string> { "marks" });
    EXPECT_TRUE(Window(1).calls.empty());
    EXPECT_EQ(Window(2).calls, std::vector<std::string> { "marks" });
    EXPECT_TRUE(Window(3).calls.empty());
    // Unlike with a record change, a failure sticks: window 1 answers false, window 3 is still
    // told and answers true, and the result stays false.
    Window(0).marksAnswer = false;
    EXPECT_FALSE(control.NotifyUnlink(3, 2));
    EXPECT_EQ(Window(2).calls.size(), 2u);
    EXPECT_TRUE(control.NotifyUnlink(3, 1));
}

TEST_F(LumControl, ModesAndWindowCommandsReachTheWindow)
{
    const int n = OpenLinked(1, 0);
    Window(0).calls.clear();
    EXPECT_TRUE(control.SetEditMode(n, 32));
    EXPECT_TRUE(control.SetViewMode(n, 17));
    EXPECT_TRUE(control.RotateView(n, 2));
    EXPECT_TRUE(control.HideRangeMask(n));
    EXPECT_EQ(control.ShowDisplayOptions(n), 1);
    EXPECT_EQ(Window(0).calls,
        (std::vector<std::string> { "edit 32", "view 17", "rotate 2", "hide mask", "options" }));
    EXPECT_EQ(control.EditModeOf(n), 32);
    EXPECT_EQ(control.ViewModeOf(n), 17);
    EXPECT_FALSE(control.SetEditMode(2, 16));
    EXPECT_FALSE(control.SetViewMode(2, 1));
    EXPECT_FALSE(control.RotateView(2, 1));
    EXPECT_FALSE(control.HideRangeMask(2));
    EXPECT_EQ(control.ShowDisplayOptions(2), 0);
}

} // namespace
