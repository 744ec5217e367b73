/*
 * Drives TKivImageWindowControl through a fake frame and a fake document, so opening, zooming,
 * focusing and refreshing run without a real window. The control numbers its windows from 1 while
 * frame.kiv counts from 0, so window n is frame.kiv[n - 1]. The fake windows log the calls they
 * get as text, and the tests compare that log with what the control returned.
 */
#include "images/KivImageWindowControl.h"
#include "FakeImageWindows.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

namespace {

class KivControl : public ::testing::Test {
protected:
    // Members are built in the order of declaration, so both fakes must stand above the control
    // that takes them.
    FakeFrame frame;
    FakeDocument document;
    TKivImageWindowControl control { frame, document };
};

TEST_F(KivControl, OpeningTellsTheWindowItsImageAndTakesTheZoomItOpensWith)
{
    struct Case {
        bool linkedOpen;
        int given;
        int image;
        bool applicationForm;
    };
    const Case cases[] = {
        { false, 0, 0, false },
        { false, 6, 6, false },
        { true, 7, 7, true },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // Window numbers run on across both ways of opening: 1, 2, 3.
        ++n;
        const int opened = c.linkedOpen ? control.OpenLinkedWindow(c.given, NativePath("k.hdr"), 3)
                                        : control.OpenWindow(c.given, NativePath("k.hdr"), 3);
        ASSERT_EQ(opened, n);
        FakeKivWindow& window = *frame.kiv.back();
        EXPECT_EQ(window.calls, std::vector<std::string> { "open k.hdr image " + std::to_string(c.image) });
        EXPECT_EQ(window.tag, n);
        EXPECT_EQ(window.applicationForm, c.applicationForm);
        EXPECT_EQ(control.ImageNumberOf(n), c.image);
        // The window opens at 1/4, the smallest: no zooming out from the start.
        bool in = false, out = true;
        ASSERT_TRUE(control.GetZoomButtonStates(n, in, out));
        EXPECT_TRUE(in);
        EXPECT_FALSE(out);
    }
    // Three windows were opened, yet the document was asked just once.
    EXPECT_EQ(document.askedKinds, std::vector<int> { 34 });
}

TEST_F(KivControl, TheFiftyFirstWindowIsRefused)
{
    for (int i = 1; i <= 50; ++i)
        ASSERT_EQ(control.OpenWindow(i, NativePath("k"), 0), i);
    // 0 means refused; it cannot be mistaken for a window, as their numbers start at 1.
    EXPECT_EQ(control.OpenWindow(51, NativePath("k"), 0), 0);
    EXPECT_EQ(control.OpenLinkedWindow(51, NativePath("k"), 0), 0);
    // No window shows image 51, so this would open one; at the limit it must add nothing.
    control.FocusOrOpenWindow(51);
    EXPECT_EQ(frame.kiv.size(), 50u);
}

TEST_F(KivControl, ZoomIndexAndButtonStates)
{
    control.OpenWindow(1, NativePath("k"), 0);
    control.OpenWindow(2, NativePath("k"), 0);
    struct Case {
        int window;
        int zoom;
        bool applied;
        // Window whose buttons are read afterwards, 0 for none. Window 0 in the first case lands
        // on window 2, the one opened last.
        int shownBy;
        bool in;
        bool out;
    };
    const Case cases[] = {
        { 0, 0, true, 2, false, true },
        { 1, 2, true, 1, true, true },
        { 3, 1, false, 0, false, false },
        { -1, 1, false, 0, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(control.SetZoomIndex(c.window, c.zoom), c.applied);
        if (c.shownBy) {
            // Starting from the opposite of the expected values exposes a call that returns true
            // without setting them.
            bool in = !c.in, out = !c.out;
            ASSERT_TRUE(control.GetZoomButtonStates(c.shownBy, in, out));
            EXPECT_EQ(in, c.in);
            EXPECT_EQ(out, c.out);
        }
    }
    bool in = false, out = false;
    EXPECT_FALSE(control.GetZoomButtonStates(3, in, out));
    control.ZoomIn(1);
    control.ZoomOut(2);
    control.ZoomOut(3);
    EXPECT_EQ(frame.kiv[0]->calls.back(), "zoom in");
    EXPECT_EQ(frame.kiv[1]->calls.back(), "zoom out");
}

TEST_F(KivControl, FocusOrOpenFocusesTheWindowOfTheImage)
{
    control.OpenWindow(4, NativePath("k"), 0);
    control.FocusOrOpenWindow(4);
    EXPECT_EQ(frame.kiv[0]->focused, 1);
    control.FocusOrOpenWindow(5);
    ASSERT_EQ(frame.kiv.size(), 2u);
    // The path is empty here, hence the two spaces in the log.
    EXPECT_EQ(frame.kiv[1]->calls, std::vector<std::string> { "open  image 5" });
    EXPECT_EQ(control.ImageNumberOf(2), 5);
}

TEST_F(KivControl, RefreshReachesTheWindowOfTheImage)
{
    EXPECT_EQ(control.RefreshWindow(4, 1, 2), 0);
    control.OpenWindow(3, NativePath("k"), 0);
    control.OpenWindow(4, NativePath("k"), 0);
    // The result is the window's number, not the image's: image 4 sits in window 2. 0 means that
    // no window shows the image.
    EXPECT_EQ(control.RefreshWindow(4, 12.5, 90), 2);
    EXPECT_EQ(frame.kiv[1]->calls.back(), "refresh 12.500000 90.000000");
    EXPECT_EQ(frame.kiv[0]->calls.size(), 1u);
    EXPECT_EQ(control.RefreshWindow(3, 1, 2), 1);
    EXPECT_EQ(control.RefreshWindow(9, 1, 2), 0);
}

} // namespace
