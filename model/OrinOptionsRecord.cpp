/*
 * Builds a complete default option block and forces a given block, in place, into the ranges set
 * here. The defaults already lie within those ranges, so clamping them changes nothing.
 */
#include "model/OrinOptionsRecord.h"

#include <algorithm>

tagOrinOptions DefaultOrinOptions()
{
    // Zeroes the whole block first, so a field without a line below starts at 0.
    tagOrinOptions o {};
    o.TipSize = 7;
    o.WidthDecimals = 0;
    o.DisplayType = 0;
    o.DepthType = 0;
    o.ThreeDType = 0;
    o.ThreeDStep = 5;
    o.RotationSpeed = 8;
    o.ShowDrawLine = 1;
    o.ShowCuttingLine = 0;
    o.ShowKivFrame = 1;
    o.BackGroundColor = 0xC8C8C8;
    o.TextColor = 0;
    o.GridColor = 0;
    o.MoveDown = 0;
    o.WidthStep = 0;
    o.CalcMethodOfWidth = 0;
    return o;
}

void ClampOrinOptions(tagOrinOptions& o)
{
    auto clamp = [](int32_t& v, int32_t lo, int32_t hi) { v = std::clamp(v, lo, hi); };
    clamp(o.TipSize, 4, 16);
    clamp(o.WidthDecimals, 0, 2);
    clamp(o.DisplayType, 0, 1);
    clamp(o.DepthType, 0, 2);
    clamp(o.ThreeDType, 0, 1);
    clamp(o.ThreeDStep, 1, 90);
    // Stored as the track bar position + 1, so 0 (the slowest) reads as 1.
    clamp(o.RotationSpeed, 1, 16);
    clamp(o.ShowDrawLine, 0, 1);
    clamp(o.ShowCuttingLine, 0, 1);
    clamp(o.ShowKivFrame, 0, 1);
    clamp(o.BackGroundColor, 0, 0xFFFFFF);
    clamp(o.TextColor, 0, 0xFFFFFF);
    clamp(o.GridColor, 0, 0xFFFFFF);
    clamp(o.MoveDown, 0, 1);
    // An unlisted step is not rounded to the nearest one: 30 becomes 0, not 25.
    if (o.WidthStep != 10 && o.WidthStep != 25 && o.WidthStep != 50 && o.WidthStep != 100)
        o.WidthStep = 0;
    clamp(o.CalcMethodOfWidth, 0, 1);
}
