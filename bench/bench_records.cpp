// Sorted record stores at their full size of 32000 records, beside
// std::lower_bound on a sorted std::vector of the same keys.
#include "bench/BenchPairs.h"
#include "model/RecordLists.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kRecords = 32000;

// A fixed seed gives every benchmark the same keys. Seed 1 fills the stores and seed 2 makes the
// probes, so the searches are not simply for the stored keys. The result is unsorted; whoever
// needs order sorts it.
std::vector<double> RandomKeys(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> depth(0, 1000);
    std::vector<double> keys(kRecords);
    for (double& k : keys)
        k = depth(random);
    return keys;
}

// Record sizes and key offsets of the depth point, direction point, width and
// comment stores.
template <uint32_t Size, uint32_t KeyOffset> struct Store {
    static std::unique_ptr<TStaticListSortDouble> Make()
    {
        return std::make_unique<TStaticListSortDouble>(Size, kRecords, 128, 128, KeyOffset);
    }
    // Takes the keys by value, since it sorts its own copy. In ascending order no key is smaller
    // than those already stored, so filling does not depend on inserting into the middle. All
    // bytes of a record other than the key stay zero.
    static void Fill(TStaticListSortDouble& list, std::vector<double> keys)
    {
        std::sort(keys.begin(), keys.end());
        char record[Size] {};
        for (double k : keys) {
            // Copied bytewise because the buffer is a plain char array with no promised alignment
            // for a double.
            std::memcpy(record + KeyOffset, &k, sizeof k);
            list.AddSorted(record);
        }
    }
};

// One record added at a random depth to a store that holds 31999; the
// record is taken out again outside the timing.
template <uint32_t Size, uint32_t KeyOffset> void BM_StaticAddSorted(benchmark::State& state)
{
    auto list = Store<Size, KeyOffset>::Make();
    auto keys = RandomKeys(1);
    // Leaves 31999 keys, one below the store's capacity, so each timed add has room and brings the
    // store to exactly 32000.
    keys.pop_back();
    Store<Size, KeyOffset>::Fill(*list, keys);
    const auto probes = RandomKeys(2);
    char record[Size] {};
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(record + KeyOffset, &probes[i], sizeof(double));
        const int32_t position = list->AddSorted(record);
        state.PauseTiming();
        // Deleting at the position AddSorted returned puts the store back to 31999 records, so
        // every pass starts from the same contents. Without it the second add would meet a full
        // store.
        list->Delete(position);
        i = (i + 1) % probes.size();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

// Searches a full store. The probes come in random order, so successive searches land far apart
// instead of walking neighbouring records.
template <uint32_t Size, uint32_t KeyOffset> void BM_StaticFindPosition(benchmark::State& state)
{
    auto list = Store<Size, KeyOffset>::Make();
    Store<Size, KeyOffset>::Fill(*list, RandomKeys(1));
    const auto probes = RandomKeys(2);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list->FindPosition(probes[i]));
        // Wraps round after 32000 probes, as the number of passes is chosen by the benchmark
        // library.
        i = (i + 1) % probes.size();
    }
    state.SetItemsProcessed(state.iterations());
}

template <uint32_t Size, uint32_t KeyOffset> void BM_StaticGet(benchmark::State& state)
{
    auto list = Store<Size, KeyOffset>::Make();
    Store<Size, KeyOffset>::Fill(*list, RandomKeys(1));
    std::mt19937 random(3);
    // The positions are drawn before the loop, so the random generator is not timed; 4096 of them
    // are used in rotation.
    std::vector<int32_t> positions(4096);
    for (int32_t& p : positions)
        p = 1 + static_cast<int32_t>(random() % kRecords);
    char record[Size];
    size_t i = 0;
    for (auto _ : state) {
        list->Get(positions[i], record);
        benchmark::DoNotOptimize(record);
        i = (i + 1) % positions.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The discontinuity store: the 80-byte fixed part and four user value columns.
std::unique_ptr<TVariableListSortDouble> MakeDiscontinuities()
{
    auto list = std::make_unique<TVariableListSortDouble>(80, kRecords, 128, 128, 0);
    // The columns add 4 + 4 + 8 + 8 = 24 bytes to the fixed part, 104 bytes of data per record.
    // Their order here is the order of the value pointers in DiscontinuityColumns.
    for (uint32_t size : { 4u, 4u, 8u, 8u })
        list->AddColumn(size, nullptr);
    return list;
}

// One record as the column store takes it: an array of pointers, the fixed part first and then one
// per value column. Each value slot has 8 bytes, enough for the widest column. The pointers refer
// to the object's own members, so a copy would still point into the original; use it in place.
struct DiscontinuityColumns {
    char fixed[80] {};
    char values[4][8] {};
    void* columns[5] = { fixed, values[0], values[1], values[2], values[3] };
};

void FillDiscontinuities(TVariableListSortDouble& list, std::vector<double> keys)
{
    std::sort(keys.begin(), keys.end());
    DiscontinuityColumns record;
    for (double k : keys) {
        // The key sits at the start of the fixed part, matching the key offset 0 given in
        // MakeDiscontinuities. The value columns stay zero.
        std::memcpy(record.fixed, &k, sizeof k);
        list.AddSorted(record.columns);
    }
}

void BM_DiscontinuityAddSorted(benchmark::State& state)
{
    auto list = MakeDiscontinuities();
    auto keys = RandomKeys(1);
    keys.pop_back();
    FillDiscontinuities(*list, keys);
    const auto probes = RandomKeys(2);
    DiscontinuityColumns record;
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(record.fixed, &probes[i], sizeof(double));
        const int32_t position = list->AddSorted(record.columns);
        state.PauseTiming();
        // Restores the 31999 records, as in the static store's benchmark, so that each add again
        // takes the last free place.
        list->Delete(position);
        i = (i + 1) % probes.size();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DiscontinuityFindPosition(benchmark::State& state)
{
    auto list = MakeDiscontinuities();
    FillDiscontinuities(*list, RandomKeys(1));
    const auto probes = RandomKeys(2);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list->FindPosition(probes[i]));
        i = (i + 1) % probes.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// Reads whole records, so each pass gathers the fixed part and all four value columns through the
// pointer array.
void BM_DiscontinuityGet(benchmark::State& state)
{
    auto list = MakeDiscontinuities();
    FillDiscontinuities(*list, RandomKeys(1));
    std::mt19937 random(3);
    std::vector<int32_t> positions(4096);
    for (int32_t& p : positions)
        p = 1 + static_cast<int32_t>(random() % kRecords);
    DiscontinuityColumns record;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list->Get(positions[i], record.columns));
        i = (i + 1) % positions.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_VectorInsertSorted(benchmark::State& state)
{
    auto sorted = RandomKeys(1);
    sorted.pop_back();
    std::sort(sorted.begin(), sorted.end());
    // Room for the 32000th key is secured before the timing, so no insert reallocates and the time
    // is the search plus moving the tail up by one.
    sorted.reserve(kRecords);
    const auto probes = RandomKeys(2);
    size_t i = 0;
    for (auto _ : state) {
        const auto at = sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), probes[i]), probes[i]);
        // Pauses just as the store benchmarks do, so whatever the pausing itself costs weighs on
        // both sides.
        state.PauseTiming();
        sorted.erase(at);
        i = (i + 1) % probes.size();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_VectorLowerBound(benchmark::State& state)
{
    auto sorted = RandomKeys(1);
    std::sort(sorted.begin(), sorted.end());
    const auto probes = RandomKeys(2);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::lower_bound(sorted.begin(), sorted.end(), probes[i]));
        i = (i + 1) % probes.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// A hole of 1000 m whose depth points all but two lie in 10 m: the bounds
// say little about where a key lies.
std::vector<double> ClusteredKeys(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> depth(500, 510);
    std::vector<double> keys(kRecords);
    for (double& k : keys)
        k = depth(random);
    // Sets the two outer bounds after the draw. Key 501 then lies 50.1% of the way from 0 to 1000,
    // which suggests record 16000 or so, yet only about a tenth of the keys are below it, so it
    // really sits near record 3200.
    keys.front() = 0;
    keys.back() = 1000;
    return keys;
}

void BM_ClusteredFindPosition(benchmark::State& state)
{
    auto list = Store<16, 0>::Make();
    Store<16, 0>::Fill(*list, ClusteredKeys(1));
    // The probes are clustered as well, so nearly all searches end inside the dense 10 m; the
    // first and last probe of each round are the bounds 0 and 1000.
    const auto probes = ClusteredKeys(2);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list->FindPosition(probes[i]));
        i = (i + 1) % probes.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same keys and probes as BM_ClusteredFindPosition, searched by plain halving, whose number of
// steps does not depend on how the keys are spread.
void BM_ClusteredLowerBound(benchmark::State& state)
{
    auto sorted = ClusteredKeys(1);
    std::sort(sorted.begin(), sorted.end());
    const auto probes = ClusteredKeys(2);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::lower_bound(sorted.begin(), sorted.end(), probes[i]));
        i = (i + 1) % probes.size();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// The pair in main refers to this benchmark and the next by these names, so a change here has to
// be made there too.
BENCHMARK(BM_ClusteredFindPosition)->Name("Clustered/DepthPoints/FindPosition");
BENCHMARK(BM_ClusteredLowerBound)->Name("Clustered/std::vector/lower_bound");

BENCHMARK(BM_StaticAddSorted<16, 0>)->Name("DepthPoints/AddSorted");
BENCHMARK(BM_StaticAddSorted<32, 0>)->Name("DirectionPoints/AddSorted");
BENCHMARK(BM_StaticAddSorted<72, 0>)->Name("Widths/AddSorted");
// Here the key is not at the start of the record: it takes bytes 8 to 15 of 200. The template
// arguments must stay the same in the three groups, or the rows of one store would describe
// different layouts.
BENCHMARK(BM_StaticAddSorted<200, 8>)->Name("Comments/AddSorted");
BENCHMARK(BM_DiscontinuityAddSorted)->Name("Discontinuities/AddSorted");
BENCHMARK(BM_VectorInsertSorted)->Name("std::vector/insert at lower_bound");

BENCHMARK(BM_StaticFindPosition<16, 0>)->Name("DepthPoints/FindPosition");
BENCHMARK(BM_StaticFindPosition<32, 0>)->Name("DirectionPoints/FindPosition");
BENCHMARK(BM_StaticFindPosition<72, 0>)->Name("Widths/FindPosition");
BENCHMARK(BM_StaticFindPosition<200, 8>)->Name("Comments/FindPosition");
BENCHMARK(BM_DiscontinuityFindPosition)->Name("Discontinuities/FindPosition");
BENCHMARK(BM_VectorLowerBound)->Name("std::vector/lower_bound");

BENCHMARK(BM_StaticGet<16, 0>)->Name("DepthPoints/Get");
BENCHMARK(BM_StaticGet<32, 0>)->Name("DirectionPoints/Get");
BENCHMARK(BM_StaticGet<72, 0>)->Name("Widths/Get");
BENCHMARK(BM_StaticGet<200, 8>)->Name("Comments/Get");
BENCHMARK(BM_DiscontinuityGet)->Name("Discontinuities/Get");

int main(int argc, char** argv)
{
    // Only the clustered search is paired with its anchor here; the other benchmarks are
    // registered without an entry in this list.
    return RunBenchPairs(argc, argv,
        { { "FindPosition, 32000 depth points clustered in 10 m of a 1000 m hole",
            "Clustered/DepthPoints/FindPosition", "Clustered/std::vector/lower_bound", 1.5 } });
}
