/*
 * Times exports and imports of one shared document against plain line writing and reading. The
 * document is built on first use, and the benchmark's argument picks a file name, which is all
 * that tells the formats apart here. Each benchmark works in a folder of its own; the import and
 * both anchors first export the file they need, outside the timed loop. Imports write back into
 * the shared document, so benchmarks that run later export what was stored last.
 */
#include "bench/BenchFolder.h"
#include "files/Vnexport.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Export and import of 32000 discontinuities in each exchange format, beside
// writing the same bytes line by line with stdio and reading them with
// std::getline: what the formats cost above moving their lines.

namespace {

constexpr int kRecords = 32000;

// Choices are numbered from 1: a count of 4 fills entries 1 to 4, and entry 0 stays zeroed.
tagItemChoiceList Choices(int count)
{
    tagItemChoiceList list {};
    list.Count = count;
    for (int k = 1; k <= count; ++k)
        std::snprintf(list.Choices[k].Name, sizeof list.Choices[k].Name, "choice %d", k);
    return list;
}

// Owns the layout and the stores together. Source hands out pointers to these members, so the
// exchange document it returns must not outlive this object.
struct BenchDocument {
    TLumTemplate layout;
    TDiscontinuityManager store { nullptr };
    TCommentManager comments { nullptr };

    BenchDocument()
    {
        const tagItemChoiceList four = Choices(4);
        layout.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
        layout.AddItem(ADJ_DEPTH, "Adjusted", ITEM_LENGTH, nullptr);
        layout.AddItem(REC_STR_DIP, "Strike/Dip", ITEM_STRIKE_DIP, nullptr);
        layout.AddItem("ATR_SORT", "Sort", ITEM_SORT, &four);
        layout.AddItem(REC_WIDTH, "Width", ITEM_WIDTH, nullptr);
        layout.AddItem("ATR_FORM", "Form", ITEM_ATTR, &four);
        layout.AddItem("ATR_CONDITION", "Condition", ITEM_ATTR, &four);
        layout.AddItem("ATR_REMARK", "Remark", ITEM_ATTR, &four);
        layout.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
        store.SetTemplate(layout);
        tagDiscontinuityRecord r {};
        // The values come from i alone, so each run exports the same data. Record 100 has depth
        // 11.0, adjusted depth 11.5, dip direction 700 % 360 = 340, dip 100 % 91 = 9 and width
        // 0.25 * 4 = 1.0.
        for (int i = 0; i < kRecords; ++i) {
            r.recordedDepth = 10.0 + i * 0.01;
            r.adjustedDepth = r.recordedDepth + 0.5;
            r.dipDirection = (i * 7) % 360;
            r.dip = i % 91;
            r.widthValue = 0.25 * (i % 8);
            // Runs through 0 to 4, so a value may be one of the four choices or 0, which lies
            // outside them; record 100 gets 0, 1, 2, 3.
            for (int k = 0; k < 4; ++k)
                r.userValues[k].integer = (i + k) % 5;
            store.AddRecord(r);
        }
    }
    TExchangeDocument Source()
    {
        TExchangeDocument d;
        d.discontinuities = &store;
        d.comments = &comments;
        d.layout = &layout;
        d.title = "Bench";
        d.widthDecimals = 2;
        // Elevation falls as depth grows: depth 10 gives 90, and depths beyond 100 give negative
        // elevations.
        d.elevationAtDepth = [](double depth) { return 100.0 - depth; };
        return d;
    }
    TImportTarget Target() { return ImportTargetOf(store, layout); }
};

BenchDocument& Document()
{
    // A function-local static is built on the first call. The benchmarks make that call before
    // their timed loops, so filling 32000 records is not measured.
    static BenchDocument document;
    return document;
}

const char* const kNames[] = { "bench.STR", "bench.DSD", "bench.CSV", "bench.HTM" };

void Report(benchmark::State& state, const std::string& path)
{
    // Reads the size from disk, so it has to run while the benchmark's folder still exists.
    state.SetBytesProcessed(static_cast<int64_t>(std::filesystem::file_size(path)) * state.iterations());
    state.counters["records"]
        = benchmark::Counter(double(kRecords) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_Export(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.File(kNames[state.range(0)]);
    const TExchangeDocument source = Document().Source();
    std::string message;
    // Anything but 1 counts as a failure, and the exporter's message becomes the benchmark's
    // error.
    for (auto _ : state)
        if (ExportDocumentData(NativePath(path), source, 2, 9, message) != 1)
            state.SkipWithError(message.c_str());
    state.SetLabel(kNames[state.range(0)]);
    Report(state, path);
}
BENCHMARK(BM_Export)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The anchor of an export: the same lines written one by one with stdio.
void BM_AnchorWriteLines(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.File(kNames[state.range(0)]);
    std::string message;
    ExportDocumentData(NativePath(path), Document().Source(), 2, 9, message);
    std::vector<std::string> lines;
    {
        // The scope closes the input before timing starts. std::getline drops the line feed, so it
        // is put back; a carriage return stays in the line because the file is opened as binary.
        std::ifstream in(path, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line + "\n");
    }
    const std::string copy = folder.File("copy.txt");
    for (auto _ : state) {
        // Opening and closing are timed too, since fclose is what pushes out the last buffered
        // bytes.
        FILE* out = std::fopen(copy.c_str(), "wb");
        for (const std::string& line : lines)
            std::fputs(line.c_str(), out);
        std::fclose(out);
    }
    state.SetLabel(kNames[state.range(0)]);
    Report(state, copy);
}
BENCHMARK(BM_AnchorWriteLines)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Reading and checking the whole file into a plan, then storing the values.
void BM_Import(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.File(kNames[state.range(0)]);
    std::string message;
    ExportDocumentData(NativePath(path), Document().Source(), 2, 9, message);
    const TImportTarget target = Document().Target();
    for (auto _ : state) {
        // A new plan per iteration, so nothing read earlier is carried over. Reading and applying
        // are both inside the time.
        TPolnetImport plan;
        if (ImportDocumentData(NativePath(path), target, 9, plan, message) != 1)
            state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(ApplyImportPlan(Document().store, plan));
    }
    state.SetLabel(kNames[state.range(0)]);
    Report(state, path);
}
// Imports cover the first two names, bench.STR and bench.DSD, whereas exports cover all four.
BENCHMARK(BM_Import)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The anchor of an import: the same file's lines read with std::getline.
void BM_AnchorReadLines(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.File(kNames[state.range(0)]);
    std::string message;
    ExportDocumentData(NativePath(path), Document().Source(), 2, 9, message);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::size_t bytes = 0;
        // The string lives through the whole loop, so its buffer is reused from line to line. The
        // byte sum gives the reads a result the compiler must keep.
        for (std::string line; std::getline(in, line);)
            bytes += line.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(kNames[state.range(0)]);
    Report(state, path);
}
BENCHMARK(BM_AnchorReadLines)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
