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
    ASSERT_TRUE(handle.Seek(-1, FileHandle::Origin::Current));
    ASSERT_TRUE(handle.ReadByte(c));
    EXPECT_EQ(c, '1');
    char rest[16] = {};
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
    EXPECT_FALSE(handle.Seek(-5, FileHandle::Origin::Begin));
    EXPECT_FALSE(handle.Seek(-5, FileHandle::Origin::End));
    EXPECT_TRUE(handle.IsOpen());
    EXPECT_EQ(handle.Position(), 1);
    ASSERT_TRUE(handle.ReadByte(c));
    EXPECT_EQ(c, 'b');
    EXPECT_TRUE(handle.Close());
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
        EXPECT_EQ(path.rfind(dir.Path() + "/~VN", 0), 0u) << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".TMP");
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
    ASSERT_EQ(::write(handle.Descriptor(), "cd", 2), 2);
    EXPECT_EQ(handle.Position(), 4);
    ASSERT_TRUE(handle.Write("ef", 2));
    handle.Close();
    EXPECT_EQ(dir.Read("f"), "abcdef");

    FileHandle reader = FileHandle::OpenRead(NativePath(dir.File("f")));
    unsigned char c = 0;
    ASSERT_TRUE(reader.ReadByte(c));
    char two[2];
    ASSERT_EQ(::read(reader.Descriptor(), two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "bc");
    ASSERT_TRUE(reader.ReadByte(c));
    EXPECT_EQ(c, 'd');
}
