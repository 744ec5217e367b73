#include "../TempDir.h"
#include "FakeHoleDirection.h"
#include "FakeImageWindowHost.h"
#include "images/ui/ImgWnLUM.h"
#include "images/ui/Lum3DView.h"
#include "images/ui/LumWnDispOption.h"
#include "model/DataRecords.h"
#include "model/Orientation.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStart = 1000000; // 10 m, the image's first line
constexpr int kStep = 100; // 1 mm a line
constexpr double kDiameter = 86.0;
constexpr double kDeepest = 200.0; // wall azimuth of the plane's deepest point

struct TPlane {
    double centreLine;
    double amplitudeLines;
};

bool IsGreen(QRgb p)
{
    return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60;
}

// The generator's trace: darker than any of its wall.
bool IsDark(QRgb p)
{
    return qGreen(p) < 80 && (p & 0xFFFFFF) != 0;
}

// A textured wall with the dark traces of planes, and the same planes as
// the document's discontinuities, drawn green.
class Lum3DTraceWindowTest : public ::testing::Test {
protected:
    void Open(const std::vector<TPlane>& planes, int inclination = -90)
    {
        tagLumImageSpec spec;
        spec.lines = 3000;
        spec.startDepth = kStart;
        spec.depthStep = kStep;
        spec.diameter = kDiameter;
        spec.inclination = inclination;
        spec.textured = true;
        cracks.clear();
        for (const TPlane& p : planes) {
            spec.traces.push_back(PlaneTrace(p.centreLine, p.amplitudeLines, kDeepest));
            tagDiscontinuityFixed d {};
            d.recordedDepth = (kStart + p.centreLine * kStep) / 100000.0;
            d.traceAmplitude = p.amplitudeLines * kStep / 100000.0;
            // Deepest where the sine of (azimuth - phase) is 1.
            d.tracePhase = std::fmod(kDeepest - 90.0 + 360.0, 360.0);
            d.colour = 0x00FF00;
            d.lineWidth = 1;
            cracks.push_back(d);
        }
        const std::string path = dir.File("planes.LUM");
        ASSERT_EQ(WriteLumImage(path, spec), "");
        document.inclination = inclination;
        window = std::make_unique<TImageWndLUM>(9, &document, &host);
        window->resize(640, 640);
        ASSERT_EQ(window->OpenImage(NativePath(path), 1), 1);
        window->SetVisibleDiscontinuities([this](int& number, tagDiscontinuityFixed& record) {
            if (number >= int(cracks.size()))
                return false;
            record = cracks[number++];
            return true;
        });
    }

    void SetUpright(bool upright)
    {
        if (window->ThreeDView()->Upright() == upright)
            return;
        QTimer::singleShot(0, [upright] {
            auto* dialog = qobject_cast<TLumWnDispOption*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Type3D->button(upright ? 1 : 0)->click();
            dialog->OKButton->click();
        });
        ASSERT_EQ(window->ShowDisplayOptions(), 1);
        ASSERT_EQ(window->ThreeDView()->Upright(), upright);
    }

    void TurnTo(int angle)
    {
        TLum3DView& view = *window->ThreeDView();
        view.SetRotationStep(1);
        while (view.Angle() != angle)
            window->RotateByCode(2);
    }

    // The client with and without the traces.
    void Render(const char* name)
    {
        withTraces = window->RenderClient();
        window->ShowTraceLineButton()->click();
        wall = window->RenderClient();
        window->ShowTraceLineButton()->click();
        SaveScreen(*window, name);
    }

    // Every trace pixel lies on the generator's dark trace within two
    // pixels and on the cylinder; returns how many picture columns the
    // traces cross.
    int CheckTracePixels()
    {
        const TLumLayout& l = window->Layout();
        const int left = l.pictureLeft + l.imageOffsetX;
        const int right = left + 2 * window->ThreeDView()->Cylinder().RadiusA();
        const QRgb background = wall.pixel(left - 1, l.imageTop + l.imageHeight / 2) & 0xFFFFFF;
        const auto near = [&](int x, int y, int reach, auto test) {
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (wall.rect().contains(x + dx, y + dy) && test(wall.pixel(x + dx, y + dy)))
                        return true;
            return false;
        };
        const auto nearRows = [&](int x, int y, int reach, auto test) {
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (wall.rect().contains(x + dx, y + dy) && test(wall.pixel(x + dx, y + dy)))
                        return true;
            return false;
        };
        std::vector<bool> crossed(wall.width(), false);
        int off = 0;
        int outside = 0;
        int pixels = 0;
        for (int y = 0; y < wall.height(); ++y) {
            for (int x = 0; x < wall.width(); ++x) {
                if (!IsGreen(withTraces.pixel(x, y)))
                    continue;
                ++pixels;
                crossed[x] = true;
                // Next to the rim one picture column spans some ten degrees of
                // wall seen edge on: the picture's trace jumps there, and so
                // does the line between the two columns.
                const bool rim = x - left <= 1 || right - x <= 1;
                if (!near(x, y, 2, IsDark) && !(rim && nearRows(x, y, 16, IsDark)))
                    ++off;
                // The rim is drawn in the background colour: one pixel of room.
                if (x < left || x > right
                    || !near(x, y, 1, [&](QRgb p) { return (p & 0xFFFFFF) != background; }))
                    ++outside;
            }
        }
        EXPECT_GT(pixels, 0);
        EXPECT_EQ(off, 0) << "of " << pixels << " trace pixels off the image's trace";
        EXPECT_EQ(outside, 0) << "of " << pixels << " trace pixels off the cylinder";
        return static_cast<int>(std::count(crossed.begin(), crossed.end(), true));
    }

    TempDir dir;
    FakeHoleDirection document;
    FakeImageWindowHost host;
    std::vector<tagDiscontinuityFixed> cracks;
    std::unique_ptr<TImageWndLUM> window;
    QImage withTraces;
    QImage wall;
};

TEST_F(Lum3DTraceWindowTest, TheStoredPlaneIsTheGeneratorsPlane)
{
    double dipDirection = 0;
    double dip = 0;
    TraceToTrueAttitude(
        dipDirection, dip, std::fmod(kDeepest - 90.0 + 360.0, 360.0), 40.0, -90, 0, kDiameter);
    EXPECT_NEAR(dipDirection, kDeepest, 0.5);
}

TEST_F(Lum3DTraceWindowTest, TracesLieOnTheWallTheyWerePickedOn)
{
    // At 2 rows a line the view shows about 240 lines below the image's start.
    Open({ { 110, 40 } });
    for (int mode : { 17, 18 }) {
        for (bool upright : { false, true }) {
            window->SetViewMode(mode);
            SetUpright(upright);
            for (int angle : { 0, 135, 250 }) {
                SCOPED_TRACE(testing::Message()
                    << "view " << mode << (upright ? " upright" : " tilted") << " angle " << angle);
                TurnTo(angle);
                const std::string name = std::string("trace3d-") + (mode == 17 ? "inside" : "outside")
                    + (upright ? "-upright-" : "-tilted-") + std::to_string(angle);
                Render(name.c_str());
                // The plane crosses the whole visible half of the wall.
                EXPECT_GE(CheckTracePixels(), 2 * window->ThreeDView()->Cylinder().RadiusA() - 2);
            }
        }
        window->SetViewMode(1);
    }
}

TEST_F(Lum3DTraceWindowTest, TracesStopAtTheCylindersEnds)
{
    // One plane cut by the image's start at the view's top, one by the
    // view's bottom.
    Open({ { 10, 40 }, { 230, 40 } });
    for (int mode : { 18, 17 }) {
        SCOPED_TRACE(mode);
        window->SetViewMode(mode);
        TurnTo(300);
        Render(mode == 17 ? "trace3d-cut-inside" : "trace3d-cut-outside");
        CheckTracePixels();
    }
}

TEST_F(Lum3DTraceWindowTest, AnUpwardHolesTracesLieOnItsTurnedWall)
{
    Open({ { 120, 40 } }, 90);
    ASSERT_TRUE(window->UpwardHole());
    window->SetViewMode(18);
    TurnTo(60);
    Render("trace3d-upward");
    EXPECT_GE(CheckTracePixels(), 2 * window->ThreeDView()->Cylinder().RadiusA() - 2);
}

} // namespace
