// Lum range reads against plain pread of the same records, and BMP/TIFF
// load and save against QImage on the same files.
#include "bench/BenchPairs.h"
#include "images/DIBitmap.h"
#include "images/LumImageFile.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#if ORIN_BENCH_LIBTIFF
#include <tiffio.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
constexpr int kWidth = 720;
constexpr int kRows = 1000;
// A record is 4 bytes plus 3 per pixel, here 2164, so the division gives 92421 lines.
constexpr int kLines = 200 * 1000 * 1000 / (4 + 3 * kWidth); // a 200 MB file
constexpr int kStep = 100;
constexpr int kSide = 4000;

// The generated files, made once per run and removed at exit.
class Files {
public:
    // The first call writes the files and later calls return the same object. Being static, it is
    // destroyed at normal program exit, which removes the folder.
    static Files& Get()
    {
        static Files files;
        return files;
    }
    // An empty error means the files are ready to use.
    std::string lum, bmp, tiff, qtBmp, qtTiff, error;

private:
    Files()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "mkdtemp failed";
            return;
        }
        // mkdtemp has by now replaced the X's with the real name. The folder name is stored only
        // after that success, so the destructor can take an empty name to mean there is nothing to
        // remove.
        dir_ = pattern;
        lum = dir_ + "/bench.lum";
        bmp = dir_ + "/bench.bmp";
        tiff = dir_ + "/bench.tif";
        qtBmp = dir_ + "/qt.bmp";
        qtTiff = dir_ + "/qt.tif";
        tagLumImageSpec spec;
        spec.width = kWidth;
        spec.lines = kLines;
        spec.depthStep = kStep;
        spec.textured = true;
        spec.traces = { { 20000, 60, 30 }, { 50000, 200, 250 } };
        error = WriteLumImage(lum, spec);
        RDIBitmap picture;
        int status = 0;
        picture.Create(kSide, kSide, 24, 400, status);
        for (int y = 0; y < kSide; ++y) {
            std::uint8_t* row = picture.RowPointer(y);
            // A byte pattern that varies along and across the rows and wraps at 256: x = 40 in row
            // 0 gives 280, stored as 24.
            for (int x = 0; x < 3 * kSide; ++x)
                row[x] = static_cast<std::uint8_t>(x * 7 + y * 3);
        }
        // The bitmaps are written only if the Lum file was, so the first error is the one that is
        // kept.
        if (error.empty()
            && (picture.WriteBmpFile(NativePath(bmp), status) == 0
                || picture.WriteTiffFile(NativePath(tiff), status) == 0))
            error = "cannot write the bitmaps";
    }
    ~Files()
    {
        // With an error code, remove_all reports a failed removal instead of throwing, and an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_;
};

// Has to be called ahead of the timed loop, because the first call generates the files. On false
// the state is already marked as skipped and the caller just returns.
bool Ready(benchmark::State& state)
{
    if (!Files::Get().error.empty()) {
        state.SkipWithError(Files::Get().error.c_str());
        return false;
    }
    return true;
}

void BM_LumReadRange(benchmark::State& state)
{
    if (!Ready(state))
        return;
    RLumImageFile lum;
    // Both calls report success as 8.
    if (lum.Open(NativePath(Files::Get().lum), 0) != 8 || lum.OpenHandle() != 8) {
        state.SkipWithError("cannot open the Lum file");
        return;
    }
    lum.LineStep = static_cast<int>(state.range(0));
    RDIBitmap screen;
    int status = 0;
    screen.Create(kWidth, kRows, 24, 96, status);
    // The file lines one screen reaches over: 1000 rows at a step of 5 span 5000 lines.
    const int span = kRows * lum.LineStep;
    int top = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lum.ReadRange(top * kStep, screen));
        top = (top + span) % (kLines - span);
    }
    // Counts the rows delivered, not the lines skipped between them, so the rates at different
    // steps compare the same amount of data.
    state.SetBytesProcessed(state.iterations() * kRows * lum.RecordSize());
}
BENCHMARK(BM_LumReadRange)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

// A screenful of a wide image: 1080 rows of 1440 pixels, from a file that
// stays in the page cache.
class WideFile {
public:
    static WideFile& Get()
    {
        static WideFile file;
        return file;
    }
    // These hide the constants of the same name outside the class: inside it kWidth is 1440, while
    // code elsewhere has to write WideFile::kWidth to avoid getting 720.
    static constexpr int kWidth = 1440;
    static constexpr int kLines = 20000;
    std::string path, error;

private:
    WideFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "mkdtemp failed";
            return;
        }
        dir_ = pattern;
        path = dir_ + "/wide.lum";
        tagLumImageSpec spec;
        spec.width = kWidth;
        spec.lines = kLines;
        spec.depthStep = kStep;
        spec.textured = true;
        error = WriteLumImage(path, spec);
    }
    ~WideFile()
    {
        std::error_code ec;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_;
};

constexpr int kScreenRows = 1080;

void BM_LumReadRangeWide(benchmark::State& state)
{
    if (!WideFile::Get().error.empty()) {
        state.SkipWithError(WideFile::Get().error.c_str());
        return;
    }
    RLumImageFile lum;
    if (lum.Open(NativePath(WideFile::Get().path), 0) != 8 || lum.OpenHandle() != 8) {
        state.SkipWithError("cannot open the Lum file");
        return;
    }
    lum.LineStep = 1;
    RDIBitmap screen;
    int status = 0;
    screen.Create(WideFile::kWidth, kScreenRows, 24, 96, status);
    int top = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lum.ReadRange(top * kStep, screen));
        // The last top before the wrap is 18360; then 19440 % 18920 gives 520, so later passes
        // start at other lines than the first.
        top = (top + kScreenRows) % (WideFile::kLines - kScreenRows);
    }
    state.SetBytesProcessed(state.iterations() * kScreenRows * lum.RecordSize());
}
BENCHMARK(BM_LumReadRangeWide)->Unit(benchmark::kMicrosecond);

void BM_PlainPreadWide(benchmark::State& state)
{
    if (!WideFile::Get().error.empty()) {
        state.SkipWithError(WideFile::Get().error.c_str());
        return;
    }
    const int fd = open(WideFile::Get().path.c_str(), O_RDONLY);
    // The size has to follow the wide file's own width: 4 + 3 * 1440 = 4324 bytes. A different
    // width would put the reads between records.
    const int record = 4 + 3 * WideFile::kWidth;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(record));
    int top = 0;
    for (auto _ : state) {
        // One system call per row into the same small buffer, with nothing done to the bytes.
        // Record n starts at 512 + n * 4324, so record 3 is at 13484.
        for (int i = 0; i < kScreenRows; ++i)
            benchmark::DoNotOptimize(pread(fd, buffer.data(), buffer.size(), 512 + off_t(top + i) * record));
        top = (top + kScreenRows) % (WideFile::kLines - kScreenRows);
    }
    close(fd);
    state.SetBytesProcessed(state.iterations() * kScreenRows * record);
}
BENCHMARK(BM_PlainPreadWide)->Unit(benchmark::kMicrosecond);

// The floor: the same records read one by one with pread, nothing else.
void BM_PlainPread(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const int fd = open(Files::Get().lum.c_str(), O_RDONLY);
    const int step = static_cast<int>(state.range(0));
    const int record = 4 + 3 * kWidth;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(record));
    const int span = kRows * step;
    int top = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i)
            benchmark::DoNotOptimize(
                pread(fd, buffer.data(), buffer.size(), 512 + off_t(top + i * step) * record));
        top = (top + span) % (kLines - span);
    }
    close(fd);
    state.SetBytesProcessed(state.iterations() * kRows * record);
}
BENCHMARK(BM_PlainPread)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_BitmapLoad(benchmark::State& state)
{
    if (!Ready(state))
        return;
    // Argument 0 selects BMP and 1 TIFF. The argument becomes part of the benchmark's name, which
    // is why the pair in main asks for BM_BitmapLoad/1.
    const bool tiff = state.range(0) != 0;
    const std::string& path = tiff ? Files::Get().tiff : Files::Get().bmp;
    RDIBitmap b;
    int status = 0;
    for (auto _ : state) {
        const int ok = tiff ? b.LoadTiff(nullptr, NativePath(path), 24, 400, status)
                            : b.LoadBmp(nullptr, NativePath(path), 24, 400, status);
        if (ok == 0)
            state.SkipWithError("load failed");
    }
    state.SetLabel(tiff ? "TIFF" : "BMP");
}
BENCHMARK(BM_BitmapLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#if ORIN_BENCH_LIBTIFF
// The anchor of the TIFF load: libtiff's scanlines, each into its row of a
// picture buffer kept between loads.
void BM_LibtiffReadScanline(benchmark::State& state)
{
    if (!Ready(state))
        return;
    // A null handler silences libtiff's warnings, so printing them neither costs time nor clutters
    // the results.
    TIFFSetWarningHandler(nullptr);
    const std::size_t rowBytes = std::size_t(kSide) * 3;
    std::vector<std::uint8_t> picture(rowBytes * kSide);
    for (auto _ : state) {
        // Opening and closing belong to the timed work, as the load it is compared with also
        // starts from a path. The picture buffer of 48,000,000 bytes is allocated once, before the
        // loop.
        TIFF* tiff = TIFFOpen(Files::Get().tiff.c_str(), "r");
        if (tiff == nullptr) {
            state.SkipWithError("libtiff cannot open the file");
            return;
        }
        for (int y = 0; y < kSide; ++y)
            if (TIFFReadScanline(tiff, picture.data() + rowBytes * y, static_cast<std::uint32_t>(y)) < 0)
                state.SkipWithError("libtiff cannot read a row");
        benchmark::DoNotOptimize(picture.data());
        TIFFClose(tiff);
    }
    state.SetLabel("TIFF");
}
BENCHMARK(BM_LibtiffReadScanline)->Unit(benchmark::kMillisecond);
#endif

void BM_BitmapSave(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const bool tiff = state.range(0) != 0;
    RDIBitmap b;
    int status = 0;
    // Both formats save the picture loaded from the BMP, so they are given the same pixels.
    b.LoadBmp(nullptr, NativePath(Files::Get().bmp), 24, 400, status);
    // Saves go to a name of their own, so the files the load benchmarks read stay as they were
    // made.
    const std::string out = (tiff ? Files::Get().tiff : Files::Get().bmp) + ".out";
    for (auto _ : state) {
        const int ok
            = tiff ? b.WriteTiffFile(NativePath(out), status) : b.WriteBmpFile(NativePath(out), status);
        if (ok == 0)
            state.SkipWithError("save failed");
    }
    state.SetLabel(tiff ? "TIFF" : "BMP");
}
BENCHMARK(BM_BitmapSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_QImageLoad(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const bool tiff = state.range(0) != 0;
    const QString path = QString::fromStdString(tiff ? Files::Get().tiff : Files::Get().bmp);
    for (auto _ : state) {
        // The constructor reads and decodes the file, and the image is freed at the end of the
        // iteration, so allocation and release are part of the time.
        QImage image(path);
        if (image.isNull())
            state.SkipWithError("QImage cannot read the file");
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(tiff ? "TIFF" : "BMP");
}
BENCHMARK(BM_QImageLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_QImageSave(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const bool tiff = state.range(0) != 0;
    const QImage image(QString::fromStdString(Files::Get().bmp));
    // Qt gets separate output names for the same reason: the reference files must not be
    // overwritten.
    const QString out = QString::fromStdString(tiff ? Files::Get().qtTiff : Files::Get().qtBmp);
    for (auto _ : state) {
        // The format is named outright rather than taken from the extension. TIFF needs Qt's image
        // format plugin; without it save returns false and the benchmark is marked as failed.
        if (!image.save(out, tiff ? "tiff" : "bmp"))
            state.SkipWithError("QImage cannot write the file");
    }
    state.SetLabel(tiff ? "TIFF" : "BMP");
}
BENCHMARK(BM_QImageSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    // The other benchmarks appear in the console table without a goal. In a build without libtiff
    // the TIFF anchor is not registered, its time is not found, and that pair's line is left out.
    return RunBenchPairs(argc, argv,
        { { "Lum ReadRange, 1080 rows of 1440 pixels, warm", "BM_LumReadRangeWide", "BM_PlainPreadWide",
              1.2 },
            { "TIFF load, 4000 x 4000", "BM_BitmapLoad/1", "BM_LibtiffReadScanline", 1.2 } });
}
