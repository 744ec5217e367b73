/*
 * Checks the strike and dip notation in both directions, the trace a plane leaves on a borehole
 * wall, and the rounding to five decimals. Writing and reading are first held against tables of
 * their own, because several planes share a text, and then against each other over the planes that
 * survive the round trip.
 */
#include "files/LmdGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(LmdGeometry, StrikeAndDipTextsAreWrittenInTheOldNotation)
{
    // The sign of the strike picks E or W after the angle, and the sign of the dip picks the side.
    // Angles within one degree of an axis snap to it: dip 1 gives LEVEL, strike 1 gives NS, strike
    // -89 gives EW and dip -89 gives V.
    const struct {
        int strike;
        int dip;
        const char* text;
    } cases[] = {
        { 0, 0, "LEVEL" },
        { 40, 1, "LEVEL" },
        { 30, 45, "N 30E 45SE" },
        { -70, -20, "N 70W 20S" },
        { 70, -20, "N 70E 20N" },
        { -40, 45, "N 40W 45NE" },
        { -40, -45, "N 40W 45SW" },
        { 10, -5, "N 10E 5W" },
        { 1, 30, "NS 30E" },
        { 0, -30, "NS 30W" },
        { 90, 45, "EW 45S" },
        { -90, 45, "EW 45N" },
        { -89, 60, "EW 60N" },
        { 20, 90, "N 20E V" },
        { 90, -89, "EW V" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatOldStrikeDipText(c.strike, c.dip), c.text) << c.strike << "/" << c.dip;
}

TEST(LmdGeometry, StrikeAndDipTextsReadBackToThePlaneTheyName)
{
    // A text does not always give back the numbers it was written from. V reads as -90 whatever
    // the sign was, and "EW 45N", written for -90/45, reads as 90/-45, which is the same plane.
    const struct {
        const char* text;
        int strike;
        int dip;
    } cases[] = {
        { "LEVEL", 0, 0 },
        { "N 30E 45SE", 30, 45 },
        { "N 70W 20S", -70, -20 },
        { "N 70E 20N", 70, -20 },
        { "N 40W 45NE", -40, 45 },
        { "N 40W 45SW", -40, -45 },
        { "NS 30E", 0, 30 },
        { "NS 30W", 0, -30 },
        { "EW 45S", 90, 45 },
        { "EW 45N", 90, -45 },
        { "WE 45N", -90, 45 },
        { "N 20E V", 20, -90 },
        { "EW V", 90, -90 },
        // What is not the notation reads as 0.
        { "N 95E 45SE", 0, 45 },
        { "X 30E 45SE", 0, 45 },
        { "N 30E 99SE", 30, 0 },
        { "", 0, 0 },
        { "N 30E", 0, 30 },
    };
    for (const auto& c : cases) {
        // No case expects 7, so a result of 0 must have been set by the parser and not left over.
        int strike = 7;
        int dip = 7;
        ParseOldStrikeDipText(c.text, strike, dip);
        EXPECT_EQ(strike, c.strike) << c.text;
        EXPECT_EQ(dip, c.dip) << c.text;
    }
}

TEST(LmdGeometry, EveryWrittenTextReadsBackAsItsSnappedPlane)
{
    for (int strike = -90; strike <= 90; ++strike) {
        for (int dip = -88; dip <= 88; ++dip) {
            // Leaves out the angles that snap when written, such as strike 89, which would read
            // back as 90. Dips stop at 88 for the same reason. Strike 0 stays in, since NS reads
            // back as 0.
            if (dip == 0 || dip == 1 || dip == -1 || strike == 1 || strike == -1 || std::abs(strike) >= 89)
                continue;
            int s = 0;
            int d = 0;
            ParseOldStrikeDipText(FormatOldStrikeDipText(strike, dip), s, d);
            ASSERT_EQ(s, strike) << strike << "/" << dip;
            ASSERT_EQ(d, dip) << strike << "/" << dip;
        }
    }
}

TEST(LmdGeometry, TheTraceOfAPlaneInAVerticalHoleSpansTheTangentOfItsDip)
{
    // Half of 70 times the tangent of 45 degrees is 35, the reach to both sides; the value at the
    // mark is -35 times the cosine of 30 degrees.
    const tagBoreholeTrace trace = CalcBoreholeTrace(0, -90, 70, 30, 45, 90);
    EXPECT_FALSE(trace.parallel);
    EXPECT_NEAR(trace.smallest, -35.0, 1e-4);
    EXPECT_NEAR(trace.largest, 35.0, 1e-4);
    EXPECT_NEAR(trace.atMark, -30.3109, 1e-4);

    // Inclined hole, then a plane along the axis and a plane across it.
    const tagBoreholeTrace inclined = CalcBoreholeTrace(30, -60, 76, 10, 60, 0);
    EXPECT_NEAR(inclined.largest, 127.8456, 1e-4);
    EXPECT_NEAR(inclined.atMark, -67.5558, 1e-4);
    // A plane dipping 90 degrees contains the axis of a vertical hole, so its trace has no finite
    // extent and the flag is set instead.
    EXPECT_TRUE(CalcBoreholeTrace(0, -90, 70, 20, -90, 5).parallel);
    const tagBoreholeTrace level = CalcBoreholeTrace(0, -90, 70, 0, 0, 10);
    EXPECT_FALSE(level.parallel);
    EXPECT_NEAR(level.atMark, 0.0, 1e-5);
}

TEST(LmdGeometry, RoundToFiveDecimalsRoundsAwayFromZeroOntoTheGrid)
{
    // The nearest step would be 10.00000, but any remainder moves the value outwards, to 10.00001
    // here and from -2.000004 to -2.00001.
    EXPECT_DOUBLE_EQ(RoundToFiveDecimals(10.000004), 10.00001);
    // A value already on the grid must stay there, even though 10.00001 has no exact binary form.
    EXPECT_DOUBLE_EQ(RoundToFiveDecimals(10.00001), 10.00001);
    EXPECT_DOUBLE_EQ(RoundToFiveDecimals(-2.000004), -2.00001);
    EXPECT_DOUBLE_EQ(RoundToFiveDecimals(12.5), 12.5);
    EXPECT_DOUBLE_EQ(RoundToFiveDecimals(0.0), 0.0);
}
