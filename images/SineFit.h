#pragma once

#include <array>

// The sinusoid a discontinuity makes on the unrolled wall:
// depth(az) = centre + amplitude * sin(az - phase), azimuths in degrees,
// depths and amplitude in metres. An amplitude of -1 marks a plane parallel
// to the hole, which shows as two vertical lines at phase and phase + 180.
struct TSineTrace {
    double centre;
    double amplitude;
    double phase;
};

// A wall point: azimuth in degrees, recorded depth in metres.
struct TWallPoint {
    double azimuth;
    double depth;
};

inline constexpr double kParallelAmplitude = -1.0;

// Azimuths closer than this (after folding a turn) count as one direction:
// the fit cannot tell a slope between them from a vertical line.
inline constexpr double kSameAzimuthDegrees = 0.01;

bool SameAzimuth(double a, double b);

// The trace through the three handle points. All three at one depth give a
// flat trace; two at one azimuth give the parallel plane through the third
// point, so no fit ever divides by a vanishing difference.
TSineTrace FitTraceToHandles(const std::array<TWallPoint, 3>& handles);

// Depth of the trace at an azimuth; the centre for a parallel plane.
double TraceDepthAt(const TSineTrace& trace, double azimuth);

// Value cut to a number of decimals the way the document writes it.
double CutDecimals(double value, int decimals);

// Centre and amplitude to 5 decimals, phase and label azimuth to 2.
void RoundTrace(TSineTrace& trace, double& labelAzimuth);
