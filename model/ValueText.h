#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct TOrientationPair;
struct tagItemChoiceList;

// One row of the length-unit table, indexed by unit code 0..9. Widths use
// the factor and names of the row named by WidthRow, not of the current row.
struct tagLengthUnit {
    double DepthFactor; // metres to the unit
    double DepthInverse;
    double WidthFactor; // millimetres to the unit
    double WidthInverse;
    double ThirdFactor;
    double ThirdInverse;
    int32_t WidthRow;
    char Singular[10]; // Shift-JIS
    char Plural[10];
};

inline constexpr int kLengthUnitCount = 10;
extern const tagLengthUnit LengthUnitTable[kLengthUnitCount];

// The process-wide current unit (0 metres at start): set when 1 <= code <= 9;
// any other code only reads it. Returns the current code.
int SetLengthUnit(int code);

// Unit name for a value: singular when the value is exactly 0 or 1.
void GetDepthUnitName(char* text, std::size_t size, double depthMetres);
void GetWidthUnitName(char* text, std::size_t size, double widthMillimetres);

// Depth in the current unit with three decimals ("12.345", "  -0.500");
// the unit name follows without a blank when asked. Cut, not rounded,
// except that a remainder above 0.999 of the last digit carries.
bool FormatDepthText(char* text, std::size_t size, double depthMetres, bool withUnit);
// Width in the width row's unit: "%4ld" for decimals < 1, else the whole
// part "%4ld" with `decimals` decimals (at most 5), cut the same way.
bool FormatWidthText(char* text, std::size_t size, double widthMillimetres, int decimals, bool withUnit);

// Text of one template item value. `value` points at a double for LENGTH
// (1) and WIDTH (2), at the item's tagItemChoiceList for SORT (3) and ATTR
// (4) (index = choice number), at a notation-6 TOrientationPair for 5, 6, 7
// (index = snap flag). For WIDTH, index is the decimals; flag = with unit.
// Any other type leaves the text unchanged.
bool FormatItemValueText(int itemType, const void* value, char* text, std::size_t size, int index, bool flag);

std::string DepthToString(double depthMetres, bool withUnit);
std::string WidthToString(double widthMillimetres, int decimals, bool withUnit);
// The depth and width texts in metres and millimetres whatever the current
// unit, for files that keep those units.
std::string MetreDepthToString(double depthMetres);
std::string MillimetreWidthToString(double widthMillimetres, int decimals);
std::string ItemValueToString(int itemType, const void* value, int index, bool flag);
// A plain real: "%4ld" for decimals < 1, else `decimals` decimals (at most 6).
std::string DecimalToString(double value, int decimals);
// The same text appended to out.
void AppendDecimal(std::string& out, double value, int decimals);

// x cut down (toward zero) to a multiple of step hundredths; x itself when
// step is 0. A product x * 100 a hair below a whole number counts as it.
double TruncateToStep(double x, int step);

// Major step (in the current unit) and spacing of the depth scale for a
// scale factor.
void GetScaleStep(double factor, double& majorStep, double& spacing);
