#pragma once

#include "logo/LogoLayout.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// One text item of the logo: drawn with its top at y and x as its left edge,
// right edge or centre; a shadow item is first drawn in black 3 pixels down
// and right. Owned by the logo dialog, which fills it on initialisation.
class TStaticText {
public:
    TStaticText() = default;
    virtual ~TStaticText() = default;

    void Set(const QString& text, const QFont& font, TTextAlign align, bool shadow, const QColor& colour,
        TLogoPoint at);
    void Draw(QPainter& painter) const;

    const QString& Text() const { return text_; }
    const QFont& Font() const { return font_; }
    TLogoPoint At() const { return { x_, y_ }; }

private:
    QString text_;
    bool shadow_ = false;
    TTextAlign align_ = TTextAlign::LeftTop;
    QFont font_;
    int x_ = 0;
    int y_ = 0;
    QColor colour_ = Qt::black;
};
