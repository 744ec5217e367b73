#pragma once

#include "images/DrawLines.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QTransform>
#include <Qt>

class QFont;
class QPainter;
class QPoint;
class QString;

// Line types 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
Qt::PenStyle OverlayPenStyle(int lineType);

// Texts of the kinds other than plain (attitude, width, depth), formatted by
// the window in the document's notation and units.
using TOverlayTextFormat = std::function<QString(const TOverlayText&)>;

// A polyline in the painter's pen, with fewer points where the pen is one
// pixel wide and the pixels stay the same; `points` is used up.
void DrawPolylineOfRuns(QPainter& painter, std::vector<QPoint>& points, int penWidth);

// Paints an overlay scene with the painter's current font: paths in their
// pens, texts in the text colour (RGB 0x00BBGGRR) with a transparent
// background, all offset by the window position of the image's top left
// pixel. Texts whose kind needs formatting are skipped without a format.
void PaintOverlayScene(QPainter& painter, const TOverlayScene& scene, int originX, int originY,
    int textColour, const TOverlayTextFormat& format);

// Paints as PaintOverlayScene. From the second paint of one scene on, its
// paths come from a layer kept since then (drawn path by path as before,
// in the same place and clip), which is laid over the picture whole; the
// texts are painted each time. Forget before painting another overlay's
// scene.
class TOverlayScenePainter {
public:
    TOverlayScenePainter();
    ~TOverlayScenePainter();
    TOverlayScenePainter(const TOverlayScenePainter&) = delete;
    TOverlayScenePainter& operator=(const TOverlayScenePainter&) = delete;

    void Paint(QPainter& painter, const TOverlayScene& scene, int originX, int originY, int textColour,
        const TOverlayTextFormat& format);
    void Forget();

private:
    // Where and for what the layer was drawn.
    struct Key {
        const TOverlayScene* scene = nullptr;
        std::uint64_t revision = 0;
        int originX = 0;
        int originY = 0;
        QSize device;
        QTransform transform;
        bool clipped = false;
        QRegion clip;
        bool operator==(const Key&) const = default;
    };

    Key last_;
    bool layered_ = false;
    QImage layer_;
    QRect drawn_;
};

// The handle buttons of the marks' labels and of the KIV frames, where the
// last DrawMarks placed them (window pixels), as small raised buttons.
void PaintOverlayButtons(QPainter& painter, const TDrawLines& overlay);

// The overlay's text measure on a font, for wrapping comments as painted.
TTextWidth FontTextWidth(const QFont& font);
