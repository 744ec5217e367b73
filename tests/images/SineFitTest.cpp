/*
 * Checks the fitting of a sine trace through three wall points, the cutting of its numbers and the
 * reading of a depth off it. Test points come from a small formula kept here, so the fit is
 * compared with a curve known beforehand. An amplitude of -1 marks a plane parallel to the hole,
 * which has no sine to evaluate.
 */
#include "images/SineFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kRad = 0.01745329252;

// The curve crosses its centre at the phase and is deepest a quarter turn on: centre 10, amplitude
// 0.05 and phase 30 give 10.05 at azimuth 120.
double Depth(double centre, double amplitude, double phase, double azimuth)
{
    return centre + amplitude * std::sin((azimuth - phase) * kRad);
}

} // namespace

TEST(SineFit, DegenerateHandlesGiveFlatOrParallelTraces)
{
    // When two handles share an azimuth, the remaining one decides the trace: its depth becomes
    // the centre and its azimuth, folded into 0..360, the phase. Two handles at 30 and a third at
    // -60 with depth 10.4 give centre 10.4 and phase 300.
    const struct {
        const char* what;
        std::array<TWallPoint, 3> handles;
        TSineTrace expect;
    } cases[] = {
        { "one depth", { { { -100, 12.5 }, { 20, 12.5 }, { 140, 12.5 } } }, { 12.5, 0.0, 0.0 } },
        { "0 and 1 at one azimuth", { { { 30, 10.0 }, { 30, 10.2 }, { -60, 10.4 } } },
            { 10.4, -1.0, 300.0 } },
        { "1 and 2 at one azimuth", { { { -45, 10.1 }, { 90, 10.2 }, { 90, 10.4 } } },
            { 10.1, -1.0, 315.0 } },
        { "0 and 2 at one azimuth", { { { 10, 10.1 }, { 100, 10.2 }, { 10, 10.4 } } },
            { 10.2, -1.0, 100.0 } },
        { "-180 and +180", { { { -180, 10.1 }, { 60, 10.2 }, { 180, 10.4 } } }, { 10.2, -1.0, 60.0 } },
        { "a hair apart", { { { 20, 10.1 }, { 20.001, 10.3 }, { 150, 10.4 } } }, { 10.4, -1.0, 150.0 } },
    };
    for (const auto& c : cases) {
        const TSineTrace t = FitTraceToHandles(c.handles);
        EXPECT_DOUBLE_EQ(t.centre, c.expect.centre) << c.what;
        EXPECT_DOUBLE_EQ(t.amplitude, c.expect.amplitude) << c.what;
        EXPECT_DOUBLE_EQ(t.phase, c.expect.phase) << c.what;
    }
}

TEST(SineFit, HandlesOnASinusoidFitBackToIt)
{
    double label = 0.0;
    TSineTrace t = FitTraceToHandles({ { { -150, Depth(10, 0.05, 30, -150) },
        { -20, Depth(10, 0.05, 30, -20) }, { 100, Depth(10, 0.05, 30, 100) } } });
    RoundTrace(t, label);
    EXPECT_DOUBLE_EQ(t.centre, 10.0);
    EXPECT_DOUBLE_EQ(t.amplitude, 0.05);
    EXPECT_DOUBLE_EQ(t.phase, 30.0);

    // Every phase round the turn, on both sides of the sign turn: amplitude
    // positive, phase in 0..360, all three handles on the curve.
    for (int phase = 0; phase < 360; phase += 15) {
        // The second set is out of azimuth order, so the fit cannot rely on sorted handles.
        for (const auto& az :
            { std::array<double, 3> { -170, -50, 80 }, std::array<double, 3> { 100, -120, 5 } }) {
            const std::array<TWallPoint, 3> h { { { az[0], Depth(20, 0.3, phase, az[0]) },
                { az[1], Depth(20, 0.3, phase, az[1]) }, { az[2], Depth(20, 0.3, phase, az[2]) } } };
            const TSineTrace f = FitTraceToHandles(h);
            EXPECT_NEAR(f.amplitude, 0.3, 1e-9) << phase;
            EXPECT_NEAR(f.centre, 20.0, 1e-9) << phase;
            EXPECT_GE(f.phase, 0.0) << phase;
            EXPECT_LT(f.phase, 360.0) << phase;
            for (const TWallPoint& p : h)
                EXPECT_NEAR(TraceDepthAt(f, p.azimuth), p.depth, 1e-9) << phase;
        }
    }
}

TEST(SineFit, RoundingCutsLikeTheDocument)
{
    // Centre and amplitude keep five decimals, angles two, cut toward zero: 10.123456789 becomes
    // 10.12345 and -3.000004 becomes -3.0. A value a tiny margin short of the next step is
    // carried, so 29.9999999999 gives 30.0.
    const struct {
        TSineTrace in;
        double label;
        TSineTrace out;
        double labelOut;
    } cases[] = {
        { { 10.123456789, 0.0123456, 123.456789 }, 140.009, { 10.12345, 0.01234, 123.45 }, 140.0 },
        { { 9.9999999999, 0.0499999999, 29.9999999999 }, 219.999999, { 10.0, 0.05, 30.0 }, 219.99 },
        { { 1.0, 0.5, 29.9999999 }, 0.0, { 1.0, 0.5, 29.99 }, 0.0 }, // no carry below the sixth digit
        { { -3.000004, -1.0, 300.0 }, -20.5, { -3.0, -1.0, 300.0 }, -20.5 },
    };
    for (const auto& c : cases) {
        // RoundTrace changes both arguments in place, so it gets copies of the const table's
        // values.
        TSineTrace t = c.in;
        double label = c.label;
        RoundTrace(t, label);
        EXPECT_DOUBLE_EQ(t.centre, c.out.centre);
        EXPECT_DOUBLE_EQ(t.amplitude, c.out.amplitude);
        EXPECT_DOUBLE_EQ(t.phase, c.out.phase);
        EXPECT_DOUBLE_EQ(label, c.labelOut);
    }
}

TEST(SineFit, ParallelPlaneHasNoDepthProfile)
{
    // With the sine applied, 5 - sin(-90 degrees) would give 6; the -1 marker makes the centre
    // come back instead.
    EXPECT_DOUBLE_EQ(TraceDepthAt({ 5.0, -1.0, 90.0 }, 0.0), 5.0);
    EXPECT_DOUBLE_EQ(TraceDepthAt({ 5.0, 0.5, 90.0 }, 180.0), 5.5);
    EXPECT_TRUE(SameAzimuth(-180.0, 180.0));
    EXPECT_TRUE(SameAzimuth(359.999, -0.001));
    EXPECT_FALSE(SameAzimuth(0.0, 0.25));
}
