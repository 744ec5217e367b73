#include "files/ui/EditItem.h"

#include "controls/ui/DrawGrid.h"
#include "controls/ui/GridCells.h"
#include "files/LumTemplateFile.h"
#include "platform/ui/GdiStyles.h"
#include "platform/ui/SjisQt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPen>

// How the choices look: the property's name, a swatch of the colour and a
// line in the choice's style, in the grid and in the example sheet.

namespace {

void DrawLineSample(QPainter& canvas, int left, int right, int y, int lineType)
{
    if (right <= left)
        return;
    canvas.save();
    canvas.setPen(QPen(Qt::black, 1, PenStyleOf(lineType)));
    canvas.drawLine(left, y, right, y);
    canvas.restore();
}

void FillSwatch(QPainter& canvas, const QRect& rect, int colorValue, bool framed)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    canvas.save();
    canvas.setPen(framed ? QPen(Qt::black) : QPen(Qt::NoPen));
    canvas.setBrush(ColorOfValue(colorValue));
    canvas.drawRect(framed ? rect.adjusted(0, 0, -1, -1) : rect);
    canvas.restore();
}

} // namespace

void TEditAtrItemDlg::DrawChoiceCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    if (row < 1 || row > item_.ChoiceRows())
        return;
    const tagItemChoice& choice = item_.Choice(row);
    switch (col) {
    case ccName:
    case ccShortName:
        DrawCellText(canvas, SjisToQString(item_.ChoiceText(row, col)), rect, 0);
        break;
    case ccProperty:
        DrawCellText(canvas, QString::fromLatin1(ChoicePropertyName(item_.Type(), choice.Property)), rect, 0);
        break;
    case ccColor:
        FillSwatch(canvas, rect.adjusted(2, 2, -2, -2), ColorValueOf(ColorCodeOf(choice.Color)), false);
        break;
    case ccLineType:
        DrawLineSample(canvas, rect.left() + 4, rect.right() - 4, rect.center().y(), choice.LineType);
        break;
    default:
        break;
    }
}

void TEditAtrItemDlg::DrawExampleCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    const QPalette& pal = exampleSheet_->palette();
    canvas.fillRect(rect, pal.color(QPalette::Base));
    const int index = row * 4 + col;
    if (index >= exampleCount_)
        return;
    canvas.setPen(pal.color(QPalette::Text));
    const QString number = QStringLiteral("%1: ").arg(index);
    if (exampleColumn_ == ccProperty) {
        DrawCellText(canvas, number + QString::fromLatin1(ChoicePropertyName(item_.Type(), index)), rect, 0);
        return;
    }
    DrawCellText(canvas, number, rect, 0);
    const int textEnd = rect.left() + 4 + QFontMetrics(canvas.font()).horizontalAdvance(number);
    if (exampleColumn_ == ccColor) {
        const QRect swatch(QPoint(textEnd + 2, rect.top() + 2), QPoint(rect.right() - 2, rect.bottom() - 2));
        FillSwatch(canvas, swatch, ColorValueOf(index), true);
    } else if (exampleColumn_ == ccLineType) {
        DrawLineSample(canvas, textEnd + 4, rect.right() - 4, rect.center().y(), index);
    }
}
