/*
 * Moves a box stepwise within an image area, wrapping it sideways and clamping it vertically, and
 * formats depth and azimuth labels. Press stores direction and step and moves once; Tick repeats
 * that move until Release clears the direction. The area must be set before Press, since the
 * initial empty area lets nothing move.
 */
#include "images/MoveFrameModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int WrapIntoArea(long long left, const tagMoveArea& area)
{
    // The remainder keeps the sign of the dividend, so a negative one needs a width added. With
    // area left 100 and width 360, a left of 95 gives -5, then 355, and the box lands at 455.
    long long offset = (left - area.left) % area.width;
    if (offset < 0)
        offset += area.width;
    return static_cast<int>(area.left + offset);
}

int ClampIntoArea(long long top, int boxHeight, const tagMoveArea& area)
{
    const long long lowest = static_cast<long long>(area.top) + area.height - boxHeight;
    // The outer max lets the area's top win when the box is taller than the area.
    return static_cast<int>(std::max<long long>(area.top, std::min(top, lowest)));
}

} // namespace

void MoveBoxOnce(tagMoveBox& box, int direction, int step, const tagMoveArea& area)
{
    // A zero width would make WrapIntoArea divide by zero.
    if (area.width <= 0 || area.height <= 0)
        return;
    switch (direction) {
    case MoveUp:
        box.top = ClampIntoArea(static_cast<long long>(box.top) - step, box.height, area);
        break;
    case MoveDown:
        box.top = ClampIntoArea(static_cast<long long>(box.top) + step, box.height, area);
        break;
    case MoveRight:
        box.left = WrapIntoArea(static_cast<long long>(box.left) + step, area);
        break;
    case MoveLeft:
        box.left = WrapIntoArea(static_cast<long long>(box.left) - step, area);
        break;
    default:
        break;
    }
}

tagMovePoint BoxCentre(const tagMoveBox& box, const tagMoveArea& area)
{
    return { box.left + box.width / 2 - area.left, box.top + box.height / 2 - area.top };
}

std::string MoveDepthLabel(double depthMetres)
{
    const double rounded = std::round(depthMetres * 1000.0) / 1000.0;
    char text[64];
    // -0.0004 rounds to negative zero, which would print with a minus sign; the comparison
    // replaces it.
    std::snprintf(text, sizeof text, "%.3fm", rounded == 0.0 ? 0.0 : rounded);
    return text;
}

std::string MoveAzimuthLabel(double azimuthDegrees)
{
    const double rounded = std::round(azimuthDegrees);
    char text[64];
    // The sign would use up one of the three places, so it is written apart: -5 gives "-005(deg)".
    if (rounded < 0)
        std::snprintf(text, sizeof text, "-%03.0f(deg)", -rounded);
    else
        std::snprintf(text, sizeof text, "%03.0f(deg)", rounded);
    return text;
}

void TMoveFrameModel::Press(int direction, int step, tagMoveBox& box)
{
    direction_ = direction;
    step_ = step;
    Moved = 1;
    timerEnabled_ = true;
    MoveBoxOnce(box, direction_, step_, area_);
}

bool TMoveFrameModel::Tick(tagMoveBox& box)
{
    if (direction_ == MoveNone)
        return false;
    MoveBoxOnce(box, direction_, step_, area_);
    return true;
}

void TMoveFrameModel::Release()
{
    direction_ = MoveNone;
    timerEnabled_ = false;
}
