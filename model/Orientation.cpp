/*
 * Converts plane orientations between three notations, formats them as text, and relates a plane's
 * true attitude to the sine trace it leaves on a borehole wall. Conversions work on whole degrees
 * and go directly from one notation to another; formatting converts first and then prints. The two
 * trace functions are inverses built on the same hole axes, so a sign or phase rule changed in one
 * must be changed in the other. A separate calculation gives the size of a camera frame on the
 * wall.
 */
#include "model/Orientation.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kRad = 0.01745329252;
constexpr double kDeg = 57.29577951;
// Minus 90 degrees in radians, the inclination used for both vertical directions.
constexpr double kDownward = -1.5707963268;

void PutText(char* text, std::size_t size, const char* value)
{
    if (text == nullptr || size == 0)
        return;
    std::snprintf(text, size, "%s", value);
}

void AppendText(char* text, std::size_t size, const char* value)
{
    if (text == nullptr || size == 0)
        return;
    std::size_t used = std::strlen(text);
    if (used + 1 < size)
        std::snprintf(text + used, size - used, "%s", value);
}

// Moves a value one degree off an axis onto it, so 89 becomes 90 and -1 becomes 0; 88 stays.
int Snap(int value)
{
    if (value == 1 || value == -1)
        return 0;
    if (value == 89)
        return 90;
    if (value == -89)
        return -90;
    return value;
}

void FormatPairText(char* text, std::size_t size, const TOrientationPair& pair, bool separator)
{
    if (text == nullptr || size == 0)
        return;
    std::snprintf(text, size, separator ? "%03u/%02u" : "%03u %02u", static_cast<unsigned>(pair.First),
        static_cast<unsigned>(pair.Second));
}

// The conversions work on wide integers, so that any pair, also one read
// from a damaged file, converts without overflow; the result is narrowed
// back to the record's 32 bits.
using Wide = std::int64_t;

TOrientationPair Narrowed(Wide first, Wide second)
{
    return { static_cast<int32_t>(first), static_cast<int32_t>(second) };
}

// Taking the wide type matters for the most negative 32-bit value, whose magnitude does not fit in
// 32 bits.
Wide Abs(Wide value)
{
    return value < 0 ? -value : value;
}

} // namespace

// The sign of the dip tells which side of the strike the plane falls to: 30, 45 gives direction
// 120, while 30, -45 gives 300. A dip of 0 or of -90 counts as the positive side.
void StrikeDipToDipDirection(TOrientationPair& target, const TOrientationPair& source)
{
    const Wide s = source.First;
    const Wide d = source.Second;
    const bool towardStrikePlus90 = d >= 0 || Abs(d) == 90;
    Wide direction;
    if (s >= 0) {
        direction = towardStrikePlus90 ? s + 90 : s + 270;
        // Reached by strike 90 with a negative dip, 90 + 270.
        if (direction == 360)
            direction = 0;
    } else {
        direction = towardStrikePlus90 ? 90 - Abs(s) : 270 - Abs(s);
    }
    target = Narrowed(direction, Abs(d));
}

// The result is the strike that has the dip direction 90 degrees clockwise of it: -30, 45 gives
// 330; -30, -45 gives 150; 30, -45 gives 210. A level plane has no strike and gets 0.
void StrikeDipToRightHandStrike(TOrientationPair& target, const TOrientationPair& source)
{
    const Wide s = source.First;
    const Wide d = source.Second;
    Wide strike = 0;
    if (d > 0)
        strike = (s >= -90 && s < 0) ? 360 - Abs(s) : s;
    else if (d < 0) {
        if (s >= -90 && s < 0)
            strike = 180 - Abs(s);
        else if (s > 0 && s <= 90)
            strike = Abs(s) + 180;
        else
            strike = 180;
    }
    target = Narrowed(strike, Abs(d));
}

void DipDirectionToStrikeDip(TOrientationPair& target, const TOrientationPair& source)
{
    const Wide s = source.First;
    const Wide d = Abs(source.Second);
    // Directions up to 180 keep a positive dip, the others turn it negative, which holds the
    // strike within -90..90: 120 gives 30 and 300 also gives 30, told apart by the sign.
    target = s <= 180 ? Narrowed(s - 90, d) : Narrowed(s - 270, -d);
}

void DipDirectionToRightHandStrike(TOrientationPair& target, const TOrientationPair& source)
{
    Wide strike = Wide(source.First) - 90;
    if (strike < 0)
        strike += 360;
    target = Narrowed(strike, source.Second);
}

void RightHandStrikeToStrikeDip(TOrientationPair& target, const TOrientationPair& source)
{
    const Wide s = source.First;
    const Wide d = source.Second;
    // Zero needs its own branch, since the last one would turn it into -360. Elsewhere 210, 45
    // becomes 30, -45 and 330, 45 becomes -30, 45.
    if (s == 0)
        target = Narrowed(0, d);
    else if (s == 90)
        target = Narrowed(90, d);
    else if (s == 180)
        target = Narrowed(0, -d);
    else if (s == 270)
        target = Narrowed(-90, d);
    else if (s > 0 && s < 90)
        target = Narrowed(s, d);
    else if (s > 90 && s < 270)
        target = Narrowed(s - 180, -d);
    else
        target = Narrowed(s - 360, d);
}

void RightHandStrikeToDipDirection(TOrientationPair& target, const TOrientationPair& source)
{
    Wide direction = Wide(source.First) + 90;
    if (direction >= 360)
        direction -= 360;
    target = Narrowed(direction, source.Second);
}

void ConvertOrientation(
    TOrientationPair& target, int targetNotation, const TOrientationPair& source, int sourceNotation)
{
    // Copied first so that target and source may be the same pair.
    const TOrientationPair from = source;
    if (targetNotation == sourceNotation) {
        target = from;
        return;
    }
    // A target outside the three notations falls to the else branch of its case; an unknown source
    // is copied unchanged.
    switch (sourceNotation) {
    case kNotationStrikeDip:
        if (targetNotation == kNotationRightHandStrike)
            StrikeDipToRightHandStrike(target, from);
        else
            StrikeDipToDipDirection(target, from);
        break;
    case kNotationDipDirection:
        if (targetNotation == kNotationRightHandStrike)
            DipDirectionToRightHandStrike(target, from);
        else
            DipDirectionToStrikeDip(target, from);
        break;
    case kNotationRightHandStrike:
        if (targetNotation == kNotationStrikeDip)
            RightHandStrikeToStrikeDip(target, from);
        else
            RightHandStrikeToDipDirection(target, from);
        break;
    default:
        target = from;
        break;
    }
}

void FormatStrikeDipText(
    char* text, std::size_t size, const TOrientationPair& pair, bool separator, bool snap)
{
    if (text == nullptr || size == 0)
        return;
    int s = pair.First;
    int d = pair.Second;
    if (snap) {
        s = Snap(s);
        d = Snap(d);
    }
    const unsigned absS = static_cast<unsigned>(Abs(s));
    const unsigned absD = static_cast<unsigned>(Abs(d));
    char part[32];
    if (s == 0)
        PutText(text, size, "NS");
    else if (s == 90 || s == -90)
        PutText(text, size, "EW");
    else {
        std::snprintf(part, sizeof part, s < 0 ? "N%uW" : "N%uE", absS);
        PutText(text, size, part);
    }
    if (separator)
        AppendText(text, size, " ");
    if (absD == 0) {
        // Replaces the strike already written, as a level plane has none.
        PutText(text, size, "LEVEL");
        return;
    }
    if (absD == 90) {
        // A vertical plane dips to neither side, so no quadrant follows.
        AppendText(text, size, "V");
        return;
    }
    // True when strike and dip have the same sign; the product is formed in 64 bits so it cannot
    // overflow.
    const bool product = static_cast<long long>(s) * d > 0;
    const char* quadrant;
    // The letters name the dip side, coarser near the axes: strike 10, dip 30 gives 30E; 45, 30
    // gives 30SE; -45, 30 gives 30NE; 80, 30 gives 30S.
    if (absS < 30)
        quadrant = d > 0 ? "E" : "W";
    else if (absS < 60)
        quadrant = product ? (d > 0 ? "SE" : "SW") : (d > 0 ? "NE" : "NW");
    else
        quadrant = product ? "S" : "N";
    std::snprintf(part, sizeof part, "%u%s", absD, quadrant);
    AppendText(text, size, part);
}

void FormatDipDirectionText(char* text, std::size_t size, const TOrientationPair& pair, bool separator)
{
    FormatPairText(text, size, pair, separator);
}

void FormatRightHandStrikeText(char* text, std::size_t size, const TOrientationPair& pair, bool separator)
{
    FormatPairText(text, size, pair, separator);
}

void FormatOrientationText(char* text, std::size_t size, int displayNotation, const TOrientationPair& pair,
    int storedNotation, bool separator, bool snap)
{
    if (text == nullptr || size == 0)
        return;
    // An unknown stored notation thus gives an empty text instead of old contents.
    text[0] = '\0';
    if (storedNotation < kNotationStrikeDip || storedNotation > kNotationRightHandStrike)
        return;
    if (displayNotation < kNotationStrikeDip || displayNotation > kNotationRightHandStrike)
        displayNotation = storedNotation;
    TOrientationPair shown;
    ConvertOrientation(shown, displayNotation, pair, storedNotation);
    if (displayNotation == kNotationStrikeDip)
        FormatStrikeDipText(text, size, shown, separator, snap);
    else
        FormatPairText(text, size, shown, separator);
}

void TraceToTrueAttitude(double& dipDirection, double& dip, double phase, double amplitude,
    double inclination, double azimuth, double diameter)
{
    const double radius = diameter / 2.0;
    // A flat trace means a plane square to the hole, and the division by the amplitude below needs
    // this case out of the way. For inclination -60 and azimuth 100 the plane dips 30 toward 280.
    if (amplitude == 0.0) {
        double t;
        if (inclination > 0.0) {
            t = azimuth;
            dip = 90.0 - inclination;
        } else {
            t = azimuth + 180.0;
            dip = 90.0 + inclination;
        }
        if (t >= 360.0)
            t -= 360.0;
        dipDirection = t;
        return;
    }

    double a;
    double i;
    double p;
    // A vertical hole is worked with azimuth 0. An upward one is treated as a downward one with
    // the phase turned by half a circle.
    if (inclination == -90.0) {
        a = 0.0;
        i = kDownward;
        p = phase * kRad;
    } else if (inclination == 90.0) {
        a = 0.0;
        i = kDownward;
        p = (phase - 180.0) * kRad;
    } else {
        a = azimuth * kRad;
        i = inclination * kRad;
        p = phase * kRad;
    }

    // The plane's steepest line across the hole runs radius sideways and amplitude along the axis.
    // A vector of radius sideways and k along the axis is at right angles to it, and so normal to
    // the plane. The next three values turn that vector to east, north and down.
    const double k = -radius * radius / amplitude;
    const double u = radius * (std::cos(p) * std::cos(a) + std::sin(p) * std::sin(a) * std::sin(i))
        + k * std::sin(a) * std::cos(i);
    const double v = radius * (-std::cos(p) * std::sin(a) + std::sin(p) * std::cos(a) * std::sin(i))
        + k * std::cos(a) * std::cos(i);
    const double w = radius * std::sin(p) * std::cos(i) - k * std::sin(i);

    double t;
    // atan covers only half a circle, so the signs choose the rest: u = -1, v = -1 gives 45 + 180
    // = 225.
    if (std::fabs(v) > 1e-9) {
        t = std::atan(u / v) * kDeg;
        if (v < 0.0)
            t += 180.0;
        else if (u < 0.0)
            t += 360.0;
    } else {
        t = u > 0.0 ? 90.0 : -90.0;
    }

    double plunge = w == 0.0 ? -90.0 : std::atan(-std::sqrt(u * u + v * v) / w) * kDeg;
    // A negative result means the normal points downward; the plane then dips the opposite way. A
    // normal with no vertical part is given -90 and so also ends here, as a vertical plane.
    if (plunge < 0.0) {
        t = t < 180.0 ? t + 180.0 : t - 180.0;
        plunge = -plunge;
    }
    if (t > 360.0)
        t -= 360.0;
    if (t < 0.0)
        t += 360.0;
    // For a hole straight down, phase 90 and an amplitude equal to the radius give direction 180
    // and dip 45.
    dipDirection = t;
    dip = plunge;
}

void TrueAttitudeToTrace(double& amplitude, double& phase, double dip, double dipDirection,
    double inclination, double azimuth, double diameter)
{
    const double radius = diameter / 2.0;
    double i;
    double a;
    // A vertical hole has no azimuth of its own, downward as upward; using
    // it here would turn the trace against TraceToTrueAttitude.
    if (inclination == 90.0 || inclination == -90.0) {
        i = kDownward;
        a = 0.0;
    } else {
        i = inclination * kRad;
        a = azimuth * kRad;
    }
    // The dip direction is measured from the hole's azimuth, so the components below are in the
    // hole's own frame.
    const double g = dipDirection * kRad - a;
    const double e = dip * kRad;

    // The plane's normal, with u and v across the hole and w along its axis.
    const double u = std::sin(e) * std::sin(g);
    const double v = -std::sin(e) * std::sin(i) * std::cos(g) + std::cos(e) * std::cos(i);
    const double w = -std::sin(e) * std::cos(i) * std::cos(g) - std::cos(e) * std::sin(i);

    double angle;
    if (std::fabs(v) > 1e-9) {
        angle = std::atan(u / v) * kDeg;
        if (v < 0.0)
            angle += 180.0;
    } else {
        angle = u >= 0.0 ? 90.0 : 270.0;
    }

    double p;
    if (std::fabs(w) > 1e-9) {
        amplitude = std::sqrt(u * u + v * v) * radius / w;
        // A negative amplitude is the same curve shifted by half a circle, so it is made positive
        // and the phase moves from angle - 90 to angle + 90.
        if (amplitude >= 0.0)
            p = angle - 90.0;
        else {
            amplitude = -amplitude;
            p = angle + 90.0;
        }
    } else {
        // The plane runs along the hole and leaves no closed trace; -1 marks this, as real
        // amplitudes are not negative.
        amplitude = -1.0;
        p = angle - 90.0;
    }
    // The angle lies between -90 and 270, so one turn is enough to correct the phase.
    if (p < 0.0)
        p += 360.0;
    if (p > 360.0)
        p -= 360.0;
    // Undoes the half turn that TraceToTrueAttitude applies to an upward hole.
    if (inclination == 90.0)
        p = p > 180.0 ? p - 180.0 : p + 180.0;
    phase = p;
}

void CalcCameraFrame(tagCameraFrame& frame, const tagCameraGeometry& camera, double scale)
{
    // Half the viewing angle of the frame; FrameWidth must not exceed Span, or asin has no result.
    const double alpha = std::asin((camera.FrameWidth / 2.0) / (camera.Span / 2.0));
    const double beta = std::asin((camera.FrameHeight / 2.0) / (camera.Span / 2.0));
    const double radius = frame.Diameter / 2.0;
    // Diameter is read from the frame and the rest is filled in. With FrameWidth 30, Span 60,
    // Diameter 100 and scale 1 the width is 50 and the half angle 30 degrees; scale 2 halves the
    // width, and HalfAngle follows from that smaller width.
    frame.Width = 2.0 * radius * std::sin(alpha) / scale;
    frame.Height = 2.0 * radius * std::sin(beta) / scale;
    frame.HalfAngle = std::asin(frame.Width / frame.Diameter) * kDeg;
}
