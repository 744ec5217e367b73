/*
 * Makes .lum images with WriteLumImage, reads them back with RLumImageFile and checks which lines
 * arrive, where reading stops and what is refused. CodedPixel computes a colour from line and
 * column, so IsLine can check delivered pixels without a stored picture. Open takes the layout
 * from the header, and OpenHandle must follow before lines can be read. LineStep, the colour
 * offsets and OutputForm are state of the reader and shape the reads that come after they are set.
 * Depths are whole units of 0.01 mm; where a call takes metres, the tests multiply by 1e-5.
 */
#include "images/LumImageFile.h"
#include "images/DIBitmap.h"
#include "platform/Paths.h"
#include "tests/images/TempDir.h"
#include "tools/make-lum/LumImageMaker.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr int kStart = 1000000; // 10 m
constexpr int kStep = 100; // 1 mm

// Returns the path even if writing failed, because ASSERT_EQ cannot be used in a function that
// returns a value. The failure is still recorded, and the caller's check on Open normally ends the
// test.
std::string Make(const TempDir& dir, const tagLumImageSpec& spec, const char* name = "image.lum")
{
    const std::string path = dir.File(name);
    const std::string error = WriteLumImage(path, spec);
    EXPECT_EQ(error, "");
    return path;
}

// Describes a coded image whose line n lies at kStart + n * kStep. The default width of 37 makes
// 111 bytes a line, not a multiple of four, so packed lines and the aligned rows of a DIB have
// different lengths.
tagLumImageSpec Coded(double version, int width = 37, int lines = 300)
{
    tagLumImageSpec spec;
    spec.version = version;
    spec.width = width;
    spec.lines = lines;
    spec.startDepth = kStart;
    spec.depthStep = kStep;
    return spec;
}

// Also used for lines outside the image: -1 gives 999900, just above the first line, and 300 gives
// 1030000, just below the last of 300 lines.
int DepthOfLine(int line)
{
    return kStart + line * kStep;
}

// Whether a 24-bit line (blue, green, red) is image line `line`.
::testing::AssertionResult IsLine(const std::uint8_t* pixels, int width, int line)
{
    for (int x = 0; x < width; ++x) {
        const tagRgb c = CodedPixel(line, x);
        const std::uint8_t* p = pixels + 3 * x;
        // Pixels are stored blue first, so index 0 is compared with b and index 2 with r.
        if (p[0] != c.b || p[1] != c.g || p[2] != c.r)
            return ::testing::AssertionFailure()
                << "column " << x << " is not line " << line << " (red " << int(p[2]) << ", green "
                << int(p[1]) << ", blue " << int(p[0]) << ")";
    }
    return ::testing::AssertionSuccess();
}

// Changes header fields of a finished file and leaves its records as they are, so header and
// contents can be made to disagree. `change` is a plain function pointer, so a lambda passed here
// must not capture anything. A failed ASSERT leaves only this function, not the test that called
// it.
void Rewrite(const std::string& path, void (*change)(tagLumImageHeader&))
{
    tagLumImageHeader h {};
    ASSERT_EQ(ReadLumImageHeader(NativePath(path), &h), 8);
    change(h);
    ASSERT_EQ(WriteLumImageHeader(NativePath(path), &h), 2);
}
}

TEST(LumImageFile, EveryLayoutDeliversTheRightRecordAndColumn)
{
    struct Case {
        double version;
        int bytesPerPixel;
        int colorOrder;
        int direction;
        // Bytes that one pixel takes in the file. Version 1.0 uses 4 although bytesPerPixel says
        // 3; in the later versions listed here the two agree.
        int stride;
    };
    const Case cases[] = {
        { 1.0, 3, 0, 1, 4 },
        { 1.0, 3, 1, -1, 4 },
        { 2.0, 3, 1, 1, 3 },
        { 2.0, 3, 0, -1, 3 },
        { 3.0, 3, 0, 1, 3 },
        { 3.5, 3, 1, -1, 3 },
        { 4.0, 3, 1, 1, 3 },
        { 4.0, 3, 0, -1, 3 },
        { 4.2, 4, 1, 1, 4 },
        { 4.2, 4, 0, -1, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "version " << c.version << " bpp " << c.bytesPerPixel
                                          << " order " << c.colorOrder << " direction " << c.direction);
        TempDir dir;
        tagLumImageSpec spec = Coded(c.version);
        spec.bytesPerPixel = c.bytesPerPixel;
        spec.colorOrder = c.colorOrder;
        spec.direction = c.direction;
        const std::string path = Make(dir, spec);

        RLumImageFile lum;
        ASSERT_EQ(lum.Open(NativePath(path), 0), 8);
        EXPECT_EQ(lum.PixelStride(), c.stride);
        // A record is a 4-byte depth tag and then the pixels: 4 + 37 * 3 = 115 bytes, or 4 + 37 *
        // 4 = 152.
        EXPECT_EQ(lum.RecordSize(), 4 + 37 * c.stride);
        EXPECT_EQ(lum.RecordCount(), 300);
        ASSERT_EQ(lum.OpenHandle(), 8);

        // Lines are delivered with 3 bytes a pixel even where the file stores 4, so the buffer
        // does not depend on the stride.
        std::vector<std::uint8_t> line(3 * 37);
        // Both ends with their neighbours, and the two lines on either side of the middle.
        for (int l : { 0, 1, 149, 150, 298, 299 }) {
            ASSERT_EQ(lum.ReadLineAtDepth(line.data(), DepthOfLine(l) * 1e-5), 8) << "line " << l;
            EXPECT_TRUE(IsLine(line.data(), 37, l));
            // The depth comes back in whole units although it was asked for in metres, so the
            // conversion must not drift by one.
            EXPECT_EQ(lum.LastDepth(), DepthOfLine(l));
        }
        // Lines follow in depth order whatever the file order.
        ASSERT_EQ(lum.ReadLineAtDepth(line.data(), DepthOfLine(40) * 1e-5), 8);
        ASSERT_EQ(lum.ReadLine(line.data()), 8);
        EXPECT_TRUE(IsLine(line.data(), 37, 41));

        // Ranges too, for 4-byte pixels with a spare byte as well.
        for (int step : { 1, 2, 5 }) {
            SCOPED_TRACE(::testing::Message() << "line step " << step);
            lum.LineStep = step;
            RDIBitmap bitmap;
            int status = 0;
            ASSERT_EQ(bitmap.Create(37, 20, 24, 400, status), 1);
            // The result is the number of rows filled, which lets a caller see a range that was
            // cut short.
            ASSERT_EQ(lum.ReadRange(DepthOfLine(100), bitmap), 20);
            for (int row = 0; row < 20; ++row)
                EXPECT_TRUE(IsLine(bitmap.RowPointer(row), 37, 100 + row * step)) << "row " << row;
            EXPECT_EQ(lum.LastDepth(), DepthOfLine(100 + 19 * step));
            EXPECT_EQ(bitmap.LoadedTopDepth, DepthOfLine(100));
            EXPECT_FALSE(bitmap.NeedsReload);
            EXPECT_TRUE(bitmap.HasContent);
        }
    }
}

// Wide lines come in several blocks of records; every row is its own line
// and a range that runs into the end of the file stops at its last record.
TEST(LumImageFile, ARangeOfManyBlocksOfWideLinesHoldsEveryLine)
{
    TempDir dir;
    // A record is 4 + 4000 * 3 = 12004 bytes, so 200 rows come to about 2.4 MB.
    const int width = 4000;
    RLumImageFile lum;
    ASSERT_EQ(lum.Open(NativePath(Make(dir, Coded(4.0, width, 300))), 0), 8);
    ASSERT_EQ(lum.OpenHandle(), 8);
    RDIBitmap bitmap;
    int status = 0;
    ASSERT_EQ(bitmap.Create(width, 200, 24, 400, status), 1);
    for (const auto& [top, rows] : { std::pair { 50, 200 }, std::pair { 150, 150 } }) {
        ASSERT_EQ(lum.ReadRange(DepthOfLine(top), bitmap), rows);
        for (int row = 0; row < rows; ++row)
            ASSERT_TRUE(IsLine(bitmap.RowPointer(row), width, top + row)) << "row " << row;
        EXPECT_EQ(lum.LastDepth(), DepthOfLine(top + rows - 1));
    }
}

TEST(LumImageFile, SeekFindsBothEndsAndNothingBeyond)
{
    for (int direction : { 1, -1 }) {
        for (double version : { 2.0, 4.0 }) {
            SCOPED_TRACE(::testing::Message() << "direction " << direction << " version " << version);
            TempDir dir;
            tagLumImageSpec spec = Coded(version);
            spec.direction = direction;
            RLumImageFile lum;
            ASSERT_EQ(lum.Open(NativePath(Make(dir, spec)), 0), 8);
            ASSERT_EQ(lum.OpenHandle(), 8);
            EXPECT_TRUE(lum.SeekDepth(DepthOfLine(0)));
            EXPECT_TRUE(lum.SeekDepth(DepthOfLine(299)));
            EXPECT_TRUE(lum.SeekMeters(10.1505)); // inside line 150
            EXPECT_FALSE(lum.SeekDepth(DepthOfLine(-1)));
            EXPECT_FALSE(lum.SeekDepth(DepthOfLine(300)));

            std::vector<std::uint8_t> line(3 * 37);
            // 7 reports that there is no line at this depth. The failed seek also leaves no line
            // to go on from, which is why the plain ReadLine after it gives 3.
            EXPECT_EQ(lum.ReadLineAtDepth(line.data(), DepthOfLine(300) * 1e-5), 7);
            EXPECT_EQ(lum.ReadLine(line.data()), 3);
            ASSERT_EQ(lum.ReadLineAtDepth(line.data(), DepthOfLine(299) * 1e-5), 8);
            // Here the position is good but the last line has been used up, so the answer is 7 and
            // not 3.
            EXPECT_EQ(lum.ReadLine(line.data()), 7);

            RDIBitmap bitmap;
            int status = 0;
            ASSERT_EQ(bitmap.Create(37, 10, 24, 400, status), 1);
            // A range must start inside the image; -1 is a refusal, unlike a short count.
            EXPECT_EQ(lum.ReadRange(DepthOfLine(300), bitmap), -1);
            EXPECT_EQ(lum.ReadRange(DepthOfLine(-1), bitmap), -1);
            // Gives all ten rows a known colour first, red 1, green 2, blue 3, so that rows the
            // read did not touch can be recognised by their first byte, blue.
            bitmap.FillRows(0, 10, 1, 2, 3);
            EXPECT_EQ(lum.ReadRange(DepthOfLine(296), bitmap), 4);
            EXPECT_TRUE(IsLine(bitmap.RowPointer(0), 37, 296));
            EXPECT_TRUE(IsLine(bitmap.RowPointer(3), 37, 299));
            EXPECT_EQ(bitmap.RowPointer(4)[0], 3); // untouched, the caller blanks it
        }
    }
}

TEST(LumImageFile, FillerRecordsAndACutLastRecordAreNeverRead)
{
    for (int direction : { 1, -1 }) {
        SCOPED_TRACE(::testing::Message() << "direction " << direction);
        TempDir dir;
        tagLumImageSpec spec = Coded(4.0, 37, 300);
        spec.direction = direction;
        // 84 whole records follow the 300 lines, and after them 50 bytes that are too few for a
        // record of 115.
        spec.fillerRecords = 84;
        spec.partialRecordBytes = 50;
        RLumImageFile lum;
        ASSERT_EQ(lum.Open(NativePath(Make(dir, spec)), 0), 8);
        // Filler counts as records, 300 + 84, but the 50 loose bytes do not. The last record
        // therefore starts at 512 + 383 * 115 = 44557.
        EXPECT_EQ(lum.RecordCount(), 384);
        EXPECT_EQ(lum.LastRecordPosition(), 512 + 383 * lum.RecordSize());
        ASSERT_EQ(lum.OpenHandle(), 8);
        std::vector<std::uint8_t> line(3 * 37);
        for (int l : { 0, 200, 299 }) {
            ASSERT_EQ(lum.ReadLineAtDepth(line.data(), DepthOfLine(l) * 1e-5), 8) << "line " << l;
            EXPECT_TRUE(IsLine(line.data(), 37, l));
        }
    }
}

TEST(LumImageFile, AHeaderPromisingMoreLinesThanTheFileHoldsStopsAtTheLastWholeRecord)
{
    TempDir dir;
    const std::string path = Make(dir, Coded(4.0, 37, 300));
    // Cut the last record in half: 299 whole records remain.
    const int recordSize = 4 + 37 * 3;
    // With records of 115 bytes this leaves 512 + 34385 + 57 = 34954 bytes.
    ASSERT_EQ(truncate(path.c_str(), 512 + 299 * recordSize + recordSize / 2), 0);
    RLumImageFile lum;
    ASSERT_EQ(lum.Open(NativePath(path), 0), 8);
    EXPECT_EQ(lum.RecordCount(), 299);
    ASSERT_EQ(lum.OpenHandle(), 8);
    EXPECT_FALSE(lum.SeekDepth(DepthOfLine(299)));
    EXPECT_TRUE(lum.SeekDepth(DepthOfLine(298)));
    RDIBitmap bitmap;
    int status = 0;
    ASSERT_EQ(bitmap.Create(37, 10, 24, 400, status), 1);
    EXPECT_EQ(lum.ReadRange(DepthOfLine(295), bitmap), 4);
    EXPECT_TRUE(IsLine(bitmap.RowPointer(3), 37, 298));
}

TEST(LumImageFile, RefusesHeadersThatDescribeNoReadableRecord)
{
    struct Case {
        const char* name;
        void (*change)(tagLumImageHeader&);
    };
    // The starting point is a header that opens, so the change is what causes the refusal. At
    // width 0x7FFFFFFF three bytes a pixel no longer fit 32 bits; at 37000 a record would take
    // 111004 bytes, more than the 35012 of the whole file.
    const Case cases[] = {
        { "width 0", [](tagLumImageHeader& h) { h.width = 0; } },
        { "negative width", [](tagLumImageHeader& h) { h.width = -37; } },
        { "record size overflows", [](tagLumImageHeader& h) { h.width = 0x7FFFFFFF; } },
        { "record longer than the file", [](tagLumImageHeader& h) { h.width = 37 * 1000; } },
        { "depth step 0", [](tagLumImageHeader& h) { h.depthStep = 0; } },
        { "negative depth step", [](tagLumImageHeader& h) { h.depthStep = -100; } },
        { "tag step 0 in tenths",
            [](tagLumImageHeader& h) {
                // This version counts its tags in tenths of the depth step: 9 / 10 is cut to 0,
                // and with a step of 0 no line could be found from its tag.
                h.version = 2.0;
                h.depthStep = 9;
            } },
        { "tag step 0 in tenths, version 1",
            [](tagLumImageHeader& h) {
                h.version = 1.0;
                h.depthStep = 5;
            } },
        { "two bytes per pixel", [](tagLumImageHeader& h) { h.bytesPerPixel = 2; } },
        { "no bytes per pixel", [](tagLumImageHeader& h) { h.bytesPerPixel = 0; } },
        { "five bytes per pixel", [](tagLumImageHeader& h) { h.bytesPerPixel = 5; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = Make(dir, Coded(4.0));
        Rewrite(path, c.change);
        // Taken after the change, so the comparison below shows that a refused Open leaves the
        // file's bytes alone.
        const std::string before = ReadWholeFile(path);
        RLumImageFile lum;
        EXPECT_EQ(lum.Open(NativePath(path), 0), 0);
        EXPECT_FALSE(lum.IsOpen());
        EXPECT_EQ(ReadWholeFile(path), before);
    }

    TempDir dir;
    const std::string headerOnly = Make(dir, Coded(4.0, 37, 1), "short.lum");
    // One byte less than the header and a single record, 626 instead of 627: Open wants at least
    // one whole record.
    ASSERT_EQ(truncate(headerOnly.c_str(), 512 + 4 + 37 * 3 - 1), 0);
    RLumImageFile lum;
    EXPECT_EQ(lum.Open(NativePath(headerOnly), 0), 0);
    EXPECT_EQ(lum.Open(NativePath(dir.File("missing.lum")), 0), 0);
}

TEST(LumImageFile, OldFilesIgnoreTheBytesPerPixelFieldUnlessGrey)
{
    TempDir dir;
    const std::string path = Make(dir, Coded(3.0));
    // The same 0 makes a version 4.0 file unreadable; here it is passed over and the stride stays
    // 3.
    Rewrite(path, [](tagLumImageHeader& h) { h.bytesPerPixel = 0; });
    RLumImageFile lum;
    ASSERT_EQ(lum.Open(NativePath(path), 0), 8);
    EXPECT_EQ(lum.PixelStride(), 3);
}

TEST(LumImageFile, GreyFilesOpenButDeliverNoLines)
{
    TempDir dir;
    tagLumImageSpec spec = Coded(4.0);
    spec.bytesPerPixel = 1;
    RLumImageFile lum;
    ASSERT_EQ(lum.Open(NativePath(Make(dir, spec)), 0), 8);
    EXPECT_EQ(lum.PixelStride(), 1);
    ASSERT_EQ(lum.OpenHandle(), 8);
    std::vector<std::uint8_t> line(3 * 37);
    // Opening succeeds, so the refusal comes at the read: 3 for a single line and -1 for a range.
    EXPECT_EQ(lum.ReadLineAtDepth(line.data(), DepthOfLine(10) * 1e-5), 3);
    RDIBitmap bitmap;
    int status = 0;
    ASSERT_EQ(bitmap.Create(37, 4, 24, 400, status), 1);
    EXPECT_EQ(lum.ReadRange(DepthOfLine(10), bitmap), -1);
}

TEST(LumImageFile, RangeReadsRefuseBitmapsOfAnotherFormOrWidth)
{
    TempDir dir;
    RLumImageFile lum;
    ASSERT_EQ(lum.Open(NativePath(Make(dir, Coded(4.0))), 0), 8);
    ASSERT_EQ(lum.OpenHandle(), 8);
    int status = 0;
    // One column too few, one too many, the right width at 8 bits, and the one that fits.
    RDIBitmap narrow, wide, eight, right;
    ASSERT_EQ(narrow.Create(36, 4, 24, 400, status), 1);
    ASSERT_EQ(wide.Create(38, 4, 24, 400, status), 1);
    ASSERT_EQ(eight.Create(37, 4, 8, 400, status), 1);
    ASSERT_EQ(right.Create(37, 4, 24, 400, status), 1);
    // Never created, so it has no rows at all.
    RDIBitmap empty;
    EXPECT_EQ(lum.ReadRange(DepthOfLine(10), narrow), -1);
    EXPECT_EQ(lum.ReadRange(DepthOfLine(10), wide), -1);
    EXPECT_EQ(lum.ReadRange(DepthOfLine(10), eight), -1);
    EXPECT_EQ(lum.ReadRange(DepthOfLine(10), empty), -1);
    // Comes last to show that the refusals before it did not disturb the reader.
    EXPECT_EQ(lum.ReadRange(DepthOfLine(10), right), 4);
}

TEST(LumImageFile, LineOffsetsClampAndEightBitLinesUseTheRgb332Index)
{
    TempDir dir;
    RLumImageFile lum;
    ASSERT_EQ(lum.Open(NativePath(Make(dir, Coded(4.0, 37, 300))), 0), 8);
    ASSERT_EQ(lum.OpenHandle(), 8);
    lum.RedOffset = 99;
    lum.GreenOffset = -99;
    lum.BlueOffset = 10;
    std::vector<std::uint8_t> line(3 * 37);
    ASSERT_EQ(lum.ReadLineAtDepth(line.data(), DepthOfLine(250) * 1e-5), 8);
    for (int x : { 0, 5, 36 }) {
        const tagRgb c = CodedPixel(250, x);
        EXPECT_EQ(line[3 * x + 2], 255); // 250 + 99 clamps
        // Green is held at 0 when the offset would take it below.
        EXPECT_EQ(line[3 * x + 1], std::max(0, c.g - 99));
        // No upper limit is needed in the expectation, as blue stays under 246 in the three
        // columns checked.
        EXPECT_EQ(line[3 * x], c.b + 10);
    }
    // The offsets are cleared first, so the index is compared with the colours as they were coded.
    lum.RedOffset = lum.GreenOffset = lum.BlueOffset = 0;
    // In this form a line takes one byte per pixel, so 37 bytes of the buffer are used.
    lum.OutputForm = 1;
    ASSERT_EQ(lum.ReadLineAtDepth(line.data(), DepthOfLine(200) * 1e-5), 8);
    for (int x = 0; x < 37; ++x) {
        const tagRgb c = CodedPixel(200, x);
        EXPECT_EQ(line[x], RDIBitmap::Rgb332(c.r, c.g, c.b)) << x;
    }
}

TEST(LumImageFile, OpenAndCloseFollowTheObjectState)
{
    TempDir dir;
    const std::string path = Make(dir, Coded(4.0));
    RLumImageFile lum;
    EXPECT_FALSE(lum.IsOpen());
    // Without a successful Open there is no file to get a handle for.
    EXPECT_EQ(lum.OpenHandle(), 0);
    ASSERT_EQ(lum.Open(NativePath(path), 0), 8);
    // 2 tells that the object is already open, as distinct from 0 for a refused file.
    EXPECT_EQ(lum.Open(NativePath(path), 0), 2);
    // The handle opens only on request and closes without losing the layout.
    std::vector<std::uint8_t> line(3 * 37);
    // The layout is known by now, but without the handle no line can be fetched.
    EXPECT_EQ(lum.ReadLineAtDepth(line.data(), DepthOfLine(3) * 1e-5), 7);
    ASSERT_EQ(lum.OpenHandle(), 8);
    // Asking again for a handle that is already open counts as success.
    EXPECT_EQ(lum.OpenHandle(), 8);
    ASSERT_EQ(lum.ReadLineAtDepth(line.data(), DepthOfLine(3) * 1e-5), 8);
    lum.CloseHandle();
    EXPECT_EQ(lum.RecordCount(), 300);
    lum.Close();
    EXPECT_FALSE(lum.IsOpen());
    // Unlike CloseHandle, Close also drops the layout, after which the same object can open a file
    // again.
    EXPECT_EQ(lum.RecordCount(), 0);
    EXPECT_EQ(lum.Open(NativePath(path), 0), 8);
}

TEST(LumImageFile, MetersToDepthUnitsKeepsWholeUnitsAndRoundsTheRestAway)
{
    // Values that are whole units apart from floating-point noise must keep their number: 0.1 +
    // 0.2 is slightly more than 0.3 and still gives 30000. A real remainder goes away from zero on
    // both sides: 123456.1 becomes 123457 and -123456.1 becomes -123457. The last case is the
    // largest depth that an int can hold.
    const struct {
        double meters;
        int units;
    } cases[] = {
        { 1.23456, 123456 },
        { 0.000005, 1 },
        { -0.000005, -1 },
        { 0.0, 0 },
        { 10.15, 1015000 },
        { 0.1 + 0.2, 30000 },
        { 1.234561, 123457 },
        { -1.234561, -123457 },
        { 21474.83647, 2147483647 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MetersToDepthUnits(c.meters), c.units) << c.meters;
}

TEST(LumImageFile, AFileBeyondTwoGigabytesOpensAtOnceAndReadsItsMiddle)
{
    TempDir dir;
    constexpr int kWidth = 720;
    constexpr std::int64_t kRecord = 4 + kWidth * 3;
    constexpr std::int64_t kLength = (5LL << 30) + 12345; // 5 GiB: its middle lies past 2^31
    // Whole records of 2164 bytes after the header: 2480924. The last depth is then 249092300,
    // which still fits the header's 32-bit field.
    constexpr std::int64_t kRecords = (kLength - 512) / kRecord;
    const std::string path = Make(dir, Coded(4.0, kWidth, 1), "big.lum");
    // The image was made with one line, so the header has to be told of the others. The constants
    // are constexpr and need no capture, as Rewrite demands.
    Rewrite(path, [](tagLumImageHeader& h) {
        h.lineCount = static_cast<std::int32_t>(kRecords);
        h.endDepth = static_cast<std::int32_t>(kStart + (kRecords - 1) * kStep);
    });
    const int fd = open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // Grows the file without writing the new bytes, which spares the test 5 GiB of output.
    ASSERT_EQ(ftruncate(fd, kLength), 0);
    // Only the screenful that the test reads is written; the rest stays a hole.
    const std::int64_t first = kRecords / 2;
    std::vector<std::uint8_t> record(kRecord);
    for (std::int64_t k = first; k < first + 1000; ++k) {
        // The tag counts from the start depth, not from the surface, so kStart is left out. It is
        // stored with its highest byte first.
        const std::uint32_t tag = static_cast<std::uint32_t>(k * kStep);
        record[0] = static_cast<std::uint8_t>(tag >> 24);
        record[1] = static_cast<std::uint8_t>(tag >> 16);
        record[2] = static_cast<std::uint8_t>(tag >> 8);
        record[3] = static_cast<std::uint8_t>(tag);
        for (int x = 0; x < kWidth; ++x) {
            const tagRgb c = CodedPixel(static_cast<int>(k), x);
            record[4 + 3 * x] = c.b;
            record[5 + 3 * x] = c.g;
            record[6 + 3 * x] = c.r;
        }
        // The offset is computed in 64 bits; record 1240462 starts at 2684360280, beyond what a
        // signed 32-bit value holds.
        ASSERT_EQ(pwrite(fd, record.data(), record.size(), static_cast<off_t>(512 + k * kRecord)), kRecord);
    }
    close(fd);

    RLumImageFile lum;
    ASSERT_EQ(lum.Open(NativePath(path), 0), 8);
    // The header's size field stops at the 32-bit maximum, so the record count below must come
    // from the real length.
    EXPECT_EQ(lum.Header().fileSize, 0x7FFFFFFF);
    EXPECT_EQ(lum.RecordCount(), kRecords);
    EXPECT_EQ(lum.LastRecordPosition(), 512 + (kRecords - 1) * kRecord);
    ASSERT_EQ(lum.OpenHandle(), 8);
    RDIBitmap bitmap;
    int status = 0;
    ASSERT_EQ(bitmap.Create(kWidth, 1000, 24, 400, status), 1);
    // Asks for exactly the thousand records written above. Those around them read back as zeros,
    // tag included.
    ASSERT_EQ(lum.ReadRange(static_cast<int>(kStart + first * kStep), bitmap), 1000);
    for (int row : { 0, 1, 499, 999 })
        EXPECT_TRUE(IsLine(bitmap.RowPointer(row), kWidth, static_cast<int>(first + row))) << "row " << row;
    // A position kept in a signed 32-bit value could not pass this mark.
    EXPECT_GT(lum.CurrentPosition(), std::int64_t(1) << 31);
}

// Headers with random values: the reader opens or refuses, and whatever it
// opened reads without dividing by zero, overflowing or leaving a record.
TEST(LumImageFile, RandomHeadersNeverCrashTheReader)
{
    TempDir dir;
    const std::string path = Make(dir, Coded(4.0, 37, 300));
    // The fixed seed makes the rounds the same in every run, so a failure can be repeated. The
    // arithmetic is unsigned because it is meant to wrap.
    std::uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::int32_t>(seed);
    };
    const std::int32_t interesting[]
        = { 0, 1, -1, 2, 3, 4, 9, 10, 37, 100, 300, 1000000, INT32_MAX, INT32_MIN };
    // About a third of the values are plain random numbers and the rest come from the list of edge
    // values. The index skips the four lowest bits, which repeat after short periods in a
    // generator of this kind.
    auto pick = [&] {
        const std::uint32_t r = static_cast<std::uint32_t>(next());
        return r % 3 == 0 ? next() : interesting[(r >> 4) % std::size(interesting)];
    };
    const double versions[] = { 1.0, 2.0, 3.0, 4.0, 0.0, -1.0, 5.5 };
    int opened = 0;
    // Fields are kept sensible at different intervals, because wholly random headers would hardly
    // ever open. In every twelfth round width, bytes per pixel, depth step and direction are all
    // sensible together.
    for (int round = 0; round < 300; ++round) {
        tagLumImageHeader h {};
        // Each round starts from the header left by the round before, but the fields that were
        // changed there are all set again.
        ASSERT_EQ(ReadLumImageHeader(NativePath(path), &h), 8);
        h.version = versions[static_cast<std::uint32_t>(next()) % std::size(versions)];
        h.width = round % 2 == 0 ? 37 : pick();
        h.bytesPerPixel = round % 3 == 0 ? 3 : pick();
        h.lineCount = pick();
        h.startDepth = pick();
        h.endDepth = pick();
        h.depthStep = round % 4 == 0 ? 100 : pick();
        h.direction = round % 2 == 0 ? -1 : pick();
        h.colorOrder = pick();
        ASSERT_EQ(WriteLumImageHeader(NativePath(path), &h), 2);

        RLumImageFile lum;
        if (lum.Open(NativePath(path), 0) != 8)
            continue;
        ++opened;
        ASSERT_EQ(lum.OpenHandle(), 8);
        lum.LineStep = 1 + static_cast<int>(static_cast<std::uint32_t>(next()) % 7);
        // A width that is not positive was refused by Open, so the size cannot turn into a huge
        // number here.
        std::vector<std::uint8_t> line(3 * static_cast<std::size_t>(lum.Width()));
        RDIBitmap bitmap;
        int status = 0;
        ASSERT_EQ(bitmap.Create(lum.Width(), 8, 24, 400, status), 1);
        // The results are ignored on purpose: with these depths success and refusal are both
        // right, and what counts is that the calls return.
        for (std::int32_t depth : { h.startDepth, h.endDepth, pick(), pick() }) {
            lum.ReadRange(depth, bitmap);
            lum.ReadLineAtDepth(line.data(), depth * 1e-5);
            lum.ReadLine(line.data());
            lum.SeekTag(pick());
        }
    }
    // Guards the test itself: if nearly all headers were refused, the reads in the loop would
    // hardly be tried.
    EXPECT_GT(opened, 10);
}
