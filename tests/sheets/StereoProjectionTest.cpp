/*
 * Checks the projection by its numbers and by its drawing. Poles computed by the diagram classes
 * are compared with a separate calculation written here, and with positions known from geometry.
 * For the frame and the markers, a recording fake takes the place of the drawing surface and the
 * list of calls is compared in order. SetGeometry comes before the checks that depend on a chosen
 * centre and radius, and the recorded calls are cleared before each drawing under test.
 */
#include "sheets/StereoProjection.h"
#include "sheets/DiagramDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Writes every drawing call as text.
class RecordingDrawing final : public TDiagramDrawing {
public:
    int SetOrigin(int x, int y) override { return Log("origin", x, y); }
    int MoveTo(int x, int y) override { return Log("move", x, y); }
    int LineTo(int x, int y) override { return Log("line", x, y); }
    int Line(int x1, int y1, int x2, int y2) override
    {
        // Log takes two numbers, so the first point goes into the text: the result reads "segment
        // 1,160 319,160".
        return Log("segment " + std::to_string(x1) + "," + std::to_string(y1), x2, y2);
    }
    int Ellipse(int l, int t, int r, int b) override
    {
        return Log("ellipse " + std::to_string(l) + "," + std::to_string(t), r, b);
    }
    // Single values are padded with a 0, and colours appear in decimal: 0xFFFFFF is logged as "pen
    // 16777215,0".
    int SetPenColor(uint32_t c) override { return Log("pen", static_cast<int>(c), 0); }
    int SetBrushStyle(int s) override { return Log("brush style", s, 0); }
    int SetBrushColor(uint32_t c) override { return Log("brush", static_cast<int>(c), 0); }

    std::vector<std::string> calls;

private:
    int Log(const std::string& what, int a, int b)
    {
        calls.push_back(what + " " + std::to_string(a) + "," + std::to_string(b));
        return 1;
    }
};

// The pole of a plane as a unit vector (east, north, up), trend opposite
// the dip direction, plunge 90 - dip, taken onto the lower hemisphere by
// the equal-area rule R (e, n) / sqrt(1 - z).
void IndependentPole(double radius, double dipDirection, double dip, double& x, double& y)
{
    const double rad = std::acos(-1.0) / 180.0;
    const double trend = (dipDirection + 180) * rad;
    const double plunge = (90 - dip) * rad;
    const double e = std::cos(plunge) * std::sin(trend);
    const double n = std::cos(plunge) * std::cos(trend);
    const double z = -std::sin(plunge);
    // Here z runs from -1 to 0, so the root lies between 1 and sqrt(2) and is never zero. Dip 90
    // towards 0 gives trend 180, n = -1 and z = 0, hence y = -radius, on the rim; dip 0 gives e =
    // n = 0, the centre.
    x = radius * e / std::sqrt(1 - z);
    y = radius * n / std::sqrt(1 - z);
}

} // namespace

TEST(StereoProjectionTest, PolesMatchTheEqualAreaRuleOfTheLowerHemisphere)
{
    RecordingDrawing drawing;
    TPaiDiagram diagram(drawing);
    diagram.SetGeometry(0, 0, 145, 320, 320);
    struct Case {
        double dipDirection;
        double dip;
    };
    const Case cases[] = { { 0, 0 }, { 0, 90 }, { 90, 90 }, { 180, 90 }, { 270, 90 }, { 30, 45 }, { 300, 60 },
        { 359, 89 }, { 135, 10 } };
    for (const Case& c : cases) {
        double x = 0;
        double y = 0;
        double ex = 0;
        double ey = 0;
        diagram.ProjectPole(c.dipDirection, c.dip, x, y);
        IndependentPole(145, c.dipDirection, c.dip, ex, ey);
        // A difference of one unit is accepted here, while ProjectEqualArea is held to much
        // tighter limits in the next test.
        EXPECT_NEAR(x, ex, 1.0) << c.dipDirection << "/" << c.dip;
        EXPECT_NEAR(y, ey, 1.0) << c.dipDirection << "/" << c.dip;
    }
}

TEST(StereoProjectionTest, HorizontalPlanesPlotAtTheCentreAndVerticalOnesOnTheRimOppositeTheirDip)
{
    RecordingDrawing drawing;
    TStereoProjection projection(drawing);
    projection.SetGeometry(0, 0, 100, 220, 220);
    double x = 7;
    double y = 7;
    // A horizontal plane has no dip direction, so 123 must not matter. The starting values of 7
    // show that both outputs are written.
    projection.ProjectEqualArea(123, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    // Dipping north, the pole lies due south; east: due west.
    const struct {
        double dipDirection;
        double x;
        double y;
    } rim[] = { { 0, 0, -100 }, { 90, -100, 0 }, { 180, 0, 100 }, { 270, 100, 0 } };
    for (const auto& r : rim) {
        projection.ProjectEqualArea(r.dipDirection, 90, x, y);
        EXPECT_NEAR(x, r.x, 0.01) << r.dipDirection;
        EXPECT_NEAR(y, r.y, 0.01) << r.dipDirection;
    }
}

TEST(StereoProjectionTest, GeometryOfTheWindowSizes)
{
    EXPECT_EQ(DiagramRadiusForWidth(320), 145);
    EXPECT_EQ(DiagramRadiusForWidth(330), 149);
    RecordingDrawing drawing;
    TStereoProjection projection(drawing);
    // These are the values a projection has before any SetGeometry call.
    EXPECT_EQ(projection.CentreX(), 110);
    EXPECT_EQ(projection.Radius(), 100);
    projection.SetGeometry(0, 0, 145, 320, 320);
    drawing.calls.clear();
    projection.DrawFrame();
    // R 145, L 159, h 7 around the centre (160, 160).
    const std::vector<std::string> expected = { "brush style 1,0", "brush 16777215,0", "pen 0,0",
        "ellipse 15,15 305,305", "segment 1,160 319,160", "segment 160,319 160,1", "segment 156,8 160,1",
        "segment 163,8 160,1", "segment 312,156 319,160", "segment 312,163 319,160" };
    EXPECT_EQ(drawing.calls, expected);
}

TEST(StereoProjectionTest, MarkerKindAndColourWrapAroundSixAlsoBelowZero)
{
    // A plain % keeps the sign in C++, so -1 % 6 is -1 and must become 5. The smallest int leaves
    // -2, which becomes 4; it is written as a subtraction because 2147483648 does not fit an int.
    const struct {
        int value;
        int index;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 6, 0 }, { 7, 1 }, { -1, 5 }, { -6, 0 }, { -7, 5 }, { 2147483647, 1 },
        { -2147483647 - 1, 4 } };
    for (const auto& c : cases)
        EXPECT_EQ(PoleMarkerIndex(c.value), c.index) << c.value;
    EXPECT_EQ(PoleMarkerColour(1), 0x000080u);
    EXPECT_EQ(PoleMarkerColour(-1), 0x008000u);
}

TEST(StereoProjectionTest, MarkersArePathsAroundTheProjectedPoint)
{
    RecordingDrawing drawing;
    TStereoProjection projection(drawing);
    projection.SetGeometry(0, 0, 100, 220, 220);
    drawing.calls.clear();
    // A horizontal plane puts the marker on the centre (110, 110). The diamond reaches 2 units
    // each way and ends where it began, which closes the path.
    projection.PlotPole(0, 0, 1, 0x000080);
    const std::vector<std::string> diamond
        = { "pen 128,0", "move 108,110", "line 110,108", "line 112,110", "line 110,112", "line 108,110" };
    EXPECT_EQ(drawing.calls, diamond);
    drawing.calls.clear();
    // Half a unit off the centre still draws around (110, 110), and kind 9, beyond the six kinds,
    // still yields a marker. The strokes of the plus run from 2 before the centre to 3 after it.
    projection.DrawMarker(0.5, -0.5, 9, 0);
    const std::vector<std::string> plus
        = { "pen 0,0", "move 108,110", "line 113,110", "move 110,108", "line 110,113" };
    EXPECT_EQ(drawing.calls, plus);
}
