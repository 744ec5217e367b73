#include "images/TraceHandles.h"

#include "images/DrawLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// 360 px for the turn -180..180, 2000 px a metre from depth 10.
TDrawLines MakeOverlay()
{
    TDrawLines overlay;
    overlay.SetViewGeometry(0, 0, 360, 400, 460, 365, 10.0, 2000.0, 1.0);
    overlay.SetHorizontalRange(360, -180.0);
    return overlay;
}

} // namespace

TEST(TraceHandles, NewTraceColumnsWrapIntoTheTurn)
{
    const struct {
        int x, width;
        std::array<int, 3> expect;
    } cases[] = {
        { 100, 360, { 100, 220, 340 } },
        { 300, 360, { 300, 60, 180 } },
        { 0, 180, { 0, 60, 120 } },
        { 50, 0, { 50, 50, 50 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewTraceHandleColumns(c.x, c.width), c.expect) << c.x << " " << c.width;
}

TEST(TraceHandles, PressMovesTheNearestHandle)
{
    const struct {
        int press;
        std::array<int, 3> handles;
        int expect;
    } cases[] = {
        { 100, { 90, 200, 300 }, 0 },
        { 190, { 90, 200, 300 }, 1 },
        { 290, { 90, 200, 300 }, 2 },
        { 150, { 100, 200, 300 }, 1 }, // 0 and 1 tie: 1
        { 100, { 50, 200, 150 }, 2 }, // 2 ties with the nearer 0: 2
        { 200, { 100, 250, 150 }, 1 }, // 2 ties with the nearer 1: 1
        { 205, { 100, 250, 170 }, 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestTraceHandle(c.press, c.handles), c.expect) << c.press;
}

TEST(TraceHandles, DefaultLabelAzimuthByReferenceAndMirror)
{
    const struct {
        bool relative;
        int reference;
        double plain, mirrored;
    } cases[] = {
        { true, 1, 70, 290 },
        { true, 2, 160, 20 },
        { true, 3, 250, 110 },
        { true, 4, 340, 200 },
        { true, 0, 140, 220 },
        { true, 5, 140, 220 },
        { false, 2, 140, 220 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultLabelAzimuth(false, c.relative, c.reference), c.plain) << c.reference;
        EXPECT_EQ(DefaultLabelAzimuth(true, c.relative, c.reference), c.mirrored) << c.reference;
    }
}

TEST(TraceHandles, HandleLimitsAndVisibility)
{
    EXPECT_EQ(ClampHandleCentreX(-5, 0, 360), 0);
    EXPECT_EQ(ClampHandleCentreX(400, 0, 360), 360);
    EXPECT_EQ(ClampHandleCentreX(120, 0, 360), 120);
    EXPECT_TRUE(HandleVisible({ 0, 0 }, 360, 400));
    EXPECT_FALSE(HandleVisible({ 360, 10 }, 360, 400));
    EXPECT_FALSE(HandleVisible({ 10, -1 }, 360, 400));
    EXPECT_EQ(HandleTopLeft({ 10, 20 }), (THandlePoint { 6, 16 }));
}

TEST(TraceHandles, NewTraceIsFlatThenFollowsItsHandles)
{
    const TDrawLines overlay = MakeOverlay();
    TTraceEdit edit;
    edit.Start({ 100, 200 }, 360, 140.0, overlay);
    EXPECT_DOUBLE_EQ(edit.Trace().centre, 10.1);
    EXPECT_EQ(edit.Trace().amplitude, 0.0);
    EXPECT_EQ(edit.Handle(0), (THandlePoint { 100, 200 }));
    EXPECT_EQ(edit.Handle(1), (THandlePoint { 220, 200 }));
    EXPECT_EQ(edit.Handle(2), (THandlePoint { 340, 200 }));
    // Label at 140 degrees on the flat trace (the overlay truncates 199.99..).
    EXPECT_EQ(edit.Handle(kLabelHandleTag), (THandlePoint { 320, 199 }));

    // A press in the label column changes nothing.
    EXPECT_FALSE(edit.Press({ 365, 100 }, 360, overlay));
    // A press near handle 1 moves it and refits through all three.
    ASSERT_TRUE(edit.Press({ 210, 100 }, 360, overlay));
    EXPECT_EQ(edit.Handle(1), (THandlePoint { 210, 100 }));
    const TSineTrace& t = edit.Trace();
    EXPECT_GT(t.amplitude, 0.0);
    for (int tag = 0; tag < 3; ++tag) {
        const auto [az, depth] = overlay.PixelToAzDepth(edit.Handle(tag).x, edit.Handle(tag).y);
        EXPECT_NEAR(TraceDepthAt(t, az), depth, 2e-5) << tag;
    }
    // The label handle sits on the new trace at the label azimuth.
    EXPECT_EQ(edit.Handle(kLabelHandleTag).x, 320);
    EXPECT_NEAR(edit.Handle(kLabelHandleTag).y, (TraceDepthAt(t, 140.0) - 10.0) * 2000.0, 1.0);

    // Dragging the label handle only moves the label azimuth.
    const TSineTrace before = edit.Trace();
    edit.ReleaseHandle(kLabelHandleTag, { 300, 50 }, overlay);
    EXPECT_DOUBLE_EQ(edit.LabelAzimuth(), 120.0);
    EXPECT_EQ(edit.ActiveHandle(), kLabelHandleTag);
    EXPECT_EQ(edit.Trace().phase, before.phase);
    EXPECT_EQ(edit.Trace().amplitude, before.amplitude);

    // Dropping handle 2 on handle 0's column makes the parallel plane
    // through handle 1.
    edit.ReleaseHandle(2, { 100, 300 }, overlay);
    EXPECT_EQ(edit.Trace().amplitude, -1.0);
    EXPECT_DOUBLE_EQ(edit.Trace().phase, 30.0);
    EXPECT_DOUBLE_EQ(edit.Trace().centre, 10.05);
}

TEST(TraceHandles, ResumedTraceGetsHandlesOnItsTraceAcrossTheView)
{
    // A mirrored view (an upward hole) shows the azimuths right to left; a
    // view may start at any azimuth.
    const struct {
        bool mirrored;
        double left;
        double azimuths[3]; // shown at columns 60, 180, 300
        std::optional<int> labelX;
    } cases[] = {
        { false, -180.0, { -120.0, 0.0, 120.0 }, 40 }, // 220 folds to -140
        { true, -180.0, { 120.0, 0.0, -120.0 }, 320 },
        { false, 0.0, { 60.0, 180.0, 300.0 }, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mirrored << " " << c.left);
        TDrawLines overlay = MakeOverlay();
        overlay.SetHorizontalRange(360, c.left);
        overlay.SetFlips(c.mirrored, false);
        TTraceEdit edit;
        edit.Resume({ 10.1, 0.02, 30.0 }, 220.0, overlay, 360);
        const int xs[] = { 60, 180, 300 };
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(edit.Handle(i).x, xs[i]) << i;
            EXPECT_EQ(edit.Handle(i).y,
                static_cast<int>(
                    (10.1 + 0.02 * std::sin((c.azimuths[i] - 30.0) * 0.01745329252) - 10.0) * 2000.0))
                << i;
            // Each handle's own wall point lies on the trace, so a move refits through true points.
            const auto [az, depth] = overlay.PixelToAzDepth(edit.Handle(i).x, edit.Handle(i).y);
            EXPECT_NEAR(az, c.azimuths[i], 1e-9) << i;
            EXPECT_NEAR(TraceDepthAt(edit.Trace(), az), depth, 1e-3) << i;
        }
        if (c.labelX) {
            EXPECT_EQ(edit.Handle(kLabelHandleTag).x, *c.labelX);
        }
    }
}
