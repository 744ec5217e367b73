/*
 * Presses the arrow buttons of a small frame that moves a range box over an image, and checks
 * where the box lands and what the labels say. A press moves the box at once and starts a timer
 * that repeats the step until the button is released. Sideways the box wraps around the image; up
 * and down it stops at the edges.
 */
#include "images/ui/MoveFrame.h"

#include "images/DrawLines.h"
#include "tests/images/ui/FakeImageWindowHost.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// A range box on a window whose image area starts at (20, 10), 200 x 100
// pixels, one pixel a degree from north and a hundred a metre from 10 m.
struct MoveFixture {
    MoveFixture()
        : frame(9)
    {
        window.resize(300, 200);
        box = new QWidget(&window);
        // The box starts on the last image column, 219 - 20 = 199, and on the top row. The labels
        // give its centre: 199 + 10 is 209 degrees, and 5 rows at a hundred a metre are 10.050 m.
        box->setGeometry(219, 10, 20, 10);
        overlay.SetViewGeometry(20, 10, 200, 100, 0, 0, 10.0, 100.0, 1.0);
        overlay.SetHorizontalRange(200, 0.0);
        frame.Box = box;
        frame.Overlay = &overlay;
        frame.AreaTop = 10;
        frame.AreaLeft = 20;
        frame.AreaHeight = 100;
        frame.AreaWidth = 200;
        frame.SetMoved(0);
        frame.show();
    }
    QWidget window;
    QWidget* box;
    TDrawLines overlay;
    TMoveFrame frame;
};
}

TEST(MoveFrame, ArrowsWrapAroundTheImageAndStopAtItsTopAndBottom)
{
    MoveFixture f;
    EXPECT_EQ(f.frame.RotLabel->text(), QStringLiteral("209(deg)"));
    EXPECT_EQ(f.frame.DepthLabel->text().left(6), QStringLiteral("10.050"));
    EXPECT_EQ(f.frame.Moved(), 0);

    QTest::mousePress(f.frame.HorzRight, Qt::LeftButton);
    QTest::mouseRelease(f.frame.HorzRight, Qt::LeftButton);
    // One step right of column 199 is column 0, which is x 20 in the window; the centre is then at
    // 10 degrees.
    EXPECT_EQ(f.box->x(), 20);
    EXPECT_EQ(f.frame.Moved(), 1);
    EXPECT_EQ(f.frame.RotLabel->text(), QStringLiteral("010(deg)"));
    EXPECT_EQ(f.frame.DepthLabel->text(), QStringLiteral("10.050m"));

    QTest::mousePress(f.frame.HorzHighLeft, Qt::LeftButton);
    QTest::mouseRelease(f.frame.HorzHighLeft, Qt::LeftButton);
    // Ten columns left of column 0 wrap to column 190, thus x 20 + 190 = 210.
    EXPECT_EQ(f.box->x(), 210);

    QTest::mousePress(f.frame.VertTop, Qt::LeftButton);
    QTest::mouseRelease(f.frame.VertTop, Qt::LeftButton);
    EXPECT_EQ(f.box->y(), 10);
    EXPECT_EQ(f.frame.Direction(), -1);
    EXPECT_FALSE(f.frame.MMTimer->isActive());

    f.box->move(20, 95);
    QTest::mousePress(f.frame.VertHighBottom, Qt::LeftButton);
    QTest::mouseRelease(f.frame.VertHighBottom, Qt::LeftButton);
    // 95 + 10 would be 105, but the box is 10 high and the image ends at 110, so it stops at 100.
    EXPECT_EQ(f.box->y(), 100);
}

TEST(MoveFrame, HeldButtonRepeatsUntilReleased)
{
    MoveFixture f;
    EXPECT_EQ(f.frame.MMTimer->interval(), 200);
    QTest::mousePress(f.frame.VertHighBottom, Qt::LeftButton);
    EXPECT_EQ(f.box->y(), 20);
    EXPECT_EQ(f.frame.Step(), 10);
    EXPECT_EQ(f.frame.Direction(), 2);
    EXPECT_TRUE(f.frame.MMTimer->isActive());
    QTest::qWait(500);
    const int held = f.box->y();
    // The press itself moved the box to 20. At 200 ms an interval, 500 ms leave time for two
    // repeats; asking for one tolerates a slow machine.
    EXPECT_GE(held, 30);
    QTest::mouseRelease(f.frame.VertHighBottom, Qt::LeftButton);
    EXPECT_FALSE(f.frame.MMTimer->isActive());
    QTest::qWait(300);
    EXPECT_EQ(f.box->y(), held);
    SaveScreen(f.frame, "move-frame");
}
