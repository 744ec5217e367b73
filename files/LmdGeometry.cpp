/*
 * Computes how a plane cuts the wall of an inclined borehole, and converts strike and dip between
 * whole degrees and the short texts of the mark lines. The trace calculation turns the plane's
 * normal into the hole's own axes and samples one sine wave around the wall. Formatting and
 * parsing share a sign convention: the side letter after the dip, together with the strike's sign,
 * carries the sign of the dip, so the two must be changed together.
 */
#include "files/LmdGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kRadiansPerDegree = 0.017453292;
constexpr double kPi = 3.141592654;

// The digits and signs of a text, in order, read as an integer.
long NumberOf(const std::string& text)
{
    std::string kept;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')
            kept += c;
    }
    // strtol stops at a point or a later sign, so "45.5" gives 45; a text with no digits gives 0.
    return std::strtol(kept.c_str(), nullptr, 10);
}

} // namespace

int SnapOldAngle(int angle)
{
    if (angle == 1 || angle == -1)
        return 0;
    if (angle == 89 || angle == -89)
        return angle > 0 ? 90 : -90;
    return angle;
}

tagBoreholeTrace CalcBoreholeTrace(
    double holeAzimuth, double holeInclination, double diameter, int strike, int dip, int mark)
{
    const double a = holeAzimuth * kRadiansPerDegree;
    const double b = holeInclination * kRadiansPerDegree;
    const double s = strike * kRadiansPerDegree;
    const double d = dip * kRadiansPerDegree;
    // x, y and z are the plane's unit normal in the hole's axes, with z along the hole. For an
    // inclination of 90, z is the cosine of the dip and x and y together have the length of its
    // sine.
    const double x = std::sin(d) * std::cos(s - a);
    const double y = std::sin(d) * std::sin(b) * std::sin(a - s) - std::cos(d) * std::cos(b);
    double z = std::sin(d) * std::cos(b) * std::sin(a - s) + std::cos(d) * std::sin(b);
    // Below 0.034 the plane lies within about 2 degrees of the hole axis, where r / z would give
    // enormous offsets.
    if (std::fabs(z) < 0.034)
        z = 0.0;
    const double r = std::sqrt(x * x + y * y);
    // r is 0 for a plane square to the hole, which has no direction; the clamp keeps rounding from
    // handing acos a value outside -1..1 and getting NaN.
    const double cosine = r > 0.0 ? std::clamp(x / r, -1.0, 1.0) : 1.0;
    const double phase = y > 0.0 ? kPi - std::acos(cosine) : std::acos(cosine) - kPi;

    tagBoreholeTrace trace;
    if (z == 0.0) {
        trace.parallel = true;
        return trace;
    }
    // A plane square to the hole has a flat trace, so the zero offsets are its answer and parallel
    // stays false.
    if (z == 1.0 || z == -1.0 || !std::isfinite(diameter))
        return trace;
    // The wave's height is the radius times r / z. With inclination 90, dip 45 and diameter 66
    // that is 33, negated for the vertical hole.
    const double slope
        = std::tan(std::atan(r / z)) * (diameter * 0.5) * (holeInclination == 90.0 ? -1.0 : 1.0);
    for (int i = 0; i < 360; ++i) {
        const double offset = slope * std::sin(phase + (i - 180) * kRadiansPerDegree);
        trace.smallest = std::min(trace.smallest, offset);
        trace.largest = std::max(trace.largest, offset);
        if (i == mark)
            trace.atMark = offset;
    }
    return trace;
}

std::string FormatOldStrikeDipText(int strike, int dip)
{
    const int s = SnapOldAngle(strike);
    const int d = SnapOldAngle(dip);
    const unsigned absS = static_cast<unsigned>(std::abs(s));
    const unsigned absD = static_cast<unsigned>(std::abs(d));
    char buffer[64];
    // A level plane has no strike, so the strike is dropped and reads back as 0.
    if (absD == 0)
        return "LEVEL";
    if (s == 0)
        std::snprintf(buffer, sizeof buffer, "NS ");
    else if (absS == 90)
        std::snprintf(buffer, sizeof buffer, "EW ");
    else
        std::snprintf(buffer, sizeof buffer, "N %u%c ", absS, s < 0 ? 'W' : 'E');
    std::string text = buffer;
    if (absD == 90)
        return text + "V";
    std::snprintf(buffer, sizeof buffer, "%u", absD);
    text += buffer;
    // Near north the side is E or W, from 30 to 59 it takes two letters, and from 60 on it is N or
    // S. Strike 30 with dip 45 gives "N 30E 45SE"; strike -70 with dip 40 gives "N 70W 40N".
    if (absS < 30) {
        text += d > 0 ? "E" : "W";
    } else if (absS < 60) {
        text += static_cast<long>(s) * d > 0 ? "S" : "N";
        text += d > 0 ? "E" : "W";
    } else {
        text += static_cast<long>(s) * d > 0 ? "S" : "N";
    }
    return text;
}

void ParseOldStrikeDipText(const std::string& text, int& strike, int& dip)
{
    // The strike ends at the last blank within the first seven characters: "N 30E 45SE" is cut to
    // "N 30E 4", whose last blank leaves "N 30E".
    const std::size_t head = text.substr(0, 7).rfind(' ');
    const std::string strikePart = head == std::string::npos ? std::string() : text.substr(0, head);
    const std::size_t last = text.rfind(' ');
    const std::string dipPart = last == std::string::npos ? text : text.substr(last + 1);

    strike = 0;
    if (strikePart == "NS") {
        strike = 0;
    } else if (strikePart == "EW") {
        strike = 90;
    } else if (strikePart == "WE") {
        strike = -90;
    } else if (strikePart.size() >= 2 && strikePart.front() == 'N'
        && (strikePart.back() == 'W' || strikePart.back() == 'E')) {
        const long number = NumberOf(strikePart);
        if (number >= 0 && number <= 90)
            strike = static_cast<int>(strikePart.back() == 'E' ? number : -number);
    }

    dip = 0;
    if (dipPart == "LEVEL" || dipPart.empty())
        return;
    if (dipPart == "V") {
        // The text "V" holds no side, so 90 and -90 both come back as -90.
        dip = -90;
        return;
    }
    const long number = NumberOf(dipPart);
    if (number < 0 || number > 90)
        return;
    const char side = dipPart.back();
    // The last letter decides, so "45SE" counts as E and is positive. "40N" is 40 with a negative
    // strike and -40 otherwise.
    const bool positive = side == 'E' || (side == 'N' && strike < 0) || (side == 'S' && strike >= 0);
    dip = static_cast<int>(positive ? number : -number);
}

double RoundToFiveDecimals(double x)
{
    if (!std::isfinite(x))
        return x;
    const double n = std::trunc(x * 100000.0);
    char printed[400];
    // Printing hides binary noise. 0.123456 leaves 0.00000600 above 12345 steps and moves up to
    // 0.12346. If 0.12345 truncates to 12344 steps, the remainder prints as 0.00001000 and the
    // step up restores 0.12345.
    std::snprintf(printed, sizeof printed, "%.8f", x - n * 0.00001);
    if (std::strtod(printed, nullptr) == 0.0)
        return n * 0.00001;
    return (x >= 0.0 ? n + 1.0 : n - 1.0) * 0.00001;
}
