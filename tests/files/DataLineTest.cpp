/*
 * Checks how text files are split into lines and lines into comma-separated fields. Two readers
 * share one file handle: ReadTextLine returns trimmed lines, while TDataLine keeps the raw line
 * and gives its fields as text or numbers. Most tests write bytes with Open, read them back and
 * compare with a table of expected lines or fields. The last test instead compares both readers
 * with a plain byte-by-byte split of generated texts, including the position of each line in the
 * file.
 */
#include "files/DataLine.h"
#include "files/FileHandle.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

class DataLineTest : public ::testing::Test {
protected:
    FileHandle Open(const std::string& bytes)
    {
        dir_.Write("f.txt", bytes);
        FileHandle handle = FileHandle::OpenRead(NativePath(dir_.File("f.txt")));
        EXPECT_TRUE(handle.IsOpen());
        return handle;
    }
    // The markers are set without naming a handle, so they would outlast the test that set them
    // and change what FindSection finds in the next one.
    void TearDown() override { SetBlockMarkers("", ""); }

    ScratchFolder dir_;
};

// Reads until the reader reports the end, so an empty line in the middle is kept as a line and
// doesn't stop the loop.
std::vector<std::string> AllTextLines(FileHandle& handle)
{
    std::vector<std::string> lines;
    std::string line;
    while (ReadTextLine(handle, line))
        lines.push_back(line);
    return lines;
}

// Fields count from 0, with the key of a line as field 0. Asking by number also moves the line's
// current field, so this leaves it on the last one.
std::vector<std::string> Fields(TDataLine& line)
{
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < line.FieldCount(); ++i)
        fields.push_back(line.GetField(static_cast<int>(i)));
    return fields;
}

} // namespace

TEST_F(DataLineTest, ReadTextLineSplitsAtEveryLineEndAndTrimsBlanksAndControls)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR LF, LF and CR each end a line, and an end at the very end of the file adds no empty line
    // after it. Trimming takes bytes up to 32 from both ends, so the double-byte character stays
    // whole while the blank after it goes.
    const std::vector<Case> cases = {
        { "a\r\nb\r\n", { "a", "b" } },
        { "a\nb\n", { "a", "b" } },
        { "a\rb\r", { "a", "b" } },
        { "a\r", { "a" } },
        { "a\r\n\r\nb", { "a", "", "b" } },
        { " \tEnd \x01\r\n", { "End" } },
        { "\x82\xa0 \r\n", { "\x82\xa0" } },
        { "", {} },
    };
    for (const Case& c : cases) {
        FileHandle handle = Open(c.bytes);
        EXPECT_EQ(AllTextLines(handle), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_F(DataLineTest, ReadersTakingTurnsOnOneHandleEachStartWhereTheLastStopped)
{
    FileHandle handle = Open("first\rsecond, 2\r\nthird\n");
    std::string text;
    ASSERT_TRUE(ReadTextLine(handle, text));
    EXPECT_EQ(text, "first");
    // The position counts the bytes handed out, not those read ahead: "first" and its CR make 6.
    // The second line adds 9 bytes and a CR LF, which gives 17. Were the position wrong, the next
    // reader would start in the wrong place.
    EXPECT_EQ(handle.Position(), 6);
    TDataLine line;
    ASSERT_TRUE(line.Read(handle));
    EXPECT_EQ(line.GetText(), "second, 2");
    EXPECT_EQ(handle.Position(), 17);
    ASSERT_TRUE(ReadTextLine(handle, text));
    EXPECT_EQ(text, "third");
    EXPECT_FALSE(ReadTextLine(handle, text));
}

TEST_F(DataLineTest, DataLineReadKeepsTheRawTextAndTrimsOnlyBlanksOfFields)
{
    struct Case {
        std::string bytes;
        std::string text;
        std::vector<std::string> fields;
    };
    // Unlike ReadTextLine, Read leaves blanks and tabs in the raw text. Fields lose their outer
    // blanks but keep a tab, and empty fields count: an empty line has one field and ",," has
    // three.
    const std::vector<Case> cases = {
        { "a,,b\r\n", "a,,b", { "a", "", "b" } },
        { " End\r\n", " End", { "End" } },
        { "End \r\n", "End ", { "End" } },
        { "\r\n", "", { "" } },
        { ",,\r\n", ",,", { "", "", "" } },
        { "Key, \tv \r\n", "Key, \tv ", { "Key", "\tv" } },
        { "last, line", "last, line", { "last", "line" } },
    };
    for (const Case& c : cases) {
        FileHandle handle = Open(c.bytes);
        TDataLine line;
        ASSERT_TRUE(line.Read(handle)) << c.bytes;
        EXPECT_EQ(line.GetText(), c.text);
        EXPECT_EQ(Fields(line), c.fields) << c.bytes;
        EXPECT_FALSE(line.Read(handle));
    }
}

TEST_F(DataLineTest, SetTextSplitsWithoutEmptyFields)
{
    struct Case {
        std::string text;
        std::vector<std::string> fields;
    };
    // SetText splits differently from Read. In "a,,b" the second comma becomes the start of the
    // next field, giving two fields where Read gives three. A comma at the end adds no field, and
    // blank text has none at all.
    const std::vector<Case> cases = {
        { "a,,b", { "a", ",b" } },
        { "  a , b  ", { "a", "b" } },
        { "a,", { "a" } },
        { "", {} },
        { "   ", {} },
    };
    TDataLine line;
    for (const Case& c : cases) {
        line.SetText(c.text);
        EXPECT_EQ(line.GetText(), c.text);
        EXPECT_EQ(Fields(line), c.fields) << c.text;
    }
}

TEST_F(DataLineTest, NumbersOfFieldsAreZeroWhenAbsentAndStrictOtherwise)
{
    // The fields count from "Key" as 0, so 12a is field 7, 1.5.2 is 8, inf is 9 and the number of
    // twenty digits is 10.
    FileHandle numbers
        = Open("Key, 12, , -7, +3, 1.5e2, -0.25, 12a, 1.5.2, inf, 99999999999999999999, .5\r\n");
    TDataLine line;
    ASSERT_TRUE(line.Read(numbers));
    EXPECT_EQ(line.GetInt(1), 12);
    EXPECT_EQ(line.GetInt(40), 0);
    EXPECT_EQ(line.GetInt(3), -7);
    EXPECT_EQ(line.GetInt(4), 3);
    EXPECT_DOUBLE_EQ(line.GetReal(5), 150.0);
    EXPECT_DOUBLE_EQ(line.GetReal(6), -0.25);
    EXPECT_DOUBLE_EQ(line.GetReal(11), 0.5);
    EXPECT_DOUBLE_EQ(line.GetReal(10), 1e20);
    // A number must use up its whole field, and inf is refused as well. As an integer, 1.5e2 is
    // refused too, and so is the twenty-digit value, which doesn't fit but is accepted as a real.
    for (int bad : { 7, 8, 9 })
        EXPECT_THROW(line.GetReal(bad), TDataFormatError) << bad;
    for (int bad : { 5, 7, 10 })
        EXPECT_THROW(line.GetInt(bad), TDataFormatError) << bad;

    FileHandle handle = Open("Key, , 4\r\n");
    ASSERT_TRUE(line.Read(handle));
    EXPECT_EQ(line.GetInt(1), 0);
    // Field -1 means the one after the current field. GetInt(1) made the empty field 1 current, so
    // this reads field 2.
    EXPECT_EQ(line.GetInt(-1), 4);
}

TEST_F(DataLineTest, SelectFieldMovesOnFromTheCurrentField)
{
    TDataLine line;
    line.SetText("k, a, b");
    // The first -1 selects field 1, and GetField(-1) then moves on to field 2. With no field left
    // the answer is -1 or an empty text, and selecting 0 starts again from the key.
    EXPECT_EQ(line.SelectField(-1), 1);
    EXPECT_EQ(line.GetField(-1), "b");
    EXPECT_EQ(line.SelectField(-1), -1);
    EXPECT_EQ(line.SelectField(5), -1);
    EXPECT_EQ(line.GetField(-1), "");
    EXPECT_EQ(line.SelectField(0), 0);
}

TEST_F(DataLineTest, CopyFieldCutsToTheBufferWithoutSplittingADoubleByteCharacter)
{
    TDataLine line;
    line.SetText("k, 01234567890123456789, abcdefghi\x82\xa0z");
    // Room for ten bytes and the terminator. Field 2 has nine letters and then a two-byte
    // character, whose first half would be the tenth byte, so the copy stops after nine.
    char buffer[11];
    line.CopyField(buffer, sizeof buffer, 1);
    EXPECT_STREQ(buffer, "0123456789");
    line.CopyField(buffer, sizeof buffer, 2);
    EXPECT_STREQ(buffer, "abcdefghi");
    line.CopyField(buffer, sizeof buffer, 9);
    // There is no field 9, and the buffer keeps what the copy before it left there.
    EXPECT_STREQ(buffer, "abcdefghi");
}

TEST_F(DataLineTest, GetRestGivesALastTextWholeWithItsCommasAndBlanks)
{
    FileHandle handle = Open("1, P, 2.5,  a, b ,c  \r\nTitle, \r\nTitle,x\r\n");
    TDataLine line;
    ASSERT_TRUE(line.Read(handle));
    // Field 3 starts after the third comma. Just one of the two blanks there is dropped as the
    // separator; later commas and the blanks at the end belong to the text.
    EXPECT_EQ(line.GetRest(3), " a, b ,c  ");
    EXPECT_EQ(line.GetRest(9), "");
    ASSERT_TRUE(line.Read(handle));
    EXPECT_EQ(line.GetRest(1), "");
    ASSERT_TRUE(line.Read(handle));
    EXPECT_EQ(line.GetRest(1), "x");
}

TEST_F(DataLineTest, FindSectionSearchesOnlyTheFirstMarkedBlockFromTheStart)
{
    FileHandle handle = Open("[Outside]\r\n@B@\r\n[One]\r\n  [Two]  \r\n@E@\r\n[Three]\r\n@B@\r\n[Four]\r\n");
    SetBlockMarkers("@B@", "@E@");
    EXPECT_TRUE(FindSection(handle, "[Two]"));
    // [One] stands before [Two], which has just been found, so this passes only when each search
    // begins at the start of the file.
    EXPECT_TRUE(FindSection(handle, "[One]"));
    std::string next;
    ASSERT_TRUE(ReadTextLine(handle, next));
    // A successful search leaves the handle on the line after the section's name, ready for
    // reading its content.
    EXPECT_EQ(next, "[Two]");
    // One name stands before the first block, one after its end marker and one in a second block.
    // A failed search must not close the handle.
    for (const char* absent : { "[Outside]", "[Three]", "[Four]" })
        EXPECT_FALSE(FindSection(handle, absent)) << absent;
    EXPECT_TRUE(handle.IsOpen());

    SetBlockMarkers("", "");
    EXPECT_TRUE(FindSection(handle, "[Outside]"));
    EXPECT_TRUE(FindSection(handle, "[Four]"));
}

TEST_F(DataLineTest, AbsurdlyLongLinesAreRefused)
{
    // Longer than the limit without the line end, so both readers have to give up with an
    // exception and not return a shortened line.
    const std::string huge(kMaxLineBytes + 10, 'x');
    FileHandle a = Open(huge + "\r\n");
    std::string text;
    EXPECT_THROW(ReadTextLine(a, text), TDataFormatError);
    FileHandle b = Open("k," + huge + "\r\n");
    TDataLine line;
    EXPECT_THROW(line.Read(b), TDataFormatError);
}

TEST_F(DataLineTest, NextCommaFieldWalksTheFieldsOfAText)
{
    const std::string text = "a , ,,  b";
    // Positions count from 1. After "a" the position is 4, just past the comma. The blank field
    // before the next comma still counts as a field. Then the text goes on with a comma at 6,
    // which gives false but moves the position to 7, so the walk can continue to "b".
    std::size_t position = 1;
    std::string field;
    EXPECT_TRUE(NextCommaField(text, field, position));
    EXPECT_EQ(field, "a");
    EXPECT_EQ(position, 4u);
    EXPECT_TRUE(NextCommaField(text, field, position));
    EXPECT_EQ(field, "");
    EXPECT_FALSE(NextCommaField(text, field, position));
    EXPECT_EQ(position, 7u);
    EXPECT_TRUE(NextCommaField(text, field, position));
    EXPECT_EQ(field, "b");
    EXPECT_FALSE(NextCommaField(text, field, position));
}

TEST_F(DataLineTest, CutsDoubleByteCharFindsTheFirstHalfOfACharacter)
{
    const std::string text = std::string(26, 'a') + "\x88\x9f" + "b";
    // The two-byte character takes offsets 26 and 27. A cut at 27 would separate its halves, while
    // cuts at 26 and 28 fall between characters.
    EXPECT_TRUE(CutsDoubleByteChar(text, 27));
    EXPECT_FALSE(CutsDoubleByteChar(text, 28));
    EXPECT_FALSE(CutsDoubleByteChar(text, 26));
}

TEST_F(DataLineTest, WriteTextLineEndsEveryLineWithCrLf)
{
    std::string path;
    {
        // The inner block ends the handle's life before the file is read back.
        FileHandle out = FileHandle::Create(NativePath(dir_.File("w.txt")));
        ASSERT_TRUE(WriteTextLine(out, "a, b"));
        ASSERT_TRUE(WriteTextLine(out, ""));
    }
    EXPECT_EQ(dir_.Read("w.txt"), "a, b\r\n\r\n");
}

// The line reading of an earlier build, a byte at a time: the raw lines of
// a text and where each one starts.
struct ByteLine {
    std::string raw;
    std::size_t start;
};

// This is the yardstick for both readers, so it must not call them. "a\r\nb" gives "a" at 0 and
// "b" at 3, and a line end at the end of the text starts no further line.
std::vector<ByteLine> ByteAtATimeLines(const std::string& text)
{
    std::vector<ByteLine> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        ByteLine line { std::string(), at };
        while (at < text.size() && text[at] != '\r' && text[at] != '\n')
            line.raw.push_back(text[at++]);
        // The line end is stepped over by at++ whichever character it is. Only after a CR is an LF
        // taken as part of the same end, so "\n\n" still ends two lines.
        if (at < text.size() && text[at++] == '\r' && at < text.size() && text[at] == '\n')
            ++at;
        lines.push_back(line);
    }
    return lines;
}

std::string Trimmed(const std::string& text, bool controls)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    // With controls set this trims as ReadTextLine does, otherwise only blanks, as for the fields
    // of Read. Without the cast, bytes such as 0x82 would be negative where char is signed, and
    // would be trimmed as controls.
    const auto trimmed = [&](char c) { return controls ? static_cast<unsigned char>(c) <= 32 : c == ' '; };
    while (first < last && trimmed(text[first]))
        ++first;
    while (last > first && trimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Texts of every line end, blanks, controls and commas, with lines short and
// long enough to cross the handle's read-ahead, read by both line readers
// taking turns: the same lines, fields and offsets as a byte at a time.
TEST_F(DataLineTest, LinesReadInBlocksAreTheLinesReadByteByByte)
{
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const char pieces[] = { 'a', '1', ',', ' ', '\t', '\r', '\n', '\x82', 'x', '.' };
    for (int round = 0; round < 6; ++round) {
        // A CR as the last byte of the first read-ahead, an LF or not after it.
        std::string text = round < 2 ? std::string(65535, 'a') + (round ? "\r\n" : "\rb") : std::string();
        while (text.size() < 300000) {
            // About one step in fifty adds a run of at least 70000 bytes, more than one read-ahead
            // holds, so such a line has to be put together from several reads.
            const bool longRun = random() % 50 == 0;
            if (longRun)
                text.append(70000 + random() % 5000, static_cast<char>('b' + round));
            text += pieces[random() % sizeof pieces];
        }
        // Odd rounds lose one to three bytes, so that the text may stop inside a line or between a
        // CR and its LF.
        if (round % 2)
            text.resize(text.size() - 1 - random() % 3);
        FileHandle handle = Open(text);
        TDataLine line;
        std::string plain;
        const std::vector<ByteLine> expected = ByteAtATimeLines(text);
        for (std::size_t n = 0; n < expected.size(); ++n) {
            const ByteLine& want = expected[n];
            ASSERT_EQ(handle.Position(), static_cast<std::int64_t>(want.start)) << "line " << n;
            // Every third line goes to ReadTextLine and the others to TDataLine. A reader that
            // kept bytes to itself would make the position check above fail at the next line.
            if (n % 3 == 0) {
                ASSERT_TRUE(ReadTextLine(handle, plain));
                ASSERT_EQ(plain, Trimmed(want.raw, true)) << "line " << n;
                continue;
            }
            ASSERT_TRUE(line.Read(handle));
            ASSERT_EQ(line.GetText(), want.raw) << "line " << n;
            ASSERT_EQ(line.LineOffset(), static_cast<std::int64_t>(want.start));
            std::vector<std::string> fields;
            std::size_t from = 0;
            for (;;) {
                const std::size_t comma = want.raw.find(',', from);
                // Without a further comma the length comes out far too large, and substr cuts it
                // to the rest of the line. The field is added before the loop ends, so an empty
                // line has one empty field.
                fields.push_back(Trimmed(want.raw.substr(from, comma - from), false));
                if (comma == std::string::npos)
                    break;
                from = comma + 1;
            }
            ASSERT_EQ(Fields(line), fields) << "line " << n;
        }
        // At the end both readers must report it, with every byte of the text counted in the
        // position.
        EXPECT_FALSE(line.Read(handle));
        EXPECT_FALSE(ReadTextLine(handle, plain));
        EXPECT_EQ(handle.Position(), static_cast<std::int64_t>(text.size()));
    }
}
