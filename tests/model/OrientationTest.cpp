/*
 * Checks conversions between three notations for a plane's orientation, the texts made from them,
 * and the geometry linking a plane that cuts a hole to its trace on the wall. Notation 5 is a
 * strike with a signed dip, 6 a dip direction with an unsigned dip, and 7 a strike lying 90
 * degrees below the dip direction. Tables pin single results, while nested loops and random holes
 * convert there and back and compare with the start. The tests share no state, only small helpers
 * for angles and inclinations.
 */
#include "model/Orientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

struct ConversionCase {
    TOrientationPair source;
    int from;
    int to;
    TOrientationPair expected;
};

TEST(OrientationTest, ConvertsBetweenNotations)
{
    // In notation 5 a negative dip puts the dip direction at strike minus 90, so 30/-45 gives -60,
    // wrapped to 300; a positive dip uses strike plus 90. Notation 7 is then 300 - 90 = 210.
    // Backwards, direction 200 has its strike at 110, folded by 180 to -70, and the negative dip
    // records that fold. A zero dip drops the strike, so 40/0 becomes 0/0. With an unknown target,
    // sources 5 and 7 convert as if to 6, and source 6 as if to 5.
    const ConversionCase cases[] = {
        { { 30, -45 }, 5, 6, { 300, 45 } },
        { { 30, -45 }, 5, 7, { 210, 45 } },
        { { 200, 60 }, 6, 5, { -70, -60 } },
        { { 0, -30 }, 5, 6, { 270, 30 } },
        { { 90, -30 }, 5, 6, { 0, 30 } },
        { { -30, 20 }, 5, 6, { 60, 20 } },
        { { -30, -20 }, 5, 6, { 240, 20 } },
        { { -30, 20 }, 5, 7, { 330, 20 } },
        { { -30, -20 }, 5, 7, { 150, 20 } },
        { { 0, -20 }, 5, 7, { 180, 20 } },
        { { 40, 0 }, 5, 7, { 0, 0 } },
        { { 45, 10 }, 6, 7, { 315, 10 } },
        { { 180, 60 }, 7, 5, { 0, -60 } },
        { { 270, 60 }, 7, 5, { -90, 60 } },
        { { 300, 60 }, 7, 5, { -60, 60 } },
        { { 300, 60 }, 7, 6, { 30, 60 } },
        // equal notations and unknown sources copy; unknown targets fall back
        { { 12, 34 }, 6, 6, { 12, 34 } },
        { { 12, 34 }, 4, 5, { 12, 34 } },
        { { 30, -45 }, 5, 0, { 300, 45 } },
        { { 200, 60 }, 6, 9, { -70, -60 } },
        { { 300, 60 }, 7, 1, { 30, 60 } },
    };
    for (const ConversionCase& c : cases) {
        // No case expects these values, so a conversion that leaves the result untouched fails,
        // also where the pair should merely be copied.
        TOrientationPair result { -1, -1 };
        ConvertOrientation(result, c.to, c.source, c.from);
        EXPECT_EQ(result.First, c.expected.First)
            << c.source.First << "," << c.source.Second << " " << c.from << "->" << c.to;
        EXPECT_EQ(result.Second, c.expected.Second)
            << c.source.First << "," << c.source.Second << " " << c.from << "->" << c.to;
    }
}

TEST(OrientationTest, ExtremePairsConvertAndFormatWithoutOverflow)
{
    const int32_t extremes[] = { INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX };
    char text[64];
    for (int32_t first : extremes) {
        for (int32_t second : extremes) {
            // Nothing is compared in these loops; they only drive each pairing of the extremes
            // through conversion and text, where negating INT32_MIN or adding 90 to INT32_MAX
            // would overflow 32 bits.
            for (int from = 5; from <= 7; ++from) {
                for (int to = 5; to <= 7; ++to) {
                    TOrientationPair result {};
                    ConvertOrientation(result, to, { first, second }, from);
                    FormatOrientationText(text, sizeof text, to, { first, second }, from, true, true);
                }
            }
        }
    }
    TOrientationPair result {};
    ConvertOrientation(result, 6, { INT32_MAX, 10 }, 7);
    // The wrap takes off a single turn rather than a full modulo: the dip direction is the strike
    // plus 90, less 360 once. The sum is done in 64 bits so that the expected value does not
    // overflow itself.
    EXPECT_EQ(result.First, static_cast<int32_t>(std::int64_t(INT32_MAX) + 90 - 360));
}

TEST(OrientationTest, ConversionsAgreeOverEveryDipDirection)
{
    for (int direction = 0; direction < 360; ++direction) {
        // Dip 0 stays out because a level plane loses its direction in conversion and could not
        // return to the stored pair.
        for (int dip = 1; dip < 90; ++dip) {
            const TOrientationPair stored { direction, dip };
            TOrientationPair strikeDip, rightHand, viaStrike, viaRightHand, back;
            ConvertOrientation(strikeDip, 5, stored, 6);
            ConvertOrientation(rightHand, 7, stored, 6);
            // Both routes must meet: 200/60 is -70/-60 in notation 5 and 110/60 in 7, and
            // converting either of those into the other has to give the same pair as the direct
            // way.
            ConvertOrientation(viaStrike, 7, strikeDip, 5);
            ConvertOrientation(viaRightHand, 5, rightHand, 7);
            ASSERT_EQ(viaStrike.First, rightHand.First) << direction << "/" << dip;
            ASSERT_EQ(viaStrike.Second, rightHand.Second) << direction << "/" << dip;
            ASSERT_EQ(viaRightHand.First, strikeDip.First) << direction << "/" << dip;
            ASSERT_EQ(viaRightHand.Second, strikeDip.Second) << direction << "/" << dip;
            ConvertOrientation(back, 6, strikeDip, 5);
            ASSERT_EQ(back.First, direction);
            ASSERT_EQ(back.Second, dip);
            ConvertOrientation(back, 6, rightHand, 7);
            ASSERT_EQ(back.First, direction);
            ASSERT_EQ(back.Second, dip);
        }
    }
}

struct StrikeTextCase {
    TOrientationPair pair;
    bool separator;
    bool snap;
    const char* expected;
};

TEST(OrientationTest, StrikeDipTexts)
{
    // A zero dip gives LEVEL whatever the strike, and a dip of 90 gives V. Strikes of 45 either
    // way name the dip side with two letters, the other strikes here with one, the nearest compass
    // point: strike 60 dips towards 150, hence S. Snapping pulls angles one degree off an axis
    // onto it, so 1/89 reads NS V.
    const StrikeTextCase cases[] = {
        { { 45, 30 }, true, false, "N45E 30SE" },
        { { -45, 30 }, true, false, "N45W 30NE" },
        { { 0, 0 }, true, false, "LEVEL" },
        { { 30, 0 }, false, false, "LEVEL" },
        { { 90, 90 }, true, false, "EW V" },
        { { -60, 20 }, false, false, "N60W20N" },
        { { 60, 20 }, false, false, "N60E20S" },
        { { 10, -20 }, false, false, "N10E20W" },
        { { 0, 20 }, false, false, "NS20E" },
        { { -45, -30 }, true, false, "N45W 30SW" },
        { { 45, -30 }, true, false, "N45E 30NW" },
        { { 1, 89 }, true, true, "NS V" },
        { { 1, 89 }, true, false, "N1E 89E" },
        { { -89, -1 }, false, true, "LEVEL" },
    };
    for (const StrikeTextCase& c : cases) {
        char text[32] = "junk";
        FormatStrikeDipText(text, sizeof text, c.pair, c.separator, c.snap);
        EXPECT_STREQ(text, c.expected) << c.pair.First << "," << c.pair.Second;
    }
}

TEST(OrientationTest, PairTextsAndDisplayNotations)
{
    char text[32];
    FormatDipDirectionText(text, sizeof text, { 5, 7 }, true);
    EXPECT_STREQ(text, "005/07");
    FormatDipDirectionText(text, sizeof text, { 5, 7 }, false);
    EXPECT_STREQ(text, "005 07");
    FormatRightHandStrikeText(text, sizeof text, { 215, 45 }, true);
    EXPECT_STREQ(text, "215/45");

    struct Case {
        int display;
        TOrientationPair pair;
        int stored;
        // Display 0 shows the pair in the notation it is stored in, unlike ConvertOrientation,
        // which turns an unknown target into another notation. An unknown stored notation, 4, must
        // empty the text.
        const char* expected;
    } const cases[] = {
        { 5, { 135, 30 }, 6, "N45E 30SE" },
        { 7, { 135, 30 }, 6, "045/30" },
        { 6, { 135, 30 }, 6, "135/30" },
        { 0, { 135, 30 }, 6, "135/30" },
        { 6, { 45, 30 }, 5, "135/30" },
        { 5, { 45, 30 }, 5, "N45E 30SE" },
        { 0, { 45, 30 }, 5, "N45E 30SE" },
        { 6, { 135, 30 }, 4, "" },
    };
    for (const Case& c : cases) {
        // Refilled before each case, so the empty result has to be written and cannot be left
        // over.
        std::snprintf(text, sizeof text, "junk");
        FormatOrientationText(text, sizeof text, c.display, c.pair, c.stored, true, false);
        EXPECT_STREQ(text, c.expected) << c.display << " from " << c.stored;
    }
}

TEST(OrientationTest, TextsStayWithinTheirBuffer)
{
    char text[6] = "xxxxx";
    // The size counts the terminator: 4 leaves room for three characters of "N45E 30SE". The array
    // is larger than the size passed on.
    FormatStrikeDipText(text, 4, { 45, 30 }, true, false);
    EXPECT_STREQ(text, "N45");
    FormatDipDirectionText(text, 3, { 5, 7 }, true);
    EXPECT_STREQ(text, "00");
    FormatOrientationText(nullptr, 0, 5, { 1, 2 }, 6, true, false);
}

TEST(OrientationTest, TraceExamples)
{
    double direction = -1, dip = -1;
    // A ring without amplitude is a plane square to the hole. Down a vertical hole its direction
    // comes out as azimuth plus 180, here 10 + 180.
    TraceToTrueAttitude(direction, dip, 0.0, 0.0, -90.0, 10.0, 70.0);
    EXPECT_DOUBLE_EQ(direction, 190.0);
    EXPECT_DOUBLE_EQ(dip, 0.0);

    // The dip follows from amplitude over radius: 35 / (70 / 2) = 1, the tangent of 45 degrees.
    TraceToTrueAttitude(direction, dip, 90.0, 35.0, -90.0, 0.0, 70.0);
    EXPECT_NEAR(direction, 180.0, 1e-6);
    EXPECT_NEAR(dip, 45.0, 1e-6);

    // A level ring in an upward hole.
    TraceToTrueAttitude(direction, dip, 0.0, 0.0, 30.0, 350.0, 70.0);
    // Pointing upward, the hole keeps its own azimuth as the dip direction, and the dip is 90 -
    // 30.
    EXPECT_DOUBLE_EQ(direction, 350.0);
    EXPECT_DOUBLE_EQ(dip, 60.0);

    double amplitude = 0, phase = 0;
    // The plane runs parallel to the hole and never closes a ring around it, which is reported as
    // amplitude -1. Mind the argument order: dip comes before direction here, while the inverse
    // returns direction first.
    TrueAttitudeToTrace(amplitude, phase, 90.0, 0.0, -90.0, 0.0, 70.0);
    EXPECT_DOUBLE_EQ(amplitude, -1.0);

    TrueAttitudeToTrace(amplitude, phase, 45.0, 180.0, -90.0, 0.0, 70.0);
    EXPECT_NEAR(amplitude, 35.0, 1e-6);
    EXPECT_NEAR(phase, 90.0, 1e-6);
}

TEST(OrientationTest, VerticalHoleIgnoresItsAzimuthBothWays)
{
    double amplitude = 0, phase = 0, direction = 0, dip = 0;
    TrueAttitudeToTrace(amplitude, phase, 45.0, 180.0, -90.0, 10.0, 70.0);
    // Were the azimuth of 10 applied in one direction only, the plane would come back turned by 10
    // degrees.
    TraceToTrueAttitude(direction, dip, phase, amplitude, -90.0, 10.0, 70.0);
    EXPECT_NEAR(direction, 180.0, 1e-6);
    EXPECT_NEAR(dip, 45.0, 1e-6);
}

double AngleGap(double a, double b)
{
    // Measures the short way round, so 359 and 1 are 2 apart rather than 358.
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

double RandomInclination(std::mt19937& random)
{
    // Half the draws hit exactly straight down, straight up or level, the special positions a
    // continuous distribution would practically never produce.
    std::uniform_int_distribution<int> kind(0, 5);
    switch (kind(random)) {
    case 0:
        return -90.0;
    case 1:
        return 90.0;
    case 2:
        return 0.0;
    default:
        return std::uniform_real_distribution<double>(-89.0, 89.0)(random);
    }
}

TEST(OrientationTest, TraceAndAttitudeRoundTripOverRandomHoles)
{
    std::mt19937 random(20261231);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    std::uniform_real_distribution<double> diameter(40.0, 200.0);
    std::uniform_real_distribution<double> dipAngle(2.0, 88.0);
    int checked = 0;
    for (int n = 0; n < 20000; ++n) {
        const double inclination = RandomInclination(random);
        const double azimuth = angle(random);
        const double d = diameter(random);
        const double direction = angle(random);
        const double dip = dipAngle(random);

        double amplitude = 0, phase = 0;
        TrueAttitudeToTrace(amplitude, phase, dip, direction, inclination, azimuth, d);
        // Skips planes without a trace and those almost parallel to the hole, whose very long
        // traces magnify rounding in the angles.
        if (amplitude < 0.0 || amplitude > 50.0 * d)
            continue;
        double backDirection = 0, backDip = 0;
        TraceToTrueAttitude(backDirection, backDip, phase, amplitude, inclination, azimuth, d);
        ASSERT_NEAR(backDip, dip, 1e-4) << "hole " << inclination << "/" << azimuth << " plane " << direction;
        ASSERT_LT(AngleGap(backDirection, direction), 1e-4)
            << "hole " << inclination << "/" << azimuth << " plane " << direction << "/" << dip;

        double againAmplitude = 0, againPhase = 0;
        TrueAttitudeToTrace(againAmplitude, againPhase, backDip, backDirection, inclination, azimuth, d);
        // The tolerance grows with the amplitude, and the added 1 keeps it usable for traces close
        // to zero.
        ASSERT_NEAR(againAmplitude, amplitude, 1e-6 * (1.0 + amplitude));
        ASSERT_LT(AngleGap(againPhase, phase), 1e-4);
        ++checked;
    }
    // Guards the skip above: a converter that kept reporting no trace would otherwise pass without
    // one comparison.
    EXPECT_GT(checked, 15000);
}

TEST(OrientationTest, TraceToAttitudeToTraceOverRandomTraces)
{
    std::mt19937 random(31122026);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    std::uniform_real_distribution<double> ratio(0.05, 5.0);
    for (int n = 0; n < 20000; ++n) {
        const double inclination = RandomInclination(random);
        const double azimuth = angle(random);
        const double d = 76.0;
        const double phase = angle(random);
        // The ratio is the tangent of the plane's tilt against the hole's cross-section. Capped at
        // 5, about 79 degrees, it never reaches a plane parallel to the hole, so no trace needs
        // skipping.
        const double amplitude = ratio(random) * d / 2.0;

        double direction = 0, dip = 0;
        TraceToTrueAttitude(direction, dip, phase, amplitude, inclination, azimuth, d);
        double backAmplitude = 0, backPhase = 0;
        TrueAttitudeToTrace(backAmplitude, backPhase, dip, direction, inclination, azimuth, d);
        ASSERT_NEAR(backAmplitude, amplitude, 1e-6 * amplitude) << "hole " << inclination << "/" << azimuth;
        ASSERT_LT(AngleGap(backPhase, phase), 1e-5) << "hole " << inclination << "/" << azimuth;
    }
}

TEST(OrientationTest, CameraFrameOfTheDefaultCamera)
{
    tagCameraFrame frame {};
    // Diameter is an input the caller sets in the frame; the call fills in the other fields and
    // must leave it alone.
    frame.Diameter = 70.0;
    CalcCameraFrame(frame, tagCameraGeometry {}, 1.0);
    EXPECT_NEAR(frame.Width, 35.0, 1e-9);
    EXPECT_NEAR(frame.Height, 35.0, 1e-9);
    EXPECT_NEAR(frame.HalfAngle, 30.0, 1e-6);
    EXPECT_DOUBLE_EQ(frame.Diameter, 70.0);

    // Reuses the frame, so this result still rests on the diameter of 70 set above.
    CalcCameraFrame(frame, tagCameraGeometry { 0.0, 44.0, 22.0, 11.0 }, 2.0);
    EXPECT_NEAR(frame.Width, 17.5, 1e-9);
    EXPECT_NEAR(frame.Height, 8.75, 1e-9);
}

} // namespace
