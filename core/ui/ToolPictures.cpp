/*
 * Paints the tool button pictures and the program icon as vector drawings on a grid of 20 by 20
 * units. ToolButtonPicture looks a button name up in a fixed table of drawing functions and has
 * Render run the one found twice, with a coloured and a grey palette. ProgramIcon hands Render a
 * drawing of its own in four sizes. The drawings work from back to front, since a filled shape
 * covers what lies under it.
 */
#include "core/ui/ToolPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <map>

namespace {

// Colours of one state: ink for lines, fill for surfaces, accent for the
// part that tells the command apart.
struct Palette {
    QColor ink;
    QColor fill;
    QColor accent;
};

using Draw = std::function<void(QPainter&, const Palette&)>;

// Widths are in grid units, because the painter is scaled: 1.4 comes out as 1.4 pixels in a 20
// pixel picture and as 4.48 in a 64 pixel one.
QPen Pen(const QColor& c, double width = 1.4)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Page(QPainter& p, const Palette& c)
{
    // Coordinates ending in .5 lie on pixel centres when one unit is one pixel, which keeps
    // upright and level lines crisp. On whole numbers a line would spread evenly over two pixels.
    QPainterPath page;
    page.moveTo(4.5, 2.5);
    page.lineTo(12.5, 2.5);
    page.lineTo(16.5, 6.5);
    page.lineTo(16.5, 17.5);
    page.lineTo(4.5, 17.5);
    page.closeSubpath();
    p.setPen(Pen(c.ink));
    p.setBrush(c.fill);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({ { 12.5, 2.5 }, { 12.5, 6.5 }, { 16.5, 6.5 } }));
}

void Magnifier(QPainter& p, const Palette& c, bool plus)
{
    p.setPen(Pen(c.ink, 1.6));
    p.setBrush(c.fill);
    p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
    p.setPen(Pen(c.ink, 2.6));
    // The handle starts about 5.9 units from the glass's centre, and its round end of radius 1.3
    // overlaps the rim at 5.5, so no gap shows between them.
    p.drawLine(QPointF(12.2, 12.2), QPointF(17, 17));
    p.setPen(Pen(c.accent, 1.6));
    p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
    if (plus)
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
}

void Printer(QPainter& p, const Palette& c, bool picture)
{
    p.setPen(Pen(c.ink));
    p.setBrush(c.fill);
    p.drawRect(QRectF(5.5, 2.5, 9, 7));
    // The body is painted after the upper sheet and hides its lower end, y 8.5 to 9.5; the sheet
    // painted next lies over the body from 12.5 down. Another order would put the wrong part in
    // front.
    p.drawRoundedRect(QRectF(2.5, 8.5, 15, 6), 1.5, 1.5);
    p.drawRect(QRectF(5.5, 12.5, 9, 5));
    p.setPen(Pen(c.accent, 1.2));
    if (picture) {
        p.drawPolyline(QPolygonF({ { 6.5, 8 }, { 9, 4.5 }, { 10.5, 6.5 }, { 11.5, 5.5 }, { 13.5, 8 } }));
    } else {
        for (double y : { 4.5, 6.5 })
            p.drawLine(QPointF(7, y), QPointF(13, y));
    }
}

// One period of a sinusoid across the box, as a crack's trace on the unrolled wall.
QPainterPath Trace(const QRectF& box)
{
    QPainterPath path;
    // 24 straight pieces stand in for the curve. Y grows downwards, so the first half of the
    // period swings below the middle: in a box 15 wide and 7 high at (2.5, 6.5), step 6 gives t =
    // 0.25 and the point (6.25, 13.5), on the lower edge.
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        const QPointF point(
            box.left() + t * box.width(), box.center().y() + 0.5 * box.height() * std::sin(t * 2 * M_PI));
        // A path without a starting point would begin its first line at (0, 0).
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

void Cylinder(QPainter& p, const Palette& c, bool inside)
{
    p.setPen(Pen(c.ink));
    p.setBrush(c.fill);
    p.drawRect(QRectF(4.5, 4.5, 11, 11));
    p.drawEllipse(QRectF(4.5, 2.5, 11, 4));
    p.setBrush(Qt::NoBrush);
    // Arc angles count in sixteenths of a degree, anticlockwise from the right. From 180 over
    // another 180 degrees gives the lower half of the ellipse, the near rim of the base; the
    // hidden half is left out.
    p.drawArc(QRectF(4.5, 13.5, 11, 4), 180 * 16, 180 * 16);
    p.setPen(Pen(c.accent, 1.3));
    // The trace on the facing wall; from inside it bends the other way.
    QPainterPath arc;
    arc.moveTo(4.5, inside ? 12 : 8);
    // The middle of the curve takes half its height from the control point and a quarter from each
    // end: from inside 3 + 3 + 3 = 9, above the ends at 12; from outside 2 + 7.5 + 2 = 11.5, below
    // the ends at 8.
    arc.quadTo(10, inside ? 6 : 15, 15.5, inside ? 12 : 8);
    p.drawPath(arc);
}

void RotateArrow(QPainter& p, const Palette& c, bool clockwise)
{
    p.setPen(Pen(c.ink, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3.5, 4.5, 13, 11), clockwise ? 30 * 16 : -30 * 16, clockwise ? 250 * 16 : -250 * 16);
    p.setBrush(c.accent);
    p.setPen(Pen(c.accent, 1));
    const QPolygonF head = clockwise ? QPolygonF({ { 16.5, 3.5 }, { 17.5, 9 }, { 12, 7.5 } })
                                : QPolygonF({ { 3.5, 3.5 }, { 2.5, 9 }, { 8, 7.5 } });
    p.drawPolygon(head);
}

const std::map<QString, Draw>& Pictures()
{
    // Built on the first call and kept for the run. The keys are compared exactly, case included,
    // with the name given to ToolButtonPicture, so a renamed button has no picture until its key
    // here is changed too.
    static const std::map<QString, Draw> pictures = {
        { "spbExit",
            [](QPainter& p, const Palette& c) {
                p.setPen(Pen(c.ink));
                p.setBrush(c.fill);
                p.drawRect(QRectF(3.5, 2.5, 8, 15));
                p.setPen(Pen(c.accent, 1.8));
                p.drawLine(QPointF(8.5, 10), QPointF(17, 10));
                p.drawPolyline(QPolygonF({ { 14, 7 }, { 17, 10 }, { 14, 13 } }));
            } },
        { "spbNewDoc", [](QPainter& p, const Palette& c) { Page(p, c); } },
        { "spbOpenDoc",
            [](QPainter& p, const Palette& c) {
                p.setPen(Pen(c.ink));
                p.setBrush(c.fill);
                p.drawPolygon(QPolygonF({ { 2.5, 5.5 }, { 7.5, 5.5 }, { 9, 7.5 }, { 15.5, 7.5 },
                    { 15.5, 16.5 }, { 2.5, 16.5 } }));
                p.setBrush(c.accent);
                p.drawPolygon(QPolygonF({ { 2.5, 16.5 }, { 5.5, 10.5 }, { 18.5, 10.5 }, { 15.5, 16.5 } }));
            } },
        { "spbSaveDoc",
            [](QPainter& p, const Palette& c) {
                p.setPen(Pen(c.ink));
                p.setBrush(c.accent);
                p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
                p.setBrush(c.fill);
                p.drawRect(QRectF(5.5, 2.5, 9, 6));
                p.drawRect(QRectF(5, 11.5, 10, 6));
            } },
        { "spbLinkImg",
            [](QPainter& p, const Palette& c) {
                p.setBrush(Qt::NoBrush);
                p.setPen(Pen(c.ink, 2));
                p.drawRoundedRect(QRectF(2, 7, 9, 6), 3, 3);
                p.setPen(Pen(c.accent, 2));
                p.drawRoundedRect(QRectF(9, 7, 9, 6), 3, 3);
            } },
        { "spbPrintData", [](QPainter& p, const Palette& c) { Printer(p, c, false); } },
        { "spbPrintImage", [](QPainter& p, const Palette& c) { Printer(p, c, true); } },
        { "spbMagn", [](QPainter& p, const Palette& c) { Magnifier(p, c, true); } },
        { "spbRedu", [](QPainter& p, const Palette& c) { Magnifier(p, c, false); } },
        { "spbImgFlat",
            [](QPainter& p, const Palette& c) {
                p.setPen(Pen(c.ink));
                p.setBrush(c.fill);
                p.drawRect(QRectF(2.5, 3.5, 15, 13));
                p.setPen(Pen(c.accent, 1.4));
                // drawPath also fills an open path, closing it implicitly; with the sheet's brush
                // still set, the arches of the trace would be filled.
                p.setBrush(Qt::NoBrush);
                p.drawPath(Trace(QRectF(2.5, 6.5, 15, 7)));
            } },
        { "spbImgIn3D", [](QPainter& p, const Palette& c) { Cylinder(p, c, true); } },
        { "spbImgOut3D", [](QPainter& p, const Palette& c) { Cylinder(p, c, false); } },
        { "spbRotateLeft", [](QPainter& p, const Palette& c) { RotateArrow(p, c, false); } },
        { "spbRotateRight", [](QPainter& p, const Palette& c) { RotateArrow(p, c, true); } },
        { "spbCrackMode",
            [](QPainter& p, const Palette& c) {
                p.setPen(Pen(c.ink, 1.5));
                p.setBrush(Qt::NoBrush);
                p.drawPath(Trace(QRectF(2, 5, 16, 10)));
                p.setPen(Pen(c.ink, 1));
                p.setBrush(c.accent);
                for (const QPointF& handle : { QPointF(6, 5), QPointF(10, 10), QPointF(14, 15) })
                    p.drawRect(QRectF(handle - QPointF(1.8, 1.8), QSizeF(3.6, 3.6)));
            } },
        { "spbCommentMode",
            [](QPainter& p, const Palette& c) {
                QPainterPath balloon;
                balloon.addRoundedRect(QRectF(2.5, 3.5, 15, 10), 3, 3);
                balloon.moveTo(6, 13.5);
                balloon.lineTo(5, 17.5);
                balloon.lineTo(10, 13.5);
                p.setPen(Pen(c.ink));
                p.setBrush(c.fill);
                p.drawPath(balloon.simplified());
                p.setPen(Pen(c.accent, 1.2));
                for (double y : { 7.0, 10.0 })
                    p.drawLine(QPointF(5.5, y), QPointF(14.5, y));
            } },
        { "spbRangeMode",
            [](QPainter& p, const Palette& c) {
                p.setBrush(c.fill);
                QPen dashed = Pen(c.ink, 1.3);
                // Dash lengths count in pen widths, so with a pen of 1.3 a dash is 2.6 units long
                // and a gap 1.95.
                dashed.setDashPattern({ 2, 1.5 });
                p.setPen(dashed);
                p.drawRect(QRectF(3.5, 4.5, 13, 11));
                p.setPen(Pen(c.accent, 1));
                p.setBrush(c.accent);
                p.drawPolygon(QPolygonF({ { 13, 12 }, { 18.5, 14.5 }, { 16, 15.5 }, { 15, 18 } }));
            } },
        { "spbRqdMode",
            [](QPainter& p, const Palette& c) {
                p.setPen(Pen(c.ink));
                p.setBrush(c.accent);
                const double heights[] = { 9, 13, 6, 11 };
                for (int i = 0; i < 4; ++i)
                    p.drawRect(QRectF(3 + i * 3.7, 17.5 - heights[i], 2.6, heights[i]));
            } },
    };
    return pictures;
}

QPixmap Render(const Draw& draw, const Palette& palette, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 20.0, size / 20.0);
    draw(painter, palette);
    return pixmap;
}

} // namespace

QIcon ToolButtonPicture(const QString& buttonName)
{
    QIcon icon;
    const auto it = Pictures().find(buttonName);
    // An unknown name is no failure: the caller gets a null icon.
    if (it == Pictures().end())
        return icon;
    const Palette normal { QColor(20, 30, 80), QColor(235, 240, 250), QColor(200, 60, 40) };
    const Palette disabled { QColor(150, 150, 150), QColor(238, 238, 238), QColor(180, 180, 180) };
    icon.addPixmap(Render(it->second, normal, 20), QIcon::Normal);
    icon.addPixmap(Render(it->second, disabled, 20), QIcon::Disabled);
    return icon;
}

QIcon ProgramIcon()
{
    // A borehole's wall with a crack traced on it, as the program shows it.
    const Draw draw = [](QPainter& p, const Palette& c) {
        // The gradient's points are in grid units like the wall, which reaches from x 3 to 17, so
        // the shading follows the wall at any size.
        QLinearGradient wall(QPointF(3, 0), QPointF(17, 0));
        wall.setColorAt(0, QColor(120, 90, 60));
        wall.setColorAt(0.5, QColor(210, 180, 130));
        wall.setColorAt(1, QColor(110, 80, 50));
        p.setPen(Pen(c.ink, 0.8));
        p.setBrush(wall);
        p.drawRect(QRectF(3, 3, 14, 14));
        p.setBrush(QColor(60, 45, 30));
        p.drawEllipse(QRectF(3, 1, 14, 4));
        p.setPen(Pen(c.accent, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Trace(QRectF(3, 7, 14, 7)));
    };
    // The fill is left invalid because this drawing brings its own brushes; one that used c.fill
    // would need a colour here.
    const Palette palette { QColor(40, 30, 20), QColor(), QColor(200, 30, 30) };
    QIcon icon;
    for (int size : { 16, 32, 48, 64 })
        icon.addPixmap(Render(draw, palette, size));
    return icon;
}
