// The overlay of a full Lum window: 300 discontinuities on the widest fixed
// view, laid out and turned into paths, beside the bare sines they need.
#include "images/DrawLines.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
constexpr int kWidth = 1440;
constexpr int kHeight = 800;

TDrawLines FullOverlay()
{
    TDrawLines overlay;
    overlay.SetFontHeight(12);
    overlay.SetViewGeometry(80, 30, kWidth, kHeight, 90, 20, 10.0, 2000.0, kWidth / 360.0);
    for (int i = 1; i <= kMaxMarks; ++i) {
        tagDiscontinuityRecord r {};
        r.recordedDepth = 10.0 + 0.4 * i / kMaxMarks;
        r.traceAmplitude = 0.01 + 0.0001 * i;
        r.tracePhase = (i * 37) % 360;
        r.markAzimuth = (i * 53) % 360 - 180;
        r.lineType = i % 5;
        r.lineWidth = 1;
        overlay.AddCrackMark(i, r);
    }
    return overlay;
}

void BM_DrawMarks(benchmark::State& state)
{
    TDrawLines overlay = FullOverlay();
    for (auto _ : state) {
        // As after a scroll: the scene is built again.
        overlay.SetTopDepth(overlay.TopDepth());
        const TOverlayScene& scene = overlay.DrawMarks();
        benchmark::DoNotOptimize(scene.paths.data());
    }
    state.SetItemsProcessed(state.iterations() * kMaxMarks);
}
BENCHMARK(BM_DrawMarks)->Unit(benchmark::kMillisecond);

void BM_LayoutLabels(benchmark::State& state)
{
    TDrawLines overlay = FullOverlay();
    for (auto _ : state) {
        overlay.LayoutLabels();
        benchmark::DoNotOptimize(overlay.RowEntry(0));
    }
    state.SetItemsProcessed(state.iterations() * kMaxMarks);
}
BENCHMARK(BM_LayoutLabels)->Unit(benchmark::kMicrosecond);

// The floor: one sine per mark and pixel column, nothing kept.
void BM_BareSines(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0.0;
        for (int m = 0; m < kMaxMarks; ++m)
            for (int i = 0; i < kWidth; ++i)
                sum += std::sin((i * 0.25 - m) * 0.01745329252);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMaxMarks);
}
BENCHMARK(BM_BareSines)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
