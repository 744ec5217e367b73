// Refilling a Lum window's marks from a document at the stores' full size of
// 32000 discontinuities, widths and comments: every record is looked at,
// since traces and spans may reach the view from far outside it.
#include "bench/BenchDocument.h"
#include "core/DataManager.h"
#include "core/ui/LumMarkFiller.h"
#include "images/DrawLines.h"
#include "model/CommentManager.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/WidthManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {
constexpr int kRecords = 32000;
constexpr double kSpacing = 0.01; // metres between records

// One rebuild of a 0.3 m view in the middle of the hole, as after a scroll.
void BM_RefillMarksFromFullStores(benchmark::State& state)
{
    TDataManager data;
    FillBenchDocument(data, kRecords, kSpacing, true);
    TDrawLines overlay;
    overlay.SetFontHeight(12);
    overlay.SetViewGeometry(80, 30, 360, 600, 90, 20, 10.0 + kRecords * kSpacing / 2, 2000.0, 1.0);
    for (auto _ : state) {
        overlay.ClearAll();
        FillLumMarksFrom(overlay, data);
        benchmark::DoNotOptimize(overlay.MarkCount());
    }
    state.SetLabel(std::to_string(overlay.MarkCount()) + " marks");
    state.SetItemsProcessed(state.iterations() * 3 * kRecords);
}
BENCHMARK(BM_RefillMarksFromFullStores)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
