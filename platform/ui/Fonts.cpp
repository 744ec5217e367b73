#include "platform/ui/Fonts.h"

#include <QFontMetrics>
#include <algorithm>

QFont CellFont(const QStringList& families, int cellHeight, int weight, bool italic)
{
    QFont font;
    font.setFamilies(families);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    const int height = std::max(cellHeight, 1);
    font.setPixelSize(height);
    const int cell = QFontMetrics(font).height();
    if (cell > height)
        font.setPixelSize(std::max(1, height * height / cell));
    return font;
}
