#pragma once

#include <cstddef>
#include <cstdint>

// Orientation of a plane as two whole-degree values in one of three
// notations, whose codes are the template item types 5, 6 and 7:
//   5 strike/dip: strike -90..90 (east of north positive), dip -90..90
//     (positive when dipping toward strike + 90);
//   6 dip direction/dip: 0..359 and 0..90 (what the records keep);
//   7 right-hand strike: dip direction - 90 (0..359) and dip 0..90.
// Plain value type; the layout (two 32-bit integers) is shared with records.
struct TOrientationPair {
    int32_t First;
    int32_t Second;
};

inline constexpr int kNotationStrikeDip = 5;
inline constexpr int kNotationDipDirection = 6;
inline constexpr int kNotationRightHandStrike = 7;

void StrikeDipToDipDirection(TOrientationPair& target, const TOrientationPair& source);
void StrikeDipToRightHandStrike(TOrientationPair& target, const TOrientationPair& source);
void DipDirectionToStrikeDip(TOrientationPair& target, const TOrientationPair& source);
void DipDirectionToRightHandStrike(TOrientationPair& target, const TOrientationPair& source);
void RightHandStrikeToStrikeDip(TOrientationPair& target, const TOrientationPair& source);
void RightHandStrikeToDipDirection(TOrientationPair& target, const TOrientationPair& source);

// Copies unchanged when the notations are equal or the source notation is
// not 5, 6 or 7. An unknown target counts as 6 for source 5 and 7, as 5 for
// source 6.
void ConvertOrientation(
    TOrientationPair& target, int targetNotation, const TOrientationPair& source, int sourceNotation);

// Texts of one notation into `text` of `size` bytes (always terminated when
// size > 0). "N45E 30SE", "LEVEL", "EW V"; snap turns +-1 into 0 and +-89
// into +-90 first.
void FormatStrikeDipText(
    char* text, std::size_t size, const TOrientationPair& pair, bool separator, bool snap);
// "%03u/%02u" with the separator, "%03u %02u" without.
void FormatDipDirectionText(char* text, std::size_t size, const TOrientationPair& pair, bool separator);
void FormatRightHandStrikeText(char* text, std::size_t size, const TOrientationPair& pair, bool separator);
// The stored pair shown in the display notation; a display notation other
// than 5, 6, 7 shows the stored notation's own text; an unknown stored
// notation gives an empty text.
void FormatOrientationText(char* text, std::size_t size, int displayNotation, const TOrientationPair& pair,
    int storedNotation, bool separator, bool snap);

// The true attitude of the plane whose trace on the unrolled wall is
// depth(t) = centre + amplitude * sin(t - phase). Angles in degrees, the
// inclination -90 straight down; amplitude and diameter in one unit.
void TraceToTrueAttitude(double& dipDirection, double& dip, double phase, double amplitude,
    double inclination, double azimuth, double diameter);
// The inverse: the trace of a plane of that dip and dip direction, the
// amplitude in the unit of the diameter. A plane parallel to the hole axis
// gives amplitude -1.
void TrueAttitudeToTrace(double& amplitude, double& phase, double dip, double dipDirection,
    double inclination, double azimuth, double diameter);

// Borehole camera: the first value is not read; reference span, frame
// width and frame height in millimetres.
struct tagCameraGeometry {
    double Reserved = 0.0;
    double Span = 44.0;
    double FrameWidth = 22.0;
    double FrameHeight = 22.0;
};

// Diameter in (millimetres); half-angle in degrees and the frame's width
// and height on the wall out.
struct tagCameraFrame {
    double HalfAngle;
    double Diameter;
    double Width;
    double Height;
};

void CalcCameraFrame(tagCameraFrame& frame, const tagCameraGeometry& camera, double scale);
