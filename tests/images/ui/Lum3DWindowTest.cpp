#include "../TempDir.h"
#include "FakeHoleDirection.h"
#include "FakeImageWindowHost.h"
#include "controls/ui/NumEdit.h"
#include "images/DrawLines.h"
#include "images/ImageWindows.h"
#include "images/ui/ImgWnLUM.h"
#include "images/ui/Lum3DView.h"
#include "images/ui/LumWnDispOption.h"
#include "model/DataRecords.h"
#include "platform/Paths.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStart = 1000000; // 10 m
constexpr QRgb kBackground = 0xC0C0C0; // the window's colour before options
constexpr QRgb kGrid = 0x000000;

// A discontinuity as the document hands it out: red, solid, one pixel wide.
tagDiscontinuityFixed Crack(double depth, double amplitude, double phase = 0.0)
{
    tagDiscontinuityFixed d {};
    d.recordedDepth = depth;
    d.traceAmplitude = amplitude;
    d.tracePhase = phase;
    d.colour = 0x0000FF;
    d.lineWidth = 1;
    return d;
}

bool IsRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 50 && qBlue(p) < 50;
}

class Lum3DWindowTest : public ::testing::Test {
protected:
    // Lines of a smooth grey wall, never the background or the trace colour.
    std::string Write(int lines = 2000)
    {
        tagLumImageSpec spec;
        spec.lines = lines;
        spec.startDepth = kStart;
        spec.textured = true;
        const std::string path = dir.File("wall.LUM");
        EXPECT_EQ(WriteLumImage(path, spec), "");
        return path;
    }

    void Open(int linked, QSize size = QSize(700, 600))
    {
        window = std::make_unique<TImageWndLUM>(9, &document, &host);
        window->resize(size);
        ASSERT_EQ(window->OpenImage(NativePath(Write()), linked), 1);
        window->SetVisibleDiscontinuities([this](int& number, tagDiscontinuityFixed& record) {
            if (number >= int(cracks.size()))
                return false;
            record = cracks[number++];
            return true;
        });
    }

    // Client x of a picture column, y of a picture row.
    int X(int pictureX) const { return window->Layout().pictureLeft + pictureX; }

    TempDir dir;
    FakeHoleDirection document;
    FakeImageWindowHost host;
    std::vector<tagDiscontinuityFixed> cracks;
    std::unique_ptr<TImageWndLUM> window;
};

TEST_F(Lum3DWindowTest, ThreeDLayoutShowsTheCylinderUnderItsRim)
{
    Open(2);
    const int flatTop = window->Layout().imageTop;
    EXPECT_EQ(window->Layout().shownWidth, 360);
    for (int mode : { 18, 17 }) {
        SCOPED_TRACE(mode);
        window->SetViewMode(mode);
        const TLumLayout& l = window->Layout();
        const TCylinderView& rim = window->ThreeDView()->Cylinder();
        // One turn of 360 px: a cylinder 121 px wide whose rim is 26 px high.
        ASSERT_EQ(rim.RadiusA(), 60);
        ASSERT_EQ(rim.RadiusB(), 26);
        EXPECT_EQ(l.shownWidth, 121);
        EXPECT_EQ(l.shownHeight, l.imageHeight + 26);
        EXPECT_NE(l.imageTop, flatTop);
        EXPECT_EQ(l.imageOffsetY, mode == 17 ? l.imageTop - 26 : l.imageTop);

        const QImage client = window->RenderClient();
        const int centre = X(l.imageOffsetX + 60);
        // The wall fills the view's middle; beside the cylinder lies background.
        EXPECT_NE(client.pixel(centre, l.imageTop + l.imageHeight / 2) & 0xFFFFFF, kBackground);
        EXPECT_EQ(
            client.pixel(X(l.imageOffsetX + 130), l.imageTop + l.imageHeight / 2) & 0xFFFFFF, kBackground);
        // The picture's corners outside the rims are background, not black.
        const int bottomCorner = l.imageTop + l.imageHeight + 20;
        const int topCorner = l.imageOffsetY + 2;
        EXPECT_EQ(client.pixel(X(l.imageOffsetX + 1), bottomCorner) & 0xFFFFFF, kBackground);
        EXPECT_EQ(client.pixel(X(l.imageOffsetX + 1), topCorner) & 0xFFFFFF, kBackground);
    }
    window->SetViewMode(1);
    EXPECT_EQ(window->Layout().shownWidth, 360);
    EXPECT_EQ(window->Layout().imageTop, flatTop);
}

TEST_F(Lum3DWindowTest, ViewItemsSwitchAndOpeningStartsFlatAgain)
{
    Open(2);
    QAction* inner = window->ViewMenu()->findChild<QAction*>(QStringLiteral("vmImgIn3D"));
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(inner->isEnabled());
    inner->trigger();
    ASSERT_EQ(window->ThreeDView()->ViewKind(), 1);
    EXPECT_EQ(window->Layout().shownWidth, 121);
    window->RotateByCode(1);
    window->ThreeDView()->StartAutoRotation();
    ASSERT_TRUE(window->ThreeDView()->AutoRotating());

    ASSERT_EQ(window->OpenImage(NativePath(Write()), 2), 1);
    EXPECT_EQ(window->ThreeDView()->ViewKind(), 0);
    EXPECT_EQ(window->ThreeDView()->Angle(), 0);
    EXPECT_EQ(window->ThreeDView()->Direction(), 0);
    EXPECT_FALSE(window->ThreeDView()->AutoRotating());
    EXPECT_EQ(window->Layout().shownWidth, 360);
}

TEST_F(Lum3DWindowTest, CompassAboveTheViewTurnsWithEachStep)
{
    Open(2);
    window->SetViewMode(18);
    const TLumLayout& l = window->Layout();
    // The compass: a circle of radius 12 over the rim's centre, its arrow 18 long.
    const int cx = X(l.imageOffsetX + 60);
    const int cy = l.imageTop - 26 + 13;
    const auto ink
        = [&](const QImage& c, int dx, int dy) { return (c.pixel(cx + dx, cy + dy) & 0xFFFFFF) == kGrid; };
    QImage client = window->RenderClient();
    EXPECT_TRUE(ink(client, 0, -8)); // tip up at angle 0
    EXPECT_FALSE(ink(client, 8, 0));
    EXPECT_TRUE(ink(client, -12, 0)); // the circle
    EXPECT_TRUE(ink(client, 12, 0));

    window->ThreeDView()->SetRotationStep(90);
    window->RotateByCode(2);
    ASSERT_EQ(window->ThreeDView()->Angle(), 90);
    client = window->RenderClient();
    EXPECT_TRUE(ink(client, 8, 0)); // turned a quarter: tip to the right
    EXPECT_FALSE(ink(client, 0, -8));
}

TEST_F(Lum3DWindowTest, TracesAreDrawnOnTheFacingHalfOfTheWall)
{
    Open(1);
    // A level ring 0.05 m below the top, and one below the view.
    const double top = window->TopDepth() / 100000.0;
    cracks = { Crack(top + 0.05, 0.0), Crack(top + 5.0, 0.01) };
    window->SetViewMode(18);
    const TLumLayout& l = window->Layout();
    const int ring = l.imageOffsetY + 100; // 2000 rows a metre
    const int cx = X(l.imageOffsetX + 60);
    const auto redNear = [&](const QImage& c, int x, int y) {
        for (int dy = -4; dy <= 4; ++dy)
            if (IsRed(c.pixel(x, y + dy)))
                return true;
        return false;
    };
    host.viewDepths.clear();
    QImage client = window->RenderClient();
    // Seen from outside, the near side of the ring drops with the rim's
    // near edge (26 rows at the middle); the far side is hidden.
    EXPECT_TRUE(redNear(client, cx, ring + 26));
    EXPECT_FALSE(redNear(client, cx, ring - 26));
    ASSERT_FALSE(host.viewDepths.empty());
    EXPECT_DOUBLE_EQ(host.viewDepths.back(), top);
    int red = 0;
    for (int y = 0; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x)
            red += IsRed(client.pixel(x, y));
    EXPECT_GT(red, 100);
    EXPECT_LT(red, 200); // half a ring 121 px wide; the crack below the view is not drawn

    // From inside, the far side of the wall is the one seen: its rim is the
    // picture's top at the middle, the near one would lie 52 rows lower.
    window->SetViewMode(17);
    const int innerRing = window->Layout().imageOffsetY + 100;
    client = window->RenderClient();
    EXPECT_TRUE(redNear(client, cx, innerRing));
    EXPECT_FALSE(redNear(client, cx, innerRing + 52));

    // The trace button hides the traces.
    window->ShowTraceLineButton()->click();
    client = window->RenderClient();
    EXPECT_FALSE(redNear(client, cx, innerRing));
}

TEST_F(Lum3DWindowTest, APlaneAlongTheHoleDrawsNoTraceOnTheCylinder)
{
    window = std::make_unique<TImageWndLUM>(9, &document, &host);
    window->resize(700, 600);
    ASSERT_EQ(window->OpenImage(NativePath(Write(8000)), 1), 1);
    window->SetVisibleDiscontinuities([this](int& number, tagDiscontinuityFixed& record) {
        if (number >= int(cracks.size()))
            return false;
        record = cracks[number++];
        return true;
    });
    // At 1/10 the view spans more than the plane's 2 m "amplitude".
    window->SelectZoom(13);
    const double top = window->TopDepth() / 100000.0;
    const double span = window->DepthSpan() / 100000.0;
    ASSERT_GT(span, 2.0);
    cracks = { Crack(top + span / 2, -1.0) };
    window->SetViewMode(18);
    const QImage client = window->RenderClient();
    int red = 0;
    for (int y = 0; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x)
            red += IsRed(client.pixel(x, y));
    EXPECT_EQ(red, 0);
}

TEST_F(Lum3DWindowTest, AutoRotationHidesTheBarsUntilAStopEvent)
{
    struct Stop {
        const char* name;
        std::function<void(TImageWndLUM&)> act;
    };
    const Stop stops[] = {
        { "view menu", [](TImageWndLUM& w) { emit w.ViewMenu()->aboutToShow(); } },
        { "edit menu", [](TImageWndLUM& w) { emit w.EditMenu()->aboutToShow(); } },
        { "colour menu", [](TImageWndLUM& w) { emit w.CorrectMenu()->aboutToShow(); } },
        { "key", [](TImageWndLUM& w) { QTest::keyClick(&w, Qt::Key_A); } },
        { "page key", [](TImageWndLUM& w) { QTest::keyClick(&w, Qt::Key_PageDown); } },
        { "zoom key", [](TImageWndLUM& w) { QTest::keyClick(&w, Qt::Key_Minus, Qt::KeypadModifier); } },
        { "colour adjustment key", [](TImageWndLUM& w) { QTest::keyClick(&w, Qt::Key_F9); } },
        { "mouse", [](TImageWndLUM& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(100, 100)); } },
        { "deactivation", [](TImageWndLUM& w) { w.ActivationChanged(false); } },
        { "close", [](TImageWndLUM& w) { w.close(); } },
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        // Twice as wide a turn: the 3-D picture needs the sideways bar.
        Open(2, QSize(330, 600));
        window->SelectZoom(5);
        window->SetViewMode(17);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QScrollBar* vert = window->VertScroll();
        QScrollBar* horz = window->HorzScroll();
        ASSERT_FALSE(vert->isHidden());
        ASSERT_FALSE(horz->isHidden());
        window->ThreeDView()->StartAutoRotation();
        ASSERT_TRUE(window->ThreeDView()->AutoRotating());
        EXPECT_TRUE(vert->isHidden());
        EXPECT_TRUE(horz->isHidden());
        // A resize while turning keeps the bars away.
        window->resize(340, 600);
        EXPECT_TRUE(vert->isHidden());
        EXPECT_TRUE(horz->isHidden());

        stop.act(*window);
        EXPECT_FALSE(window->ThreeDView()->AutoRotating());
        EXPECT_FALSE(window->ThreeDView()->Timer()->isActive());
        EXPECT_FALSE(vert->isHidden());
        EXPECT_FALSE(horz->isHidden());
        // A window going inactive leaves the focus where it is.
        if (window->isVisible() && std::string(stop.name) != "deactivation") {
            EXPECT_EQ(window->focusWidget(), vert);
        }
    }

    // A bar that was hidden stays hidden.
    Open(2);
    window->SetViewMode(18);
    ASSERT_TRUE(window->HorzScroll()->isHidden());
    window->ThreeDView()->StartAutoRotation();
    window->ThreeDView()->StopAutoRotation();
    EXPECT_TRUE(window->HorzScroll()->isHidden());
    EXPECT_FALSE(window->VertScroll()->isHidden());
}

TEST_F(Lum3DWindowTest, AWindowBehindTheActiveChildTellsTheDocumentNoDepth)
{
    QMdiArea area;
    area.resize(1000, 700);
    Open(1);
    const double top = window->TopDepth() / 100000.0;
    cracks = { Crack(top + 0.05, 0.0) };
    // The overlay holds the same discontinuity as the document hands out.
    window->SetMarkFiller([&](TDrawLines& overlay) {
        tagDiscontinuityRecord r {};
        r.recordedDepth = top + 0.05;
        r.colour = 0x0000FF;
        r.lineWidth = 1;
        overlay.AddCrackMark(1, r);
    });
    QMdiSubWindow* sub = area.addSubWindow(window.get());
    QMdiSubWindow* otherSub = area.addSubWindow(new QWidget);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    window->SetViewMode(18);
    const TLumLayout& l = window->Layout();
    const int cx = X(l.imageOffsetX + 60);
    const int near = l.imageOffsetY + 100 + 26;
    const auto drawn = [&](const QImage& c) {
        for (int dy = -4; dy <= 4; ++dy)
            if (IsRed(c.pixel(cx, near + dy)))
                return true;
        return false;
    };
    for (QMdiSubWindow* active : { sub, otherSub }) {
        area.setActiveSubWindow(active);
        host.viewDepths.clear();
        EXPECT_TRUE(drawn(window->RenderClient()));
        EXPECT_EQ(host.viewDepths.size(), active == sub ? 1u : 0u);
    }
    area.removeSubWindow(window.get());
    window->setParent(nullptr);
    delete sub;
}

TEST_F(Lum3DWindowTest, DisplayOptionsTurnTheViewUprightAndSetTheTurning)
{
    Open(2);
    const int flatTop = window->Layout().imageTop;
    window->SetViewMode(17);
    ASSERT_NE(window->Layout().imageTop, flatTop);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TLumWnDispOption*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Type3D->button(1)->click();
        dialog->AngleEdit->SetInteger(90);
        dialog->RotSpeed->setValue(dialog->RotSpeed->maximum());
        dialog->OKButton->click();
    });
    EXPECT_EQ(window->ShowDisplayOptions(), 1);
    const TLumLayout& l = window->Layout();
    EXPECT_TRUE(window->ThreeDView()->Upright());
    EXPECT_EQ(window->ThreeDView()->RotationStep(), 90);
    EXPECT_EQ(window->ThreeDView()->RotationSpeed(), 16);
    // Upright: as tall as the view, under the direction band of the flat view.
    EXPECT_EQ(l.imageTop, flatTop);
    EXPECT_EQ(l.shownHeight, l.imageHeight);
    EXPECT_EQ(l.imageOffsetY, l.imageTop);
    // The front label's tick stands over the middle at angle 0, and at the
    // right end after a quarter turn to the left (angle 270).
    const auto tick = [&](const QImage& c, int x) {
        return (c.pixel(X(l.imageLeft + x), l.directionTickTop + 2) & 0xFFFFFF) == kGrid;
    };
    QImage client = window->RenderClient();
    EXPECT_TRUE(tick(client, 60));
    EXPECT_FALSE(tick(client, 121));
    window->RotateByCode(1);
    ASSERT_EQ(window->ThreeDView()->Angle(), 270);
    client = window->RenderClient();
    EXPECT_FALSE(tick(client, 60));
    EXPECT_TRUE(tick(client, 121));
    EXPECT_TRUE(tick(client, 0));
}

TEST(Lum3DFrame, UprightViewWritesItsFrontLabelWhereTheRimPutsTheAngle)
{
    TCylinderView cylinder;
    cylinder.SetImage(360, 0);
    cylinder.Setup3D(360, 400);
    TLumLayout layout {};
    layout.imageLeft = 6;
    layout.imageOffsetX = 6;
    layout.directionLineY = 29;
    layout.directionTickTop = 23;
    layout.imageTop = 35;
    layout.shownWidth = 121;
    layout.pictureWidth = 200;
    const TLum3DFrame frame {};
    for (int angle : { 0, 45, 300 }) {
        SCOPED_TRACE(angle);
        QImage picture(200, 40, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        PaintCylinderFrame(painter, layout, frame, cylinder, angle, FrontLabels3D(angle, true, true, 0, 0), 8,
            12, { 0x000000, 0x000000, 0xFFFFFF });
        painter.end();
        const int x
            = 6 + FrontLabelX(TFrontLabelPlace::AtRotationAngle, 121, 121, cylinder.EllipsePointAt(angle).x);
        // The tick of the one label, and the direction line under it.
        EXPECT_EQ(picture.pixel(x, 26) & 0xFFFFFF, 0u);
        EXPECT_EQ(picture.pixel(x + 3, 26) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(picture.pixel(100, 29) & 0xFFFFFF, 0u);
    }
    EXPECT_EQ(FrontLabelX(TFrontLabelPlace::AtRotationAngle, 121, 121, cylinder.EllipsePointAt(0).x), 60);
    EXPECT_GT(FrontLabelX(TFrontLabelPlace::AtRotationAngle, 121, 121, cylinder.EllipsePointAt(45).x), 60);
    EXPECT_LT(FrontLabelX(TFrontLabelPlace::AtRotationAngle, 121, 121, cylinder.EllipsePointAt(300).x), 60);
}

} // namespace
