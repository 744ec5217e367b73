#pragma once

#include <cstdint>

// How image revision measures the brightness of a 24-bit pixel, and how it
// changes that brightness while keeping the pixel's other components.
//
// Every helper takes the three bytes in storage order (P1, P2, P3: blue,
// green, red of a bitmap) and puts P1 where the published colour formulas
// put red. The YIQ luminance therefore weighs the blue byte by 0.299, and
// "RGB Average" is the plain sum of the bytes; images revised before rely
// on both, so they stay.
enum BrightnessStandard : int {
    bsRgbSum = 0, // P1 + P2 + P3, 0..765
    bsYiq = 1, // Y, 0..255
    bsHslLightness = 2, // largest plus smallest byte, 0..510
    bsHslSaturation = 3, // 0..256
};

struct TYiq {
    double y, i, q;
};

struct THsl {
    double hue, saturation, lightness;
};

TYiq RgbToYiq(std::uint8_t p1, std::uint8_t p2, std::uint8_t p3);
// Each byte clamped to 0..255 and rounded down.
void YiqToRgb(double y, double i, double q, std::uint8_t& p1, std::uint8_t& p2, std::uint8_t& p3);
THsl RgbToHsl(std::uint8_t p1, std::uint8_t p2, std::uint8_t p3);
void HslToRgb(
    double hue, double saturation, double lightness, std::uint8_t& p1, std::uint8_t& p2, std::uint8_t& p3);
// One channel of HslToRgb at that hue between low and high, truncated.
int HslChannel(double hue, double low, double high);
// x brought into 0..m by whole steps of m.
double WrapModulo(double x, double m);
// Scales the bytes so that they add up to target; black stays black.
void ScaleToSum(std::uint8_t& p1, std::uint8_t& p2, std::uint8_t& p3, int target);

double PixelBrightness(std::uint8_t p1, std::uint8_t p2, std::uint8_t p3, int standard);
// Adds offset to the pixel's brightness by the standard (a result below 0
// is 0); other standards leave the pixel as it is.
void AddPixelBrightness(std::uint8_t& p1, std::uint8_t& p2, std::uint8_t& p3, int offset, int standard);
