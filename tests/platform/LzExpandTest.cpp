/*
 * Checks LzCopyFile, which expands SZDD-compressed files and copies other files byte for byte. The
 * inputs come from the mscompress program, which must be installed, or are built by hand. A good
 * copy returns the expanded size and carries over the file mode; a failed one returns an error
 * code and leaves the target and its folder as they were.
 */
#include "platform/LzExpand.h"
#include "tests/fixtures/RunProgram.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Bytes that compress: repeats for back references, and every byte value.
std::string Sample(std::size_t size)
{
    // 37 is odd, so i * 37 runs through all 256 byte values as i grows. The final resize may cut a
    // character in half, which does no harm to raw bytes.
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < size; ++i)
        bytes += i % 3 == 0 ? std::string("borehole wall 孔壁 ") : std::string(1, static_cast<char>(i * 37));
    bytes.resize(size);
    return bytes;
}

// mscompress writes "<name>_" beside name.
std::string Compress(const ScratchFolder& folder, const std::string& name, const std::string& bytes)
{
    folder.Write(name, bytes);
    std::string output;
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // a string.
    EXPECT_EQ(RunProgram({ "mscompress", folder.File(name) }, &output), 0) << output;
    return folder.Read(name + "_");
}

unsigned Mode(const std::string& path)
{
    struct stat info { };
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// A header for length bytes, then one flag byte of literals (bit set = literal).
std::string HandMadeSzdd(const std::string& literals)
{
    // The length of 10 is given because the header contains a zero byte. The literal is split
    // before "A", which would otherwise be read as another hex digit of \x33.
    std::string bytes("SZDD\x88\xF0\x27\x33"
                      "A\0",
        10);
    const uint32_t length = static_cast<uint32_t>(literals.size());
    // The expanded length is stored with its lowest byte first.
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((length >> (8 * i)) & 0xFF);
    // Four literals give 0x0F. One flag byte covers eight items, so literals must not be longer
    // than eight bytes.
    bytes += static_cast<char>((1u << literals.size()) - 1);
    return bytes + literals;
}

TEST(LzExpand, ExpandsSzddFilesAndCopiesOthersWithTheirModes)
{
    ScratchFolder folder;
    const std::string big = Sample(100000);
    const struct {
        const char* name;
        std::string stored;
        std::string expanded;
        unsigned mode;
    } cases[] = {
        { "packed", Compress(folder, "orig", big), big, 0755 },
        { "packed-empty", Compress(folder, "none", ""), "", 0640 },
        { "by-hand", HandMadeSzdd("Orin"), "Orin", 0600 },
        { "plain", big, big, 0751 },
        { "plain-empty", "", "", 0644 },
        { "short-plain", "SZD", "SZD", 0644 },
        { "signature-like", std::string("SZDD\x88\xF0\x27\x34 rest", 13),
            std::string("SZDD\x88\xF0\x27\x34 rest", 13), 0644 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = folder.Write(std::string("src-") + c.name, c.stored);
        ::chmod(source.c_str(), c.mode);
        const std::string target = folder.File(std::string("dst-") + c.name);
        EXPECT_EQ(LzCopyFile(source, target), static_cast<long>(c.expanded.size()));
        EXPECT_EQ(folder.Read(std::string("dst-") + c.name), c.expanded);
        // The modes differ between cases, so a target created with a fixed default would fail.
        EXPECT_EQ(Mode(target), c.mode);
    }
}

TEST(LzExpand, AFailedCopyReportsWhyAndLeavesTheOldTargetAsItWas)
{
    ScratchFolder folder;
    const std::string packed = Compress(folder, "orig", Sample(20000));
    folder.Write("truncated", packed.substr(0, packed.size() / 2));
    // Twelve bytes end inside the 14-byte header, in the middle of the length field.
    folder.Write("header-cut", packed.substr(0, 12));
    folder.Write("plain", "new bytes");
    folder.Write("target-dir/inside", "x");
    const struct {
        const char* source;
        const char* target;
        long result;
    } cases[] = {
        { "missing", "old", kLzErrorBadInHandle },
        { "target-dir", "old", kLzErrorBadInHandle },
        { "plain", "no-such-folder/old", kLzErrorBadOutHandle },
        { "truncated", "old", kLzErrorRead },
        { "header-cut", "old", kLzErrorRead },
        { "plain", "target-dir", kLzErrorWrite },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Written anew for each case, so that damage from one does not show up in the next.
        folder.Write("old", "old target");
        EXPECT_EQ(LzCopyFile(folder.File(c.source), folder.File(c.target)), c.result);
        EXPECT_EQ(folder.Read("old"), "old target");
        // The full listing also catches a temporary file left in the folder.
        EXPECT_EQ(folder.List(), "header-cut old orig orig_ plain target-dir truncated")
            << "no file left behind";
    }
}

}
