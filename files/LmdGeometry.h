#pragma once

#include <string>

// The geometry and the strike and dip texts of the old data file's mark
// lines. Plain functions; the angles are whole degrees as the file keeps them.

// The axial offsets (millimetres) of the trace of a plane on the wall of an
// inclined hole, at the 360 azimuth steps of the wall.
struct tagBoreholeTrace {
    // The plane runs along the hole axis: it has no trace and the offsets are 0.
    bool parallel = false;
    double smallest = 0.0;
    double largest = 0.0;
    // The offset at the mark's step.
    double atMark = 0.0;
};

// Hole azimuth and inclination in degrees, diameter in millimetres; mark is
// a step 0..359 (another step gives atMark 0).
tagBoreholeTrace CalcBoreholeTrace(
    double holeAzimuth, double holeInclination, double diameter, int strike, int dip, int mark);

// The angle as the mark lines show it: +-1 as 0, +-89 as +-90.
int SnapOldAngle(int angle);

// "N 30E 45SE", "NS 20W", "EW V", "LEVEL": the notation of the mark lines.
std::string FormatOldStrikeDipText(int strike, int dip);
// The strike and dip of such a text (upper case). A text that is not one
// gives 0 for the parts it cannot read.
void ParseOldStrikeDipText(const std::string& text, int& strike, int& dip);

// x rounded away from zero onto the 0.00001 grid; values that lie on it
// within the printed eight decimals stay.
double RoundToFiveDecimals(double x);
