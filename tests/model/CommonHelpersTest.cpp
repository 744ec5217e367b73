/*
 * Checks free helper functions for splitting paths, building titles, testing for files, converting
 * lengths, building a palette and reading lines from a buffer. Text results go into caller-sized
 * buffers, so several tests pass a buffer that is too small and expect a terminated, shortened
 * result. The line tests mostly go through AllLines, which feeds the returned offset back into
 * GetBufferLine until it stops moving, so offsets and texts are checked together.
 */
#include "model/CommonHelpers.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct PathCase {
    const char* path;
    const char* folder;
    const char* withoutExtension;
    const char* extension;
};

TEST(CommonHelpersTest, PathPieces)
{
    // The rows fix where a path splits. A drive colon ends the folder just as a slash does, only
    // the last dot starts the extension (name.tar.gz gives name.tar and gz), and a dot inside a
    // folder name, as in a.b/file, starts none.
    const PathCase cases[] = {
        { "C:\\data\\hole.LMI", "C:\\data\\", "C:\\data\\hole", "LMI" },
        { "C:hole.lmi", "C:", "C:hole", "lmi" },
        { "/home/user/a.b/file", "/home/user/a.b/", "/home/user/a.b/file", "" },
        { "name.tar.gz", "", "name.tar", "gz" },
        { "%LMIDIR%\\sub\\a.LUM", "%LMIDIR%\\sub\\", "%LMIDIR%\\sub\\a", "LUM" },
        // 0x95 0x5C is one character whose trail byte looks like '\'.
        { "D:\\\x95\\x.txt", "D:\\", "D:\\\x95\\x", "txt" },
        { "", "", "", "" },
    };
    for (const PathCase& c : cases) {
        // The old text shows that an empty result is really written: for the empty path, junk must
        // become an empty string.
        char text[64] = "junk";
        GetPathFolder(text, sizeof text, c.path);
        EXPECT_STREQ(text, c.folder) << c.path;
        RemovePathExtension(text, sizeof text, c.path);
        EXPECT_STREQ(text, c.withoutExtension) << c.path;
        GetPathExtension(text, sizeof text, c.path);
        EXPECT_STREQ(text, c.extension) << c.path;
    }
    char small[4] = "xxx";
    GetPathFolder(small, sizeof small, "C:\\long\\x");
    EXPECT_STREQ(small, "C:\\");
    GetPathFolder(small, sizeof small, nullptr);
    EXPECT_STREQ(small, "");
}

TEST(CommonHelpersTest, FileTitleUsesTheFileName)
{
    char text[64];
    FormatFileTitle(text, sizeof text, "LUMO Image Processing", "C:\\data\\hole.LMI");
    EXPECT_STREQ(text, "LUMO Image Processing - (hole.LMI)");
    FormatFileTitle(text, sizeof text, "Orin", "/tmp/a/b.LUM");
    EXPECT_STREQ(text, "Orin - (b.LUM)");
    // Ten bytes leave room for nine characters, so the title loses the end of the name and its
    // closing bracket.
    char small[10];
    FormatFileTitle(small, sizeof small, "Orin", "/tmp/a/b.LUM");
    EXPECT_STREQ(small, "Orin - (b");
}

TEST(CommonHelpersTest, CheckFileExists)
{
    char folder[] = "/tmp/orin_helpers_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/a.LMI";
    EXPECT_FALSE(CheckFileExists(NativePath(file)));
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(CheckFileExists(NativePath(file)));
    EXPECT_TRUE(CheckFileExists(NativePath(folder)));
    EXPECT_FALSE(CheckFileExists(NativePath()));
    EXPECT_FALSE(CheckFileExists(NativePath()));
    // rmdir removes only an empty folder, so the file has to go first.
    std::remove(file.c_str());
    rmdir(folder);
}

TEST(CommonHelpersTest, MillimetresToDevicePixelsTruncates)
{
    // Exact arithmetic would give 96 for one inch at 96 per inch; 95 pins a result that falls just
    // short and is cut, not rounded. The negative case gives -95, so the cut is towards zero.
    EXPECT_EQ(MmToDevicePixels(96, 25.4), 95);
    EXPECT_EQ(MmToDevicePixels(600, 10.0), 236);
    EXPECT_EQ(MmToDevicePixels(96, 0.0), 0);
    EXPECT_EQ(MmToDevicePixels(96, -25.4), -95);
}

TEST(CommonHelpersTest, Rgb332Palette)
{
    const auto palette = CreateRgb332Palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->Version, 0x300);
    EXPECT_EQ(palette->EntryCount, 256);
    const tagPaletteEntry& last = palette->Entries[255];
    EXPECT_EQ(last.Red, 252);
    EXPECT_EQ(last.Green, 252);
    EXPECT_EQ(last.Blue, 255);
    // Index 3 * 32 + 5 * 4 + 2 = 118 packs red 3, green 5 and blue 2. Red and green step by 36 and
    // blue by 85, giving 108, 180 and 170; the top levels 7, 7 and 3 give 252, 252 and 255.
    const tagPaletteEntry& some = palette->Entries[3 * 32 + 5 * 4 + 2];
    EXPECT_EQ(some.Red, 108);
    EXPECT_EQ(some.Green, 180);
    EXPECT_EQ(some.Blue, 170);
    EXPECT_EQ(some.Flags, 0);
    EXPECT_EQ(palette->Entries[0].Red + palette->Entries[0].Green + palette->Entries[0].Blue, 0);
}

std::vector<std::string> AllLines(const std::string& text, std::size_t lineSize = 64)
{
    std::vector<std::string> lines;
    std::vector<char> line(lineSize);
    std::size_t offset = 0;
    for (;;) {
        const std::size_t next = GetBufferLine(text.data(), text.size(), offset, line.data(), lineSize);
        // An unmoved offset is the only end signal. An empty line still moves the offset, so it is
        // kept as an entry.
        if (next == offset)
            break;
        EXPECT_GT(next, offset);
        EXPECT_LE(next, text.size());
        lines.emplace_back(line.data());
        offset = next;
    }
    return lines;
}

TEST(CommonHelpersTest, BufferLines)
{
    using Lines = std::vector<std::string>;
    // Up to two adjacent end bytes, in either order or doubled, close one line. So \r\r gives no
    // empty line, while \r\n\r\n gives one.
    struct Case {
        std::string text;
        Lines lines;
    } const cases[] = {
        { "a\r\nb\r\n", { "a", "b" } },
        { "a\n\rb", { "a", "b" } },
        { "a\r\rb\n\nc", { "a", "b", "c" } },
        { "a\r\n\r\nb", { "a", "", "b" } },
        { "last without end", { "last without end" } },
        { "x\ny", { "x", "y" } },
        { "", {} },
        // A lead byte carries its trail byte, so 0x81 0x0A is no line end.
        { "\x81\ny\n", { "\x81\ny" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllLines(c.text), c.lines) << c.text;
}

TEST(CommonHelpersTest, BufferLineStaysInItsBuffers)
{
    // The lead byte is the buffer's last byte: it stands alone.
    const std::string lead = "ab\x82";
    EXPECT_EQ(AllLines(lead), std::vector<std::string>({ "ab\x82" }));

    // The literal is split because the hex escape \xda would otherwise swallow the letters d, e
    // and f.
    const std::string text = "abc\x8e\xda"
                             "def\r\nnext";
    char line[5];
    // Four characters fit, but after abc the double-byte character would need two more. Copying
    // stops there, and the d behind it is not pulled forward, yet the offset still passes the
    // whole line: 3 + 2 + 3 + 2 = 10.
    std::size_t next = GetBufferLine(text.data(), text.size(), 0, line, sizeof line);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(next, 10u);
    next = GetBufferLine(text.data(), text.size(), next, line, sizeof line);
    EXPECT_STREQ(line, "next");
    EXPECT_EQ(next, text.size());
    std::strcpy(line, "old");
    // An offset past the end comes back unchanged, which AllLines would take as the end, and the
    // old text is cleared.
    EXPECT_EQ(GetBufferLine(text.data(), text.size(), 99, line, sizeof line), 99u);
    EXPECT_STREQ(line, "");
    // With no output buffer the line is still measured, so a caller can skip it.
    EXPECT_EQ(GetBufferLine(text.data(), text.size(), 0, nullptr, 0), 10u);
}

} // namespace
