/*
 * Draws the welcome picture in layers, with proportions taken from the given size: background,
 * shaded wall, crack curves, and the frame last so that it lies over the ends of the cracks.
 */
#include "setup/ui/WelcomePicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

QPixmap WelcomePicture(QSize size)
{
    // A new pixmap has undefined contents, so the background gradient has to fill all of it.
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0, 0, 255));
    sky.setColorAt(1, QColor(0, 0, 40));
    painter.fillRect(picture.rect(), sky);

    // The wall: a band of rock shaded like a cylinder seen from inside.
    const QRectF wall(size.width() * 0.15, size.height() * 0.1, size.width() * 0.7, size.height() * 0.8);
    QLinearGradient rock(wall.left(), 0, wall.right(), 0);
    rock.setColorAt(0, QColor(70, 55, 40));
    rock.setColorAt(0.5, QColor(190, 165, 120));
    rock.setColorAt(1, QColor(70, 55, 40));
    painter.fillRect(wall, rock);

    // Two cracks: sinusoids over one turn of the wall.
    for (const double depth : { 0.35, 0.65 }) {
        QPainterPath crack;
        // 41 points make 40 segments. At depth 0.35 the curve swings 8% of the wall's height
        // around 35%, from 27% to 43%; the other stays between 57% and 73%, so they never meet.
        // The depth * 6 term shifts the phases apart.
        for (int i = 0; i <= 40; ++i) {
            const double x = wall.left() + wall.width() * i / 40.0;
            const double y = wall.top() + wall.height() * depth
                + wall.height() * 0.08 * std::sin(2 * M_PI * i / 40.0 + depth * 6);
            i == 0 ? crack.moveTo(x, y) : crack.lineTo(x, y);
        }
        // A width of 180 gives a 3-pixel line; below 60 it stays at 1.
        painter.setPen(QPen(QColor(255, 230, 0), std::max(1.0, size.width() / 60.0)));
        painter.drawPath(crack);
    }
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(wall);
    return picture;
}
