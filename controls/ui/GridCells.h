#pragma once

#include <cstdint>

class QPainter;
class QPalette;
class QRect;
class QString;
class QWidget;
class TDrawGrid;

// The cell helpers every grid form and grid dialog shares.

// One line, vertically centred in the cell narrowed by 4 pixels on either
// side, unclipped, on a transparent background, in the canvas's pen;
// alignment 0 left, 1 right, any other value centred.
void DrawCellText(QPainter& canvas, const QString& text, const QRect& cell, uint8_t alignment);
// "%ld", right-aligned.
void DrawCellNumber(QPainter& canvas, long number, const QRect& cell);
// A 3-D face in the palette's button colours: raised, or sunken for state 2.
// The canvas's brush and pen are restored.
void DrawFixedCellFrame(QPainter& canvas, const QPalette& palette, const QRect& cell, int state);
// Lays an overlay exactly over a cell (in the grid's client coordinates),
// shows it above the grid and gives it the focus. The overlay is a child of
// the form.
void PlaceEditorOnCell(QWidget& form, const TDrawGrid& grid, const QRect& cell, QWidget& editor);
void HideIfVisible(QWidget& control);
