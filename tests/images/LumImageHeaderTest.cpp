/*
 * Writes and reads the 512-byte header block at the front of a .lum file and checks that fields,
 * foreign bytes and file size come through. WriteLumImageHeader patches a file that already exists
 * and returns 2, 1 if the file is too short, or 0 if it is missing; ReadLumImageHeader returns 8
 * or 0. A block of zeros does not pass as a header, so the tests write one before they read.
 */
#include "model/LumImageHeader.h"
#include "platform/Paths.h"
#include "tests/images/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {
// A header whose values agree with each other: from 1250000 to 1449000 in steps of 1000 makes 200
// lines, and 1250000 units are the 12.5 m of topDepth. What is not set stays zero, fileSize among
// it, and the whole-struct comparison further down relies on that.
tagLumImageHeader SampleHeader()
{
    tagLumImageHeader h {};
    h.version = 4.1;
    std::strcpy(h.date, "26/12/31");
    std::strcpy(h.time, "09:45:37");
    std::strcpy(h.locality, "Kamioka north tunnel, gallery 3");
    std::strcpy(h.boreholeNo, "BH-07");
    std::strcpy(h.operatorName, "Sato");
    h.diameter = 86.5;
    h.topDepth = 12.5;
    h.bottomDepth = 14.49;
    h.azimuth = 275;
    h.inclination = -60;
    h.orientationRef = 2;
    h.direction = -1;
    h.oriented = 1;
    h.colorRed = 12;
    h.colorGreen = -5;
    h.colorBlue = 0;
    h.kivAzimuthOffset = -45;
    h.imageNumber = 3;
    h.lineCount = 200;
    h.startDepth = 1250000;
    h.endDepth = 1449000;
    h.depthStep = 1000;
    h.width = 720;
    h.bytesPerPixel = 3;
    h.colorOrder = 1;
    return h;
}

// A file of the header block (zero) followed by some record bytes.
std::string MakeFile(const TempDir& dir, const std::string& name, std::size_t length)
{
    const std::string path = dir.File(name);
    std::string bytes(length, '\0');
    // The bytes behind the header get a changing pattern, so that a write reaching too far would
    // show. A length of 512 leaves the loop idle.
    for (std::size_t i = 512; i < length; ++i)
        bytes[i] = static_cast<char>(i * 7);
    WriteWholeFile(path, bytes);
    return path;
}
}

TEST(LumImageHeader, ReadsBackEveryFieldItWrote)
{
    TempDir dir;
    const std::string path = MakeFile(dir, "a.lum", 512 + 100);
    tagLumImageHeader written = SampleHeader();
    ASSERT_EQ(WriteLumImageHeader(NativePath(path), &written), 2);

    tagLumImageHeader read;
    // Filled with a value that is neither zero nor expected, so a field that the read leaves out
    // cannot pass by luck.
    std::memset(&read, 0x5A, sizeof read);
    ASSERT_EQ(ReadLumImageHeader(NativePath(path), &read), 8);
    EXPECT_DOUBLE_EQ(read.version, 4.1);
    EXPECT_STREQ(read.date, "26/12/31");
    EXPECT_STREQ(read.time, "09:45:37");
    EXPECT_STREQ(read.locality, written.locality);
    EXPECT_STREQ(read.boreholeNo, "BH-07");
    EXPECT_STREQ(read.operatorName, "Sato");
    EXPECT_DOUBLE_EQ(read.diameter, 86.5);
    EXPECT_DOUBLE_EQ(read.topDepth, 12.5);
    EXPECT_DOUBLE_EQ(read.bottomDepth, 14.49);
    EXPECT_EQ(read.azimuth, 275);
    EXPECT_EQ(read.inclination, -60);
    EXPECT_EQ(read.orientationRef, 2);
    EXPECT_EQ(read.direction, -1);
    EXPECT_EQ(read.oriented, 1);
    EXPECT_EQ(read.colorRed, 12);
    EXPECT_EQ(read.colorGreen, -5);
    EXPECT_EQ(read.colorBlue, 0);
    EXPECT_EQ(read.kivAzimuthOffset, -45);
    EXPECT_EQ(read.imageNumber, 3);
    EXPECT_EQ(read.lineCount, 200);
    EXPECT_EQ(read.startDepth, 1250000);
    EXPECT_EQ(read.endDepth, 1449000);
    EXPECT_EQ(read.depthStep, 1000);
    EXPECT_EQ(read.width, 720);
    EXPECT_EQ(read.bytesPerPixel, 3);
    EXPECT_EQ(read.colorOrder, 1);
    // The size is taken from the file, 512 + 100 bytes, and not from the written header, where it
    // was 0.
    EXPECT_EQ(read.fileSize, 612);
}

TEST(LumImageHeader, LongTextsAreCutAndStayTerminated)
{
    TempDir dir;
    const std::string path = MakeFile(dir, "a.lum", 512);
    tagLumImageHeader h = SampleHeader();
    // Fills both arrays to the last byte, which leaves them without a terminator; the write has to
    // stop at the width of the field by itself.
    std::memset(h.locality, 'L', sizeof h.locality);
    std::memset(h.operatorName, 'O', sizeof h.operatorName);
    ASSERT_EQ(WriteLumImageHeader(NativePath(path), &h), 2);
    tagLumImageHeader read {};
    ASSERT_EQ(ReadLumImageHeader(NativePath(path), &read), 8);
    // 128 and 10 characters are what the file keeps of these texts. Building a std::string from
    // them also needs the terminator that the read supplies.
    EXPECT_EQ(std::string(read.locality), std::string(128, 'L'));
    EXPECT_EQ(std::string(read.operatorName), std::string(10, 'O'));
}

TEST(LumImageHeader, WriteChangesOnlyTheBytesOfTheFieldsWritten)
{
    TempDir dir;
    const std::string path = MakeFile(dir, "a.lum", 512 + 64);
    tagLumImageHeader h = SampleHeader();
    // This first write makes the block a valid header; without it the read below would be refused.
    ASSERT_EQ(WriteLumImageHeader(NativePath(path), &h), 2);
    // Bytes the library does not know, set by someone else, must survive.
    std::string before = ReadWholeFile(path);
    for (int at : { 42, 47, 96, 104, 105, 134, 154, 255 })
        before[at] = static_cast<char>(0xA0 + at % 16);
    WriteWholeFile(path, before);

    // Reading first means that unchanged fields are written back with the values they had, so
    // their bytes must come out identical.
    ASSERT_EQ(ReadLumImageHeader(NativePath(path), &h), 8);
    h.colorRed = -7;
    h.width = 360;
    ASSERT_EQ(WriteLumImageHeader(NativePath(path), &h), 2);
    const std::string after = ReadWholeFile(path);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Red is a text of four bytes from 138 on, width a four-byte field from 64 on. All other
        // bytes must stay the same.
        const bool red = i >= 138 && i < 142;
        const bool width = i >= 64 && i < 68;
        if (!red && !width) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    // The length is passed explicitly because the comparison includes the terminating zero.
    EXPECT_EQ(after.substr(138, 4), std::string("-07\0", 4));
    EXPECT_NE(after.substr(64, 4), before.substr(64, 4));
}

TEST(LumImageHeader, ColourCorrectionFollowsTheRevisedImageReset)
{
    TempDir dir;
    const std::string path = MakeFile(dir, "a.lum", 512);
    tagLumImageHeader h = SampleHeader();
    ASSERT_EQ(WriteLumImageHeader(NativePath(path), &h), 2);
    std::string bytes = ReadWholeFile(path);
    // Two letters and then three texts of four bytes, 2 + 3 * 4 = 14: a sign or a space, two
    // digits and a zero byte. So 12 is stored as " 12" and -5 as "-05".
    EXPECT_EQ(bytes.substr(136, 14), std::string("CO 12\0-05\0 00\0", 14));

    // What the revised-image writer does to a copied header.
    std::memset(bytes.data() + 96, 0, 9);
    std::memcpy(bytes.data() + 136, "CO 00\0 00\0 00\0", 14);
    WriteWholeFile(path, bytes);
    tagLumImageHeader read {};
    ASSERT_EQ(ReadLumImageHeader(NativePath(path), &read), 8);
    EXPECT_EQ(read.colorRed, 0);
    EXPECT_EQ(read.colorGreen, 0);
    EXPECT_EQ(read.colorBlue, 0);
    tagLumImageHeader expected = SampleHeader();
    expected.colorRed = expected.colorGreen = expected.colorBlue = 0;
    expected.fileSize = 512;
    // Compares the struct as a whole, including the tails of the texts behind their terminators,
    // so the read must not leave stray bytes there. Only the three colours and the file size may
    // differ from the sample.
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0);
}

TEST(LumImageHeader, RefusesFilesThatAreNotHeaders)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first is one byte short of the block; the other two are long enough and fail on their
    // contents.
    const Case cases[] = {
        { "short", std::string(511, '\0') },
        { "no signature", std::string(600, '\0') },
        { "bitmap", "BM" + std::string(600, '\x01') },
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("x.lum");
        WriteWholeFile(path, c.bytes);
        tagLumImageHeader h {};
        EXPECT_EQ(ReadLumImageHeader(NativePath(path), &h), 0) << c.name;
    }
    tagLumImageHeader h = SampleHeader();
    EXPECT_EQ(ReadLumImageHeader(NativePath(dir.File("missing.lum")), &h), 0);
    EXPECT_EQ(WriteLumImageHeader(NativePath(dir.File("missing.lum")), &h), 0);
    // A directory exists but is no file to read, and it is refused like a missing one.
    EXPECT_EQ(ReadLumImageHeader(NativePath(dir.Path()), &h), 0);

    const std::string shortFile = dir.File("short.lum");
    WriteWholeFile(shortFile, std::string(100, 'x'));
    // 1 keeps a file that is too short apart from one that is missing, which gives 0. Nothing may
    // be written in that case, as the next check shows.
    EXPECT_EQ(WriteLumImageHeader(NativePath(shortFile), &h), 1);
    EXPECT_EQ(ReadWholeFile(shortFile), std::string(100, 'x'));
}

TEST(LumImageHeader, FileSizeSaturatesBeyondTwoGigabytes)
{
    TempDir dir;
    const std::string path = MakeFile(dir, "big.lum", 512);
    tagLumImageHeader h = SampleHeader();
    ASSERT_EQ(WriteLumImageHeader(NativePath(path), &h), 2);
    const int fd = open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // Grows the file to 3221225489 bytes without writing them. Cut to a signed 32-bit value that
    // length would turn negative, so the size has to stop at the maximum instead.
    ASSERT_EQ(ftruncate(fd, (3LL << 30) + 17), 0);
    close(fd);
    tagLumImageHeader read {};
    ASSERT_EQ(ReadLumImageHeader(NativePath(path), &read), 8);
    EXPECT_EQ(read.fileSize, 0x7FFFFFFF);
}
