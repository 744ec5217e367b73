/*
 * Turns dip directions and dips into markers on a circular net and draws the net's frame.
 * SetGeometry fixes radius, size and centre first; PlotPoles then reads the records from the
 * manager, picks marker and colour, and hands them to PlotPole, which projects with ProjectPole
 * and draws with DrawMarker. Projected positions are relative to the centre with y upwards;
 * DrawMarker turns them into the drawing's coordinates, where y runs down.
 */
#include "sheets/StereoProjection.h"

#include "core/OrinManager.h"
#include "model/DataRecords.h"
#include "model/LumTemplate.h"
#include "sheets/DiagramDrawing.h"

#include <cmath>
#include <initializer_list>

namespace {

// clBlack, clMaroon, clRed, clFuchsia, clBlue, clGreen as 0x00BBGGRR.
constexpr uint32_t kMarkerColours[6] = { 0x000000, 0x000080, 0x0000FF, 0xFF00FF, 0xFF0000, 0x008000 };

struct Vertex {
    int dx;
    int dy;
};

// Index of the first item without a fixed identifier, 0 when none.
int FirstUserItem(const TLumTemplate& tpl, int& type)
{
    for (int n = 1; n <= tpl.GetItemCount(); ++n) {
        char identifier[kItemTextSize] = "";
        tpl.GetItem(n, identifier, nullptr, &type, nullptr);
        if (FixedItemKind(identifier) < 0)
            return n;
    }
    // type may still hold the last item's type here, so a caller must test the result for 0 before
    // it uses type.
    return 0;
}

} // namespace

TStereoProjection::TStereoProjection(TDiagramDrawing& drawing)
    : drawing_(drawing)
{
    // Not the virtual call: the derived parts do not exist yet.
    TStereoProjection::UpdateCentre();
}

TStereoProjection::~TStereoProjection() = default;
TCustomDiagram::~TCustomDiagram() = default;
TPaiDiagram::~TPaiDiagram() = default;

void TStereoProjection::UpdateCentre()
{
    centreX_ = width_ / 2;
    centreY_ = height_ / 2;
}

void TStereoProjection::ProjectEqualArea(double dipDirection, double dip, double& x, double& y) const
{
    if (!enabled_)
        return;
    // The two factors are the square root of 2 and pi/360, so the sine is of half the dip. With
    // radius 100, dip 0 lies at the centre, dip 60 at 70.7 and dip 90 on the circle itself.
    const double r = static_cast<double>(radius_) * 1.41421356 * std::sin(dip * 0.00872664626);
    // The minus signs put the pole opposite the dip direction: dip direction 90 with dip 90 gives
    // x = -radius, the west end.
    x = -r * std::sin(dipDirection * 0.017453292);
    y = -r * std::cos(dipDirection * 0.017453292);
}

void TStereoProjection::ProjectPole(double dipDirection, double dip, double& x, double& y) const
{
    if (kind_ == 0)
        ProjectEqualArea(dipDirection, dip, x, y);
}

void TStereoProjection::SetGeometry(int originX, int originY, int radius, int width, int height)
{
    drawing_.SetOrigin(originX, originY);
    radius_ = radius;
    width_ = width;
    height_ = height;
    // Must follow the new size, which it halves; the call is virtual, so a derived class may place
    // the centre elsewhere.
    UpdateCentre();
}

void TStereoProjection::DrawFrame()
{
    drawing_.SetBrushStyle(1);
    drawing_.SetBrushColor(0xFFFFFF);
    drawing_.SetPenColor(0x000000);
    const int cx = centreX_;
    const int cy = centreY_;
    const int r = radius_;
    drawing_.Ellipse(cx - r, cy - r, cx + r, cy + r);
    const int l = static_cast<int>(r * 1.1);
    const int h = static_cast<int>(r * 0.05);
    drawing_.Line(cx - l, cy, cx + l, cy);
    drawing_.Line(cx, cy + l, cx, cy - l);
    drawing_.Line(static_cast<int>(cx - h * 0.5), cy - l + h, cx, cy - l);
    drawing_.Line(static_cast<int>(cx + h * 0.5), cy - l + h, cx, cy - l);
    drawing_.Line(cx + l - h, static_cast<int>(cy - h * 0.5), cx + l, cy);
    drawing_.Line(cx + l - h, static_cast<int>(cy + h * 0.5), cx + l, cy);
}

void TStereoProjection::DrawMarker(double x, double y, int kind, uint32_t colour)
{
    drawing_.SetPenColor(colour);
    const double px = centreX_ + x;
    const double py = centreY_ - y;
    auto at = [&](const Vertex& v, bool line) {
        const int vx = static_cast<int>(px + v.dx);
        const int vy = static_cast<int>(py + v.dy);
        if (line)
            drawing_.LineTo(vx, vy);
        else
            drawing_.MoveTo(vx, vy);
    };
    // A path: the first vertex is a move, the others lines.
    auto path = [&](std::initializer_list<Vertex> vertices) {
        bool first = true;
        for (const Vertex& v : vertices) {
            at(v, !first);
            first = false;
        }
    };
    switch (kind) {
    case 1:
        path({ { -2, 0 }, { 0, -2 }, { 2, 0 }, { 0, 2 }, { -2, 0 } });
        break;
    case 2:
        path({ { -2, -2 }, { 3, 3 } });
        path({ { 2, -2 }, { -3, 3 } });
        break;
    case 3:
        path({ { -2, -1 }, { -1, -2 }, { 1, -2 }, { 2, -1 }, { 2, 1 }, { 1, 2 }, { -1, 2 }, { -2, 1 },
            { -2, -1 } });
        break;
    case 4:
        path({ { -2, -2 }, { -2, 2 }, { 2, 2 }, { 2, -2 }, { -2, -2 } });
        break;
    case 5:
        path({ { -2, -2 }, { 2, 2 }, { 2, -2 }, { -2, 2 }, { -2, -2 } });
        break;
    default:
        path({ { -2, 0 }, { 3, 0 } });
        path({ { 0, -2 }, { 0, 3 } });
        break;
    }
}

void TStereoProjection::PlotPole(double dipDirection, double dip, int kind, uint32_t colour)
{
    // Zeros put the marker at the centre when the projection leaves the outputs untouched.
    double x = 0;
    double y = 0;
    ProjectPole(dipDirection, dip, x, y);
    DrawMarker(x, y, kind, colour);
}

void TPaiDiagram::PlotPoles(TOrinManager& manager)
{
    TLumTemplate tpl;
    int type = 0;
    // The order of the tests matters: type belongs to the first user item only once FirstUserItem
    // has returned more than 0. Without a choice item in first place, each pole gets index 0, a
    // black plus.
    const bool choiceFirst = manager.GetTemplate(tpl) && FirstUserItem(tpl, type) > 0
        && (type == ITEM_SORT || type == ITEM_ATTR);
    const int count = manager.GetDiscontinuityCount();
    for (int n = 1; n <= count; ++n) {
        double depth[2] = {};
        int attitude[2] = {};
        int widthLink = 0;
        double width = 0;
        tagUserValue values[kUserValueSlots] = {};
        char text[kCommentTextSize] = "";
        if (!manager.GetDiscontinuity(n, depth, attitude, widthLink, width, values, text))
            continue;
        const int index = choiceFirst ? PoleMarkerIndex(values[0].integer) : 0;
        PlotPole(attitude[0], attitude[1], index, PoleMarkerColour(index));
    }
}

int PoleMarkerIndex(int firstUserValue)
{
    // In C++ the remainder of a negative number is negative or 0, hence the second step: -1 gives
    // -1, then 5; 7 gives 1.
    return ((firstUserValue % 6) + 6) % 6;
}

uint32_t PoleMarkerColour(int index)
{
    return kMarkerColours[PoleMarkerIndex(index)];
}

int DiagramRadiusForWidth(int clientWidth)
{
    // The factor is 1/2.2, so the axes at 1.1 times the radius just fit: width 300 gives radius
    // 136 and axes of 149 pixels to each side of the centre at 150.
    return static_cast<int>(clientWidth * 0.4545454545454545);
}
