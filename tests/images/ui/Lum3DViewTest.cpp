/*
 * Checks how the 3-D view of a LUM image turns and how its picture is made. Two tests open a
 * generated image in a shown window, drive it by menu actions, rotation codes, the timer and a
 * click, and read back the angle; the first also compares rendered client images. The last needs
 * no window: it hands a bitmap straight to the view and compares every pixel with a separately
 * made projection.
 */
#include "images/ui/Lum3DView.h"
#include "../TempDir.h"
#include "FakeHoleDirection.h"
#include "images/ImageWindows.h"
#include "images/ui/ImgWnLUM.h"
#include "platform/Paths.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {

class Lum3DViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tagLumImageSpec spec;
        spec.lines = 300;
        spec.startDepth = 1000000;
        // Without a texture a turned wall could look the same as the unturned one.
        spec.textured = true;
        const std::string path = dir.File("turn.LUM");
        // A failed assertion in here keeps the test body from running, so the tests can use window
        // and view unchecked.
        ASSERT_EQ(WriteLumImage(path, spec), "");
        window = std::make_unique<TImageWndLUM>(9, &directions);
        window->resize(700, 600);
        ASSERT_EQ(window->OpenImage(NativePath(path), 2), 1);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view = window->ThreeDView();
        ASSERT_NE(view, nullptr);
    }
    QAction* Item(const char* name) const
    {
        return window->ViewMenu()->findChild<QAction*>(QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order, so the window goes before the directions it points
    // to and the folder its image lies in.
    TempDir dir;
    FakeHoleDirection directions;
    std::unique_ptr<TImageWndLUM> window;
    TLum3DView* view = nullptr;
};

TEST_F(Lum3DViewTest, StepsTurnAFullCircleInEitherDirection)
{
    ASSERT_FALSE(Item("vmRotate")->isEnabled());
    // In the flat view a step only changes the stored angle.
    window->RotateByCode(2);
    EXPECT_EQ(view->Angle(), 5);
    window->RotateByCode(1);
    EXPECT_EQ(view->Angle(), 0);

    window->SetViewMode(18);
    ASSERT_TRUE(view->ThreeD());
    ASSERT_TRUE(Item("vmRotate")->isEnabled());
    const QImage start = window->RenderClient();
    std::set<int> seen;
    // 72 steps of 5 degrees close the circle; step 8 is the ninth turn, 45 degrees from the start.
    for (int step = 0; step < 360 / 5; ++step) {
        Item("vmRotate")->trigger();
        seen.insert(view->Angle());
        if (step == 8) {
            EXPECT_TRUE(window->RenderClient() != start);
        }
    }
    EXPECT_EQ(view->Angle(), 0);
    EXPECT_EQ(seen.size(), 72u);
    EXPECT_TRUE(window->RenderClient() == start);

    // The two triggers together make one step, 0 to 355. If each turned the view, it would end at
    // 350 or back at 0.
    Item("vmRotateLeft")->trigger();
    Item("vmRotate")->trigger();
    EXPECT_EQ(view->Angle(), 355);
    window->RotateByCode(2);
    EXPECT_EQ(view->Angle(), 0);
}

TEST_F(Lum3DViewTest, AutoRotationTurnsOnTheTimerAndStopsOnAClick)
{
    window->SetViewMode(17);
    view->SetRotationStep(90);
    view->SetRotationSpeed(16);
    Item("vmRotateAuto")->trigger();
    ASSERT_TRUE(view->AutoRotating());
    // 1000 ms / 16 is 62.5, cut to 62.
    EXPECT_EQ(view->Timer()->interval(), 62);
    std::set<int> seen;
    QObject::connect(view->Timer(), &QTimer::timeout, window.get(), [&] { seen.insert(view->Angle()); });
    // Steps of 90 give four angles, so one turn of about 250 ms fills the set; repeated angles add
    // nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 4; }, 5000));
    EXPECT_EQ(seen, (std::set<int> { 0, 90, 180, 270 }));

    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_FALSE(view->AutoRotating());
    EXPECT_FALSE(view->Timer()->isActive());
    const int stopped = view->Angle();
    // Long enough for three ticks of a timer still running, yet short of the fourth, which would
    // bring the angle back to where it stopped.
    QTest::qWait(200);
    EXPECT_EQ(view->Angle(), stopped);

    // Back to flat: rotation is offered no more and the angle is kept.
    window->SetViewMode(1);
    EXPECT_FALSE(Item("vmRotateAuto")->isEnabled());
    EXPECT_EQ(view->Angle(), stopped);
}

} // namespace

TEST(Lum3DPicture, TheWallIsOpaqueAndEverythingBesideItTransparent)
{
    constexpr int kWidth = 360;
    constexpr int kRows = 120;
    RDIBitmap shown;
    int status = 0;
    ASSERT_NE(shown.Create(kWidth, kRows, 24, 96, status), 0);
    // The bytes run from 1 to 251, so no source pixel is mistaken for the zeroed ground of the
    // wall bitmap below.
    for (int r = 0; r < kRows; ++r)
        for (int m = 0; m < 3 * kWidth; ++m)
            shown.RowPointer(r)[m] = static_cast<std::uint8_t>((m * 7 + r * 13) % 251 + 1);
    for (const bool upright : { false, true }) {
        for (const int kind : { 1, 2 }) {
            TLum3DView view({});
            view.SetImage(kWidth, 0);
            view.SetUpright(upright);
            view.ChangeView(kind);
            view.Rotate(0);
            const QImage* picture = view.Render(shown, 700, kRows);
            ASSERT_NE(picture, nullptr);
            // The same projection by hand, and the span of each column it writes.
            const TCylinderView& cylinder = view.Cylinder();
            RDIBitmap wall;
            ASSERT_NE(wall.Create(picture->width(), picture->height(), 24, 96, status), 0);
            wall.FillRows(0, picture->height(), 0, 0, 0);
            cylinder.Project3D(shown, wall, view.Angle(), upright, kind == 2);
            std::vector<int> top;
            std::vector<int> bottom;
            cylinder.CoveredRows(picture->width(), picture->height(), upright, kind == 2, top, bottom);
            int opaque = 0;
            for (int y = 0; y < picture->height(); ++y) {
                for (int x = 0; x < picture->width(); ++x) {
                    const std::uint8_t* p = wall.RowPointer(y) + 3 * x;
                    // The span includes top and excludes bottom. qRgb sets full alpha, so even a
                    // black wall pixel differs from the transparent 0; the bitmap stores blue
                    // first.
                    const QRgb expected = y >= top[x] && y < bottom[x] ? qRgb(p[2], p[1], p[0]) : 0;
                    ASSERT_EQ(picture->pixel(x, y), expected) << "kind " << kind << " at " << x << ", " << y;
                    opaque += expected != 0;
                }
            }
            // Were every span empty, a fully transparent picture would pass the comparison above;
            // this count rules that out.
            EXPECT_GT(opaque, picture->width() * kRows / 2);
        }
    }
}
