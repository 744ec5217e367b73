/*
 * Draws the depth column left of a picture and the direction band above it with the caller's
 * QPainter. Both functions take finished pixel positions from the layout and the label lists, fill
 * their background first and then lay lines and text over it. They keep no state and hand the
 * painter back as they got it.
 */
#include "images/ui/LumScalePainter.h"

#include "images/ui/ImageWindowCommon.h"

#include <QPainter>
#include <QString>

namespace {
constexpr int kAdjustedColour = 0x0000FF; // red
}

void PaintDepthScale(QPainter& painter, const TLumLayout& layout, int height,
    const std::vector<TDepthTick>& ticks, const std::vector<TDepthLabel>& labels, int gridColour,
    int textColour, int backgroundColour, const TDepthLabelFormat& format)
{
    painter.save();
    painter.fillRect(0, 0, layout.pictureLeft, height, RgbColour(backgroundColour));
    painter.setPen(RgbColour(gridColour));
    painter.drawLine(
        layout.tickRight, layout.imageTop, layout.tickRight, layout.imageTop + layout.imageHeight);
    for (const TDepthTick& tick : ticks)
        painter.drawLine(layout.tickLeft, tick.y, layout.tickRight, tick.y);
    painter.setBackgroundMode(Qt::TransparentMode);
    // Calling an empty std::function throws, so without a formatter the scale gets its ticks but
    // no text.
    if (format) {
        for (const TDepthLabel& label : labels) {
            painter.setPen(RgbColour(label.adjusted ? kAdjustedColour : textColour));
            // This QRect constructor includes both corners, so right and bottom are exclusive and
            // lose one: left 10 and right 50 cover pixels 10 to 49.
            const QRect box(QPoint(label.left, label.top), QPoint(label.right - 1, label.bottom - 1));
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, format(label));
        }
    }
    painter.restore();
}

void PaintDirectionBand(QPainter& painter, const TLumLayout& layout, int viewWidth,
    const std::vector<TDirectionLabel>& labels, int letterWidth, int letterHeight, int gridColour,
    int textColour, int backgroundColour)
{
    painter.save();
    painter.fillRect(0, 0, layout.pictureWidth, layout.imageTop, RgbColour(backgroundColour));
    painter.setPen(RgbColour(gridColour));
    const int left = layout.imageLeft;
    painter.drawLine(left, layout.directionLineY, left + viewWidth, layout.directionLineY);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const TDirectionLabel& label : labels) {
        const int x = left + label.x;
        painter.setPen(RgbColour(gridColour));
        painter.drawLine(x, layout.directionTickTop, x, layout.directionLineY);
        const int boxWidth = label.boxLetters * letterWidth;
        // Centres the box on its tick: at x 100, three letters of 8 pixels make it 24 wide from
        // 88.
        const QRect box(x - boxWidth / 2, layout.directionTickTop - letterHeight, boxWidth, letterHeight);
        painter.setPen(RgbColour(textColour));
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, QString::fromStdString(label.text));
    }
    painter.restore();
}
