#include "images/ui/OverlayPainter.h"

#include "platform/ui/SjisQt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace {
QColor FromRgb(int rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

Qt::PenStyle PenStyle(int style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}
}

void PaintOverlayScene(QPainter& painter, const TOverlayScene& scene, int originX, int originY,
    int textColour, const TOverlayTextFormat& format)
{
    painter.save();
    painter.translate(originX, originY);
    painter.setBrush(Qt::NoBrush);
    for (const TOverlayPath& path : scene.paths) {
        if (path.points.size() < 2)
            continue;
        QPen pen(FromRgb(path.pen.colour));
        pen.setWidth(std::max(path.pen.width, 1));
        pen.setStyle(PenStyle(path.pen.style));
        painter.setPen(pen);
        QPolygon polygon;
        polygon.reserve(static_cast<int>(path.points.size()));
        for (const TOverlayPoint& p : path.points)
            polygon << QPoint(p.x, p.y);
        painter.drawPolyline(polygon);
    }
    painter.setPen(FromRgb(textColour));
    painter.setBackgroundMode(Qt::TransparentMode);
    const int ascent = painter.fontMetrics().ascent();
    for (const TOverlayText& text : scene.texts) {
        QString shown;
        if (text.kind == TOverlayTextKind::Plain)
            shown = SjisToQString(text.text);
        else if (format)
            shown = format(text);
        if (!shown.isEmpty())
            painter.drawText(QPoint(text.x, text.y + ascent), shown);
    }
    painter.restore();
}

TTextWidth FontTextWidth(const QFont& font)
{
    return [metrics = QFontMetrics(font)](
               std::string_view sjis) { return metrics.horizontalAdvance(SjisToQString(sjis)); };
}
