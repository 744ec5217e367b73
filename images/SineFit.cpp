/*
 * Fits a sinusoid through three wall points and evaluates it at an azimuth. FitTraceToHandles
 * first sorts out flat and parallel cases, then solves for phase, amplitude and centre in that
 * order, each needing the one before. Its results carry a non-negative amplitude unless they mark
 * a parallel plane, and TraceDepthAt relies on that sign. RoundTrace brings a fitted trace to the
 * written precision.
 */
#include "images/SineFit.h"

#include "model/ValueText.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr double kRadiansPerDegree = 0.01745329252;
// The inverse of the factor the trace is drawn with, so that handles on a
// drawn trace fit back to its own phase.
constexpr double kDegreesPerRadian = 1.0 / kRadiansPerDegree;

double PositivePhase(double azimuth)
{
    return azimuth < 0.0 ? azimuth + 360.0 : azimuth;
}

TSineTrace Parallel(const TWallPoint& through)
{
    return { through.depth, kParallelAmplitude, PositivePhase(through.azimuth) };
}

} // namespace

bool SameAzimuth(double a, double b)
{
    // The remainder folds the difference into -180 to 180, so 359.995 and 0.001 are 0.006 apart
    // and count as one direction.
    const double d = std::fabs(std::remainder(a - b, 360.0));
    return d < kSameAzimuthDegrees;
}

TSineTrace FitTraceToHandles(const std::array<TWallPoint, 3>& handles)
{
    const auto [a1, d1] = handles[0];
    const auto [a2, d2] = handles[1];
    const auto [a3, d3] = handles[2];
    if (d1 == d2 && d2 == d3)
        return { d1, 0.0, 0.0 };
    if (SameAzimuth(a1, a2))
        return Parallel(handles[2]);
    if (SameAzimuth(a2, a3))
        return Parallel(handles[0]);
    if (SameAzimuth(a1, a3))
        return Parallel(handles[1]);

    const double k = kRadiansPerDegree;
    // Eliminating centre and amplitude from the three equations leaves tan(phase) = s / c. Depths
    // 10, 11, 10 at azimuths 0, 90, 180 give c = 2 and s = 0, hence phase 0, amplitude 1 and
    // centre 10.
    const double c
        = std::cos(a1 * k) * (d2 - d3) + std::cos(a2 * k) * (d3 - d1) + std::cos(a3 * k) * (d1 - d2);
    const double s
        = std::sin(a1 * k) * (d2 - d3) + std::sin(a2 * k) * (d3 - d1) + std::sin(a3 * k) * (d1 - d2);
    double phase;
    if (c != 0.0) {
        // The arctangent covers just half a turn; the signs of c and s choose the right half and
        // keep the phase from going negative here.
        phase = std::atan(s / c) * kDegreesPerRadian;
        if (c < 0.0)
            phase += 180.0;
        else if (s < 0.0)
            phase += 360.0;
    } else {
        phase = s > 0.0 ? 90.0 : -90.0;
    }
    // Divides by a pair whose depths differ: if the first two are equal, the third must differ, as
    // three equal depths returned earlier.
    double amplitude = d1 != d2 ? (d1 - d2) / (std::sin((a1 - phase) * k) - std::sin((a2 - phase) * k))
                                : (d2 - d3) / (std::sin((a2 - phase) * k) - std::sin((a3 - phase) * k));
    double centre = d1 - std::sin((a1 - phase) * k) * amplitude;
    if (!std::isfinite(amplitude) || !std::isfinite(centre))
        return Parallel(handles[2]);
    // A negative amplitude would read as a parallel plane. Turning the phase by half a turn leaves
    // the curve unchanged: -2 at 200 becomes 2 at 20.
    if (amplitude < 0.0) {
        amplitude = -amplitude;
        phase = phase >= 180.0 ? phase - 180.0 : phase + 180.0;
    }
    return { centre, amplitude, phase };
}

double TraceDepthAt(const TSineTrace& trace, double azimuth)
{
    if (trace.amplitude < 0.0)
        return trace.centre;
    return trace.centre + trace.amplitude * std::sin((azimuth - trace.phase) * kRadiansPerDegree);
}

double CutDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const std::string text = DecimalToString(value, decimals);
    return std::strtod(text.c_str(), nullptr);
}

void RoundTrace(TSineTrace& trace, double& labelAzimuth)
{
    trace.centre = CutDecimals(trace.centre, 5);
    trace.amplitude = CutDecimals(trace.amplitude, 5);
    trace.phase = CutDecimals(trace.phase, 2);
    labelAzimuth = CutDecimals(labelAzimuth, 2);
}
