// Paging through a width sheet, a depth adjustment sheet and a
// discontinuity sheet (standard template) of 32000 records, one full
// repaint per screen, beside a bare QTableView over a model that gives the
// same texts from the same document.
#include "bench/BenchLumImage.h"
#include "controls/ui/DrawGrid.h"
#include "core/DataManager.h"
#include "core/DocumentDataSide.h"
#include "core/DocumentSeams.h"
#include "core/OrinManager.h"
#include "core/StandInDocumentSide.h"
#include "model/AdjustManagers.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/ValueText.h"
#include "model/WidthManager.h"
#include "sheets/ui/CrcDepth.h"
#include "sheets/ui/MesCrack.h"
#include "sheets/ui/MesWidth.h"
#include "tools/make-sample/SampleDocument.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kRecords = 32000;
constexpr int kWidth = 600;
constexpr int kHeight = 1000;

// Stands in for the main window the manager requires: it ignores captions and busy states and
// answers each message with 0.
class QuietMain final : public TMainWindowSeam {
public:
    intptr_t WndProc(unsigned, uintptr_t, intptr_t) override { return 0; }
    void SetCaption(const std::string&) override { }
    void SetBusy(bool) override { }
};

// The sample document, filled to 32000 widths and 32000 depth points, open
// in a manager for the whole run.
class Document {
public:
    Document()
    {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // string.
        std::string pattern = std::filesystem::temp_directory_path().string() + "/orin-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        dir_ = pattern;
        // Set before the manager is made, replacing any value from the caller's environment. The
        // directory lies inside the temporary folder and is removed with it.
        setenv("ORIN_REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
        tagSampleDocumentSpec spec;
        spec.folder = dir_;
        // A non-empty result counts as failure here.
        if (!MakeSampleDocument(spec).empty())
            std::abort();
        manager_ = std::make_unique<TOrinManager>(main_, data_, windows_);
        // The sheets are later built without being handed a document, so the manager is made the
        // current one first.
        TOrinManager::SetCurrent(manager_.get());
        if (!manager_->OpenDocument(NativePath(dir_ + "/SAMPLE.LMI")))
            std::abort();
        TDataManager& store = *manager_->DataSide()->DataStore();
        // Removes the sample's own points by deleting the first one until none is left, so that
        // only the evenly spaced points below are in the list.
        while (store.DepthAdjust()->GetCount() > 0) {
            double start = 0, end = 0;
            store.DepthAdjust()->DeletePoint(1, start, end);
        }
        // The loop ends on the stored count and not on i, so a refused point is made up for by the
        // next depth. Depths start at 10.0 and rise evenly: i = 16000 gives 10.95, and 32000
        // accepted points end just under 11.9.
        for (int i = 0; store.DepthAdjust()->GetCount() < kRecords; ++i) {
            const double depth = 10.0 + 1.9 * i / kRecords;
            int32_t position = 0;
            double start = 0, end = 0;
            store.DepthAdjust()->InsertPoint(position, start, end, depth, depth + 0.01);
        }
        TLumTemplate standard;
        if (!store.LoadStandardTemplate(9, standard) || !store.ApplyTemplate(standard, -1))
            std::abort();
        tagDiscontinuityRecord crack {};
        // Cracks are not cleared first, so any already present count towards the 32000. The values
        // cycle to vary the texts: dip directions step by 7 through 0 to 359, dips run from 0 to
        // 90, and widths from 0.5 to 4.5.
        for (int i = 0; store.Discontinuities()->GetCount() < kRecords; ++i) {
            crack.recordedDepth = crack.adjustedDepth = 10.0 + 1.9 * i / kRecords;
            crack.dipDirection = i * 7 % 360;
            crack.dip = i % 91;
            crack.widthValue = 0.5 + i % 5;
            crack.userValues[0].integer = 1 + i % 4;
            crack.userValues[1].integer = i % 4;
            if (store.Discontinuities()->AddRecord(crack) == 0)
                std::abort();
        }
        tagWidthRecord width {};
        // Each width spans 0.002 in depth. The result of the insert is not looked at; the count in
        // the condition decides when to stop.
        for (int i = 0; store.Widths()->GetCount() < kRecords; ++i) {
            width.recordedDepth1 = width.adjustedDepth1 = 10.0 + 1.9 * i / kRecords;
            width.recordedDepth2 = width.adjustedDepth2 = width.recordedDepth1 + 0.002;
            width.widthValue = 1.5 + i % 7;
            store.Widths()->InsertRecord(width);
        }
    }
    ~Document()
    {
        // The current pointer is cleared before its manager is destroyed, so it does not dangle,
        // and the folder goes only after the manager that has the document open.
        TOrinManager::SetCurrent(nullptr);
        manager_.reset();
        std::filesystem::remove_all(dir_);
    }
    TOrinManager& Manager() { return *manager_; }

private:
    std::string dir_;
    QuietMain main_;
    TDocumentDataSideFactory data_;
    TStandInWindowFactory windows_;
    // Declared last because the manager is built on main_, data_ and windows_, which must exist
    // before it and outlive it.
    std::unique_ptr<TOrinManager> manager_;
};

Document& Doc()
{
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count. The static keeps the costly filling to one time per process.
    static Document document;
    return document;
}

// The texts a sheet shows, as a table model of its data columns.
class SheetModel final : public QAbstractTableModel {
public:
    explicit SheetModel(const TGridSheetForm& sheet)
        : sheet_(sheet)
    {
    }
    int rowCount(const QModelIndex& = {}) const override { return kRecords; }
    // Column 0 of the sheet is its row heading and is left out.
    int columnCount(const QModelIndex& = {}) const override { return sheet_.DataSheet().ColCount() - 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Other roles get an empty value, so the view falls back on its own fonts, colours and
        // alignment.
        if (role != Qt::DisplayRole)
            return {};
        // The model counts from 0 and the sheet has headings in row and column 0: model row 0,
        // column 0 is sheet cell (1, 1).
        return sheet_.CellText(index.column() + 1, index.row() + 1);
    }

private:
    const TGridSheetForm& sheet_;
};

// Pages a sheet's grid a screen at a time and paints it whole.
void PageSheet(benchmark::State& state, TGridSheetForm& sheet)
{
    sheet.resize(kWidth, kHeight);
    TDrawGrid& grid = sheet.DataSheet();
    QImage screen(grid.size(), QImage::Format_RGB32);
    // Row 0 is the heading, so the data starts at 1. With 40 rows visible the tops run 1, 41, 81
    // and so on, until one passes 32000 and paging starts over.
    int top = 1;
    for (auto _ : state) {
        grid.SetTopRow(top);
        QPainter canvas(&screen);
        grid.render(&canvas);
        // Painting is finished inside the measured time, before the pixels are marked as used.
        canvas.end();
        benchmark::DoNotOptimize(screen.constBits());
        top += grid.VisibleRowCount();
        if (top > kRecords)
            top = 1;
    }
    state.SetLabel(std::to_string(grid.VisibleRowCount()) + " rows a screen");
    state.SetItemsProcessed(state.iterations() * grid.VisibleRowCount());
}

void PageTable(benchmark::State& state, const TGridSheetForm& sheet)
{
    // The model is declared before the view, so the view is destroyed first and does not outlast
    // it.
    SheetModel model(sheet);
    QTableView view;
    view.setModel(&model);
    // A QTableView draws its grid line inside the section, hence one pixel more than the sheet's
    // row height.
    view.verticalHeader()->setDefaultSectionSize(sheet.DataSheet().DefaultRowHeight() + 1);
    view.resize(kWidth, kHeight);
    QImage screen(view.size(), QImage::Format_RGB32);
    int top = 0;
    for (auto _ : state) {
        view.scrollTo(model.index(top, 0), QAbstractItemView::PositionAtTop);
        QPainter canvas(&screen);
        view.render(&canvas);
        canvas.end();
        benchmark::DoNotOptimize(screen.constBits());
        // The step is the distance between the first and last row in view: rows 0 to 39 give 39,
        // so a row cut off at the bottom heads the next screen.
        const int shown = view.rowAt(view.viewport()->height() - 1) - view.rowAt(0);
        // rowAt gives -1 where there is no row, which would make the step negative; at least one
        // row keeps the paging moving.
        top += std::max(shown, 1);
        if (top >= kRecords)
            top = 0;
    }
}

void BM_WidthSheetScreen(benchmark::State& state)
{
    Doc();
    TSheetMesWidth sheet(9);
    sheet.InitSheet();
    PageSheet(state, sheet);
}
BENCHMARK(BM_WidthSheetScreen)->Unit(benchmark::kMillisecond);

void BM_WidthTableViewScreen(benchmark::State& state)
{
    Doc();
    // This sheet is not painted; it only supplies the texts, the column count and the row height.
    TSheetMesWidth sheet(9);
    sheet.InitSheet();
    PageTable(state, sheet);
}
BENCHMARK(BM_WidthTableViewScreen)->Unit(benchmark::kMillisecond);

void BM_DepthSheetScreen(benchmark::State& state)
{
    Doc();
    TSheetCorrectDepth sheet(9);
    sheet.SetupSheet();
    PageSheet(state, sheet);
}
BENCHMARK(BM_DepthSheetScreen)->Unit(benchmark::kMillisecond);

void BM_DepthTableViewScreen(benchmark::State& state)
{
    Doc();
    TSheetCorrectDepth sheet(9);
    sheet.SetupSheet();
    PageTable(state, sheet);
}
BENCHMARK(BM_DepthTableViewScreen)->Unit(benchmark::kMillisecond);

void BM_CrackSheetScreen(benchmark::State& state)
{
    Doc();
    TSheetMesCrack sheet(9);
    sheet.InitSheet();
    PageSheet(state, sheet);
}
BENCHMARK(BM_CrackSheetScreen)->Unit(benchmark::kMillisecond);

void BM_CrackTableViewScreen(benchmark::State& state)
{
    Doc();
    TSheetMesCrack sheet(9);
    sheet.InitSheet();
    PageTable(state, sheet);
}
BENCHMARK(BM_CrackTableViewScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
