/*
 * Drives a bitmap window control against a fake frame and a fake document, which record what the
 * control asks of them. Opening returns a window number counted from 1, and the zoom and close
 * calls address a window by that number, while frame.bitmap holds the fake windows counted from 0.
 * Image numbers are separate from window numbers, and untitled windows carry negative ones.
 */
#include "images/BitmapWindowControl.h"
#include "FakeImageWindows.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

namespace {

class BitmapControl : public ::testing::Test {
protected:
    // Declared before control, which is built from both.
    FakeFrame frame;
    FakeDocument document;
    TBitmapWindowControl control { frame, document };
};

TEST_F(BitmapControl, OpeningTakesTheZoomTheWindowOpensWith)
{
    ASSERT_EQ(control.OpenWindow(3, NativePath("b.bmp"), 0), 1);
    EXPECT_EQ(frame.bitmap[0]->calls, std::vector<std::string> { "open b.bmp" });
    EXPECT_EQ(frame.bitmap[0]->tag, 1);
    bool in = false, out = false;
    ASSERT_TRUE(control.GetZoomButtonStates(1, in, out));
    EXPECT_TRUE(in);
    EXPECT_TRUE(out);
    // 1/4, the smallest.
    ASSERT_TRUE(control.SetZoomIndex(0, 4));
    ASSERT_TRUE(control.GetZoomButtonStates(1, in, out));
    EXPECT_TRUE(in);
    EXPECT_FALSE(out);
    // Window numbers 0 and 1 both reach the single open window here, while 2 is refused.
    ASSERT_TRUE(control.SetZoomIndex(1, 0));
    ASSERT_TRUE(control.GetZoomButtonStates(1, in, out));
    EXPECT_FALSE(in);
    EXPECT_TRUE(out);
    EXPECT_FALSE(control.SetZoomIndex(2, 0));
    EXPECT_FALSE(control.GetZoomButtonStates(2, in, out));

    ASSERT_EQ(control.OpenWindow(0, NativePath("c.tif"), 5), 2);
    EXPECT_EQ(document.askedKinds, std::vector<int> { 35 });
}

TEST_F(BitmapControl, TheTwentyFirstWindowIsRefused)
{
    for (int i = 1; i <= 20; ++i)
        ASSERT_EQ(control.OpenWindow(i, NativePath("b"), 0), i);
    EXPECT_EQ(control.OpenWindow(21, NativePath("b"), 0), 0);
    EXPECT_FALSE(control.OpenUntitledWindow());
    EXPECT_EQ(frame.bitmap.size(), 20u);
}

TEST_F(BitmapControl, UntitledWindowsTakeNumbersBelowTheSmallestInUse)
{
    control.OpenWindow(4, NativePath("b"), 0);
    for (int expected : { -1, -2, -3 }) {
        ASSERT_TRUE(control.OpenUntitledWindow());
        EXPECT_EQ(control.ImageNumberOf(control.WindowCount()), expected);
    }
    EXPECT_TRUE(frame.bitmap[1]->calls.empty());
    EXPECT_EQ(frame.bitmap[3]->tag, 4);
    // Closing window 3 frees -2, but -3 is still in use, so the next number is -4. Once -4 and -3
    // are closed too, -1 is the smallest left and -2 comes back.
    control.CloseWindow(3);
    ASSERT_TRUE(control.OpenUntitledWindow());
    EXPECT_EQ(control.ImageNumberOf(4), -4);
    control.CloseWindow(4);
    control.CloseWindow(3);
    ASSERT_TRUE(control.OpenUntitledWindow());
    EXPECT_EQ(control.ImageNumberOf(3), -2);
    EXPECT_FALSE(control.IsImageOpen(-2));
    EXPECT_TRUE(control.IsImageOpen(4));
}

TEST_F(BitmapControl, FocusOrOpenFocusesTheWindowOfTheImage)
{
    control.OpenWindow(4, NativePath("b"), 0);
    control.FocusOrOpenWindow(4);
    EXPECT_EQ(frame.bitmap[0]->focused, 1);
    control.FocusOrOpenWindow(6);
    ASSERT_EQ(frame.bitmap.size(), 2u);
    // Image 6 has no window yet, so one is opened, here with an empty path.
    EXPECT_EQ(frame.bitmap[1]->calls, std::vector<std::string> { "open " });
    control.ZoomIn(2);
    control.ZoomOut(1);
    EXPECT_EQ(frame.bitmap[1]->calls.back(), "zoom in");
    EXPECT_EQ(frame.bitmap[0]->calls.back(), "zoom out");
}

} // namespace
