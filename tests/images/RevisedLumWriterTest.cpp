/*
 * Checks that a LUM image can be copied with its pixels revised page by page, and that a refused
 * or broken-off copy leaves nothing behind. Each test makes a source file in a temporary folder,
 * opens it through RLumImageFile and hands the writer two page bitmaps, one for the source pixels
 * and one for the revised ones. The successful copies are then compared with the source byte by
 * byte: header, record tags, pixels and fillers.
 */
#include "images/RevisedLumWriter.h"
#include "images/DIBitmap.h"
#include "images/LumImageFile.h"
#include "tests/images/TempDir.h"
#include "tools/make-lum/LumImageMaker.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Rows in a page bitmap, and also the number of source records the checks count as one page.
constexpr int kPage = 360;

// Directory order is unspecified, so the names are sorted to make the result comparable. Each name
// is followed by a space, the last one too. Listing the whole folder also reveals temporary files
// left by the writer.
std::string Listing(const std::string& folder)
{
    std::vector<std::string> sorted;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        sorted.push_back(entry.path().filename().string());
    std::sort(sorted.begin(), sorted.end());
    std::string names;
    for (const std::string& name : sorted)
        names += name + " ";
    return names;
}

// The source and its page bitmaps; the revision marks each byte with its
// row in the page and the page's number, so that misplaced rows show.
struct Revision {
    explicit Revision(const std::string& path)
    {
        // The reader has to be open before the bitmaps are created, since they take their width
        // from it. The result is kept for the tests to assert on.
        opened = reader.Open(NativePath(path), 0);
        int status = 0;
        raw.Create(reader.Width(), kPage, 24, 400, status);
        revised.Create(reader.Width(), kPage, 24, 400, status);
    }
    TRevisedWrite Write(const std::string& target, std::function<bool(int, int)> progress = {})
    {
        return WriteRevisedLumImage(
            reader, NativePath(target), raw, revised,
            [this](int lines) {
                // Recording the size first makes the page number the count of earlier calls,
                // starting at 0. An empty list later proves that no page was ever revised.
                pageSizes.push_back(lines);
                const int page = static_cast<int>(pageSizes.size()) - 1;
                for (int y = 0; y < lines; ++y) {
                    const std::uint8_t* from = raw.RowPointer(y);
                    std::uint8_t* to = revised.RowPointer(y);
                    // Three bytes a pixel are changed, leaving the padding at the end of a bitmap
                    // row alone. The cast keeps the low eight bits of the mark.
                    for (int i = 0; i < 3 * raw.Width(); ++i)
                        to[i] = static_cast<std::uint8_t>(from[i] ^ (y + 7 * page));
                }
            },
            std::move(progress));
    }
    int opened = 0;
    RLumImageFile reader;
    RDIBitmap raw;
    RDIBitmap revised;
    std::vector<int> pageSizes;
};

TEST(RevisedLumWriterTest, EveryRecordLayoutComesBackRevisedWithFillersToAWholeBlock)
{
    struct Case {
        const char* name;
        double version;
        int bytesPerPixel;
        int colorOrder;
        int direction;
        int lines;
        int oldFillers;
        int expectedRecords;
    };
    // Records are filled up to a multiple of 128: 300 lines become 384 records, 256 need no
    // filler, and 730 become 768. In the last case the source's own 38 fillers are dropped and new
    // ones written.
    const Case cases[] = {
        { "1.0, four bytes a pixel", 1.0, 3, 0, 1, 300, 0, 384 },
        { "2.0 RGB", 2.0, 3, 1, 1, 300, 0, 384 },
        { "3.0 BGR, reversed", 3.0, 3, 0, -1, 256, 0, 256 },
        { "4.0, three bytes", 4.0, 3, 0, 1, 256, 0, 256 },
        { "4.0, four bytes, RGB", 4.0, 4, 1, 1, 300, 0, 384 },
        { "4.0 reversed with old fillers", 4.0, 3, 0, -1, 730, 38, 768 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        tagLumImageSpec spec;
        spec.version = c.version;
        spec.width = 37;
        spec.lines = c.lines;
        spec.bytesPerPixel = c.bytesPerPixel;
        spec.colorOrder = c.colorOrder;
        spec.direction = c.direction;
        spec.fillerRecords = c.oldFillers;
        spec.startDepth = 1000000;
        const std::string source = dir.File("source.lum");
        ASSERT_EQ(WriteLumImage(source, spec), "");
        // What an earlier revision or the recorder left in the bytes the copy resets.
        std::string bytes = ReadWholeFile(source);
        bytes.replace(96, 9, "revisions");
        // The length is given because the text holds NUL bytes; without it the string would end
        // after five characters. Both replacements keep the header at 512 bytes.
        bytes.replace(136, 14, std::string("CO-05\0 12\0 07\0", 14));
        WriteWholeFile(source, bytes);
        Revision revision(source);
        ASSERT_EQ(revision.opened, 8);
        const std::string target = dir.File("revised.lum");
        ASSERT_EQ(revision.Write(target), TRevisedWrite::Written);

        const std::string in = ReadWholeFile(source);
        const std::string out = ReadWholeFile(target);
        const std::size_t size = static_cast<std::size_t>(revision.reader.RecordSize());
        ASSERT_EQ(out.size(), 512 + size * c.expectedRecords);
        // Bytes 96 to 104 must be cleared and 136 to 149 are compared as a whole below; the rest
        // of the header has to match the source.
        for (std::size_t i = 0; i < 512; ++i) {
            if (i >= 96 && i <= 104) {
                EXPECT_EQ(out[i], 0) << i;
            } else if (i < 136 || i > 149) {
                EXPECT_EQ(out[i], in[i]) << i;
            }
        }
        EXPECT_EQ(out.substr(136, 14), std::string("CO 00\0 00\0 00\0", 14));

        const int stride = revision.reader.PixelStride();
        const int colours[3] = { revision.reader.BluePosition(), revision.reader.GreenPosition(),
            revision.reader.RedPosition() };
        // Counts records in the target, which falls behind the source index as soon as a filler is
        // skipped.
        std::size_t written = 0;
        const std::size_t sourceRecords = (in.size() - 512) / size;
        for (std::size_t first = 0; first < sourceRecords; first += kPage) {
            const int page = static_cast<int>(first / kPage);
            // Rows restart with each page and count image lines only, as the page bitmap holds no
            // fillers. The page number still follows from the position in the source, fillers
            // included.
            int row = 0;
            for (std::size_t r = first; r < std::min(sourceRecords, first + kPage); ++r) {
                const std::string from = in.substr(512 + r * size, size);
                // A first tag byte of 0x80 or more marks a filler. The cast is needed because a
                // signed char could never reach 0x80.
                if (static_cast<unsigned char>(from[0]) >= 0x80)
                    continue;
                const std::string to = out.substr(512 + written * size, size);
                ASSERT_EQ(to.substr(0, 4), from.substr(0, 4)) << "tag of record " << written;
                for (int x = 0; x < spec.width; ++x)
                    for (int k = 0; k < stride; ++k) {
                        // Pixels follow the four tag bytes: with a stride of 4, byte 1 of pixel 2
                        // is at 4 + 8 + 1 = 13.
                        const std::size_t at = 4 + x * stride + k;
                        // A fourth byte in the pixel belongs to no colour and must be copied
                        // unrevised. Comparing at the source's own positions also shows colours
                        // swapped on the way through the bitmap.
                        const bool colour = k == colours[0] || k == colours[1] || k == colours[2];
                        const auto expected
                            = static_cast<char>(colour ? from[at] ^ (row + 7 * page) : from[at]);
                        ASSERT_EQ(to[at], expected)
                            << "record " << written << " pixel " << x << " byte " << k;
                    }
                ++written;
                ++row;
            }
        }
        EXPECT_EQ(written, static_cast<std::size_t>(c.lines));
        // What follows the image lines must be new fillers, a tag of four 0xFF bytes and zeros
        // after it. For 300 lines these are records 300 to 383.
        for (std::size_t r = written; r < static_cast<std::size_t>(c.expectedRecords); ++r) {
            const std::string filler = out.substr(512 + r * size, size);
            EXPECT_EQ(filler, std::string("\xFF\xFF\xFF\xFF", 4) + std::string(size - 4, '\0')) << r;
        }
        // The copy must open like its source, and its record count includes the fillers.
        RLumImageFile back;
        ASSERT_EQ(back.Open(NativePath(target), 0), 8);
        EXPECT_EQ(back.RecordCount(), c.expectedRecords);
        EXPECT_EQ(Listing(dir.Path()), "revised.lum source.lum ");
    }
}

TEST(RevisedLumWriterTest, CancelFailureAndAnExistingTargetLeaveNoNewFile)
{
    TempDir dir;
    tagLumImageSpec spec;
    spec.width = 200;
    spec.lines = 2000;
    const std::string source = dir.File("source.lum");
    ASSERT_EQ(WriteLumImage(source, spec), "");
    const std::string target = dir.File("revised.lum");
    {
        Revision revision(source);
        std::vector<int> positions;
        EXPECT_EQ(revision.Write(target,
                      [&](int position, int blocks) {
                          positions.push_back(position);
                          // 2000 lines in pages of 360 make six blocks, the last one partly
                          // filled.
                          EXPECT_EQ(blocks, 6);
                          return position < 2;
                      }),
            TRevisedWrite::Cancelled);
        // Returning false at position 2 ends the run: no further call may follow, and the partial
        // file must be gone.
        EXPECT_EQ(positions, (std::vector<int> { 0, 1, 2 }));
        EXPECT_EQ(Listing(dir.Path()), "source.lum ");
    }
    {
        // The file may grow to half the source's size only.
        Revision revision(source);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write fails with an error the writer can report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        // Only the soft limit is lowered, so it can be raised again afterwards.
        small.rlim_cur = std::filesystem::file_size(source) / 2;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const TRevisedWrite result = revision.Write(target);
        // The limit applies to the whole process, so it is restored before the checks and before
        // anything else writes a file, and before the signal's old handling returns.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(result, TRevisedWrite::Failed);
        EXPECT_EQ(Listing(dir.Path()), "source.lum ");
    }
    {
        // This block comes last because it leaves a target file in the folder, which the listings
        // above must not contain.
        WriteWholeFile(target, "kept");
        Revision revision(source);
        EXPECT_EQ(revision.Write(target), TRevisedWrite::Exists);
        // Naming the source as target is refused the same way, as that file exists too.
        EXPECT_EQ(revision.Write(source), TRevisedWrite::Exists);
        EXPECT_EQ(ReadWholeFile(target), "kept");
        EXPECT_TRUE(revision.pageSizes.empty());
    }
}

TEST(RevisedLumWriterTest, GreyImagesAndUnfitPagesAreRefused)
{
    TempDir dir;
    tagLumImageSpec spec;
    spec.width = 20;
    spec.bytesPerPixel = 1;
    const std::string grey = dir.File("grey.lum");
    ASSERT_EQ(WriteLumImage(grey, spec), "");
    Revision revision(grey);
    ASSERT_EQ(revision.opened, 8);
    // A file with one byte a pixel opens normally; it is the writer that refuses it.
    EXPECT_EQ(revision.Write(dir.File("out.lum")), TRevisedWrite::Failed);

    spec.bytesPerPixel = 3;
    const std::string colour = dir.File("colour.lum");
    ASSERT_EQ(WriteLumImage(colour, spec), "");
    RLumImageFile reader;
    ASSERT_EQ(reader.Open(NativePath(colour), 0), 8);
    RDIBitmap narrow;
    int status = 0;
    // One pixel narrower than the image's 20, so the page bitmaps do not fit. The same bitmap
    // serves as both arguments.
    narrow.Create(19, kPage, 24, 400, status);
    EXPECT_EQ(WriteRevisedLumImage(reader, NativePath(dir.File("out.lum")), narrow, narrow, [](int) {}, {}),
        TRevisedWrite::Failed);
    // Neither refusal may have created the target; the two source names do not contain the
    // searched text.
    EXPECT_EQ(Listing(dir.Path()).find("out"), std::string::npos);
}

} // namespace
