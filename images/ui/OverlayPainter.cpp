#include "images/ui/OverlayPainter.h"

#include "images/ui/ImageWindowCommon.h"
#include "platform/ui/GdiStyles.h"
#include "platform/ui/SjisQt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

Qt::PenStyle OverlayPenStyle(int lineType)
{
    return PenStyleOf(lineType);
}

namespace {
void PaintButton(QPainter& painter, const TOverlayButton& button)
{
    if (!button.exists || !button.visible || button.size <= 0)
        return;
    const QRect r(button.x, button.y, button.size, button.size);
    painter.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
    painter.setPen(Qt::white);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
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
        QPen pen(RgbColour(path.pen.colour));
        pen.setWidth(std::max(path.pen.width, 1));
        pen.setStyle(OverlayPenStyle(path.pen.style));
        painter.setPen(pen);
        QPolygon polygon;
        polygon.reserve(static_cast<int>(path.points.size()));
        for (const TOverlayPoint& p : path.points)
            polygon << QPoint(p.x, p.y);
        painter.drawPolyline(polygon);
    }
    painter.setPen(RgbColour(textColour));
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

void PaintOverlayButtons(QPainter& painter, const TDrawLines& overlay)
{
    painter.save();
    for (int slot = 1; slot <= overlay.MarkCount(); ++slot)
        PaintButton(painter, overlay.GetMark(slot)->button);
    for (int box = 1; box <= overlay.RangeBoxCount(); ++box)
        PaintButton(painter, overlay.GetRangeBox(box)->button);
    painter.restore();
}

TTextWidth FontTextWidth(const QFont& font)
{
    return [metrics = QFontMetrics(font)](
               std::string_view sjis) { return metrics.horizontalAdvance(SjisToQString(sjis)); };
}
