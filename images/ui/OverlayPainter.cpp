#include "images/ui/OverlayPainter.h"

#include "images/ui/ImageWindowCommon.h"
#include "platform/ui/GdiStyles.h"
#include "platform/ui/SjisQt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <climits>
#include <vector>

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

namespace {

// Each path in its own pen, as a polyline; the area they may have touched.
QRect PaintPaths(QPainter& painter, const TOverlayScene& scene, int originX, int originY)
{
    painter.save();
    painter.translate(originX, originY);
    painter.setBrush(Qt::NoBrush);
    std::vector<QPoint> points;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN, widest = 1;
    bool penSet = false;
    TOverlayPen current {};
    for (const TOverlayPath& path : scene.paths) {
        if (path.points.size() < 2)
            continue;
        const TOverlayPen& style = path.pen;
        const int width = std::max(style.width, 1);
        // One pen while the style stays.
        if (!penSet || style.colour != current.colour || style.width != current.width
            || style.style != current.style) {
            QPen pen(RgbColour(style.colour));
            pen.setWidth(width);
            pen.setStyle(OverlayPenStyle(style.style));
            painter.setPen(pen);
            current = style;
            penSet = true;
        }
        points.clear();
        for (const TOverlayPoint& p : path.points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
            points.emplace_back(p.x, p.y);
        }
        DrawPolylineOfRuns(painter, points, width);
        widest = std::max(widest, width);
    }
    painter.restore();
    if (left > right)
        return QRect();
    const int margin = widest + 2;
    const QRect touched(QPoint(left - margin, top - margin), QPoint(right + margin, bottom + margin));
    QTransform placed = painter.transform();
    placed.translate(originX, originY);
    return placed.mapRect(touched);
}

void PaintTexts(QPainter& painter, const TOverlayScene& scene, int originX, int originY, int textColour,
    const TOverlayTextFormat& format)
{
    painter.save();
    painter.translate(originX, originY);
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

} // namespace

void DrawPolylineOfRuns(QPainter& painter, std::vector<QPoint>& points, int penWidth)
{
    // A line of one pixel, solid or dashed, draws a level run rightwards as
    // one segment just as it draws it pixel by pixel, away from the ends of
    // the polyline, where the end pixel hangs on the last segment's length.
    if (penWidth <= 1 && points.size() > 4) {
        std::size_t kept = 2;
        for (std::size_t i = 2; i + 2 < points.size(); ++i) {
            const QPoint& a = points[i - 1];
            const QPoint& b = points[i];
            const QPoint& c = points[i + 1];
            if (a.y() == b.y() && b.y() == c.y() && a.x() < b.x() && b.x() < c.x())
                continue;
            points[kept++] = b;
        }
        // No write reached past the point looked at, and the one before it
        // still held its own value, so every test saw the points as they came.
        points[kept++] = points[points.size() - 2];
        points[kept++] = points[points.size() - 1];
        points.resize(kept);
    }
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PaintOverlayScene(QPainter& painter, const TOverlayScene& scene, int originX, int originY,
    int textColour, const TOverlayTextFormat& format)
{
    PaintPaths(painter, scene, originX, originY);
    PaintTexts(painter, scene, originX, originY, textColour, format);
}

TOverlayScenePainter::TOverlayScenePainter() = default;
TOverlayScenePainter::~TOverlayScenePainter() = default;

void TOverlayScenePainter::Forget()
{
    last_ = Key {};
    layered_ = false;
    layer_ = QImage();
}

void TOverlayScenePainter::Paint(QPainter& painter, const TOverlayScene& scene, int originX, int originY,
    int textColour, const TOverlayTextFormat& format)
{
    Key key { &scene, scene.revision, originX, originY, QSize(), painter.transform(), painter.hasClipping(),
        QRegion() };
    if (painter.device() != nullptr)
        key.device = QSize(painter.device()->width(), painter.device()->height());
    if (key.clipped)
        key.clip = painter.clipRegion();
    // A scene seen once is painted directly, as one a scroll builds anew
    // is painted once; a second paint of it keeps its paths in a layer.
    const bool again = key == last_ && scene.revision != 0;
    last_ = key;
    if (!again) {
        layered_ = false;
        layer_ = QImage();
        PaintOverlayScene(painter, scene, originX, originY, textColour, format);
        return;
    }
    if (!layered_) {
        // Opaque lines without smoothing on a clear layer, laid over the
        // picture, leave every pixel as drawing them there did.
        layer_ = QImage(key.device, QImage::Format_ARGB32_Premultiplied);
        layer_.fill(Qt::transparent);
        QPainter onLayer(&layer_);
        onLayer.setRenderHints(painter.renderHints());
        onLayer.setTransform(key.transform);
        if (key.clipped)
            onLayer.setClipRegion(key.clip);
        drawn_ = PaintPaths(onLayer, scene, originX, originY) & QRect(QPoint(0, 0), key.device);
        layered_ = true;
    }
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    if (!drawn_.isEmpty())
        painter.drawImage(drawn_.topLeft(), layer_, drawn_);
    painter.restore();
    PaintTexts(painter, scene, originX, originY, textColour, format);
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
