/*
 * Checks ReadKivDatFile, which goes from an image path to the DAT file of the same base name and
 * takes crack widths and a memo from its sections. The tests write such a file and call ReadSide,
 * which gathers the outputs in one Read. A file without the sections still gives 1; a missing file
 * or a bad number gives 0, with no widths and the memo as it was passed in.
 */
#include "files/KivDatFile.h"

#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Read {
    int result;
    int widthCount;
    tagKivWidthData widths[kKivMaxWidths];
    int memoCount;
    std::string memo;
};

Read ReadSide(const std::string& imagePath, std::string memo = {})
{
    // Zeroed first, so the tests compare defined values even where the reader sets nothing.
    Read r {};
    r.memo = memo;
    r.result = ReadKivDatFile(NativePath(imagePath), r.widthCount, r.widths, r.memoCount, r.memo);
    return r;
}
}

TEST(KivDatFile, WidthsAndMemoAreRead)
{
    ScratchFolder folder;
    // The two lines after the section name are skipped as headings. A lone CR ends a line too, so
    // W3 is read before "next=" closes the section and W4 is left out.
    folder.Write("pic.DAT",
        "[Head]\r\nx=1\r\n[CrackWidth]\r\nheading one\r\nheading two\r\n"
        "W1=300,255,310,260,1.25\r\n  W2 = 255 , 256 , 257 , 258 , 0.5  \n"
        "W3=1,2,3,4,5\rnext=\r\nW4=9,9,9,9,9\r\n"
        "[DataMemo]\r\nM1=abc\r\nM2=def\r\n\r\nM3=ghi\r\n");
    const Read r = ReadSide(folder.File("pic.HDR"), "old:");
    ASSERT_EQ(r.result, 1);
    ASSERT_EQ(r.widthCount, 3) << "a line ending in '=' ends the section";
    // The four coordinates go to slots 0, 4, 2 and 5, less 255 each: 300, 255, 310, 260 become 45,
    // 0, 55, 5. The width goes to slot 6 unchanged.
    const double first[9] = { 45, 0, 55, 0, 0, 5, 1.25, 0, 0 };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(r.widths[0].Value[i], first[i]) << i;
    EXPECT_EQ(r.widths[1].Value[0], 0);
    EXPECT_EQ(r.widths[1].Value[4], 1);
    EXPECT_EQ(r.widths[1].Value[2], 2);
    EXPECT_EQ(r.widths[1].Value[5], 3);
    EXPECT_EQ(r.widths[1].Value[6], 0.5);
    // 1 - 255: negative results are kept, not clamped.
    EXPECT_EQ(r.widths[2].Value[0], -254);
    EXPECT_EQ(r.memoCount, 1);
    EXPECT_EQ(r.memo, "old:abcdef") << "appended without separator, up to the empty line";
}

TEST(KivDatFile, SectionsAreBounded)
{
    ScratchFolder folder;
    std::string widths = "[CrackWidth]\nh\nh\n";
    for (int i = 0; i < 14; ++i)
        widths += "W=300,255,310,260," + std::to_string(i) + "\n";
    std::string memo = "[DataMemo]\n";
    for (int i = 0; i < 11; ++i)
        memo += "M=" + std::to_string(i) + "\n";
    folder.Write("a.dat", widths + memo);
    const Read r = ReadSide(folder.File("a.HDR"));
    ASSERT_EQ(r.result, 1) << "the side file is found whatever the case of its extension";
    EXPECT_EQ(r.widthCount, kKivMaxWidths);
    // Each row's width is its own number, so 11 in slot 11 shows that the first rows are kept in
    // order.
    EXPECT_EQ(r.widths[11].Value[6], 11);
    // Of eleven memo lines the first nine are taken.
    EXPECT_EQ(r.memo, "012345678");
}

TEST(KivDatFile, MissingOrBadSideFiles)
{
    ScratchFolder folder;
    EXPECT_EQ(ReadSide(folder.File("none.HDR")).result, 0);
    EXPECT_EQ(ReadSide("").result, 0);

    folder.Write("empty.DAT", "nothing here\n");
    const Read empty = ReadSide(folder.File("empty.HDR"));
    EXPECT_EQ(empty.result, 1);
    EXPECT_EQ(empty.widthCount, 0);
    EXPECT_EQ(empty.memoCount, 0);

    // The x refuses the whole file, so the valid memo after it is not appended either.
    folder.Write("bad.DAT", "[CrackWidth]\nh\nh\nW=1,2,x,4,5\n[DataMemo]\nM=a\n");
    const Read bad = ReadSide(folder.File("bad.HDR"), "kept");
    EXPECT_EQ(bad.result, 0);
    EXPECT_EQ(bad.widthCount, 0);
    EXPECT_EQ(bad.memo, "kept");
}

TEST(KivDatFile, ACoordinateBeyond32BitsRefusesTheSideFile)
{
    ScratchFolder folder;
    // W1 is valid but is dropped with the rest. W2 starts with the smallest 64-bit integer, from
    // which subtracting 255 would overflow even 64 bits.
    folder.Write("pic.DAT",
        "[CrackWidth]\r\nh\r\nh\r\nW1=300,255,310,260,1.25\r\n"
        "W2=-9223372036854775808,255,310,260,1.25\r\n[DataMemo]\r\nM1=abc\r\n");
    const Read r = ReadSide(folder.File("pic.HDR"), "old:");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.widthCount, 0);
    EXPECT_EQ(r.memo, "old:");
}
