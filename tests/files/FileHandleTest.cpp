/*
 * Drives FileHandle through reads, writes, seeks and raw descriptor calls to show that they all
 * share one logical position, although the handle may have read ahead of it. The tests create
 * their files in a ScratchFolder and then check Position, the next byte or the bytes left on disk.
 * Descriptor() is where the two views meet: the raw offset must match the logical one there, and
 * what raw calls do to it must count for the handle afterwards.
 */
#include "files/FileHandle.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <unistd.h>

TEST(FileHandleTest, ReadAheadNeverMovesTheLogicalPosition)
{
    ScratchFolder dir;
    dir.Write("f", "0123456789");
    FileHandle handle = FileHandle::OpenRead(NativePath(dir.File("f")));
    unsigned char c = 0;
    ASSERT_TRUE(handle.ReadByte(c));
    ASSERT_TRUE(handle.ReadByte(c));
    EXPECT_EQ(handle.Position(), 2);
    // Counts from the logical position 2, not from where the read-ahead ended, so the next byte is
    // the one at index 1.
    ASSERT_TRUE(handle.Seek(-1, FileHandle::Origin::Current));
    ASSERT_TRUE(handle.ReadByte(c));
    EXPECT_EQ(c, '1');
    char rest[16] = {};
    // Sixteen bytes are asked for and eight are left, so the count is short; the zeroed rest of
    // the buffer ends the string for the comparison.
    EXPECT_EQ(handle.Read(rest, sizeof rest), 8);
    EXPECT_STREQ(rest, "23456789");
    EXPECT_EQ(handle.Read(rest, sizeof rest), 0);
    ASSERT_TRUE(handle.Seek(-3, FileHandle::Origin::End));
    ASSERT_TRUE(handle.ReadByte(c));
    EXPECT_EQ(c, '7');
    // The descriptor handed on stands where the reader stopped.
    EXPECT_EQ(::lseek(handle.Descriptor(), 0, SEEK_CUR), 8);
}

TEST(FileHandleTest, AFailedSeekLeavesTheHandleOpenWhereItWas)
{
    ScratchFolder dir;
    dir.Write("f", "abc");
    FileHandle handle = FileHandle::OpenRead(NativePath(dir.File("f")));
    unsigned char c = 0;
    ASSERT_TRUE(handle.ReadByte(c));
    // In a file of three bytes both targets lie before the start, at -5 and -2.
    EXPECT_FALSE(handle.Seek(-5, FileHandle::Origin::Begin));
    EXPECT_FALSE(handle.Seek(-5, FileHandle::Origin::End));
    EXPECT_TRUE(handle.IsOpen());
    EXPECT_EQ(handle.Position(), 1);
    ASSERT_TRUE(handle.ReadByte(c));
    EXPECT_EQ(c, 'b');
    EXPECT_TRUE(handle.Close());
    // Closing a closed handle still counts as success, while reading from it fails.
    EXPECT_TRUE(handle.Close());
    EXPECT_FALSE(handle.ReadByte(c));
}

TEST(FileHandleTest, WritingAfterReadingWritesAtTheLogicalPosition)
{
    ScratchFolder dir;
    dir.Write("f", "abcdef");
    FileHandle handle = FileHandle::Adopt(::open(dir.File("f").c_str(), O_RDWR));
    unsigned char c = 0;
    ASSERT_TRUE(handle.ReadByte(c));
    ASSERT_TRUE(handle.ReadByte(c));
    // Two bytes are consumed, so XY must replace "cd" even if read-ahead has moved the descriptor
    // further; the next read then goes on at index 4.
    ASSERT_TRUE(handle.Write("XY", 2));
    ASSERT_TRUE(handle.ReadByte(c));
    EXPECT_EQ(c, 'e');
    handle.Close();
    EXPECT_EQ(dir.Read("f"), "abXYef");
}

TEST(FileHandleTest, UniqueFilesAreNewEmptyAndDistinct)
{
    ScratchFolder dir;
    std::set<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        NativePath created;
        FileHandle handle = FileHandle::CreateUnique(NativePath(dir.Path()), "~VN", created);
        ASSERT_TRUE(handle.IsOpen());
        const std::string& path = created.Text();
        // Searching backwards from index 0 can match at the start alone, which makes this a prefix
        // test.
        EXPECT_EQ(path.rfind(dir.Path() + "/~VN", 0), 0u) << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".TMP");
        // The set drops duplicates, so three entries at the end prove three different names.
        paths.insert(path);
    }
    EXPECT_EQ(paths.size(), 3u);
    NativePath path;
    EXPECT_FALSE(FileHandle::CreateUnique(NativePath(dir.File("missing")), "~VN", path).IsOpen());
    EXPECT_TRUE(path.Empty());
}

TEST(FileHandleTest, AfterTheDescriptorWasHandedOnTheHandleGoesOnFromItsOffset)
{
    ScratchFolder dir;
    FileHandle handle = FileHandle::Create(NativePath(dir.File("f")));
    ASSERT_TRUE(handle.Write("ab", 2));
    // Moves the offset from 2 to 4 without the handle's own Write; a handle that kept its old
    // count would put "ef" over "cd".
    ASSERT_EQ(::write(handle.Descriptor(), "cd", 2), 2);
    EXPECT_EQ(handle.Position(), 4);
    ASSERT_TRUE(handle.Write("ef", 2));
    handle.Close();
    EXPECT_EQ(dir.Read("f"), "abcdef");

    FileHandle reader = FileHandle::OpenRead(NativePath(dir.File("f")));
    unsigned char c = 0;
    ASSERT_TRUE(reader.ReadByte(c));
    char two[2];
    // Yields "bc" only if the offset was set back to 1, dropping what the handle had read ahead.
    ASSERT_EQ(::read(reader.Descriptor(), two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "bc");
    ASSERT_TRUE(reader.ReadByte(c));
    EXPECT_EQ(c, 'd');
}

// A file read into memory and one too large for it, read after a first
// few lines: the same lines from where the reading stood, after a seek back
// too, and the end of the file seen in both.
TEST(FileHandleTest, AFileReadIntoMemoryReadsAsOneReadAsItGoes)
{
    ScratchFolder dir;
    std::string text = "first\r\nsecond\n";
    // Every third line ends in a bare LF. The text passes 300000 bytes, too many for the limit 0
    // but well within 1 << 20.
    for (int n = 0; text.size() < 300000; ++n)
        text += "line " + std::to_string(n) + (n % 3 ? "\r\n" : "\n");
    dir.Write("f", text + "last");
    const auto lines = [](FileHandle& handle) {
        std::string all;
        std::string_view line;
        while (handle.ReadLine(line, 100) == FileHandle::LineRead::Line)
            all += std::string(line) + "|";
        return all;
    };
    std::string expected;
    for (std::size_t limit : { std::size_t(0), std::size_t(1) << 20 }) {
        FileHandle handle = FileHandle::OpenRead(NativePath(dir.File("f")));
        std::string_view line;
        ASSERT_EQ(handle.ReadLine(line, 100), FileHandle::LineRead::Line);
        ASSERT_TRUE(handle.BufferRest(limit));
        const std::int64_t second = handle.Position();
        // "first" with its CR and LF takes 7 bytes, so buffering has not moved the position.
        EXPECT_EQ(second, 7);
        const std::string all = lines(handle);
        EXPECT_EQ(all.rfind("last|"), all.size() - 5);
        // The pass with limit 0 sets the text that the in-memory pass must match.
        if (expected.empty())
            expected = all;
        EXPECT_EQ(all, expected) << "limit " << limit;
        ASSERT_TRUE(handle.Seek(second, FileHandle::Origin::Begin));
        EXPECT_EQ(lines(handle), expected) << "limit " << limit;
    }
}
