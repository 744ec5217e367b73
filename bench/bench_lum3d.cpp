// One rotation step of a real Lum window in a 3-D view, as the timer drives
// it: the turn 1440 px wide (zoom 2/1, aspect 2:1) over a view 1000 rows
// high, the cylinder projected, its furniture drawn, and the window painted
// with 300 discontinuity traces on the facing wall.
#include "bench/BenchLumImage.h"
#include "images/ui/ImgWnLUM.h"
#include "model/DataRecords.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kImageWidth = 720;
constexpr int kLines = 20000;
constexpr int kViewRows = 1000;
constexpr int kTraces = 300;

// The image file lives for the whole run and is removed at exit.
const TBenchLumImage& Image()
{
    static const TBenchLumImage image(kImageWidth, kLines);
    return image;
}

std::unique_ptr<TImageWndLUM> OpenWindow(int clientHeight, int viewMode)
{
    auto window = std::make_unique<TImageWndLUM>(9, nullptr);
    window->resize(1900, clientHeight);
    if (window->OpenImage(NativePath(Image().Path()), 1) != 1)
        std::abort();
    window->SelectZoom(5);
    window->SelectAspect(0);
    window->SetViewMode(viewMode);
    return window;
}

// The client height whose 3-D layout gives the view its 1000 rows, with
// the window's own fonts and gaps.
std::unique_ptr<TImageWndLUM> WindowOf1000Rows(int viewMode)
{
    for (int height = 1100; height < 1500; height += 10) {
        auto window = OpenWindow(height, viewMode);
        if (window->Layout().imageHeight == kViewRows)
            return window;
    }
    return OpenWindow(1250, viewMode);
}

void RotationStep(benchmark::State& state, int viewMode)
{
    auto window = WindowOf1000Rows(viewMode);
    const double top = window->TopDepth() / 100000.0;
    const double span = window->DepthSpan() / 100000.0;
    std::vector<tagDiscontinuityFixed> cracks(kTraces);
    for (int i = 0; i < kTraces; ++i) {
        tagDiscontinuityFixed& d = cracks[i];
        d.recordedDepth = top + span * (i + 1) / (kTraces + 1);
        d.traceAmplitude = 0.005 + 0.0001 * i;
        d.tracePhase = (i * 37) % 360;
        d.lineType = i % 5;
        d.lineWidth = 1;
        d.colour = 0x0000FF;
    }
    window->SetVisibleDiscontinuities([&cracks](int& number, tagDiscontinuityFixed& record) {
        if (number < 0 || number >= static_cast<int>(cracks.size())) {
            number = 0;
            return false;
        }
        record = cracks[number++];
        return true;
    });
    window->show();
    QApplication::processEvents();
    for (auto _ : state) {
        window->RotateByCode(2);
        window->repaint();
    }
    state.SetLabel(std::to_string(window->Layout().shownWidth) + " x "
        + std::to_string(window->Layout().shownHeight) + " picture, "
        + std::to_string(window->Layout().imageHeight) + " rows, " + std::to_string(kTraces) + " traces");
}

void BM_RotationStepOuterWall(benchmark::State& state)
{
    RotationStep(state, 18);
}
BENCHMARK(BM_RotationStepOuterWall)->Unit(benchmark::kMillisecond);

void BM_RotationStepInnerWall(benchmark::State& state)
{
    RotationStep(state, 17);
}
BENCHMARK(BM_RotationStepInnerWall)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv,
        { { "3-D rotation step, 1440 x 1000, 300 traces", "BM_RotationStepOuterWall", nullptr, 0, 8.0,
            1000.0 / 60, "60 fps budget" } });
}
