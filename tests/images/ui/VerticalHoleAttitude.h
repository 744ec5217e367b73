#pragma once

#include "model/Orientation.h"

#include <cmath>

// The whole-degree attitude a vertical hole's document gives a trace of the
// unrolled wall (amplitude in metres, diameter in millimetres).
inline void VerticalHoleAttitude(double phase, double amplitude, double diameter, int attitude[2])
{
    double dipDirection = 0;
    double dip = 0;
    TraceToTrueAttitude(dipDirection, dip, phase, amplitude * 1000.0, -90, 0, diameter);
    attitude[0] = static_cast<int>(std::lround(dipDirection)) % 360;
    attitude[1] = static_cast<int>(std::lround(dip));
}
