/*
 * Checks how lengths, widths, plain decimals and typed item values become text, and how values are
 * cut to steps and scale bars get their step. Most tests set the process-wide length unit, run a
 * table of inputs through the buffer functions and compare exact text, padding included; the
 * string-returning variants must agree. Decimal text is also compared with a reference built on
 * snprintf over a large set of generated values. Numbers are cut, not rounded, except where they
 * lie a hair below the next step.
 */
#include "model/ValueText.h"

#include "model/LumTemplate.h"
#include "model/Orientation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The unit is one value for the whole process; every test leaves metres.
class ValueTextTest : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT leaves the test early, so a unit set in one test cannot
    // change the texts of the next.
    void TearDown() override { SetLengthUnit(1); }
};

TEST_F(ValueTextTest, SetLengthUnitAcceptsOnlyOneToNine)
{
    // The answer is the unit in force after the call. A refused number therefore returns the 4 set
    // here, so these calls depend on their order.
    EXPECT_EQ(SetLengthUnit(4), 4);
    EXPECT_EQ(SetLengthUnit(0), 4);
    EXPECT_EQ(SetLengthUnit(10), 4);
    EXPECT_EQ(SetLengthUnit(-1), 4);
    EXPECT_EQ(SetLengthUnit(9), 9);
}

TEST_F(ValueTextTest, LengthUnitTableRows)
{
    EXPECT_DOUBLE_EQ(LengthUnitTable[6].DepthFactor, 3.28089);
    EXPECT_DOUBLE_EQ(LengthUnitTable[9].WidthInverse, 1818.18181818);
    // Unit 3 takes its widths from row 4, which is why the same unit gives depths in cm and widths
    // in mm in the tests below.
    EXPECT_EQ(LengthUnitTable[3].WidthRow, 4);
    EXPECT_STREQ(LengthUnitTable[6].Plural, "feet");
    // The escapes fix the two bytes of the name, whatever encoding this source file is read in.
    EXPECT_STREQ(LengthUnitTable[8].Singular, "\x8e\xda");
    EXPECT_STREQ(LengthUnitTable[9].Singular, "\x8a\xd4");
}

struct DepthCase {
    int unit;
    double depth;
    bool withUnit;
    const char* expected;
};

TEST_F(ValueTextTest, DepthTexts)
{
    // Depths show three decimals, cut: 12.3456 gives 12.345. Yet 1.9999995, half a millionth below
    // 2, gives 2.000. A negative depth whose whole part is 0 is padded to "  -0", while other
    // depths get no padding. In unit 6, 2.0 m times 3.28089 is 6.56178, shown as 6.561.
    const DepthCase cases[] = {
        { 1, 12.3456, false, "12.345" },
        { 1, 12.3456, true, "12.345m" },
        { 1, -0.5, false, "  -0.500" },
        { 1, 1.9999995, false, "2.000" },
        { 1, -1.9999995, false, "-2.000" },
        { 1, -0.9999995, false, "-1.000" },
        { 1, 2.3, false, "2.300" },
        { 1, 0.0, true, "0.000m" },
        { 1, -12.25, false, "-12.250" },
        { 6, 1.0, true, "3.280foot" },
        { 6, 2.0, true, "6.561feet" },
        { 3, 1.5, true, "150.000cm" },
        { 8, 1.0, true, "3.300\x8e\xda" },
    };
    for (const DepthCase& c : cases) {
        SetLengthUnit(c.unit);
        // The old content shows that the function writes the text from the start and ends it
        // itself.
        char text[32] = "junk";
        EXPECT_TRUE(FormatDepthText(text, sizeof text, c.depth, c.withUnit));
        EXPECT_STREQ(text, c.expected) << c.depth << " unit " << c.unit;
        EXPECT_EQ(DepthToString(c.depth, c.withUnit), c.expected);
    }
}

struct WidthCase {
    int unit;
    double width;
    int decimals;
    bool withUnit;
    const char* expected;
};

TEST_F(ValueTextTest, WidthTexts)
{
    // The whole part is padded to four characters, sign included, and grows when it needs more, as
    // with 12345.678. Decimals stop at five, so asking for 8 gives the same text as 5, and 0 drops
    // the point as well. In unit 9, 303 comes out just below one and is cut to 0.99.
    const WidthCase cases[] = {
        { 4, 2.5, 2, true, "   2.50mm" },
        { 4, 2.5, 0, true, "   2mm" },
        { 4, 2.5, 5, false, "   2.50000" },
        { 4, 2.5, 8, false, "   2.50000" },
        { 4, 1.0, 1, true, "   1.0mm" },
        { 4, 12345.678, 3, false, "12345.678" },
        { 4, 2.3, 1, false, "   2.3" },
        { 1, 2.5, 2, true, "   2.50mm" },
        { 3, 2.5, 1, true, "   2.5mm" },
        { 6, 25.4, 3, true, "   1.000inch" },
        { 9, 303.0, 2, true, "   0.99\x8e\xda" },
        { 2, 2.5, 1, true, " 250.0mm" },
        { 4, -1.5, 2, false, "  -1.50" },
    };
    for (const WidthCase& c : cases) {
        SetLengthUnit(c.unit);
        char text[32] = "junk";
        EXPECT_TRUE(FormatWidthText(text, sizeof text, c.width, c.decimals, c.withUnit));
        EXPECT_STREQ(text, c.expected) << c.width << " unit " << c.unit;
        EXPECT_EQ(WidthToString(c.width, c.decimals, c.withUnit), c.expected);
    }
}

TEST_F(ValueTextTest, UnitNamesFollowTheValue)
{
    char text[16];
    SetLengthUnit(6);
    // The singular goes with the value in metres, not with the number shown: 1.0 reads 3.280 but
    // is "foot". Zero is singular too, and 0.5 is plural.
    GetDepthUnitName(text, sizeof text, 1.0);
    EXPECT_STREQ(text, "foot");
    GetDepthUnitName(text, sizeof text, 0.0);
    EXPECT_STREQ(text, "foot");
    GetDepthUnitName(text, sizeof text, 0.5);
    EXPECT_STREQ(text, "feet");
    GetWidthUnitName(text, sizeof text, 25.4);
    EXPECT_STREQ(text, "inch");
    SetLengthUnit(3);
    GetWidthUnitName(text, sizeof text, 2.0);
    EXPECT_STREQ(text, "mm");
}

struct DecimalCase {
    double value;
    int decimals;
    const char* expected;
};

TEST_F(ValueTextTest, DecimalTexts)
{
    // With no decimals, -0.25 loses its sign and reads "   0"; with decimals the sign stays. The
    // last case has a whole part beyond 64 bits, so an integer conversion could not produce it.
    const DecimalCase cases[] = {
        { 12.3456, 3, "  12.345" },
        { 12345.678, 3, "12345.678" },
        { 123456789.5, 1, "123456789.5" },
        { -0.25, 3, "  -0.250" },
        { -0.25, 6, "  -0.250000" },
        { -0.25, 0, "   0" },
        { -3.5, 2, "  -3.50" },
        { 1.9999999995, 2, "   2.00" },
        { 2.3, 6, "   2.300000" },
        { 7.0, 0, "   7" },
        { 0.0, 2, "   0.00" },
        { 1e20, 1, "100000000000000000000.0" },
    };
    for (const DecimalCase& c : cases)
        EXPECT_EQ(DecimalToString(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

// The decimal text of an earlier build, made with the C library's
// formatting: the cut of Cut() in ValueText.cpp, then "%*.0f" and "%0*ld".
std::string PrintedDecimal(double v, int decimals)
{
    // Adding 0.0 turns the -0.0 that trunc gives for -0.25 into +0.0; otherwise "%.0f" would print
    // "-0".
    double whole = std::trunc(v) + 0.0;
    long fraction = 0;
    const bool negative = v < 0.0;
    // For an infinity, v - whole is NaN, and converting that to long is undefined. The fraction
    // stays 0 instead.
    if (std::isfinite(v)) {
        const double scaled = std::fabs(v - whole) * 1e6;
        double n = std::trunc(scaled);
        // Makes up for binary error: 2.3 - 2 times 1e6 is about 299999.9999999998, which a bare
        // cut would turn into 299999. The remainder is above 0.999, so it becomes 300000.
        if (scaled - n > 0.999)
            n += 1.0;
        fraction = static_cast<long>(n);
        // The carry can fill the fraction: 1.9999999995 reaches 1000000, which becomes fraction 0
        // and whole part 2. Negative values carry away from zero.
        if (fraction >= 1000000) {
            fraction = 0;
            whole += negative ? -1.0 : 1.0;
        }
    }
    // The largest double has 309 digits before the point, so 400 bytes hold any whole part.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%*.0f", 4, whole);
    if (decimals < 1)
        return buffer;
    // The whole part has lost its sign when it is zero, so it is put back here, in the same width
    // of four.
    const std::string wholeText = negative && whole == 0.0 ? "  -0" : buffer;
    std::snprintf(buffer, sizeof buffer, "%06ld", fraction);
    // The six digits are cut from the right: 250000 with two decimals gives "25". More than six
    // decimals give six.
    return wholeText + "." + std::string(buffer, static_cast<std::size_t>(std::min(decimals, 6)));
}

// Every kind of double, with each count of decimals a file uses and some
// beyond: plain decimals, values a hair either side of a step of the sixth
// decimal (where a remainder above 0.999 carries), whole parts up to and past
// 64 bits, tiny and special values.
TEST_F(ValueTextTest, DecimalTextsAreThoseOfTheCLibraryFormatting)
{
    // The fixed seed yields the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(21);
    // Takes the top 53 bits and divides by 2 to the 53rd, giving a double from 0 up to but not
    // including 1.
    const auto unit = [&random] { return static_cast<double>(random() >> 11) / 9007199254740992.0; };
    const double specials[] = { 0.0, -0.0, 1e-320, -1e-320, 0.9999995, -0.9999995, 0.999999, 0.9999991,
        9.0e18, -9.0e18, 9.2233720368547758e18, 1e19, -1e300, 1.7976931348623157e308,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN() };
    std::vector<double> values(std::begin(specials), std::end(specials));
    for (int i = 0; i < 200000; ++i) {
        const double sign = random() % 2 ? -1.0 : 1.0;
        switch (i % 6) {
        case 0:
            values.push_back(sign * static_cast<double>(random() % 100000000) / 1000.0);
            break;
        case 1:
            values.push_back(sign * unit() * 2000.0);
            break;
        case 2:
            // The shift is at most 2e-9, or 0.002 of a step of the sixth decimal, so remainders
            // land on both sides of the 0.999 limit.
            values.push_back(
                sign * (static_cast<double>(random() % 10000000000) * 1e-6 + (unit() - 0.5) * 4e-9));
            break;
        case 3:
            values.push_back(sign * std::ldexp(unit(), static_cast<int>(random() % 140) - 70));
            break;
        case 4:
            values.push_back(sign * unit() * 1e-6);
            break;
        default:
            // Adds 0, 0.999 or 1.998 millionths, so that some remainders sit right at the carry
            // limit.
            values.push_back(sign * static_cast<double>(random() % 1000)
                + sign * 0.999 * 1e-6 * static_cast<double>(random() % 3));
            break;
        }
    }
    for (const double value : values) {
        // Goes past both ends: -1 must act like 0, and 7 like 6.
        for (int decimals = -1; decimals <= 7; ++decimals)
            ASSERT_EQ(DecimalToString(value, decimals), PrintedDecimal(value, decimals))
                << std::hexfloat << value << " with " << decimals;
    }
}

TEST_F(ValueTextTest, ItemValueTexts)
{
    SetLengthUnit(1);
    char text[64];
    const double depth = 3.25;
    // The item type decides what the pointer is read as: a double here, a choice list or an
    // orientation pair below.
    FormatItemValueText(ITEM_LENGTH, &depth, text, sizeof text, 0, true);
    EXPECT_STREQ(text, "3.250m");
    const double width = 1.5;
    FormatItemValueText(ITEM_WIDTH, &width, text, sizeof text, 2, false);
    EXPECT_STREQ(text, "   1.50");

    tagItemChoiceList choices {};
    choices.Count = 2;
    std::strcpy(choices.Choices[1].Name, "Open");
    std::strcpy(choices.Choices[2].Name, "Closed");
    // For a choice list the fifth argument is the choice, counted from 1, rather than a number of
    // decimals. Choice 3 of 2 gives an empty text.
    FormatItemValueText(ITEM_SORT, &choices, text, sizeof text, 2, false);
    EXPECT_STREQ(text, "Closed");
    FormatItemValueText(ITEM_ATTR, &choices, text, sizeof text, 3, false);
    EXPECT_STREQ(text, "");

    const TOrientationPair pair { 135, 30 };
    FormatItemValueText(ITEM_DIPDIR_DIP, &pair, text, sizeof text, 0, false);
    EXPECT_STREQ(text, "135 30");
    // The strike is the dip direction less 90 degrees, 135 - 90 = 45, written with three digits.
    FormatItemValueText(ITEM_STR_RIGHT, &pair, text, sizeof text, 0, false);
    EXPECT_STREQ(text, "045 30");
    FormatItemValueText(ITEM_STRIKE_DIP, &pair, text, sizeof text, 0, false);
    EXPECT_STREQ(text, "N45E30SE");
    const TOrientationPair nearlyVertical { 91, 89 };
    // The strike is 91 - 90 = 1 and the dip 89; with a fifth argument of 1 they read as
    // north-south and vertical.
    FormatItemValueText(ITEM_STRIKE_DIP, &nearlyVertical, text, sizeof text, 1, false);
    EXPECT_STREQ(text, "NSV");

    // For this type the buffer is left untouched, so a caller must not expect it to be cleared.
    std::strcpy(text, "kept");
    FormatItemValueText(ITEM_STRING, &depth, text, sizeof text, 0, false);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(ItemValueToString(ITEM_LENGTH, &depth, 0, false), "3.250");
}

TEST_F(ValueTextTest, TruncateToStepKeepsWholeSteps)
{
    struct Case {
        double x;
        int step;
        // The step counts hundredths: 4.56 is 456, cut to a multiple of 25 is 450, so 4.5.
        // Negative values are cut towards zero and step 0 changes nothing. 0.29 times 100 falls
        // just below 29 in binary, and must still give 0.29.
        double expected;
    } const cases[] = {
        { 1.237, 5, 1.2 },
        { 1.237, 0, 1.237 },
        { -1.237, 5, -1.2 },
        { 2.3, 10, 2.3 },
        { -2.3, 10, -2.3 },
        { 0.29, 1, 0.29 },
        { 1.19, 10, 1.1 },
        { 4.56, 25, 4.5 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TruncateToStep(c.x, c.step), c.expected) << c.x << " step " << c.step;
}

struct ScaleCase {
    int unit;
    double factor;
    double step;
    double spacing;
};

TEST_F(ValueTextTest, ScaleSteps)
{
    // The limit of 2.0 belongs to the upper range: it keeps spacing 40, while 1.99 drops to 30.
    const ScaleCase cases[] = {
        { 1, 3.0, 0.01, 40 },
        { 1, 2.0, 0.01, 40 },
        { 1, 1.99, 0.01, 30 },
        { 1, 0.001, 4, 40 },
        { 1, 0.005, 4, 40 },
        { 1, 0.34, 0.1, 66.66666666 },
        { 4, 3.0, 10, 40 },
        { 3, 0.2, 10, 40 },
        { 6, 0.125, 1, 76.1985 },
        { 6, 0.004, 20, 60.9588 },
        { 7, 0.16, 5, 42.33167 },
        { 7, 0.01, 10, 50.798 },
        { 9, 1.0, 0.02, 40 },
    };
    for (const ScaleCase& c : cases) {
        SetLengthUnit(c.unit);
        // No case expects -1, so an output that is not written fails the comparison.
        double step = -1, spacing = -1;
        GetScaleStep(c.factor, step, spacing);
        EXPECT_DOUBLE_EQ(step, c.step) << c.factor << " unit " << c.unit;
        EXPECT_DOUBLE_EQ(spacing, c.spacing) << c.factor << " unit " << c.unit;
    }
}

TEST_F(ValueTextTest, TextsAreCutToTheirBuffer)
{
    SetLengthUnit(1);
    // Five bytes hold four characters and the terminator, and a size of 1 leaves room for the
    // terminator alone.
    char text[5] = "xxxx";
    FormatDepthText(text, sizeof text, 123.456, true);
    EXPECT_STREQ(text, "123.");
    FormatWidthText(text, 1, 2.0, 2, false);
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(FormatDepthText(nullptr, 0, 1.0, false));
    SetLengthUnit(8);
    // The full text needs five digits and point, two name bytes and a terminator, eight in all.
    // Seven would keep half of the two-byte character, so it is dropped whole.
    char shaku[7];
    FormatDepthText(shaku, sizeof shaku, 1.0, true);
    EXPECT_STREQ(shaku, "3.300");
    char shakuName[2] = "x";
    GetDepthUnitName(shakuName, sizeof shakuName, 1.0);
    EXPECT_STREQ(shakuName, "");
}

} // namespace
