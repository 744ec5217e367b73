#pragma once

#include <cstdint>

// The program options, copied whole between the document manager, the
// option dialogs, the image windows, the sheets and printing. Field order is
// binding (add-ons receive the block by address).
struct tagOrinOptions {
    int32_t TipSize;
    int32_t WidthDecimals;
    int32_t DisplayType;
    int32_t DepthType;
    int32_t ThreeDType;
    int32_t ThreeDStep;
    int32_t RotationSpeed;
    int32_t ShowDrawLine;
    int32_t ShowCuttingLine;
    int32_t ShowKivFrame;
    int32_t BackGroundColor;
    int32_t TextColor;
    int32_t GridColor;
    int32_t MoveDown;
    int32_t WidthStep;
    int32_t CalcMethodOfWidth;
};
static_assert(sizeof(tagOrinOptions) == 64);

tagOrinOptions DefaultOrinOptions();

// Brings every option into its range; values read from outside are never
// trusted (a rotation speed of 0 would divide the rotation timer).
void ClampOrinOptions(tagOrinOptions& options);
