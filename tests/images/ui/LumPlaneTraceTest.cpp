#include "images/ui/ImgWnLUM.h"

#include "../TempDir.h"
#include "FakeHoleDirection.h"
#include "FakeImageWindowHost.h"
#include "VerticalHoleAttitude.h"
#include "images/DrawLines.h"
#include "images/ui/LumTraceController.h"
#include "model/Orientation.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kStart = 1000000; // 10 m

// A vertical hole of one diameter that keeps the one discontinuity confirmed.
class TOnePlane : public TLumTraceDocument {
public:
    explicit TOnePlane(double diameter)
        : diameter_(diameter)
    {
    }
    void StrikeDipOfTrace(const double*, double phase, double amplitude, int attitude[2]) override
    {
        VerticalHoleAttitude(phase, amplitude, diameter_, attitude);
    }
    bool ConvertDepth(int, double depth[2]) override
    {
        depth[1] = depth[0];
        return true;
    }
    double WallDistance(const double*, const double*, double, double) override { return 0.0; }
    int EditDiscontinuity(int command, int& n, const tagDiscontinuityFixed& record) override
    {
        stored = record;
        ++count;
        n = count;
        return n;
    }
    int EditWidth(int, int&, tagWidthRecord&) override { return 0; }
    int EditComment(int, int&, const tagCommentRecord&) override { return 0; }
    int EditAttachedComment(int, int, int&, const char*) override { return 0; }
    bool LinkWidth(int, int) override { return false; }
    bool UnlinkWidth(int) override { return false; }
    void SetCaptureRect(int, int, int, int) override { }

    tagDiscontinuityFixed stored {};
    int count = 0;

private:
    double diameter_;
};

// Planes the generator draws from their dip and dip direction, in holes of
// two diameters: three clicks on the image's own dark trace near the centre
// depth and Accept store the same plane, however steep.
TEST(LumPlaneTrace, TheStoredPlaneIsTheOneTheGeneratorDrew)
{
    struct Case {
        double diameter; // mm
        double dip;
        double dipDirection;
    };
    const Case cases[] = {
        { 86, 30, 120 }, // the generator's deepest point is the program's dip direction
        { 66, 85, 200 },
        { 66, 89, 40 },
        { 300, 85, 310 },
        { 300, 89, 75 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diameter << " mm, " << c.dip << " toward " << c.dipDirection);
        // A plane of dip d crosses a hole of radius r over r tan d above and below its centre.
        const double amplitude = c.diameter / 2000.0 * std::tan(c.dip * kPi / 180.0);
        // Lines of 1 mm for a gentle plane; 1 cm, shown a line a pixel, for
        // a steep one that crosses metres of the wall.
        const bool steep = amplitude > 1.0;
        const double step = steep ? 0.01 : 0.001;
        const int centreLine = steep ? 1500 : 500;
        TempDir dir;
        tagLumImageSpec spec;
        spec.width = 720;
        spec.lines = 2 * centreLine;
        spec.startDepth = kStart;
        spec.depthStep = static_cast<int>(std::lround(step * 100000));
        spec.diameter = c.diameter;
        spec.textured = true;
        spec.traces.push_back(PlaneTrace(centreLine, amplitude / step, c.dipDirection));
        const std::string path = dir.File("plane.LUM");
        ASSERT_EQ(WriteLumImage(path, spec), "");

        FakeHoleDirection directions;
        TOnePlane document(c.diameter);
        TImageWndLUM window(9, &directions);
        window.resize(1000, 1300);
        window.SetTraceDocument(&document);
        // The stored plane shows as the document's mark.
        window.SetMarkFiller([&document](TDrawLines& overlay) {
            if (document.count == 0)
                return;
            tagDiscontinuityRecord r {};
            r.recordedDepth = document.stored.recordedDepth;
            r.traceAmplitude = document.stored.traceAmplitude;
            r.tracePhase = document.stored.tracePhase;
            r.markAzimuth = document.stored.markAzimuth;
            r.dipDirection = document.stored.dipDirection;
            r.dip = document.stored.dip;
            overlay.AddCrackMark(1, r);
        });
        ASSERT_EQ(window.OpenImage(NativePath(path), 1), 1);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const double centre = kStart / 100000.0 + centreLine * step;
        const double span = window.DepthSpan() / 100000.0;
        window.ScrollToDepth(false, centre - span / 2);
        const TDrawLines& overlay = *window.Overlay();
        TLumTraceController& controller = *window.TraceController();

        // Where the trace crosses the centre depth, and two points on either
        // side still well inside the view.
        const double crossing = c.dipDirection + 90.0;
        const double reach = std::min(0.42 * span / amplitude, 0.9);
        const double spread = std::asin(reach) * 180.0 / kPi;
        const QImage client = window.RenderClient();
        int tag = 0;
        for (double azimuth : { crossing - spread, crossing, crossing + spread }) {
            const double depth = centre + amplitude * std::cos((azimuth - c.dipDirection) * kPi / 180.0);
            const TOverlayPoint p = overlay.AzDepthToPixel(depth, azimuth);
            const QPoint at = controller.Origin() + QPoint(p.x, p.y);
            // The generator drew its dark trace there (a steep trace drops
            // several lines from one column to the next).
            int darkest = 255;
            for (int dx = -1; dx <= 1; ++dx)
                darkest = std::min(darkest, qGray(client.pixel(at + QPoint(dx, 0))));
            EXPECT_LT(darkest, 90) << "no dark trace at azimuth " << azimuth;
            // The first click sets the three handles a third of a turn apart;
            // on a steep trace the other two are dragged onto it.
            if (tag == 0) {
                QTest::mouseClick(&window, Qt::LeftButton, {}, at);
            } else {
                const THandlePoint h = controller.Trace().Handle(tag);
                const QPoint from = controller.Origin() + QPoint(h.x, h.y);
                QTest::mousePress(&window, Qt::LeftButton, {}, from);
                QTest::mouseMove(&window, (from + at) / 2);
                QTest::mouseMove(&window, at);
                QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
            }
            ++tag;
        }
        ASSERT_EQ(controller.MeasureState(), kMeasureTrace);
        EXPECT_EQ(controller.Ok(), TLumConfirm::Done);
        ASSERT_EQ(document.count, 1);
        if (c.dip == 89 && c.diameter == 300)
            SaveScreen(window, "steep-trace-accepted");
        EXPECT_NEAR(std::remainder(document.stored.dipDirection - c.dipDirection, 360.0), 0.0, 1.0);
        EXPECT_NEAR(document.stored.dip, c.dip, 1.0);
    }
}

// An image whose lines span the half turn from 90 to 270 degrees, shown
// a line a pixel: the marks lie where the picture shows their wall points.
TEST(LumPlaneTrace, MarksOfAHalfTurnImageInPixelDisplayLieOnItsTrace)
{
    TempDir dir;
    tagLumImageSpec spec;
    spec.width = 360;
    spec.lines = 600;
    spec.startDepth = kStart;
    spec.depthStep = 500; // 5 mm
    spec.orientationReference = 3;
    spec.textured = true;
    constexpr double kAmplitude = 0.2;
    constexpr double kDeepest = 180.0;
    spec.traces.push_back(PlaneTrace(300, kAmplitude / 0.005, kDeepest));
    const std::string path = dir.File("half.LUM");
    ASSERT_EQ(WriteLumImage(path, spec), "");

    FakeHoleDirection directions;
    TOnePlane document(86.0);
    TImageWndLUM window(9, &directions);
    window.resize(900, 900);
    window.SetTraceDocument(&document);
    ASSERT_EQ(window.OpenImage(NativePath(path), 1), 1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.Layout().shownWidth, 360);
    const double centre = kStart / 100000.0 + 300 * 0.005;
    window.ScrollToDepth(false, centre - window.DepthSpan() / 200000.0);
    const QImage client = window.RenderClient();
    const TDrawLines& overlay = *window.Overlay();
    for (double azimuth : { 100.0, 140.0, 180.0, 220.0, 260.0 }) {
        const double depth = centre + kAmplitude * std::cos((azimuth - kDeepest) * kPi / 180.0);
        const TOverlayPoint p = overlay.AzDepthToPixel(depth, azimuth);
        ASSERT_GE(p.x, 0) << azimuth;
        ASSERT_LT(p.x, 360) << azimuth;
        const QPoint at = window.TraceController()->Origin() + QPoint(p.x, p.y);
        int darkest = 255;
        for (int dy = -1; dy <= 1; ++dy)
            darkest = std::min(darkest, qGray(client.pixel(at + QPoint(0, dy))));
        EXPECT_LT(darkest, 90) << "the mark at azimuth " << azimuth << " is off the picture's trace";
    }
}

} // namespace
