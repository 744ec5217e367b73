/*
 * Measures saving and loading one document and the bare file work under each. BenchDocument holds
 * the template and three record lists; Fill puts in the records, and Save and Load pass the lists
 * through RLmiData section by section. Each benchmark makes its own folder and document, so none
 * depends on another having run. The main function sets the load beside the line-and-number
 * baseline and the save beside the raw file operations.
 */
#include "bench/BenchFolder.h"
#include "bench/BenchPairs.h"
#include "files/LmiData.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/RecordLists.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// Reading and writing an LMI document of 32000 discontinuities, widths and
// comments, beside the plain cost of reading the same file line by line with
// std::getline and converting its numbers with strtod.

namespace {

constexpr int kRecords = 32000;
// About twice the record count, so the width and comment lists are created with room to spare.
constexpr uint32_t kCapacity = 65536;

struct BenchDocument {
    TLumTemplate tpl;
    std::unique_ptr<TVariableListSortDouble> discontinuities;
    std::unique_ptr<TStaticListSortDouble> widths;
    std::unique_ptr<TStaticListSortDouble> comments;
    int32_t userItemCount = 0;
    int32_t userItemTypes[kUserValueSlots] {};

    BenchDocument()
    {
        tpl.SetTitle("Bench", 405);
        tagItemChoiceList sorts;
        // Clears the whole list first, so the unused entries, entry 0 among them, hold zeros; the
        // two choices sit at 1 and 2.
        std::memset(&sorts, 0, sizeof sorts);
        sorts.Count = 2;
        std::strcpy(sorts.Choices[1].Name, "Open");
        std::strcpy(sorts.Choices[2].Name, "Closed");
        // The three items after the depth set the order of the value columns in Fill: sort,
        // length, strike and dip.
        tpl.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
        tpl.AddItem("ATR_SORT", "Sort", ITEM_SORT, &sorts);
        tpl.AddItem("U_LEN", "Length", ITEM_LENGTH, nullptr);
        tpl.AddItem("U_SD", "Strike", ITEM_STRIKE_DIP, nullptr);
        Reset();
    }

    // Replaces the three lists with new ones and releases the old. The discontinuity list is laid
    // out from the template, so the template's items have to be in place before this runs.
    void Reset()
    {
        CreateDiscontinuityList(discontinuities, tpl, userItemCount, userItemTypes);
        widths = std::make_unique<TStaticListSortDouble>(sizeof(tagWidthRecord), kCapacity, 1024, 1024, 0);
        comments = std::make_unique<TStaticListSortDouble>(
            sizeof(tagCommentRecord), kCapacity, 1024, 1024, offsetof(tagCommentRecord, recordedDepth1));
    }

    void Fill()
    {
        tagUserValue values[3];
        // Slot 0 points to the fixed part of a record and slots 1 to 3 to its user values. The
        // values stay at one address and are overwritten, while the fixed part is a local of the
        // loop body, so slot 0 is set anew for each record.
        const void* columns[4] = { nullptr, &values[0], &values[1], &values[2] };
        for (int i = 0; i < kRecords; ++i) {
            const double depth = 10.0 + i * 0.01;
            // Record 100, for example, gets sort 1 (Open), length 0.25 * 4 = 1.0, and the pair 700
            // % 360 = 340 and 100 % 90 = 10.
            values[0].integer = 1 + i % 2;
            values[1].real = 0.25 * (i % 8);
            values[2].pair[0] = (i * 7) % 360;
            values[2].pair[1] = i % 90;
            const tagDiscontinuityFixed d { depth, depth + 0.5, (i * 7) % 360, i % 90, (i * 3) % 360 + 0.5,
                0.03125, 12.5, 1.5, i + 1, 0, 0, 1, 0xFFFFFF, 0 };
            columns[0] = &d;
            discontinuities->Add(columns);
            const tagWidthRecord w { depth, depth + 0.5, depth + 0.01, depth + 0.51, 10.5, 20.5, 2.25, 0, 0,
                1, 0 };
            widths->Add(&w);
            tagCommentRecord c {};
            c.recordedDepth1 = depth;
            c.adjustedDepth1 = depth + 0.5;
            c.colour = 0xFFFFFF;
            // The size limit keeps the text inside its field, with a terminating zero.
            std::snprintf(c.text, sizeof c.text, "comment %d on the wall", i);
            comments->Add(&c);
        }
    }

    bool Save(const std::string& path)
    {
        RLmiData lmi(nullptr);
        lmi.Header().Version = 405;
        FileHandle* out = nullptr;
        // The chain runs left to right and stops at the first step that fails, so the handle is
        // dereferenced only once BeginSave has succeeded. The order of the calls is the order in
        // which the sections are written.
        return lmi.BeginSave(NativePath(path), out)
            && lmi.WriteDiscontinuities(*out, *discontinuities, userItemCount, userItemTypes)
            && lmi.WriteWidths(*out, *widths) && lmi.WriteComments(*out, *comments)
            && lmi.WriteEndMarker(*out) && lmi.WriteTemplate(*out, tpl) && lmi.MergeForeignBlocks(*out);
    }

    bool Load(const std::string& path)
    {
        RLmiData lmi(nullptr);
        TLumTemplate read;
        // Header and template are read ahead of the records. The template goes into a local that
        // is then dropped; the lists keep the layout Reset gave them, which fits because the file
        // was saved from the same template.
        return lmi.ReadHeader(NativePath(path)) && lmi.ReadTemplate(read)
            && lmi.ReadDiscontinuities(*discontinuities, userItemCount, userItemTypes)
            && lmi.ReadWidths(*widths) && lmi.ReadComments(*comments);
    }
};

// The document's file in a fresh folder.
class Folder : public BenchFolder {
public:
    std::string Document() const { return File("bench.LMI"); }
};

void Report(benchmark::State& state, const std::string& path)
{
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(bytes * state.iterations());
    // Three stores of 32000 records make 96000 records per iteration.
    state.counters["records"]
        = benchmark::Counter(3.0 * kRecords * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_WriteDocument(benchmark::State& state)
{
    Folder folder;
    BenchDocument doc;
    doc.Fill();
    // The document is filled once before the loop, so just the save is timed. From the second
    // iteration on, a save meets the file left by the one before.
    for (auto _ : state) {
        if (!doc.Save(folder.Document()))
            state.SkipWithError("save failed");
    }
    Report(state, folder.Document());
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

void BM_ReadDocument(benchmark::State& state)
{
    Folder folder;
    BenchDocument doc;
    doc.Fill();
    doc.Save(folder.Document());
    for (auto _ : state) {
        // Starts each load from new lists instead of those the last one filled. This happens
        // inside the timed loop, so creating the lists and freeing the old records count towards
        // the read.
        doc.Reset();
        if (!doc.Load(folder.Document()))
            state.SkipWithError("load failed");
    }
    Report(state, folder.Document());
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

// What reading the same bytes costs at the least: lines and numbers only.
void BM_BaselineGetlineStrtod(benchmark::State& state)
{
    Folder folder;
    BenchDocument doc;
    doc.Fill();
    doc.Save(folder.Document());
    for (auto _ : state) {
        std::ifstream in(folder.Document(), std::ios::binary);
        std::string line;
        double sum = 0.0;
        while (std::getline(in, line)) {
            const char* at = line.c_str();
            // Adds up a line's numbers field by field. In "12.5,abc,3" strtod reads 12.5, then
            // converts nothing at abc and adds 0, then reads 3, giving 15.5. The search for the
            // comma starts where the number ended, so text behind a number is passed over, and a
            // trailing comma ends the loop at the terminating zero.
            while (*at) {
                char* end = nullptr;
                sum += std::strtod(at, &end);
                const char* comma = std::strchr(end, ',');
                if (!comma)
                    break;
                at = comma + 1;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    Report(state, folder.Document());
}
BENCHMARK(BM_BaselineGetlineStrtod)->Unit(benchmark::kMillisecond);

// What a save cannot do without: the same bytes written to a new file in
// the document's folder, flushed, renamed over the document, the folder
// flushed.
void BM_SaveFileOperations(benchmark::State& state)
{
    Folder folder;
    BenchDocument doc;
    doc.Fill();
    doc.Save(folder.Document());
    std::string bytes;
    {
        std::ifstream in(folder.Document(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string temporary = folder.File("bench.LMI.new");
    // The folder is the path up to its last slash. The temporary file lies in it too, because
    // rename cannot move a file to another file system.
    const std::string place = folder.Document().substr(0, folder.Document().rfind('/'));
    for (auto _ : state) {
        // O_EXCL refuses a temporary file that already exists; the rename at the end of each
        // iteration takes that name away, so the next one can create it again. The data is flushed
        // before the rename, so the document's name does not come to stand for contents still
        // unwritten. A short write counts as a failure.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())
            || ::fsync(fd) != 0 || ::close(fd) != 0
            || ::rename(temporary.c_str(), folder.Document().c_str()) != 0) {
            state.SkipWithError("write, flush or rename failed");
            return;
        }
        // The rename is a change to the folder, so the folder itself is flushed to make it last.
        const int dir = ::open(place.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    Report(state, folder.Document());
}
BENCHMARK(BM_SaveFileOperations)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // When the benchmarks are repeated, the medians are compared, otherwise the single times.
    // Reading may take 1.5 times its anchor and saving 3 times.
    return RunBenchPairs(argc, argv,
        { { "LMI read, 32000 discontinuities, widths and comments", "BM_ReadDocument",
              "BM_BaselineGetlineStrtod", 1.5 },
            { "LMI save, the same document", "BM_WriteDocument", "BM_SaveFileOperations", 3.0 } });
}
