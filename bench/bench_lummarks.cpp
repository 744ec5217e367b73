// Refilling a Lum window's marks from a document at the stores' full size of
// 32000 discontinuities, widths and comments: every record is looked at,
// since traces and spans may reach the view from far outside it.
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

void FillDocument(TDataManager& data)
{
    TLumTemplate pattern;
    pattern.AddItem(REC_DEPTH, REC_DEPTH, ITEM_LENGTH, nullptr);
    pattern.AddItem(REC_DIR_DIP, REC_DIR_DIP, ITEM_DIPDIR_DIP, nullptr);
    if (!data.ApplyTemplate(pattern, -1))
        std::abort();
    for (int i = 0; i < kRecords; ++i) {
        const double depth = 10.0 + i * kSpacing;
        tagDiscontinuityFixed crack {};
        crack.recordedDepth = crack.adjustedDepth = depth;
        crack.traceAmplitude = 0.02;
        crack.lineWidth = 1;
        data.Discontinuities()->AddFixedRecord(crack);
        tagWidthRecord width {};
        width.recordedDepth1 = width.adjustedDepth1 = depth;
        width.recordedDepth2 = width.adjustedDepth2 = depth + 0.003;
        width.azimuth1 = 10;
        width.azimuth2 = 30;
        data.Widths()->InsertRecord(width);
        tagCommentRecord comment {};
        comment.recordedDepth1 = comment.adjustedDepth1 = depth;
        comment.recordedDepth2 = comment.adjustedDepth2 = depth;
        comment.text[0] = 'a';
        data.Comments()->AddRecord(comment);
    }
}

// One rebuild of a 0.3 m view in the middle of the hole, as after a scroll.
void BM_RefillMarksFromFullStores(benchmark::State& state)
{
    TDataManager data;
    FillDocument(data);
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
