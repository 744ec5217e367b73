// Redrawing the pole diagram with 32000 poles (a full store), beside one
// QPainter::drawLines of the same marker segments on the same picture:
// what the drawing layer costs over the painter's own batch of lines.
#include "sheets/DiagramDrawing.h"
#include "sheets/StereoProjection.h"
#include "sheets/ui/VnDrawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPoles = 32000;
constexpr int kSide = 320;

struct Pole {
    double dipDirection;
    double dip;
    int kind;
};

// The poles are the same on every run. Directions reach all 360 whole degrees, but 13 divides 91,
// so the dips take just seven values, 0 to 78 in steps of 13. The pattern repeats after 2520
// poles.
std::vector<Pole> Poles()
{
    std::vector<Pole> poles;
    for (int i = 0; i < kPoles; ++i)
        poles.push_back({ static_cast<double>(i * 37 % 360), static_cast<double>(i * 13 % 91), i % 6 });
    return poles;
}

// The segments a redraw draws, collected once.
class SegmentRecorder final : public TDiagramDrawing {
public:
    int SetOrigin(int, int) override { return 1; }
    int MoveTo(int x, int y) override
    {
        // Only the current point changes here; LineTo turns it into a segment and moves it on,
        // while Line leaves it alone.
        at = QPoint(x, y);
        return 1;
    }
    int LineTo(int x, int y) override
    {
        lines.emplace_back(at, QPoint(x, y));
        at = QPoint(x, y);
        return 1;
    }
    int Line(int x1, int y1, int x2, int y2) override
    {
        lines.emplace_back(x1, y1, x2, y2);
        return 1;
    }
    // Ellipses, colours and brushes are dropped, so the anchor paints straight segments alone.
    int Ellipse(int, int, int, int) override { return 1; }
    int SetPenColor(uint32_t) override { return 1; }
    int SetBrushStyle(int) override { return 1; }
    int SetBrushColor(uint32_t) override { return 1; }
    std::vector<QLine> lines;
    QPoint at;
};

void BM_RedrawDiagramWith32000Poles(benchmark::State& state)
{
    const std::vector<Pole> poles = Poles();
    QImage image(kSide, kSide, QImage::Format_RGB32);
    TVnDrawing drawing;
    TPaiDiagram diagram(drawing);
    diagram.SetGeometry(0, 0, DiagramRadiusForWidth(kSide), kSide, kSide);
    for (auto _ : state) {
        // The painter is opened and closed within each pass, and the white fill is timed too; the
        // anchor does the same, so these costs fall on both sides.
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        drawing.SetDC(&painter);
        diagram.DrawFrame();
        for (const Pole& p : poles)
            diagram.PlotPole(p.dipDirection, p.dip, p.kind, PoleMarkerColour(p.kind));
        // Detached before the painter goes out of scope, so the drawing never keeps a pointer to a
        // destroyed painter.
        drawing.SetDC(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kPoles);
}
BENCHMARK(BM_RedrawDiagramWith32000Poles)->Unit(benchmark::kMillisecond);

void BM_DrawLinesAnchor(benchmark::State& state)
{
    const std::vector<Pole> poles = Poles();
    SegmentRecorder recorder;
    TPaiDiagram diagram(recorder);
    diagram.SetGeometry(0, 0, DiagramRadiusForWidth(kSide), kSide, kSide);
    // Frame and poles are recorded once, ahead of the timing, with the same geometry as the
    // redraw. The loop then measures QPainter alone, without projection or marker layout.
    diagram.DrawFrame();
    for (const Pole& p : poles)
        diagram.PlotPole(p.dipDirection, p.dip, p.kind, 0);
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLines(recorder.lines.data(), static_cast<int>(recorder.lines.size()));
    }
    // Counted in poles, not segments, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kPoles);
}
BENCHMARK(BM_DrawLinesAnchor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Created first, so Qt takes its own options out of argv before the benchmark library parses
    // the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
