// One 3-D frame as a rotation step draws it: the picture cleared, the view
// lines projected onto the cylinder (shown width 1440, 1000 rows), and 300
// discontinuity traces on the visible half.
#include "images/CylinderView.h"
#include "images/DIBitmap.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kShownWidth = 1440;
constexpr int kRows = 1000;
constexpr int kLineWidth = 720;
constexpr int kTraces = 300;

// Bitmaps, view and wall are set up before the timed loop, so a frame's time covers clearing,
// projecting and tracing. A failed bitmap skips the benchmark before the loop is entered.
void Frame(benchmark::State& state, int bits, bool outer)
{
    TCylinderView view;
    view.SetImage(kLineWidth, 0);
    view.Setup3D(kShownWidth, kRows);
    const TCylinderSize size = view.Get3DSize(kShownWidth, kRows, false);
    int status = 0;
    RDIBitmap source;
    RDIBitmap target;
    if (source.Create(kLineWidth, kRows, bits, 96, status) == 0
        || target.Create(size.width, size.height, bits, 96, status) == 0) {
        state.SkipWithError("bitmaps");
        return;
    }
    // Gives the source a byte gradient that wraps at 256: row 3, byte 255 becomes 258 and is
    // stored as 2.
    for (int r = 0; r < kRows; ++r) {
        std::uint8_t* row = source.RowPointer(r);
        for (int i = 0; i < source.Stride(); ++i)
            row[i] = static_cast<std::uint8_t>(r + i);
    }
    const TShownWall wall = ShownWall(kLineWidth, kRows, 0, false, 1000000, 1000000, 50, 1);
    TTrace3DGeometry g;
    // Kept outside the loop so that its storage can serve again from trace to trace and frame to
    // frame.
    std::vector<std::vector<TFigurePoint>> paths;
    int angle = 0;
    std::size_t points = 0;
    for (auto _ : state) {
        target.FillRows(0, size.height, 0, 0, 0);
        view.Project3D(source, target, angle, false, outer);
        Prepare3DTraces(view, { wall, size.width, size.height, angle, false, outer, 20, 40 }, g);
        for (int t = 0; t < kTraces; ++t) {
            // The arguments vary with t, so no two traces of a frame are the same: t = 299 passes
            // 0.0399, 2093 % 360 = 293 and 10.299.
            Trace3DPaths(g, 0.01 + t * 0.0001, t * 7 % 360, 10.0 + t * 0.001, paths);
            points += paths.size();
        }
        // Carries the angle into the next iteration, so successive frames show the cylinder turned
        // further.
        angle = RotateAngle(angle, 5, false);
        benchmark::DoNotOptimize(target.RowPointer(0));
    }
    // The sum of path counts is handed over here so that the compiler has to keep it.
    benchmark::DoNotOptimize(points);
}

void BM_Frame24Outer(benchmark::State& state)
{
    Frame(state, 24, true);
}
void BM_Frame24Inner(benchmark::State& state)
{
    Frame(state, 24, false);
}
void BM_Frame8Outer(benchmark::State& state)
{
    Frame(state, 8, true);
}

// Projection alone, with no clearing and no traces: set beside BM_Frame24Outer, which uses the
// same sizes, depth and side, it shows how much of a frame goes to the other two steps.
void BM_ProjectOnly24(benchmark::State& state)
{
    TCylinderView view;
    view.SetImage(kLineWidth, 0);
    view.Setup3D(kShownWidth, kRows);
    const TCylinderSize size = view.Get3DSize(kShownWidth, kRows, false);
    int status = 0;
    RDIBitmap source;
    RDIBitmap target;
    if (source.Create(kLineWidth, kRows, 24, 96, status) == 0
        || target.Create(size.width, size.height, 24, 96, status) == 0) {
        state.SkipWithError("bitmaps");
        return;
    }
    int angle = 0;
    for (auto _ : state) {
        view.Project3D(source, target, angle, false, true);
        angle = RotateAngle(angle, 5, false);
        benchmark::DoNotOptimize(target.RowPointer(0));
    }
}

} // namespace

BENCHMARK(BM_Frame24Outer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame24Inner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame8Outer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectOnly24)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
