// A full-screen Lum window on a 200 MB image: loading and rendering one
// screenful after a scroll, unlinked and linked to a document of 32000
// discontinuities, widths and comments, and repainting with 300 marks,
// beside a bare copy of the frame buffer.
#include "bench/BenchDocument.h"
#include "bench/BenchLumImage.h"
#include "core/ui/LumMarkFiller.h"
#include "images/DrawLines.h"
#include "images/ui/ImgWnLUM.h"

#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kClientWidth = 1920;
constexpr int kClientHeight = 1080;
constexpr int kImageWidth = 720;
constexpr int kLines = 200 * 1000 * 1000 / (kImageWidth * 3 + 4);

// The image file lives for the whole run and is removed at exit.
const TBenchLumImage& Image()
{
    static const TBenchLumImage image(kImageWidth, kLines);
    return image;
}

std::unique_ptr<TImageWndLUM> OpenWindow(int linked)
{
    auto window = std::make_unique<TImageWndLUM>(9, nullptr);
    window->resize(kClientWidth, kClientHeight);
    if (window->OpenImage(NativePath(Image().Path()), linked) != 1)
        std::abort();
    window->SelectAspect(0);
    return window;
}

// Scrolls far apart, so every load reads other records, and renders.
void ScrollAndRender(benchmark::State& state, TImageWndLUM& window)
{
    QScrollBar* bar = window.VertScroll();
    int step = 0;
    for (auto _ : state) {
        const int position = (step++ % 2 == 0) ? bar->maximum() / 3 : 2 * bar->maximum() / 3;
        bar->setValue(position);
        QImage client = window.RenderClient();
        benchmark::DoNotOptimize(client.constBits());
    }
}

void BM_ScrollAndRenderScreenful(benchmark::State& state)
{
    auto window = OpenWindow(2);
    ScrollAndRender(state, *window);
    state.SetLabel(std::to_string(window->Sampling().rows) + " rows");
}
BENCHMARK(BM_ScrollAndRenderScreenful)->Unit(benchmark::kMillisecond);

// The document's records one every centimetre over the image's depths.
TDataManager& FullDocument()
{
    static TDataManager* data = [] {
        auto* made = new TDataManager;
        FillBenchDocument(*made, 32000, 0.01, true);
        return made;
    }();
    return *data;
}

void BM_ScrollAndRenderLinkedToFullDocument(benchmark::State& state)
{
    auto window = OpenWindow(1);
    window->SetMarkFiller([](TDrawLines& overlay) { FillLumMarksFrom(overlay, FullDocument()); });
    ScrollAndRender(state, *window);
    state.SetLabel(std::to_string(window->Sampling().rows) + " rows, "
        + std::to_string(window->Overlay()->MarkCount()) + " marks");
}
BENCHMARK(BM_ScrollAndRenderLinkedToFullDocument)->Unit(benchmark::kMillisecond);

void BM_RepaintWith300Marks(benchmark::State& state)
{
    auto window = OpenWindow(1);
    window->SetMarkFiller(
        [top = window->TopDepth() / 100000.0, span = window->DepthSpan() / 100000.0](TDrawLines& overlay) {
            for (int i = 1; i <= kMaxMarks; ++i) {
                tagDiscontinuityRecord r {};
                r.recordedDepth = top + span * i / (kMaxMarks + 1);
                r.traceAmplitude = 0.01 + 0.0001 * i;
                r.tracePhase = (i * 37) % 360;
                r.markAzimuth = (i * 53) % 360 - 180;
                r.lineType = i % 5;
                r.lineWidth = 1;
                r.colour = 0x0000FF;
                overlay.AddCrackMark(i, r);
            }
        });
    for (auto _ : state) {
        QImage client = window->RenderClient();
        benchmark::DoNotOptimize(client.constBits());
    }
    state.SetItemsProcessed(state.iterations() * window->Overlay()->MarkCount());
}
BENCHMARK(BM_RepaintWith300Marks)->Unit(benchmark::kMillisecond);

// The floor: one copy of a frame buffer of the client's size.
void BM_FrameBufferMemcpy(benchmark::State& state)
{
    std::vector<std::uint32_t> from(std::size_t(kClientWidth) * kClientHeight, 0x00808080);
    std::vector<std::uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(from.size() * sizeof(std::uint32_t)));
}
BENCHMARK(BM_FrameBufferMemcpy)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv,
        { { "Lum window scroll and render, linked to the full document",
              "BM_ScrollAndRenderLinkedToFullDocument", "BM_ScrollAndRenderScreenful", 1.5 },
            { "Lum window repaint with 300 marks, 1920 x 1080", "BM_RepaintWith300Marks",
                "BM_FrameBufferMemcpy", 0, 8.0 } });
}
