// Image revision: the cross median on a 720 x 16000 image (one block, and
// the 360-row pages the revised image writer hands it) beside OpenCV's 3 x 3
// median on the same pixels, and the lamp corrections on 1000 lines for
// each brightness standard beside OpenCV's conversion to HLS and back.
// Both run on one thread. Prints the ratios at the end; the median's goal
// is at most 2.
#include "images/BrightnessStandard.h"
#include "images/ImageOptimize.h"

#include <benchmark/benchmark.h>

#ifdef ORIN_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 720;
constexpr int kRows = 16000;
constexpr int kPage = 360;
constexpr int kLampRows = 1000;
constexpr int kStride = kWidth * 3;

// A wall-like picture: brown, banded, grainy.
const std::vector<std::uint8_t>& Pixels()
{
    // Built once, on the first call, which falls before the caller's timing loop. The picture is
    // shared and const, so each benchmark copies the rows it lets a filter write to.
    static const std::vector<std::uint8_t> pixels = [] {
        std::vector<std::uint8_t> p(static_cast<std::size_t>(kStride) * kRows);
        // The fixed seed gives the same grain in every run, so separate runs time the same pixels.
        std::minstd_rand grain(17);
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Bands 37 rows high differ by 6 and repeat after seven bands; the grain adds -20
                // to 20. The shade therefore stays within 120 to 196 and fits a byte without
                // clamping.
                const int shade = 140 + (y / 37 % 7) * 6 + static_cast<int>(grain() % 41) - 20;
                std::uint8_t* q = p.data() + static_cast<std::size_t>(y) * kStride + 3 * x;
                // Stored as blue, green, red, the order COLOR_BGR2HLS reads. A shade of 140 gives
                // 86, 119 and 140.
                q[0] = static_cast<std::uint8_t>(shade * 62 / 100);
                q[1] = static_cast<std::uint8_t>(shade * 85 / 100);
                q[2] = static_cast<std::uint8_t>(shade);
            }
        return p;
    }();
    return pixels;
}

void BM_CrossMedianBlock(benchmark::State& state)
{
    std::vector<std::uint8_t> block = Pixels();
    TImageOptimize optimizer;
    optimizer.Setup(kWidth, 3, 0, kRows);
    for (auto _ : state) {
        // The block is not refilled between iterations, so whatever one pass writes is the input
        // of the next. Refilling it here would add a copy of the whole image to the measured time.
        optimizer.CrossMedianFilter(block.data(), 0, kRows, bsRgbSum);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kRows);
}
BENCHMARK(BM_CrossMedianBlock)->Unit(benchmark::kMillisecond);

void BM_CrossMedianPages(benchmark::State& state)
{
    std::vector<std::uint8_t> block = Pixels();
    TImageOptimize optimizer;
    optimizer.Setup(kWidth, 3, 0, kPage);
    // Integer division gives 44 whole pages, which is 15840 rows; the last 160 rows are not
    // filtered, and the item count below uses the rows really covered.
    const int pages = kRows / kPage;
    for (auto _ : state) {
        for (int page = 0; page < pages; ++page)
            optimizer.CrossMedianFilter(
                block.data() + static_cast<std::size_t>(page) * kPage * kStride, 0, kPage, bsRgbSum);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kPage * pages);
}
BENCHMARK(BM_CrossMedianPages)->Unit(benchmark::kMillisecond);

void BM_LampCorrection1(benchmark::State& state)
{
    std::vector<std::uint8_t> block(Pixels().begin(), Pixels().begin() + kStride * kLampRows);
    TImageOptimize optimizer;
    optimizer.Setup(kWidth, 3, 0, kLampRows);
    for (auto _ : state) {
        optimizer.LampCorrection1(block.data(), 0, kLampRows, static_cast<int>(state.range(0)));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kLampRows);
}
// Registers one run for each standard from 0 to 3. The argument becomes part of the run's name, as
// in BM_LampCorrection1/2, and main looks the times up by that name.
BENCHMARK(BM_LampCorrection1)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_LampCorrection2(benchmark::State& state)
{
    std::vector<std::uint8_t> block(Pixels().begin(), Pixels().begin() + kStride * kLampRows);
    TImageOptimize optimizer;
    optimizer.Setup(kWidth, 3, 0, kLampRows);
    const int standard = static_cast<int>(state.range(0));
    // The profile is made before the timing loop, so only the correction is measured. The order
    // matters: clear, add the lines, then divide by the number of lines added.
    optimizer.ClearProfile();
    // The profile comes from rows 1000 to 1999 of the picture, while the corrected block holds
    // rows 0 to 999.
    for (int y = 0; y < kLampRows; ++y)
        optimizer.AddProfileLine(
            Pixels().data() + static_cast<std::size_t>(kLampRows + y) * kStride, standard);
    optimizer.DivideProfile(kLampRows);
    for (auto _ : state) {
        optimizer.LampCorrection2(block.data(), 0, kLampRows, standard);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kLampRows);
}
BENCHMARK(BM_LampCorrection2)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

#ifdef ORIN_HAVE_OPENCV
void BM_OpenCvMedianBlur3(benchmark::State& state)
{
    std::vector<std::uint8_t> block = Pixels();
    // The matrix wraps the block's memory without copying it, so the block has to outlive it.
    const cv::Mat source(kRows, kWidth, CV_8UC3, block.data());
    cv::Mat target;
    for (auto _ : state) {
        // The target gets its memory in the first iteration and keeps it, since size and type stay
        // the same.
        cv::medianBlur(source, target, 3);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kRows);
}
BENCHMARK(BM_OpenCvMedianBlur3)->Unit(benchmark::kMillisecond);

void BM_OpenCvHlsAndBack(benchmark::State& state)
{
    std::vector<std::uint8_t> block(Pixels().begin(), Pixels().begin() + kStride * kLampRows);
    cv::Mat image(kLampRows, kWidth, CV_8UC3, block.data());
    cv::Mat hls;
    for (auto _ : state) {
        cv::cvtColor(image, hls, cv::COLOR_BGR2HLS);
        // The image already has the right size and type, so the result goes back into the block,
        // and each iteration converts the output of the one before.
        cv::cvtColor(hls, image, cv::COLOR_HLS2BGR);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kLampRows);
}
BENCHMARK(BM_OpenCvHlsAndBack)->Unit(benchmark::kMillisecond);
#endif

// Keeps each run's time per iteration for the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Only plain runs are kept; the mean, median and deviation rows that repetitions add are
        // left out. With repetitions, the last run of a name replaces the earlier ones.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        // The base class prints the usual table, which would be missing without this call.
        ConsoleReporter::ReportRuns(runs);
    }
    void Ratio(const std::string& ours, const std::string& anchor, const char* goal) const
    {
        const auto a = times.find(ours);
        const auto b = times.find(anchor);
        // A benchmark filtered out on the command line has no time, and its ratio is then skipped.
        // Both times must be in the same unit, which holds because every benchmark here is
        // registered in milliseconds: 30 over 15 prints 2.00.
        if (a != times.end() && b != times.end() && b->second > 0)
            std::printf("ratio %s / %s: %.2f%s\n", ours.c_str(), anchor.c_str(), a->second / b->second, goal);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
#ifdef ORIN_HAVE_OPENCV
    // The program revises on its user-interface thread: so does the anchor.
    cv::setNumThreads(1);
#endif
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
#ifdef ORIN_HAVE_OPENCV
    reporter.Ratio("BM_CrossMedianBlock", "BM_OpenCvMedianBlur3", " (goal at most 2)");
    reporter.Ratio("BM_CrossMedianPages", "BM_OpenCvMedianBlur3", " (goal at most 2)");
    // The bounds must match the DenseRange(0, 3) of both lamp benchmarks; a standard outside it
    // would print nothing.
    for (int s = 0; s < 4; ++s) {
        reporter.Ratio("BM_LampCorrection1/" + std::to_string(s), "BM_OpenCvHlsAndBack", "");
        reporter.Ratio("BM_LampCorrection2/" + std::to_string(s), "BM_OpenCvHlsAndBack", "");
    }
#else
    std::printf("OpenCV not found: the anchors were not built (bench/run installs libopencv-imgproc-dev)\n");
#endif
    benchmark::Shutdown();
    return 0;
}
