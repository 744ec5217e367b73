/*
 * Turns depths, widths and other item values into text, and picks the steps of the depth scale.
 * The depth and width formatters multiply by a factor from the unit table, split the product with
 * Cut and join its whole part and decimals; the metre and millimetre variants skip the factor. One
 * process-wide unit code selects the row, so a change through SetLengthUnit affects later calls on
 * every thread.
 */
#include "model/ValueText.h"

#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "platform/Sjis.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

const tagLengthUnit LengthUnitTable[kLengthUnitCount] = {
    { 1.0, 1.0, 0.001, 1000.0, 0.00001, 100000.0, 4, "m", "m" },
    { 1.0, 1.0, 0.001, 1000.0, 0.00001, 100000.0, 4, "m", "m" },
    { 100.0, 0.01, 0.01, 100.0, 0.0001, 10000.0, 5, "m", "m" },
    { 100.0, 0.01, 0.1, 10.0, 0.001, 1000.0, 4, "cm", "cm" },
    { 1000.0, 0.001, 1.0, 1.0, 0.01, 100.0, 4, "mm", "mm" },
    { 100000.0, 0.00001, 100.0, 0.01, 1.0, 1.0, 5, "mm", "mm" },
    { 3.28089, 0.304794, 0.00328089, 304.794, 0.0000328089, 30479.4, 7, "foot", "feet" },
    { 39.3707, 0.025399, 0.0393707, 25.399, 0.000393707, 2539.9, 7, "inch", "inch" },
    { 3.3, 0.30030303, 0.0033, 30.03030303, 0.000033, 3003.030303, 8, "\x8e\xda", "\x8e\xda" },
    { 0.55, 1.818181818, 0.00055, 1818.18181818, 0.0000055, 181818.1818, 8, "\x8a\xd4", "\x8a\xd4" },
};

namespace {

// The unit every depth and width text uses; one value for the process.
std::atomic<int> currentUnit { 0 };

// The index needs no check: the code starts at 0 and SetLengthUnit stores nothing outside 1..9.
const tagLengthUnit& CurrentRow()
{
    return LengthUnitTable[currentUnit.load()];
}
const tagLengthUnit& WidthRow()
{
    return LengthUnitTable[CurrentRow().WidthRow];
}

void CopyOut(char* text, std::size_t size, const std::string& value)
{
    Sjis::CopyToBuffer(text, size, value.c_str());
}

// A real cut into its whole part and `digits` decimals; a remainder above
// 0.999 of the last digit carries, away from zero. The whole part stays a
// double so no value is out of range of an integer conversion.
struct CutValue {
    double whole;
    long fraction;
    bool negative;
};

// With three digits, 12.3456 scales to 345.6 and gives 12 and 345; 1.9999996 scales to 999.9996,
// carries to 1000 and so becomes 2 and 0.
CutValue Cut(double v, int digits)
{
    long scale = 1;
    for (int k = 0; k < digits; ++k)
        scale *= 10;
    // Adding 0.0 turns the -0.0 that truncating -0.5 gives into 0.0, so the whole part prints
    // without a sign; the negative flag keeps the sign for callers that show it.
    CutValue cut { std::trunc(v) + 0.0, 0, v < 0.0 };
    // An infinity or NaN stops here, since subtracting its whole part gives NaN, which cannot be
    // converted to long.
    if (!std::isfinite(v))
        return cut;
    const double scaled = std::fabs(v - cut.whole) * static_cast<double>(scale);
    double n = std::trunc(scaled);
    if (scaled - n > 0.999)
        n += 1.0;
    cut.fraction = static_cast<long>(n);
    if (cut.fraction >= scale) {
        cut.fraction = 0;
        cut.whole += cut.negative ? -1.0 : 1.0;
    }
    return cut;
}

std::string WholeText(double whole, int width)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%*.0f", width, whole);
    return buffer;
}

// Zero padding comes before shortening: 50 of five digits is 00050, and its first two decimals are
// 00. Callers pass at least one decimal, as a negative count would convert to a huge length.
std::string FractionText(long fraction, int digits, int decimals)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", digits, fraction);
    return std::string(buffer, static_cast<std::size_t>(decimals < digits ? decimals : digits));
}

// "%4ld" of the whole part, then the first `decimals` of `digits` decimals.
std::string PlainText(double v, int digits, int decimals, bool minusZero)
{
    // The carry is judged at the last of the cut digits, not at the last one shown, so 0.99999 cut
    // at five and shown with two gives 0.99, not 1.00.
    const CutValue cut = Cut(v, digits);
    if (decimals < 1)
        return WholeText(cut.whole, 4);
    const std::string whole
        = minusZero && cut.negative && cut.whole == 0.0 ? "  -0" : WholeText(cut.whole, 4);
    return whole + "." + FractionText(cut.fraction, digits, decimals);
}

std::string UnitName(const tagLengthUnit& row, double value)
{
    return value == 1.0 || value == 0.0 ? row.Singular : row.Plural;
}

std::string DepthNumberText(double value)
{
    const CutValue cut = Cut(value, 3);
    const std::string whole = cut.negative && cut.whole == 0.0 ? "  -0" : WholeText(cut.whole, 1);
    return whole + "." + FractionText(cut.fraction, 3, 3);
}

std::string DepthText(double depthMetres, bool withUnit)
{
    return DepthNumberText(depthMetres * CurrentRow().DepthFactor)
        + (withUnit ? UnitName(CurrentRow(), depthMetres) : "");
}

std::string WidthText(double widthMillimetres, int decimals, bool withUnit)
{
    const std::string value = PlainText(widthMillimetres * WidthRow().WidthFactor, 5, decimals, false);
    return value + (withUnit ? UnitName(WidthRow(), widthMillimetres * WidthRow().WidthFactor) : "");
}

} // namespace

int SetLengthUnit(int code)
{
    if (code >= 1 && code <= 9)
        currentUnit.store(code);
    return currentUnit.load();
}

void GetDepthUnitName(char* text, std::size_t size, double depthMetres)
{
    CopyOut(text, size, UnitName(CurrentRow(), depthMetres));
}

void GetWidthUnitName(char* text, std::size_t size, double widthMillimetres)
{
    CopyOut(text, size, UnitName(WidthRow(), widthMillimetres * WidthRow().WidthFactor));
}

bool FormatDepthText(char* text, std::size_t size, double depthMetres, bool withUnit)
{
    CopyOut(text, size, DepthText(depthMetres, withUnit));
    return true;
}

bool FormatWidthText(char* text, std::size_t size, double widthMillimetres, int decimals, bool withUnit)
{
    CopyOut(text, size, WidthText(widthMillimetres, decimals, withUnit));
    return true;
}

// Returns true on every path, also when nothing is written, so the result does not tell whether
// text was produced.
bool FormatItemValueText(int itemType, const void* value, char* text, std::size_t size, int index, bool flag)
{
    if (value == nullptr || text == nullptr || size == 0)
        return true;
    switch (itemType) {
    case ITEM_LENGTH:
        FormatDepthText(text, size, *static_cast<const double*>(value), flag);
        break;
    case ITEM_WIDTH:
        FormatWidthText(text, size, *static_cast<const double*>(value), index, flag);
        break;
    case ITEM_SORT:
    case ITEM_ATTR: {
        const auto* choices = static_cast<const tagItemChoiceList*>(value);
        // Choice numbers start at 1 and are bounded by both the stored count and the fixed limit.
        // The name is measured with strnlen because it may fill its field without a terminator.
        const bool chosen = index >= 1 && index <= choices->Count && index <= kMaxItemChoices;
        CopyOut(text, size,
            chosen ? std::string(
                choices->Choices[index].Name, strnlen(choices->Choices[index].Name, kChoiceNameSize))
                   : std::string());
        break;
    }
    case ITEM_STRIKE_DIP:
    case ITEM_DIPDIR_DIP:
    case ITEM_STR_RIGHT:
        FormatOrientationText(text, size, itemType, *static_cast<const TOrientationPair*>(value),
            kNotationDipDirection, false, index != 0);
        break;
    default:
        break;
    }
    return true;
}

std::string DepthToString(double depthMetres, bool withUnit)
{
    return DepthText(depthMetres, withUnit);
}

std::string WidthToString(double widthMillimetres, int decimals, bool withUnit)
{
    return WidthText(widthMillimetres, decimals, withUnit);
}

std::string MetreDepthToString(double depthMetres)
{
    return DepthNumberText(depthMetres);
}

std::string MillimetreWidthToString(double widthMillimetres, int decimals)
{
    return PlainText(widthMillimetres, 5, decimals, false);
}

std::string ItemValueToString(int itemType, const void* value, int index, bool flag)
{
    // The empty start matters: an unknown type or a null value leaves the buffer untouched, and it
    // is still returned as a string.
    char text[128] = "";
    FormatItemValueText(itemType, value, text, sizeof text, index, flag);
    return text;
}

void AppendDecimal(std::string& out, double value, int decimals)
{
    const CutValue cut = Cut(value, 6);
    // Whole parts beyond 64 bits and those that are not numbers take the
    // general form; the rest are exact integers.
    if (!(std::fabs(cut.whole) < 9.0e18)) {
        // The negated comparison also sends NaN here. The limit 9.0e18 lies below the largest long
        // long, so the conversion further down stays in range.
        out += PlainText(value, 6, decimals, true);
        return;
    }
    // Right-aligned in four places: the digits go in after four blanks and
    // the text starts at most four places before their end.
    char text[40] = { ' ', ' ', ' ', ' ' };
    char* end = text + 4;
    if (decimals >= 1 && cut.negative && cut.whole == 0.0) {
        *end++ = '-';
        *end++ = '0';
    } else {
        end = std::to_chars(end, text + 24, static_cast<long long>(cut.whole)).ptr;
    }
    // Fixed before the decimals are added, so only the whole part is padded: 12 ends at offset 6
    // and starts at 2, giving two blanks, while 12345 ends at 9 and starts at 4 without any.
    const char* start = end - text >= 8 ? text + 4 : end - 4;
    if (decimals >= 1) {
        *end++ = '.';
        // Digits are peeled off from the right into fixed places, so a fraction of 5000 keeps its
        // leading zeros as 005000.
        long rest = cut.fraction;
        char digits[6];
        for (int k = 5; k >= 0; --k) {
            digits[k] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        const int shown = decimals < 6 ? decimals : 6;
        for (int k = 0; k < shown; ++k)
            *end++ = digits[k];
    }
    out.append(start, static_cast<std::size_t>(end - start));
}

std::string DecimalToString(double value, int decimals)
{
    std::string text;
    AppendDecimal(text, value, decimals);
    return text;
}

// Works in hundredths: 1.27 with step 5 is 127, which holds 25 whole steps, so the result is 1.25;
// -1.27 gives -1.25.
double TruncateToStep(double x, int step)
{
    if (step == 0 || !std::isfinite(x))
        return x;
    const double hundredths = x * 100.0;
    double whole = std::trunc(hundredths);
    // In binary, 0.29 * 100 comes out just below 29; without this nudge, step 1 would give 0.28.
    if (std::fabs(hundredths - whole) > 0.999)
        whole += hundredths < 0.0 ? -1.0 : 1.0;
    return std::trunc(whole / step) * step / 100.0;
}

namespace {

// Rows must stay in descending order of lower bound, because the search takes the first one that
// fits. The metric spacings lie between 30 and about 66.7.
struct ScaleStepRow {
    double lowerBound;
    double metricStep;
    double metricSpacing;
    double footStep;
    double footSpacing;
    double inchStep;
    double inchSpacing;
};

// Foot spacings of the two smallest classes and inch columns below 0.1
// repeat the last class that has them.
constexpr ScaleStepRow kScaleSteps[] = {
    { 2, 0.01, 40, 0.05, 60.9588, 0.5, 50.798 },
    { 1.5, 0.01, 30, 0.05, 45.7191, 0.5, 38.0985 },
    { 1, 0.02, 40, 0.1, 60.9588, 1, 50.798 },
    { 0.5, 0.04, 40, 0.2, 60.9588, 2, 50.798 },
    { 0.33, 0.1, 66.66666666, 0.25, 50.799, 2.5, 42.33167 },
    { 0.25, 0.1, 50, 0.4, 60.9588, 4, 50.798 },
    { 0.2, 0.1, 40, 0.5, 60.9588, 4, 40.6384 },
    { 0.16, 0.2, 66.66666666, 0.5, 50.799, 5, 42.33167 },
    { 0.125, 0.2, 50, 1, 76.1985, 10, 63.4975 },
    { 0.1, 0.2, 40, 1, 60.9588, 10, 50.798 },
    { 0.05, 0.4, 40, 2, 60.9588, 10, 50.798 },
    { 0.04, 0.5, 40, 2, 60.9588, 10, 50.798 },
    { 0.025, 1, 50, 4, 60.9588, 10, 50.798 },
    { 0.02, 1, 40, 5, 60.9588, 10, 50.798 },
    { 0.01, 2, 40, 10, 60.9588, 10, 50.798 },
    { 0.005, 4, 40, 20, 60.9588, 10, 50.798 },
};

} // namespace

void GetScaleStep(double factor, double& majorStep, double& spacing)
{
    // A factor below the smallest bound, or NaN, matches no row and keeps this last one.
    const ScaleStepRow* row = &kScaleSteps[std::size(kScaleSteps) - 1];
    for (const ScaleStepRow& candidate : kScaleSteps) {
        // A factor of 0.3 fails at 0.33 and stops at 0.25, which gives a metric step of 0.1 and a
        // spacing of 50.
        if (factor >= candidate.lowerBound) {
            row = &candidate;
            break;
        }
    }
    switch (currentUnit.load()) {
    case 3:
        // The table's metric steps are in metres: 0.1 becomes 10 in centimetres here and 100 in
        // millimetres below, with the same spacing.
        majorStep = row->metricStep * 100.0;
        spacing = row->metricSpacing;
        break;
    case 4:
        majorStep = row->metricStep * 1000.0;
        spacing = row->metricSpacing;
        break;
    case 6:
        majorStep = row->footStep;
        spacing = row->footSpacing;
        break;
    case 7:
        majorStep = row->inchStep;
        spacing = row->inchSpacing;
        break;
    default:
        majorStep = row->metricStep;
        spacing = row->metricSpacing;
        break;
    }
}
