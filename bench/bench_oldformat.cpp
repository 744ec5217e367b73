/*
 * Times four operations on one generated document: writing and reading it as LMD, and the same two
 * as LMI. Prepare sets up the template, image link and borehole diameter, and Filled adds the
 * records, widths first because the discontinuities refer to them by number. The read benchmarks
 * write their file once before the timing and load it into a new document on each pass. Report
 * needs the written file, so it runs while the benchmark's folder object is still alive.
 */
#include "bench/BenchFolder.h"
#include "core/DataManager.h"
#include "files/ImageLinkInfo.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/WidthManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// Writing and reading a document of 32000 discontinuities (each with its
// mark line) and 16000 widths as an old LMD file, beside the same document
// written and read as an LMI file.

namespace {

// Half as many widths go with these. The deepest record lies at 10.01 + 31999 * 0.01 = 330 m,
// within the 400 m given to the image link.
constexpr int kDiscontinuities = 32000;

// A fresh document of 10..400 m with a template of one choice item.
std::unique_ptr<TDataManager> Prepare()
{
    auto data = std::make_unique<TDataManager>();
    TLumTemplate tpl;
    tagItemChoiceList choices {};
    choices.Count = 3;
    tpl.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    tpl.AddItem(REC_DIR_DIP, "Dip direction/dip", ITEM_DIPDIR_DIP, nullptr);
    tpl.AddItem("ATR_SORT", "Sort", ITEM_SORT, &choices);
    data->ApplyTemplate(tpl, -1);
    tagImageLinkInfo lum {};
    std::snprintf(lum.FileName, sizeof lum.FileName, "bench.LUM");
    lum.Values[0] = 10.0;
    lum.Values[1] = 400.0;
    data->SetImageLinks(1, &lum);
    data->SetBoreholeDiameter(76.0);
    return data;
}

std::unique_ptr<TDataManager> Filled()
{
    auto data = Prepare();
    for (int i = 0; i < kDiscontinuities / 2; ++i) {
        const double depth = 10.0 + i * 0.02;
        tagWidthRecord w {};
        w.recordedDepth1 = w.adjustedDepth1 = depth;
        w.recordedDepth2 = w.adjustedDepth2 = depth + 0.004;
        w.azimuth1 = (i * 7) % 360;
        w.azimuth2 = (i * 7 + 5) % 360;
        w.widthValue = 1 + i % 9;
        data->Widths()->InsertRecord(w);
    }
    for (int i = 0; i < kDiscontinuities; ++i) {
        tagDiscontinuityRecord d {};
        d.recordedDepth = d.adjustedDepth = 10.01 + i * 0.01;
        d.dipDirection = (i * 13) % 360;
        d.dip = 5 + i % 80;
        d.markAzimuth = (i * 17) % 360;
        // Width numbers start at 1: i = 0 links to width 1, i = 1 gets 0, i = 31998 links to width
        // 16000, so each width is linked once.
        d.widthLink = i % 2 == 0 ? i / 2 + 1 : 0;
        // Halving i gives a linked record its width's own value: i = 20 links to width 11, made at
        // index 10, and both hold 1 + 10 % 9 = 2.
        d.widthValue = 1 + (i / 2) % 9;
        d.userValues[0].integer = i % 4;
        d.lineWidth = 1;
        data->Discontinuities()->AddRecord(d);
    }
    return data;
}

void Report(benchmark::State& state, const std::string& path)
{
    state.SetBytesProcessed(static_cast<int64_t>(std::filesystem::file_size(path)) * state.iterations());
    // 1.5 * 32000 = 48000 records a pass, widths included.
    state.counters["records"]
        = benchmark::Counter(1.5 * kDiscontinuities * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_WriteLmd(benchmark::State& state)
{
    BenchFolder folder;
    auto data = Filled();
    for (auto _ : state) {
        if (!data->WriteOldFormat(NativePath(folder.File("bench.LMD")), 2))
            state.SkipWithError("write failed");
    }
    Report(state, folder.File("bench.LMD"));
}
BENCHMARK(BM_WriteLmd)->Unit(benchmark::kMillisecond);

void BM_ReadLmd(benchmark::State& state)
{
    BenchFolder folder;
    Filled()->WriteOldFormat(NativePath(folder.File("bench.LMD")), 2);
    for (auto _ : state) {
        state.PauseTiming();
        // The import gets a document that already has its template and image link, built with the
        // clock stopped. It is destroyed at the end of the loop body with the clock running, so
        // freeing it counts towards the read.
        auto data = Prepare();
        state.ResumeTiming();
        if (!data->ImportOldFormat(NativePath(folder.File("bench.LMD"))))
            state.SkipWithError("read failed");
    }
    Report(state, folder.File("bench.LMD"));
}
BENCHMARK(BM_ReadLmd)->Unit(benchmark::kMillisecond);

// The anchor: the same document in the program's own format.
void BM_WriteLmiOfTheSameDocument(benchmark::State& state)
{
    BenchFolder folder;
    auto data = Filled();
    std::string message;
    for (auto _ : state) {
        if (data->WriteDocument(NativePath(folder.File("bench.LMI")), message) != 1)
            state.SkipWithError("write failed");
    }
    Report(state, folder.File("bench.LMI"));
}
BENCHMARK(BM_WriteLmiOfTheSameDocument)->Unit(benchmark::kMillisecond);

void BM_ReadLmiOfTheSameDocument(benchmark::State& state)
{
    BenchFolder folder;
    std::string message;
    Filled()->WriteDocument(NativePath(folder.File("bench.LMI")), message);
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<TDataManager>();
        state.ResumeTiming();
        if (data->ReadDocument(NativePath(folder.File("bench.LMI")), message) == 0)
            state.SkipWithError("read failed");
    }
    Report(state, folder.File("bench.LMI"));
}
BENCHMARK(BM_ReadLmiOfTheSameDocument)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
