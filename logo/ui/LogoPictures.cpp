/*
 * Paints the logo's pictures at run time into opaque RGB32 images. The emblem is drawn straight
 * onto black; the mark and its mask both start from MarkShape() and split it with the same alpha
 * test, which lets a caller cut a hole with AND and fill it with OR.
 */
#include "logo/ui/LogoPictures.h"

#include "logo/LogoLayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

// The mark as coloured shapes on transparency; mark and mask are its two
// thresholded halves, so they always cover the same pixels.
QImage MarkShape()
{
    QImage shape(kMarkWidth, kMarkHeight, QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    QPainter p(&shape);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 204, 72));
    p.drawPolygon(QPolygonF({ QPointF(10, 1), QPointF(19, 10.5), QPointF(10, 20), QPointF(1, 10.5) }));
    p.setBrush(QColor(18, 142, 142));
    p.drawPolygon(QPolygonF({ QPointF(10, 6), QPointF(14.5, 10.5), QPointF(10, 15), QPointF(5.5, 10.5) }));
    QFont font;
    // Heap copies: the font cache keeps family names after the library is freed.
    font.setFamilies({ QString::fromLatin1("DejaVu Sans"), QString::fromLatin1("Liberation Sans") });
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    const QString name = QStringLiteral("VORN SYSTEMS");
    // Takes the largest size from 13 down to 7 pixels whose text fits in 98 of the 124 pixels; the
    // text starts at x 24, so 2 stay free. If none fits, 7 is used and the text is cut at the edge
    // of its rectangle.
    for (int size = 13; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(name) <= kMarkWidth - 26)
            break;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 0, kMarkWidth - 24, kMarkHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
    return shape;
}

bool Covered(QRgb pixel)
{
    // Half coverage or more counts as inside. AND and OR cannot blend, so a smoothed edge must
    // become all or nothing.
    return qAlpha(pixel) >= 128;
}

} // namespace

QImage LogoEmblem()
{
    QImage emblem(kEmblemWidth, kEmblemHeight, QImage::Format_RGB32);
    emblem.fill(Qt::black);
    QPainter p(&emblem);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF wall(3, 3, kEmblemWidth - 6, kEmblemHeight - 6);
    QRadialGradient glow(wall.center() - QPointF(40, 45), wall.width() * 0.75);
    glow.setColorAt(0, QColor(150, 230, 225));
    glow.setColorAt(0.55, QColor(24, 120, 140));
    glow.setColorAt(1, QColor(8, 30, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(wall);

    // Cracks traced across the unrolled wall, as the program draws them.
    QPainterPath clip;
    // The traces are cut off 6 pixels inside the wall, on the very line the ring below is drawn
    // on, which hides the cut ends.
    clip.addEllipse(wall.adjusted(6, 6, -6, -6));
    p.setClipPath(clip);
    const struct {
        double centre, amplitude, phase, width;
        QColor colour;
    } traces[] = {
        { 70, 18, 0.4, 4, QColor(250, 204, 72) },
        { 112, 26, 1.9, 6, QColor(255, 255, 255) },
        { 150, 14, 3.3, 3, QColor(250, 160, 60) },
    };
    for (const auto& t : traces) {
        QPainterPath trace;
        for (int x = 0; x <= kEmblemWidth; x += 2) {
            const double y
                = t.centre + t.amplitude * std::sin(2 * std::numbers::pi * x / kEmblemWidth + t.phase);
            if (x == 0)
                trace.moveTo(x, y);
            else
                trace.lineTo(x, y);
        }
        p.setPen(QPen(t.colour, t.width, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trace);
    }
    // The ring needs the clip gone, or the outer half of its 3 pixel line would be cut off.
    p.setClipping(false);
    p.setPen(QPen(QColor(200, 240, 240), 3));
    p.drawEllipse(wall.adjusted(6, 6, -6, -6));
    return emblem;
}

QImage LogoBackgroundPattern()
{
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(238, 242, 242));
    for (int i = 0; i < 8; ++i) {
        tile.setPixelColor(i, i, QColor(206, 220, 220));
        // Wraps round the edge so that the second diagonal joins up between tiles: row 5 gets
        // column 1.
        tile.setPixelColor((i + 4) % 8, i, QColor(222, 232, 232));
    }
    return tile;
}

QImage LogoMark()
{
    const QImage shape = MarkShape();
    QImage mark(kMarkWidth, kMarkHeight, QImage::Format_RGB32);
    for (int y = 0; y < kMarkHeight; ++y)
        for (int x = 0; x < kMarkWidth; ++x) {
            const QRgb pixel = shape.pixel(x, y);
            // The alpha is dropped, not multiplied in, so edge pixels keep their full colour;
            // black elsewhere changes nothing under OR.
            mark.setPixel(
                x, y, Covered(pixel) ? qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) : qRgb(0, 0, 0));
        }
    return mark;
}

QImage LogoMarkMask()
{
    const QImage shape = MarkShape();
    QImage mask(kMarkWidth, kMarkHeight, QImage::Format_RGB32);
    for (int y = 0; y < kMarkHeight; ++y)
        for (int x = 0; x < kMarkWidth; ++x)
            mask.setPixel(x, y, Covered(shape.pixel(x, y)) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return mask;
}
