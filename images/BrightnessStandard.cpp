/*
 * Measures a pixel's brightness by one of four standards and shifts it by an offset.
 * AddPixelBrightness converts the bytes to the standard's components, adds the offset to one of
 * them and converts back into the same bytes; the sum standard scales the three bytes directly
 * instead. Results are clamped and truncated, so a shift up and back down need not restore the
 * pixel.
 */
#include "images/BrightnessStandard.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint8_t ByteOf(double v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

std::uint8_t ChannelByte(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

// The i and q weights each add up to 0, so a grey pixel has only y.
TYiq RgbToYiq(std::uint8_t p1, std::uint8_t p2, std::uint8_t p3)
{
    return { (299.0 * p1 + 587.0 * p2 + 114.0 * p3) * 0.001, (596.0 * p1 - 274.0 * p2 - 322.0 * p3) * 0.001,
        (211.0 * p1 - 522.0 * p2 + 311.0 * p3) * 0.001 };
}

void YiqToRgb(double y, double i, double q, std::uint8_t& p1, std::uint8_t& p2, std::uint8_t& p3)
{
    p1 = ByteOf((1000.0 * y + 956.0 * i + 623.0 * q) * 0.001);
    p2 = ByteOf((1000.0 * y - 272.0 * i - 648.0 * q) * 0.001);
    p3 = ByteOf((1000.0 * y - 1105.0 * i + 1705.0 * q) * 0.001);
}

double WrapModulo(double x, double m)
{
    // An infinite x would never leave the loops below.
    if (!(m > 0) || !std::isfinite(x))
        return 0;
    // Whole steps as the stored revisions took them; far values jump.
    if (std::fabs(x) > m * 64)
        x = std::fmod(x, m);
    if (x >= 0) {
        while (x >= m)
            x -= m;
    } else {
        while (x < 0)
            x += m;
    }
    return x;
}

THsl RgbToHsl(std::uint8_t p1, std::uint8_t p2, std::uint8_t p3)
{
    const int high = std::max({ p1, p2, p3 });
    const int low = std::min({ p1, p2, p3 });
    const double lightness = high + low;
    const double d = high - low;
    // Greys stop here, which also keeps black from dividing by a lightness of 0.
    if (d < 0.0001)
        return { 0, 0, lightness };
    const double saturation = lightness - 256 <= 0 ? d * 256 / lightness : d * 256 / (512 - lightness);
    double hue = 0;
    // The added angles keep the hue positive before wrapping: 300..420 when P1 is largest,
    // 420..540 for P2, 540..660 for P3. On a tie the earlier byte wins.
    if (p1 == high)
        hue = (p2 - p3) * 60 / d + 360;
    else if (p2 == high)
        hue = (p3 - p1) * 60 / d + 480;
    else
        hue = (p1 - p2) * 60 / d + 600;
    return { WrapModulo(hue, 360), saturation, lightness };
}

// Corrects the hue by one turn only, which is enough because HslToRgb wraps it first and shifts it
// by 120 at most. The channel rises up to 60, stays high to 180, falls to 240 and is low from
// there.
int HslChannel(double hue, double low, double high)
{
    if (hue >= 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    double v = low;
    if (hue < 60)
        v = low + hue * (high - low) * (1.0 / 60);
    else if (hue < 180)
        v = high;
    else if (hue < 240)
        v = low + (high - low) * (240 - hue) * (1.0 / 60);
    return static_cast<int>(v);
}

void HslToRgb(
    double hue, double saturation, double lightness, std::uint8_t& p1, std::uint8_t& p2, std::uint8_t& p3)
{
    const double e = std::clamp(lightness - 256, -255.0, 255.0);
    const double s = std::clamp(saturation, 0.0, 255.0);
    hue = WrapModulo(hue, 360);
    const double d = e + 256;
    // 0.001953125 is 1/512. For (255, 0, 0) the lightness is 255 and the saturation 256, taken as
    // 255; low is then about 0.5 and high about 254.5, so the pixel comes back as (254, 0, 0).
    const double t = d * (256 - s) * 0.001953125;
    double high = 0;
    double low = 0;
    if (e > 0) {
        high = s + t;
        low = d - high;
    } else {
        low = t;
        high = d - low;
    }
    p1 = ChannelByte(HslChannel(hue + 120, low, high));
    p2 = ChannelByte(HslChannel(hue, low, high));
    p3 = ChannelByte(HslChannel(hue - 120, low, high));
}

// The target must not be negative; AddPixelBrightness sees to that. What a byte loses at 255 is
// not passed to the others: (200, 50, 50) with target 600 gives (255, 100, 100), a sum of 455.
void ScaleToSum(std::uint8_t& p1, std::uint8_t& p2, std::uint8_t& p3, int target)
{
    const int sum = p1 + p2 + p3;
    const float factor = sum == 0 ? 0.0f : static_cast<float>(static_cast<double>(target) / sum);
    const auto scale = [factor](std::uint8_t v) {
        const double scaled = v * static_cast<double>(factor);
        return static_cast<std::uint8_t>(scaled >= 256 ? 255 : static_cast<int>(scaled));
    };
    p1 = scale(p1);
    p2 = scale(p2);
    p3 = scale(p3);
}

double PixelBrightness(std::uint8_t p1, std::uint8_t p2, std::uint8_t p3, int standard)
{
    switch (standard) {
    case bsRgbSum:
        return p1 + p2 + p3;
    case bsYiq:
        return RgbToYiq(p1, p2, p3).y;
    case bsHslLightness:
        return std::max({ p1, p2, p3 }) + std::min({ p1, p2, p3 });
    case bsHslSaturation:
        return RgbToHsl(p1, p2, p3).saturation;
    default:
        return 0;
    }
}

void AddPixelBrightness(std::uint8_t& p1, std::uint8_t& p2, std::uint8_t& p3, int offset, int standard)
{
    switch (standard) {
    case bsRgbSum:
        ScaleToSum(p1, p2, p3, std::max(offset + p1 + p2 + p3, 0));
        break;
    case bsYiq: {
        const TYiq yiq = RgbToYiq(p1, p2, p3);
        YiqToRgb(std::max(offset + yiq.y, 0.0), yiq.i, yiq.q, p1, p2, p3);
        break;
    }
    case bsHslLightness: {
        const THsl hsl = RgbToHsl(p1, p2, p3);
        HslToRgb(hsl.hue, hsl.saturation, std::max(offset + hsl.lightness, 0.0), p1, p2, p3);
        break;
    }
    case bsHslSaturation: {
        const THsl hsl = RgbToHsl(p1, p2, p3);
        // A grey has hue 0, so added saturation pulls it towards P1: (100, 100, 100) with offset
        // 255 becomes (199, 0, 0).
        HslToRgb(hsl.hue, std::max(offset + hsl.saturation, 0.0), hsl.lightness, p1, p2, p3);
        break;
    }
    default:
        break;
    }
}
