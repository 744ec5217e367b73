/*
 * Keeps one text with its look and anchor, and works out its left edge and baseline only when
 * drawn, from the metrics for the device painted on.
 */
#include "logo/ui/StaticText.h"

#include <QFontMetrics>
#include <QPainter>

void TStaticText::Set(const QString& text, const QFont& font, TTextAlign align, bool shadow,
    const QColor& colour, TLogoPoint at)
{
    text_ = text;
    font_ = font;
    align_ = align;
    shadow_ = shadow;
    colour_ = colour;
    x_ = at.x;
    y_ = at.y;
}

void TStaticText::Draw(QPainter& painter) const
{
    if (text_.isEmpty())
        return;
    painter.setFont(font_);
    const QFontMetrics metrics(font_, painter.device());
    const int left = TextLeft(align_, x_, metrics.horizontalAdvance(text_));
    // drawText wants the baseline, while y_ is the top of the line.
    const int baseline = y_ + metrics.ascent();
    if (shadow_) {
        painter.setPen(Qt::black);
        painter.drawText(left + 3, baseline + 3, text_);
    }
    painter.setPen(colour_);
    painter.drawText(left, baseline, text_);
}
