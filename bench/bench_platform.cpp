/*
 * Times two memory primitives: growing a reserved block in 256 commits, and one allocate and free
 * pair on a heap that outlives the loop.
 */
#include "platform/Heap.h"
#include "platform/VirtualBlock.h"

#include <benchmark/benchmark.h>

// Committing a reserved block step by step, as the record lists grow.
static void BM_VirtualBlockCommitSteps(benchmark::State& state)
{
    const std::size_t step = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        VirtualBlock block;
        block.Reserve(step * 256);
        // Commit is passed the running total, not the increment: 43520, 87040 and so on up to the
        // reserved 11141120 bytes.
        for (std::size_t n = step; n <= step * 256; n += step)
            block.Commit(n);
        benchmark::DoNotOptimize(block.Base());
    }
}
BENCHMARK(BM_VirtualBlockCommitSteps)->Arg(128 * 340);

static void BM_HeapAllocFree(benchmark::State& state)
{
    Heap heap;
    for (auto _ : state) {
        void* p = heap.Alloc(static_cast<std::size_t>(state.range(0)));
        benchmark::DoNotOptimize(p);
        heap.Free(p);
    }
}
BENCHMARK(BM_HeapAllocFree)->Arg(720 * 3 * 1000);

BENCHMARK_MAIN();
