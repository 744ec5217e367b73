#include "controls/ui/GridCells.h"

#include "controls/ui/DrawGrid.h"

#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

void DrawCellText(QPainter& canvas, const QString& text, const QRect& cell, uint8_t alignment)
{
    const Qt::BGMode mode = canvas.backgroundMode();
    canvas.setBackgroundMode(Qt::TransparentMode);
    const int horizontal = alignment == 0 ? Qt::AlignLeft
        : alignment == 1                  ? Qt::AlignRight
                                          : Qt::AlignHCenter;
    canvas.drawText(cell.adjusted(4, 0, -4, 0),
        horizontal | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    canvas.setBackgroundMode(mode);
}

void DrawCellNumber(QPainter& canvas, long number, const QRect& cell)
{
    DrawCellText(canvas, QString::number(number), cell, 1);
}

void DrawFixedCellFrame(QPainter& canvas, const QPalette& palette, const QRect& cell, int state)
{
    const QBrush brush = canvas.brush();
    const QPen pen = canvas.pen();
    // The face inside a one-pixel highlight border.
    canvas.fillRect(cell, palette.color(QPalette::Light));
    canvas.fillRect(cell.adjusted(1, 1, -1, -1), palette.color(QPalette::Button));
    const QColor shadow = palette.color(QPalette::Dark);
    const int left = cell.left();
    const int top = cell.top();
    const int right = cell.left() + cell.width();
    const int bottom = cell.top() + cell.height();
    if (state == 2) {
        canvas.fillRect(QRect(QPoint(left, top), QPoint(right - 2, top)), shadow);
        canvas.fillRect(QRect(QPoint(left, top), QPoint(left, bottom - 2)), shadow);
    } else {
        canvas.fillRect(QRect(QPoint(left + 1, bottom - 1), QPoint(right - 1, bottom - 1)), shadow);
        canvas.fillRect(QRect(QPoint(right - 1, top + 1), QPoint(right - 1, bottom - 1)), shadow);
    }
    canvas.setBrush(brush);
    canvas.setPen(pen);
}

void PlaceEditorOnCell(QWidget& form, const TDrawGrid& grid, const QRect& cell, QWidget& editor)
{
    const QPoint screen = grid.viewport()->mapToGlobal(cell.topLeft());
    editor.setGeometry(QRect(form.mapFromGlobal(screen), cell.size()));
    editor.raise();
    editor.show();
    editor.setFocus(Qt::OtherFocusReason);
}

void HideIfVisible(QWidget& control)
{
    if (control.isVisible())
        control.hide();
}
