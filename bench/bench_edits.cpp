// Record edits through the data manager on a full document of 32000
// discontinuities and 32000 widths: 16000 comments added one by one at
// random depths, beside the same adds on a bare sorted vector of the
// 200-byte comment records.
#include "bench/BenchDocument.h"
#include "bench/BenchPairs.h"
#include "core/DataManager.h"
#include "model/CommentManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {
constexpr int kRecords = 32000;
constexpr int kComments = 16000;
constexpr double kSpacing = 0.01;

// The fixed seed gives both benchmarks the same depths in the same order. They range from 10.0 to
// 330.0 (32000 * 0.01 above the start), the stretch the document's other records cover, so the
// adds land all over it.
std::vector<tagCommentRecord> Comments()
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> depth(10.0, 10.0 + kRecords * kSpacing);
    std::vector<tagCommentRecord> comments(kComments);
    for (tagCommentRecord& c : comments) {
        c.recordedDepth1 = c.adjustedDepth1 = c.recordedDepth2 = c.adjustedDepth2 = depth(random);
        c.text[0] = 'a';
    }
    return comments;
}

void BM_AddCommentsToFullDocument(benchmark::State& state)
{
    const std::vector<tagCommentRecord> comments = Comments();
    for (auto _ : state) {
        // Building the document is kept out of the time. The last argument is false, so the
        // comment store starts without comments in each iteration.
        state.PauseTiming();
        auto data = std::make_unique<TDataManager>();
        FillBenchDocument(*data, kRecords, kSpacing, false);
        state.ResumeTiming();
        for (const tagCommentRecord& c : comments)
            if (data->Comments()->AddRecord(c) == 0)
                state.SkipWithError("refused");
        state.PauseTiming();
        // Frees the document while the clock is stopped; left to the end of the scope, its
        // destruction would be timed.
        data.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kComments);
}
BENCHMARK(BM_AddCommentsToFullDocument)->Unit(benchmark::kMillisecond);

void BM_AddCommentsToSortedVector(benchmark::State& state)
{
    const std::vector<tagCommentRecord> comments = Comments();
    for (auto _ : state) {
        std::vector<tagCommentRecord> sorted;
        // Room for all 16000 records up front rules out reallocation, so the cost left is the
        // binary search and the shifting of the records behind the insertion point.
        sorted.reserve(kComments);
        for (const tagCommentRecord& c : comments)
            sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), c,
                              [](const tagCommentRecord& a, const tagCommentRecord& b) {
                                  return a.recordedDepth1 < b.recordedDepth1;
                              }),
                c);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kComments);
}
BENCHMARK(BM_AddCommentsToSortedVector)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The names must match the registered benchmarks, or no pair line is printed. A path of 8 ms
    // beside an anchor of 5 ms gives 1.6 and is met; 11 ms gives 2.2 and is not.
    return RunBenchPairs(argc, argv,
        { { "adding 16000 comments one by one to a document of 32000 discontinuities and widths",
            "BM_AddCommentsToFullDocument", "BM_AddCommentsToSortedVector", 2.0 } });
}
