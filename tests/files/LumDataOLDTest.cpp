/*
 * Checks that RLumDataOLD writes the old LMD text format byte for byte and reads it back with the
 * same records. The text has no explicit links: a width and a discontinuity form a pair by
 * standing on neighbouring lines with equal written width, and a mark finds its discontinuity
 * through plane and depth. Many tests therefore write a file, read it into a second object and
 * compare links and marks. Others feed handmade bytes through the fixture's Read to fix the
 * tolerance for odd input and the error codes. The last ones cover saves that must leave the
 * folder as it was.
 */
#include "files/LumDataOLD.h"

#include "files/FileHandle.h"
#include "tests/fixtures/FileSizeLimit.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/TextLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The head as the Windows program writes it: a Shift-JIS title (with the
// trail byte 0x5C of a kanji), padded titles, short texts.
std::string Head(const std::string& title1 = "\x92\x6e\x93\x5f \x95\x5c", const std::string& title2 = "B-12")
{
    // Padding counts bytes, not characters, so a double-byte title still fills 128. A title must
    // not be longer than that, as the subtraction is unsigned.
    return CrLfLines({ "Lumo Ver3.1 DATA FILE", title1 + std::string(128 - title1.size(), ' '),
        title2 + std::string(128 - title2.size(), ' '), "99/04/01", "10:20" });
}

// It ends with @DATA@ open, so a test appends its record lines directly. The direction is straight
// down, the range 10 to 12 and the diameter 70.
const std::string kSections = CrLfLines({ "@DIA@", "  70", "@DIAEND@", "@DIR@", " 10.000, 0.0, -90.0",
    "@DIREND@", "@DEPTH@", "S, 10.000", "E, 12.000", "@DEND@", "@DATA@" });

// The final -1 means that no discontinuity is linked; AddLinkedPair or the reader sets a real
// index.
tagLmdWidth Width(double depth1, int azimuth1, double depth2, int azimuth2, double width)
{
    return tagLmdWidth { depth1, static_cast<int16_t>(azimuth1), depth2, static_cast<int16_t>(azimuth2),
        width, -1 };
}

// Angles and mark are narrowed to 16 bits as the record stores them. Class2 to Class4 stay at 12,
// and LinkedWidth starts at -1, which means no width.
tagLmdDiscontinuity Discontinuity(double depth, int strike, int dip, double width, int mark, int class1 = 12)
{
    tagLmdDiscontinuity a {};
    a.Depth = depth;
    a.Strike = static_cast<int16_t>(strike);
    a.Dip = static_cast<int16_t>(dip);
    a.Class1 = static_cast<int16_t>(class1);
    a.Class2 = a.Class3 = a.Class4 = 12;
    a.Width = width;
    a.Mark = static_cast<int16_t>(mark);
    a.LinkedWidth = -1;
    return a;
}

// Each test gets its own scratch folder, so a check of the folder's whole content sees only what
// that test wrote.
class LumDataOLDTest : public ::testing::Test {
protected:
    // Reads the bytes; the error code, 0 on success.
    int32_t Read(const std::string& bytes, RLumDataOLD& data)
    {
        // The name is the same on every call, so a later read replaces the earlier input file.
        dir_.Write("in.LMD", bytes);
        int32_t error = 0;
        const bool ok = data.ReadOldDataFile(NativePath(dir_.File("in.LMD")), &error);
        // Ties the two ways of reporting together: true exactly when the code is 0, and a failure
        // must also leave a message.
        EXPECT_EQ(ok, error == 0);
        if (!ok) {
            EXPECT_FALSE(data.GetError().empty());
        }
        return error;
    }

    // The values are chosen for edge cases. The lone width 2.3 and the lone discontinuity 2.7 are
    // both written as 2, the pair shares 5.0, the diameter 70.5 loses its fraction, and mark 360
    // gets no D line. No direction is added, so the writer has to supply one.
    static void Fill(RLumDataOLD& data)
    {
        // Five bytes copy the terminating zero as well; the file then holds the title padded to
        // 128 bytes.
        std::memcpy(data.Header.Title1, "Site", 5);
        std::memcpy(data.Header.Title2, "B-12", 5);
        std::memcpy(data.Header.Text1, "99/04/01", 9);
        std::memcpy(data.Header.Text2, "10:20", 6);
        data.StartDepth = 10.0;
        data.EndDepth = 12.0;
        data.Diameter = 70.5;
        data.AddDepthPair({ 10.5, 10.55 });
        data.AddWidth(Width(10.2, 45, 10.25, 135, 2.3));
        data.AddDiscontinuity(Discontinuity(10.5, 30, 45, 2.7, 90, 0));
        tagLmdDiscontinuity linked = Discontinuity(11.25, -70, -20, 5.0, 200, 3);
        data.AddLinkedPair(linked, Width(11.2, 10, 11.3, 20, 5.0));
        data.AddDiscontinuity(Discontinuity(11.5, 0, 0, 0.0, 360));
    }

    ScratchFolder dir_;
};

} // namespace

TEST_F(LumDataOLDTest, ADocumentIsWrittenAsTheOldProgramWritesIt)
{
    RLumDataOLD data;
    Fill(data);
    int32_t error = 0;
    ASSERT_TRUE(data.WriteOldDataFile(NativePath(dir_.File("out.LMD")), &error)) << data.GetError();
    // Records follow their depth, except where two lone ones would read as a pair. The real pair
    // keeps its W line directly before its A line, and a D line follows the discontinuity it
    // marks. The D depth is where the plane meets the wall at the mark, not the record's own
    // depth. The first fits 10.5 - 0.03525 * tan 45° * cos 30° = 10.469, with half the diameter in
    // metres and 30° between mark 90 and dip direction 120.
    EXPECT_EQ(dir_.Read("out.LMD"),
        CrLfLines({ "Lumo Ver3.1 DATA FILE", "Site" + std::string(124, ' '), "B-12" + std::string(124, ' '),
            "99/04/01", "10:20", "@DIA@", "  70", "@DIAEND@", "@DIR@", " 10.000, 0.0, -90.0", "@DIREND@",
            "@DEPTH@", "S, 10.000", "E, 12.000", "A, 10.500, 10.550", "@DEND@", "@DATA@",
            // Lone widths of equal whole millimetres: the A line first, so
            // they do not read as a pair.
            "A,10.500, 30, 45,0,   2,12,12,12", "D,10.469, 90,N 30E 45SE", "W,10.200, 45,10.250,135,   2",
            "W,11.200, 10,11.300, 20,   5", "A,11.250,-70,-20,3,   5,12,12,12", "D,11.237,200,N 70W 20S",
            // Mark 360 has no D line.
            "A,11.500,  0,  0,12,   0,12,12,12" }));
    EXPECT_EQ(data.GetPath().Text(), dir_.File("out.LMD"));
    // The target is the only file left, so a temporary file used for the save must be gone by now.
    EXPECT_EQ(dir_.List(), "out.LMD");
}

// The first round loses what the text cannot hold, such as fractions of a millimetre. From the
// second file on, nothing may change any more.
TEST_F(LumDataOLDTest, AWrittenFileReadsBackWithItsLinksAndMarksAndWritesAgainToTheSameBytes)
{
    RLumDataOLD data;
    Fill(data);
    ASSERT_TRUE(data.WriteOldDataFile(NativePath(dir_.File("a.LMD"))));
    RLumDataOLD back;
    ASSERT_EQ(Read(dir_.Read("a.LMD"), back), 0) << back.GetError();
    EXPECT_EQ(std::string(back.Header.Title1, 128), "Site" + std::string(124, ' '));
    EXPECT_STREQ(back.Header.Text1, "99/04/01");
    EXPECT_EQ(back.StartDepth, 10.0);
    EXPECT_EQ(back.EndDepth, 12.0);
    EXPECT_EQ(back.Diameter, 70.0);
    // The one direction is the straight-down one that the writer supplied for the empty list.
    ASSERT_EQ(back.GetDirectionCount(), 1);
    ASSERT_EQ(back.GetDepthPairCount(), 1);
    ASSERT_EQ(back.GetWidthCount(), 2);
    ASSERT_EQ(back.GetDiscontinuityCount(), 3);

    tagLmdWidth w {};
    tagLmdDiscontinuity a {};
    ASSERT_TRUE(back.GetWidth(0, w));
    EXPECT_EQ(w.LinkedDiscontinuity, -1);
    EXPECT_EQ(w.Width, 2.0);
    ASSERT_TRUE(back.GetWidth(1, w));
    // Links are indexes into the other list and must agree both ways: width 1 names discontinuity
    // 1, which names width 1.
    EXPECT_EQ(w.LinkedDiscontinuity, 1);
    EXPECT_EQ(w.Depth1, 11.2);
    // The last mark went in as 360, which writes no D line, and a discontinuity without a D line
    // reads as 359.
    const int marks[] = { 90, 200, 359 };
    const int links[] = { -1, 1, -1 };
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(back.GetDiscontinuity(i, a));
        EXPECT_EQ(a.Mark, marks[i]) << i;
        EXPECT_EQ(a.LinkedWidth, links[i]) << i;
    }
    // The variable still holds the record from the last turn of the loop, index 2.
    EXPECT_EQ(a.Class1, 12);
    // An index equal to the count and a negative one are both refused with false.
    EXPECT_FALSE(back.GetDiscontinuity(3, a));
    EXPECT_FALSE(back.GetWidth(-1, w));

    ASSERT_TRUE(back.WriteOldDataFile(NativePath(dir_.File("b.LMD"))));
    // Mark 360 read back as 359 now has its D line; the rest is unchanged.
    const std::string first = dir_.Read("a.LMD");
    const std::string second = dir_.Read("b.LMD");
    // The marked record is the deepest one, so its new D line falls at the very end and the first
    // file is an exact prefix of the second.
    EXPECT_EQ(second.substr(0, first.size()), first);
    EXPECT_EQ(second.substr(first.size()), "D,11.500,359,LEVEL\r\n");
    RLumDataOLD third;
    ASSERT_EQ(Read(second, third), 0);
    ASSERT_TRUE(third.WriteOldDataFile(NativePath(dir_.File("c.LMD"))));
    EXPECT_EQ(dir_.Read("c.LMD"), second);
}

// The rule is strict about order and neighbourhood: W first, A on the next line, same written
// width. An unknown line in between breaks the pair, and a W line with too few fields is dropped
// altogether. Of two W lines in front of an A line, only the nearer is linked.
TEST_F(LumDataOLDTest, AWidthLineDirectlyBeforeADiscontinuityOfTheSameWidthIsAPair)
{
    const struct {
        const char* name;
        std::vector<std::string> data;
        // One expected LinkedDiscontinuity per width in file order; its size is also the expected
        // number of widths.
        std::vector<int> widthLinks;
    } cases[] = {
        { "W then A", { "W,10.200, 10,10.300, 20,   3", "A,10.250, 30, 45,0,   3,12,12,12" }, { 0 } },
        { "A then W", { "A,10.250, 30, 45,0,   3,12,12,12", "W,10.200, 10,10.300, 20,   3" }, { -1 } },
        { "other width", { "W,10.200, 10,10.300, 20,   4", "A,10.250, 30, 45,0,   3,12,12,12" }, { -1 } },
        { "a line between", { "W,10.200, 10,10.300, 20,   3", "X", "A,10.250, 30, 45,0,   3,12,12,12" },
            { -1 } },
        { "short W line", { "W,10.200, 10,10.300, 20", "A,10.250, 30, 45,0,   3,12,12,12" }, {} },
        { "two widths",
            { "W,10.100, 10,10.150, 20,   3", "W,10.200, 10,10.300, 20,   3",
                "A,10.250, 30, 45,0,   3,12,12,12" },
            { -1, 0 } },
    };
    for (const auto& c : cases) {
        std::string bytes = Head() + kSections;
        for (const std::string& line : c.data)
            bytes += line + "\r\n";
        RLumDataOLD data;
        ASSERT_EQ(Read(bytes, data), 0) << c.name;
        ASSERT_EQ(data.GetWidthCount(), static_cast<int32_t>(c.widthLinks.size())) << c.name;
        for (int i = 0; i < data.GetWidthCount(); ++i) {
            tagLmdWidth w {};
            data.GetWidth(i, w);
            EXPECT_EQ(w.LinkedDiscontinuity, c.widthLinks[i]) << c.name << " " << i;
        }
        tagLmdDiscontinuity a {};
        ASSERT_TRUE(data.GetDiscontinuity(0, a)) << c.name;
        // Each case has a single discontinuity, index 0, and only the last width can stand
        // directly before it. For { -1, 0 } the linked width is therefore index 1. The empty list
        // is tested first because back() needs an element.
        const bool linked = !c.widthLinks.empty() && c.widthLinks.back() == 0;
        EXPECT_EQ(a.LinkedWidth, linked ? static_cast<int32_t>(c.widthLinks.size()) - 1 : -1) << c.name;
        EXPECT_EQ(a.Mark, 359) << c.name << ": no D line";
    }
}

// All five records are written with width 3, so any W line directly before an A line would turn
// into a false pair.
TEST_F(LumDataOLDTest, LoneWidthsAndDiscontinuitiesOfEqualWrittenWidthNeverReadBackAsPairs)
{
    RLumDataOLD data;
    data.StartDepth = 10.0;
    data.EndDepth = 12.0;
    data.Diameter = 70.0;
    // 3.2 and 3.9 mm are both written as 3; the widths lie above the
    // discontinuities, so the depth order alone would put them first.
    data.AddWidth(Width(10.1, 0, 10.2, 10, 3.2));
    data.AddWidth(Width(10.3, 0, 10.4, 10, 3.9));
    data.AddDiscontinuity(Discontinuity(10.5, 30, 45, 3.9, 10));
    data.AddDiscontinuity(Discontinuity(10.6, 30, 45, 3.2, 20));
    data.AddDiscontinuity(Discontinuity(10.7, 30, 45, 3.0, 30));
    ASSERT_TRUE(data.WriteOldDataFile(NativePath(dir_.File("a.LMD"))));
    RLumDataOLD back;
    ASSERT_EQ(Read(dir_.Read("a.LMD"), back), 0);
    ASSERT_EQ(back.GetWidthCount(), 2);
    ASSERT_EQ(back.GetDiscontinuityCount(), 3);
    for (int i = 0; i < 3; ++i) {
        tagLmdDiscontinuity a {};
        back.GetDiscontinuity(i, a);
        EXPECT_EQ(a.LinkedWidth, -1) << i;
        // The marks 10, 20 and 30 follow the order of depth, so this also shows that moving the W
        // lines did not shift a D line to another record.
        EXPECT_EQ(a.Mark, 10 * (i + 1)) << i;
    }
}

TEST_F(LumDataOLDTest, MarksFindTheirDiscontinuities)
{
    // An inclined hole; a plane whose strike and dip the text shows snapped;
    // a vertical plane; a level plane; two discontinuities of one plane.
    RLumDataOLD data;
    data.StartDepth = 20.0;
    data.EndDepth = 40.0;
    data.Diameter = 86.0;
    // The first direction lies exactly at the start depth, so no straight-down direction is put in
    // front of it.
    data.AddDirection({ 20.0, 120.0, -60.0 });
    data.AddDirection({ 30.0, 130.0, -55.0 });
    // Depths ascend, so records come back under the same index. The two at 31.0 and 31.02 share
    // strike and dip, which leaves only the depth to tell mark 300 from mark 310. The last record
    // shows that mark 0 is a real mark and not a missing one.
    const tagLmdDiscontinuity records[] = {
        Discontinuity(21.0, 1, 50, 0, 12),
        Discontinuity(22.0, 40, 89, 0, 100),
        Discontinuity(23.0, 60, -90, 0, 250),
        Discontinuity(24.0, 0, 0, 0, 5),
        Discontinuity(31.0, -45, 30, 0, 300),
        Discontinuity(31.02, -45, 30, 0, 310),
        Discontinuity(32.0, 89, -1, 0, 180),
        Discontinuity(33.0, -90, 40, 0, 0),
    };
    for (const tagLmdDiscontinuity& a : records)
        data.AddDiscontinuity(a);
    ASSERT_TRUE(data.WriteOldDataFile(NativePath(dir_.File("a.LMD"))));
    RLumDataOLD back;
    ASSERT_EQ(Read(dir_.Read("a.LMD"), back), 0) << back.GetError();
    ASSERT_EQ(back.GetDiscontinuityCount(), 8);
    for (int i = 0; i < 8; ++i) {
        tagLmdDiscontinuity a {};
        back.GetDiscontinuity(i, a);
        EXPECT_EQ(a.Mark, records[i].Mark) << i;
    }
}

// The planes at 10.5 and 10.8 are equal, and their D lines lie 0.031 above each of them, so depth
// decides between 90 and 91. The lower-case text "n 20w v" still matches strike -20 and dip 90.
// The last two D lines change nothing: one names a plane that is not there, the other a mark of
// 400.
TEST_F(LumDataOLDTest, MarksOfAVerticalHoleAreMatchedByPlaneAndDepth)
{
    // Written by hand: the D lines in the order of the old program, one of
    // them for a plane no discontinuity has.
    const std::string bytes = Head() + kSections
        + CrLfLines({ "A,10.500, 30, 45,0,   2,12,12,12", "D,10.469, 90,N 30E 45SE",
            "A,10.600,-20, 90,0,   2,12,12,12", "D,10.600, 45,n 20w v", "A,10.700,  0,  0,1,   0,12,12,12",
            "D,10.700, 12,LEVEL", "A,10.800, 30, 45,0,   2,12,12,12", "D,10.769, 91,N 30E 45SE",
            "D,11.000, 77,N 10E 20SE", "D,10.900,400,N 30E 45SE" });
    RLumDataOLD data;
    ASSERT_EQ(Read(bytes, data), 0);
    const int marks[] = { 90, 45, 12, 91 };
    ASSERT_EQ(data.GetDiscontinuityCount(), 4);
    for (int i = 0; i < 4; ++i) {
        tagLmdDiscontinuity a {};
        data.GetDiscontinuity(i, a);
        EXPECT_EQ(a.Mark, marks[i]) << i;
    }
}

// Covers what a reader meets in practice: sections in another order, a @DATA@ block ended only by
// the next section, trailing blanks, an unreadable direction line that is skipped, and lines ended
// by a bare line feed.
TEST_F(LumDataOLDTest, TheHeadAndTheSectionsAreReadInAnyOrder)
{
    const std::string title(200, 'T');
    const std::string bytes = CrLfLines({ "Lumo Ver3.1 DATA FILE", title, "\x92\x6e\x93\x5f \x95\x5c",
                                  "0123456789ABC", "\x95\x5c\x95\x5c\x95\x5c\x95\x5c\x95\x5c", "@DATA@",
                                  "W,10.200, 10,10.300, 20,   3" + std::string(300, ' '), "@DEPTH@",
                                  "E, 12.500", "S, 10.000", "A, 10.500, 10.600", "@DEND@", "@DIR@",
                                  " 10.000, 12.5, -80.0", "bad", " 11.000, 13.5, -81.0", "@DIREND@" })
        + "@DIA@\n  86\n@DIAEND@";
    RLumDataOLD data;
    ASSERT_EQ(Read(bytes, data), 0) << data.GetError();
    // The 200 characters are cut to the field's 128, which leaves no room for a terminating zero,
    // hence the comparison by length.
    EXPECT_EQ(std::string(data.Header.Title1, 128), std::string(128, 'T'));
    EXPECT_STREQ(data.Header.Title2, "\x92\x6e\x93\x5f \x95\x5c");
    EXPECT_STREQ(data.Header.Text1, "012345678");
    // Five double-byte characters are 10 bytes. Text1 above shows room for 9, which would split
    // the fifth character, so 8 bytes remain.
    EXPECT_STREQ(data.Header.Text2, "\x95\x5c\x95\x5c\x95\x5c\x95\x5c") << "cut before a split character";
    EXPECT_EQ(data.StartDepth, 0.0) << "an E line before the S line ends the range";
    EXPECT_EQ(data.EndDepth, 12.5);
    EXPECT_EQ(data.Diameter, 86.0) << "a last line without a line end counts";
    // Still 2 although the start depth is 0 and the first direction lies at 10: reading does not
    // add a straight-down direction at the start as AddDirection does.
    ASSERT_EQ(data.GetDirectionCount(), 2);
    tagLmdDirection d {};
    data.GetDirection(1, d);
    EXPECT_EQ(d.Depth, 11.0);
    EXPECT_EQ(d.Azimuth, 13.5);
    EXPECT_EQ(d.Inclination, -81.0);
    EXPECT_EQ(data.GetDepthPairCount(), 1);
    EXPECT_EQ(data.GetWidthCount(), 1);
}

// A valid head is enough for a successful read. Lines outside a section are ignored, and the
// diameter falls back to 70 rather than 0.
TEST_F(LumDataOLDTest, AFileWithoutSectionsHasNoRecordsAndTheStandardDiameter)
{
    RLumDataOLD data;
    ASSERT_EQ(Read(Head() + CrLfLines({ "nothing", "else" }), data), 0);
    EXPECT_EQ(data.Diameter, 70.0);
    EXPECT_EQ(data.StartDepth, 0.0);
    EXPECT_EQ(data.EndDepth, 0.0);
    EXPECT_EQ(data.GetDirectionCount() + data.GetDepthPairCount() + data.GetWidthCount()
            + data.GetDiscontinuityCount(),
        0);
}

TEST_F(LumDataOLDTest, FilesThatAreNotOldDataFilesGiveAnErrorCode)
{
    // The bytes come from a fixed formula, so a failure can be repeated.
    std::string binary(4096, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 7919u) >> 3);
    const std::string good = Head() + kSections + CrLfLines({ "A,10.500, 30, 45,0,   2,12,12,12" });
    // The first case has a correct first line of 23 bytes with its line end and is filled up to
    // exactly 160 bytes, so only the size is wrong. 99999 does not fit the 16-bit angle, and 1e999
    // overflows a double. The last case succeeds, since unknown content after the first line
    // counts as a file without sections.
    const struct {
        const char* name;
        std::string bytes;
        int32_t error;
    } cases[] = {
        { "160 bytes", "Lumo Ver3.1 DATA FILE\r\n" + std::string(160 - 23, 'x'), ofeFormat },
        { "wrong first line", "Lumo Ver3.0 DATA FILE\r\n" + std::string(300, 'x'), ofeFormat },
        { "empty", "", ofeFormat },
        { "binary", binary, ofeFormat },
        { "angle out of range", Head() + kSections + CrLfLines({ "A,10.500, 30, 99999,0,   2,12,12,12" }),
            ofeFormat },
        { "not finite", Head() + kSections + CrLfLines({ "A,nan, 30, 45,0,   2,12,12,12" }), ofeFormat },
        { "huge depth", Head() + kSections + CrLfLines({ "W,1e999, 10,10.300, 20,   3" }), ofeFormat },
        { "binary after the head", "Lumo Ver3.1 DATA FILE" + binary, 0 },
    };
    for (const auto& c : cases) {
        RLumDataOLD data;
        EXPECT_EQ(Read(c.bytes, data), c.error) << c.name << ": " << data.GetError();
    }
    // Truncated anywhere: a clear result, never a crash.
    for (std::size_t size = 150; size < good.size(); size += 7) {
        RLumDataOLD data;
        // Both results are accepted, because a cut may leave a shorter but still readable file.
        const int32_t error = Read(good.substr(0, size), data);
        EXPECT_TRUE(error == 0 || error == ofeFormat) << size;
    }
    RLumDataOLD data;
    int32_t error = 0;
    EXPECT_FALSE(data.ReadOldDataFile(NativePath(dir_.File("missing.LMD")), &error));
    // A file that cannot be opened has its own code, apart from bad content; the message names the
    // file and the path stays empty.
    EXPECT_EQ(error, ofeOpen);
    EXPECT_NE(data.GetError().find("missing.LMD"), std::string::npos);
    EXPECT_TRUE(data.GetPath().Empty());
}

TEST_F(LumDataOLDTest, AnOversizedFileIsRefusedWithoutBeingRead)
{
    const std::string path = dir_.Write("big.LMD", Head());
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // ftruncate makes the file 65 MB long without writing data. The head is valid, so the size
    // alone is the reason for the refusal.
    ASSERT_EQ(::ftruncate(fd, 65 * 1024 * 1024), 0);
    ::close(fd);
    RLumDataOLD data;
    int32_t error = 0;
    EXPECT_FALSE(data.ReadOldDataFile(NativePath(path), &error));
    EXPECT_EQ(error, ofeMemory);
    EXPECT_NE(data.GetError().find("too large"), std::string::npos);
}

TEST_F(LumDataOLDTest, NothingToWriteCreatesNoFile)
{
    // Each case breaks one condition for writing: a range of no length, a reversed range, a
    // diameter of zero.
    const struct {
        double start;
        double end;
        double diameter;
    } cases[] = { { 12.0, 12.0, 70.0 }, { 12.0, 10.0, 70.0 }, { 10.0, 12.0, 0.0 } };
    for (const auto& c : cases) {
        RLumDataOLD data;
        data.StartDepth = c.start;
        data.EndDepth = c.end;
        data.Diameter = c.diameter;
        int32_t error = 0;
        EXPECT_FALSE(data.WriteOldDataFile(NativePath(dir_.File("out.LMD")), &error));
        EXPECT_EQ(error, ofeNothing);
    }
    EXPECT_EQ(dir_.List(), "");
}

// The first direction is treated in three ways: almost at the start depth it is moved onto it,
// above it is left out, and below it gets a straight-down direction in front. Set StartDepth
// before adding directions, since it decides between these.
TEST_F(LumDataOLDTest, TheFirstDirectionIsPutOntoTheStartDepth)
{
    RLumDataOLD onGrid;
    onGrid.StartDepth = 10.00001;
    ASSERT_TRUE(onGrid.AddDirection({ 10.000004, 5.0, -80.0 }));
    ASSERT_EQ(onGrid.GetDirectionCount(), 1);
    tagLmdDirection d {};
    onGrid.GetDirection(0, d);
    EXPECT_DOUBLE_EQ(d.Depth, 10.00001);
    EXPECT_EQ(d.Azimuth, 5.0);

    RLumDataOLD above;
    above.StartDepth = 10.0;
    // True here does not mean that a record was stored; the count has to be asked.
    EXPECT_TRUE(above.AddDirection({ 9.9, 5.0, -80.0 }));
    EXPECT_EQ(above.GetDirectionCount(), 0);

    RLumDataOLD below;
    below.StartDepth = 10.0;
    ASSERT_TRUE(below.AddDirection({ 10.5, 5.0, -80.0 }));
    ASSERT_TRUE(below.AddDirection({ 9.0, 6.0, -70.0 }));
    // Two were added, but 10.5 lies below the start at 10.0, so a third one at 10.0 comes first.
    ASSERT_EQ(below.GetDirectionCount(), 3);
    below.GetDirection(0, d);
    EXPECT_EQ(d.Depth, 10.0);
    EXPECT_EQ(d.Azimuth, 0.0);
    EXPECT_EQ(d.Inclination, -90.0);
    below.GetDirection(2, d);
    EXPECT_EQ(d.Depth, 9.0) << "later directions are kept as given";
}

TEST_F(LumDataOLDTest, ClearAllEmptiesTheListsAndAFullStoreGrows)
{
    RLumDataOLD data;
    data.StartDepth = 10.0;
    data.EndDepth = 400.0;
    data.Diameter = 70.0;
    for (int i = 0; i < 32000; ++i) {
        const double depth = 10.0 + i * 0.01;
        // Both halves of a pair get the same width, i % 9, so every W line matches the A line
        // after it. Marks run from 0 to 359 and never reach 360, so each record gets a D line.
        ASSERT_TRUE(data.AddLinkedPair(Discontinuity(depth, i % 90, 10 + i % 70, i % 9, i % 360),
            Width(depth, i % 360, depth + 0.005, (i + 5) % 360, i % 9)));
    }
    ASSERT_TRUE(data.WriteOldDataFile(NativePath(dir_.File("full.LMD"))));
    RLumDataOLD back;
    ASSERT_EQ(Read(dir_.Read("full.LMD"), back), 0);
    ASSERT_EQ(back.GetDiscontinuityCount(), 32000);
    ASSERT_EQ(back.GetWidthCount(), 32000);
    for (int i = 0; i < 32000; i += 997) {
        tagLmdDiscontinuity a {};
        back.GetDiscontinuity(i, a);
        EXPECT_EQ(a.LinkedWidth, i) << i;
        EXPECT_EQ(a.Mark, i % 360) << i;
    }
    // Indexes start again at 0 after clearing, and the new record must not show a link from the
    // pair that held index 0 before.
    data.ClearAll();
    EXPECT_EQ(data.GetWidthCount() + data.GetDiscontinuityCount(), 0);
    ASSERT_TRUE(data.AddDiscontinuity(Discontinuity(10.0, 0, 10, 0, 0)));
    tagLmdDiscontinuity a {};
    data.GetDiscontinuity(0, a);
    EXPECT_EQ(a.LinkedWidth, -1);
}

TEST_F(LumDataOLDTest, AnEmptyDirectionListWritesTheStraightDownDirectionAtTheStart)
{
    RLumDataOLD data;
    data.StartDepth = 10.25;
    data.EndDepth = 12.0;
    data.Diameter = 66.0;
    ASSERT_TRUE(data.WriteOldDataFile(NativePath(dir_.File("a.LMD"))));
    EXPECT_NE(dir_.Read("a.LMD").find("\r\n@DIR@\r\n 10.250, 0.0, -90.0\r\n@DIREND@\r\n"), std::string::npos);
    // Writing changes the object too: the supplied direction is now in its list.
    EXPECT_EQ(data.GetDirectionCount(), 1);
}

TEST_F(LumDataOLDTest, ASaveThatFailsHalfWayLeavesThePreviousFileAndNoTemporaryFile)
{
    dir_.Write("site.LMD", "the old document\r\n");
    RLumDataOLD data;
    data.StartDepth = 10.0;
    data.EndDepth = 400.0;
    data.Diameter = 70.0;
    // An A line takes about 35 bytes, so 2000 of them come to some 70,000, far beyond the limit of
    // 4096, and the write breaks off midway.
    for (int i = 0; i < 2000; ++i)
        data.AddDiscontinuity(Discontinuity(10.0 + i * 0.1, 10, 20, 1.0, 30));

    int32_t error = 0;
    // Declared outside the block so that the result can be checked after the limit has gone out of
    // scope.
    bool ok = true;
    {
        FileSizeLimit limit(4096);
        // Without an active limit the save would succeed and the test would say nothing about a
        // failing write.
        ASSERT_TRUE(limit.Active());
        ok = data.WriteOldDataFile(NativePath(dir_.File("site.LMD")), &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, ofeWrite);
    EXPECT_NE(data.GetError().find("site.LMD"), std::string::npos) << data.GetError();
    // The old content is intact and the folder holds no second file, so a partial write neither
    // touched the target nor stayed behind.
    EXPECT_EQ(dir_.Read("site.LMD"), "the old document\r\n");
    EXPECT_EQ(dir_.List(), "site.LMD");

    int32_t missing = 0;
    // A folder that does not exist fails at opening, before any write, and so gives a different
    // code from the full disk case above.
    EXPECT_FALSE(data.WriteOldDataFile(NativePath(dir_.File("no/such/a.LMD")), &missing));
    EXPECT_EQ(missing, ofeOpen);
}
