/*
 * Checks that reusing per-column rows between redraws never alters what is drawn in the cases
 * tried here. One overlay is refilled through a chain of view and record changes, and after each
 * its scene is compared with that of a new overlay filled from the same state. A second test goes
 * below the overlay and compares the kept offset and sine rows, bit for bit, with rows computed on
 * the spot. The view and the records are plain structs that the steps edit, and Fill carries them
 * into an overlay.
 */
#include "images/TraceColumns.h"
#include "images/DrawLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the window sets on its overlay before a refill.
struct TViewState {
    double topDepth = 10.0;
    int width = 360;
    double leftAzimuth = -180.0;
    double turnStart = -180.0;
    double scaleX = 1.0;
    bool mirror = false;
    bool reverse = false;
};

struct TDocument {
    std::vector<tagDiscontinuityRecord> cracks;
    std::vector<tagWidthRecord> widths;
    std::vector<tagCommentRecord> comments;
};

// The record starts zeroed, so fields not set here are the same in any two records. The label mark
// is put at the trace's own phase.
tagDiscontinuityRecord Crack(double depth, double amplitude, double phase, int lineType, int lineWidth)
{
    tagDiscontinuityRecord r {};
    r.recordedDepth = depth;
    r.traceAmplitude = amplitude;
    r.tracePhase = phase;
    r.markAzimuth = phase;
    r.dipDirection = 120;
    r.dip = 45;
    r.lineType = lineType;
    r.lineWidth = lineWidth;
    r.colour = 0x00FF00;
    return r;
}

TDocument Document()
{
    TDocument d;
    // Shallow, steep (far taller than the view), along the hole, dashed, wide;
    // phases that share a sine row and phases that differ only in sign.
    const double phases[] = { 0.0, -0.0, 37.5, 90.0, -45.0, 180.0, 359.9, 37.5 };
    const double amplitudes[] = { 0.01, 0.5, -1.0, 0.03, 0.004, 2.0, 0.02, 0.06 };
    // Depths go from 10.02 to 10.125 in steps of 0.015, while line types cycle through 0..4 and
    // widths through 1..3, so neighbouring records differ in pen as well as shape.
    for (int i = 0; i < 8; ++i)
        d.cracks.push_back(Crack(10.02 + 0.015 * i, amplitudes[i], phases[i], i % 5, 1 + i % 3));
    tagWidthRecord w {};
    w.recordedDepth1 = 10.05;
    w.recordedDepth2 = 10.06;
    w.azimuth1 = 10;
    w.azimuth2 = 40;
    w.widthValue = 1.5;
    d.widths.push_back(w);
    tagCommentRecord c {};
    c.type = 0;
    c.recordedDepth1 = c.recordedDepth2 = 10.07;
    // Copying at most one byte less than the field leaves its last byte at the zero set above, so
    // the text stays terminated.
    std::strncpy(c.text, "kept rows", sizeof c.text - 1);
    d.comments.push_back(c);
    return d;
}

// Sets up the view first and adds the marks afterwards, so that they are added under the current
// view. ClearAll comes in between because the kept overlay still holds the marks of the previous
// step. Mark numbers count from 1, while the vectors count from 0.
void Fill(TDrawLines& o, const TViewState& v, const TDocument& d)
{
    o.SetFontHeight(12);
    o.SetViewGeometry(50, 30, 360, 280, 90, 20, v.topDepth, 2048.0, v.scaleX);
    o.SetHorizontalRange(v.width, v.leftAzimuth);
    o.SetTurnStart(v.turnStart);
    o.SetFlips(v.mirror, v.reverse);
    o.ClearAll();
    for (std::size_t i = 0; i < d.widths.size(); ++i)
        o.AddWidthMark(int(i) + 1, d.widths[i]);
    for (std::size_t i = 0; i < d.cracks.size(); ++i)
        o.AddCrackMark(int(i) + 1, d.cracks[i]);
    for (std::size_t i = 0; i < d.comments.size(); ++i)
        o.AddCommentMark(int(i) + 1, d.comments[i]);
}

// Compares by position, so the order of paths and texts must agree too, not just their content.
// The sizes are asserted before the loops because both scenes are indexed with one counter; a
// mismatch there ends this helper but not the calling test.
void ExpectSameScene(const TOverlayScene& kept, const TOverlayScene& fresh, const std::string& step)
{
    SCOPED_TRACE(step);
    ASSERT_EQ(kept.paths.size(), fresh.paths.size());
    for (std::size_t i = 0; i < kept.paths.size(); ++i) {
        const TOverlayPath& a = kept.paths[i];
        const TOverlayPath& b = fresh.paths[i];
        EXPECT_EQ(a.pen.colour, b.pen.colour);
        EXPECT_EQ(a.pen.width, b.pen.width);
        EXPECT_EQ(a.pen.style, b.pen.style);
        EXPECT_EQ(a.points, b.points) << "path " << i;
    }
    ASSERT_EQ(kept.texts.size(), fresh.texts.size());
    for (std::size_t i = 0; i < kept.texts.size(); ++i) {
        EXPECT_EQ(kept.texts[i].x, fresh.texts[i].x);
        EXPECT_EQ(kept.texts[i].y, fresh.texts[i].y);
        EXPECT_EQ(kept.texts[i].text, fresh.texts[i].text);
    }
}

} // namespace

// One overlay lives through scrolls, view changes and record edits, as the
// window's does; after each step its scene equals that of an overlay made
// afresh for the same view and records.
TEST(TraceColumns, KeptRowsDrawWhatAFreshOverlayDraws)
{
    // View and records carry over from step to step, so changes add up: a step runs on everything
    // done before it. The last one resets the view but keeps the edited records.
    TDocument doc = Document();
    TViewState view;
    struct Step {
        const char* name;
        std::function<void(TViewState&, TDocument&)> change;
    };
    const Step steps[] = {
        { "first view", [](TViewState&, TDocument&) {} },
        { "scrolled down", [](TViewState& v, TDocument&) { v.topDepth = 10.05; } },
        { "scrolled back", [](TViewState& v, TDocument&) { v.topDepth = 10.0; } },
        { "phase edited",
            [](TViewState&, TDocument& d) {
                // The last record also had phase 37.5 and keeps it, so its sine row must stay as
                // it was while this record moves to a row for 38.
                d.cracks[2].tracePhase = 38.0;
                d.cracks[3].traceAmplitude = 0.08;
            } },
        { "record added with a phase seen before",
            [](TViewState&, TDocument& d) { d.cracks.push_back(Crack(10.11, 0.05, 90.0, 0, 1)); } },
        { "record removed", [](TViewState&, TDocument& d) { d.cracks.erase(d.cracks.begin() + 4); } },
        { "scrolled sideways",
            [](TViewState& v, TDocument&) {
                // Columns 0..300 now cover -120..180, a part of the turn, while the turn itself
                // still starts at -180.
                v.width = 300;
                v.leftAzimuth = -120.0;
            } },
        { "upward hole", [](TViewState& v, TDocument&) { v.mirror = v.reverse = true; } },
        { "upward hole scrolled", [](TViewState& v, TDocument&) { v.topDepth = 10.03; } },
        { "orientation reference from 90",
            [](TViewState& v, TDocument&) {
                // The flips are undone here because they would otherwise carry over from the
                // upward-hole steps.
                v.mirror = v.reverse = false;
                v.width = 360;
                v.leftAzimuth = v.turnStart = 90.0;
            } },
        { "zoomed sideways", [](TViewState& v, TDocument&) { v.scaleX = 2.0; } },
        { "back to the first view", [](TViewState& v, TDocument&) { v = TViewState {}; } },
    };
    TDrawLines kept;
    for (const Step& step : steps) {
        step.change(view, doc);
        Fill(kept, view, doc);
        // Made anew in each pass, so it has no rows left from an earlier view to draw from.
        TDrawLines fresh;
        Fill(fresh, view, doc);
        const TOverlayScene& scene = kept.DrawMarks();
        ExpectSameScene(scene, fresh.DrawMarks(), step.name);
        // Each trace as worked out alone, without kept rows, is in the scene.
        for (const tagDiscontinuityRecord& c : doc.cracks) {
            // A trace can come back as several pieces, and each must appear in the scene as one
            // path with exactly the same points. This check does not depend on the mark-adding
            // path that both overlays share.
            for (const std::vector<TOverlayPoint>& trace :
                fresh.SinusoidPaths(c.lineType, c.traceAmplitude, c.tracePhase, c.recordedDepth)) {
                const bool found = std::any_of(scene.paths.begin(), scene.paths.end(),
                    [&trace](const TOverlayPath& p) { return p.points == trace; });
                EXPECT_TRUE(found) << step.name << ", phase " << c.tracePhase;
            }
        }
    }
}

// The kept rows hold what working them out gives, for a view and a phase.
TEST(TraceColumns, RowsEqualRowsWorkedOut)
{
    TTraceColumns columns;
    // Column counts match span times scale: 90..450 at scale 2 gives 360 * 2 = 720, and -120..180
    // at scale 1 gives 300.
    const TTraceColumns::View views[] = { { -180.0, 180.0, 360, 1.0, false }, { 90.0, 450.0, 720, 2.0, true },
        { -120.0, 180.0, 300, 1.0, false } };
    // The second round returns to views that others have replaced in the meantime, so rows left
    // from a different view would show up as differences.
    for (int round = 0; round < 2; ++round) {
        for (const TTraceColumns::View& view : views) {
            // 45.5 comes twice in a row to ask for a row that was just built, and 0.0 with -0.0
            // tries phases that compare equal but differ in their bits.
            for (double phase : { 0.0, -0.0, 45.5, 45.5, 270.0 }) {
                std::vector<double> offsets(view.columns), sines(view.columns);
                TTraceColumns::FillOffsets(view, offsets.data());
                TTraceColumns::FillSines(view, phase, sines.data());
                // Both pointers are taken before either is read, so the offsets must survive the
                // request for sines.
                const double* keptOffsets = columns.Offsets(view);
                const double* keptSines = columns.Sines(view, phase);
                for (int i = 0; i < view.columns; ++i) {
                    // Comparing bytes tells 0.0 from -0.0, which == would treat as equal.
                    ASSERT_EQ(std::memcmp(&keptOffsets[i], &offsets[i], sizeof(double)), 0) << i;
                    ASSERT_EQ(std::memcmp(&keptSines[i], &sines[i], sizeof(double)), 0) << i;
                }
            }
            // Called once the comparisons for this view are done, so no row pointer is used across
            // builds.
            columns.NextBuild();
        }
    }
}
