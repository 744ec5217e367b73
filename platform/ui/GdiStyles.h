#pragma once

#include <QColor>

// Colours and pen styles as the records keep them for the Windows graphics
// calls: a colour value 0x00BBGGRR, a pen style 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot.
QColor ColorOfValue(int value);
int ValueOfColor(const QColor& colour);
// Solid for any other style.
Qt::PenStyle PenStyleOf(int style);
