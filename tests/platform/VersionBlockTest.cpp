/*
 * Checks how the version block, a product name, legal notice and four version numbers held in an
 * ELF note, is read from a program file. One test reads the block built into the running test
 * program. The others build small ELF images in memory with Descriptor, Note and BuildElf, change
 * single fields and write them to a temporary folder. ReadVersionBlock must find the note through
 * the section table or the program headers, and must return false with an empty block for a
 * damaged file.
 */
#include "platform/VersionBlock.h"

#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Overwrites bytes that must already exist; it does not grow the vector. The copy works at
// unaligned offsets and uses the host's byte order, which matches the images' ELFDATA2LSB mark on
// a little-endian machine.
template <class T> void Put(Bytes& bytes, size_t offset, T value)
{
    std::memcpy(&bytes[offset], &value, sizeof value);
}

// Grows the vector first, because Put needs the space to be there.
template <class T> void Append(Bytes& bytes, T value)
{
    bytes.resize(bytes.size() + sizeof value);
    Put(bytes, bytes.size() - sizeof value, value);
}

// Rounds the size up to a multiple of align and fills with zeros: 17 bytes with align 4 become 20,
// and 20 stay 20.
void Pad(Bytes& bytes, size_t align)
{
    bytes.resize((bytes.size() + align - 1) / align * align, 0);
}

// Lays out the note's content: a 4-byte format, four 2-byte version numbers, two 4-byte text
// lengths, then both texts without terminators. The texts start at offset 20, and the lengths
// alone tell where one ends and the other begins.
Bytes Descriptor(const std::string& product, const std::string& legal)
{
    Bytes d;
    Append<uint32_t>(d, kVersionNoteFormat);
    for (uint16_t v : { 3, 14, 15, 92 })
        Append<uint16_t>(d, v);
    Append<uint32_t>(d, static_cast<uint32_t>(product.size()));
    Append<uint32_t>(d, static_cast<uint32_t>(legal.size()));
    d.insert(d.end(), product.begin(), product.end());
    d.insert(d.end(), legal.begin(), legal.end());
    return d;
}

// Builds an ELF note: owner size, descriptor size and type, then the owner and the descriptor,
// both padded to 4 bytes. The sizes are stored without the padding, and the owner's includes its
// null. For "Orin" that is 5, so the owner fills 8 bytes and the descriptor starts at 12 + 8 = 20.
Bytes Note(const std::string& owner, uint32_t type, const Bytes& desc)
{
    Bytes n;
    Append<uint32_t>(n, static_cast<uint32_t>(owner.size() + 1));
    Append<uint32_t>(n, static_cast<uint32_t>(desc.size()));
    Append<uint32_t>(n, type);
    n.insert(n.end(), owner.begin(), owner.end());
    n.push_back(0);
    Pad(n, 4);
    n.insert(n.end(), desc.begin(), desc.end());
    Pad(n, 4);
    return n;
}

// A minimal ELF64 file: header, a section table (null section and one note
// section), a program header table with one note segment, then the notes.
struct ElfImage {
    // The offsets below count from the start of these bytes, so a test can patch a field after the
    // image is built.
    Bytes bytes;
    size_t notes = 0;
    size_t notesSize = 0;
    size_t sections = 0;
    size_t segments = 0;

    // Entry 0 of the table is the null section, so the note section is entry 1.
    size_t NoteSection() const { return sections + sizeof(Elf64_Shdr); }
};

// Reserves the space for the tables first to learn their offsets, then fills them in. The header
// takes 64 bytes, the two sections 128 and the segment 56, so the notes start at offset 248. The
// section and the segment describe the same bytes, which lets a test disable one way to the note
// and keep the other.
ElfImage BuildElf(const Bytes& notes)
{
    ElfImage image;
    Bytes& b = image.bytes;
    b.assign(sizeof(Elf64_Ehdr), 0);
    image.sections = b.size();
    b.resize(b.size() + 2 * sizeof(Elf64_Shdr), 0);
    image.segments = b.size();
    b.resize(b.size() + sizeof(Elf64_Phdr), 0);
    image.notes = b.size();
    image.notesSize = notes.size();
    b.insert(b.end(), notes.begin(), notes.end());

    Elf64_Ehdr header {};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof(Elf64_Ehdr);
    header.e_shoff = image.sections;
    header.e_shentsize = sizeof(Elf64_Shdr);
    header.e_shnum = 2;
    header.e_phoff = image.segments;
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = 1;
    Put(b, 0, header);

    // The section has no name, as the image holds no string table; the note has to be recognised
    // by its type SHT_NOTE.
    Elf64_Shdr section {};
    section.sh_type = SHT_NOTE;
    section.sh_flags = SHF_ALLOC;
    section.sh_offset = image.notes;
    section.sh_size = notes.size();
    section.sh_addralign = 4;
    Put(b, image.NoteSection(), section);

    Elf64_Phdr segment {};
    segment.p_type = PT_NOTE;
    segment.p_offset = image.notes;
    segment.p_filesz = notes.size();
    segment.p_align = 4;
    Put(b, image.segments, segment);
    return image;
}

class VersionBlockTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "versionblock.XXXXXX").string();
        // mkdtemp writes the final name into the string's own buffer, so pattern holds the real
        // folder afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Returns the full path so that a call can stand directly in a test's argument. The temporary
    // stream closes at the end of its statement, before the file is read. Writing to the same name
    // again replaces the content.
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static Bytes ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path dir_;
};

TEST_F(VersionBlockTest, ReadsTheBlockBuiltIntoThisProgram)
{
    const std::string self = CurrentProgramPath();
    ASSERT_FALSE(self.empty());
    // Compares the files and not the spelling of the paths, which may differ through links.
    EXPECT_TRUE(std::filesystem::equivalent(self, "/proc/self/exe"));

    TVersionBlock block;
    ASSERT_TRUE(ReadVersionBlock(self, block));
    // These values must match the block this test program is built with. The quotes, the backslash
    // and the non-ASCII sign show that such characters survive the build.
    EXPECT_EQ(block.productName, "Orin Test Suite for Linux");
    EXPECT_EQ(block.legalNotice, "Copyright (C) 2026 Vorn Systems \"tests\" \\ \u00a9");
    EXPECT_EQ(block.major, 1);
    EXPECT_EQ(block.minor, 2);
    EXPECT_EQ(block.build, 3);
    EXPECT_EQ(block.revision, 4);
}

TEST_F(VersionBlockTest, FilesWithoutAnIntactBlockGiveFalseAndAnEmptyBlock)
{
    const Bytes self = ReadAll(CurrentProgramPath());
    // Confirms that the program was really read, and keeps the cuts below within its size.
    ASSERT_GT(self.size(), 4096u);
    const std::string addOn = std::string(ORIN_BINARY_DIR) + "/libOrinTestAddOn.so";
    ASSERT_TRUE(std::filesystem::exists(addOn));

    // The 64-byte cut keeps just the ELF header, whose table offsets then point past the end. The
    // addOn case is a sound ELF file that simply carries no block.
    const std::vector<std::pair<const char*, std::string>> cases = {
        { "missing file", (dir_ / "absent").string() },
        { "directory", dir_.string() },
        { "empty file", Write("empty", {}) },
        { "text file", Write("text", Bytes(100, 'x')) },
        { "library without a block", addOn },
        { "program cut after its header", Write("cut64", Bytes(self.begin(), self.begin() + 64)) },
        { "program cut in half", Write("half", Bytes(self.begin(), self.begin() + self.size() / 2)) },
        { "program missing its last byte", Write("short", Bytes(self.begin(), self.end() - 1)) },
    };
    for (const auto& [what, path] : cases) {
        TVersionBlock block;
        // Old content in the result must be cleared on failure, or a caller could show one file's
        // version for another.
        block.productName = "stale";
        block.major = 9;
        EXPECT_FALSE(ReadVersionBlock(path, block)) << what;
        EXPECT_TRUE(block.productName.empty()) << what;
        EXPECT_EQ(block.major, 0) << what;
    }
}

TEST_F(VersionBlockTest, FindsTheNoteInSectionsOrSegments)
{
    const Bytes ours = Note("Orin", kVersionNoteType, Descriptor("Name for X", "Legal"));
    // The foreign note takes 12 + 4 + 20 = 36 bytes, so ours starts at offset 36. The reader has
    // to step over the first by its sizes and go on, not give up at an unknown owner.
    Bytes foreignFirst = Note("GNU", NT_GNU_BUILD_ID, Bytes(20, 0xab));
    foreignFirst.insert(foreignFirst.end(), ours.begin(), ours.end());

    struct Case {
        const char* what;
        Bytes notes;
        std::function<void(ElfImage&)> change;
    };
    const std::vector<Case> cases = {
        { "plain", ours, [](ElfImage&) {} },
        { "after a foreign note", foreignFirst, [](ElfImage&) {} },
        { "no section table", ours,
            [](ElfImage& e) { Put<uint64_t>(e.bytes, offsetof(Elf64_Ehdr, e_shoff), 0); } },
        { "extended section count", ours,
            [](ElfImage& e) {
                // A file with too many sections for the 16-bit e_shnum stores 0 there and puts the
                // real count in the sh_size of section 0. Here that count is 2, as before.
                Put<uint16_t>(e.bytes, offsetof(Elf64_Ehdr, e_shnum), 0);
                Put<uint64_t>(e.bytes, e.sections + offsetof(Elf64_Shdr, sh_size), 2);
            } },
    };
    for (const Case& c : cases) {
        ElfImage image = BuildElf(c.notes);
        c.change(image);
        TVersionBlock block;
        ASSERT_TRUE(ReadVersionBlock(Write("elf", image.bytes), block)) << c.what;
        EXPECT_EQ(block.productName, "Name for X") << c.what;
        EXPECT_EQ(block.legalNotice, "Legal") << c.what;
        EXPECT_EQ(block.major, 3) << c.what;
        EXPECT_EQ(block.minor, 14) << c.what;
        EXPECT_EQ(block.build, 15) << c.what;
        EXPECT_EQ(block.revision, 92) << c.what;
    }
}

TEST_F(VersionBlockTest, DamagedFilesGiveFalse)
{
    // Each case breaks one thing in a sound image, so that a reader without that particular check
    // would accept the file or read past its data.
    struct Case {
        const char* what;
        std::function<void(ElfImage&)> change;
    };
    // The 12 is the note's three size and type words, the 8 its padded owner. Within the
    // descriptor the product length is at 12 and the legal notice length at 16.
    const size_t desc = 12 + 8; // the descriptor's offset within the notes
    const std::vector<Case> cases = {
        { "bad magic", [](ElfImage& e) { e.bytes[1] = 'X'; } },
        { "32-bit class", [](ElfImage& e) { e.bytes[EI_CLASS] = ELFCLASS32; } },
        { "foreign byte order", [](ElfImage& e) { e.bytes[EI_DATA] = ELFDATA2MSB; } },
        { "other owner", [&](ElfImage& e) { e.bytes[e.notes + 12 + 3] = 'x'; } },
        { "other type", [&](ElfImage& e) { Put<uint32_t>(e.bytes, e.notes + 8, 1); } },
        { "other format", [&](ElfImage& e) { Put<uint32_t>(e.bytes, e.notes + desc, 2); } },
        { "product past the note", [&](ElfImage& e) { Put<uint32_t>(e.bytes, e.notes + desc + 12, 1000); } },
        { "legal notice past the note",
            [&](ElfImage& e) { Put<uint32_t>(e.bytes, e.notes + desc + 16, 0xffffffffu); } },
        { "descriptor past the section",
            [&](ElfImage& e) { Put<uint32_t>(e.bytes, e.notes + 4, 0xfffffff0u); } },
        { "descriptor too short", [&](ElfImage& e) { Put<uint32_t>(e.bytes, e.notes + 4, 8); } },
        { "owner past the section", [&](ElfImage& e) { Put<uint32_t>(e.bytes, e.notes, 0xffffffffu); } },
        { "section table past the end",
            [](ElfImage& e) { Put<uint64_t>(e.bytes, offsetof(Elf64_Ehdr, e_shoff), 1u << 30); } },
        { "section table offset wraps",
            [](ElfImage& e) { Put<uint64_t>(e.bytes, offsetof(Elf64_Ehdr, e_shoff), ~uint64_t(0) - 8); } },
        { "too many sections",
            [](ElfImage& e) { Put<uint16_t>(e.bytes, offsetof(Elf64_Ehdr, e_shnum), 0xfeff); } },
        { "short section entries",
            [](ElfImage& e) { Put<uint16_t>(e.bytes, offsetof(Elf64_Ehdr, e_shentsize), 10); } },
        { "huge extended count",
            [](ElfImage& e) {
                // The largest 64-bit count overflows when multiplied by the entry size, so a limit
                // check done after the multiplication could pass. The segment is still intact
                // here, yet the broken section table must fail the file.
                Put<uint16_t>(e.bytes, offsetof(Elf64_Ehdr, e_shnum), 0);
                Put<uint64_t>(e.bytes, e.sections + offsetof(Elf64_Shdr, sh_size), ~uint64_t(0));
            } },
        { "note section past the end, no segment",
            [](ElfImage& e) {
                // The program headers are switched off as well, because the segment still points
                // to the good note and would let the read succeed.
                Put<uint64_t>(e.bytes, e.NoteSection() + offsetof(Elf64_Shdr, sh_offset), 1u << 20);
                Put<uint16_t>(e.bytes, offsetof(Elf64_Ehdr, e_phnum), 0);
            } },
        { "note section size wraps, no segment",
            [](ElfImage& e) {
                // Offset plus size wraps around to a value below the offset, so comparing just
                // their sum with the file size would miss the fault.
                Put<uint64_t>(e.bytes, e.NoteSection() + offsetof(Elf64_Shdr, sh_size), ~uint64_t(0));
                Put<uint16_t>(e.bytes, offsetof(Elf64_Ehdr, e_phnum), 0);
            } },
        { "segment past the end, no sections",
            [](ElfImage& e) {
                // With e_shoff at 0 the reader has to use the segment, and its offset wraps once
                // the size is added.
                Put<uint64_t>(e.bytes, offsetof(Elf64_Ehdr, e_shoff), 0);
                Put<uint64_t>(e.bytes, e.segments + offsetof(Elf64_Phdr, p_offset), ~uint64_t(0) - 2);
            } },
        { "segment table past the end, no sections",
            [](ElfImage& e) {
                // Entries of 56 bytes each put 65535 of them far beyond the end of this 300-byte
                // file.
                Put<uint64_t>(e.bytes, offsetof(Elf64_Ehdr, e_shoff), 0);
                Put<uint16_t>(e.bytes, offsetof(Elf64_Ehdr, e_phnum), 0xffff);
            } },
    };
    const Bytes notes = Note("Orin", kVersionNoteType, Descriptor("Product", "Legal"));
    for (const Case& c : cases) {
        ElfImage image = BuildElf(notes);
        c.change(image);
        TVersionBlock block;
        EXPECT_FALSE(ReadVersionBlock(Write("elf", image.bytes), block)) << c.what;
        EXPECT_TRUE(block.productName.empty() && block.legalNotice.empty()) << c.what;
    }

    // Every cut of a sound file loses part of its tables or its notes.
    const Bytes whole = BuildElf(notes).bytes;
    // The descriptor has 20 + 7 + 5 = 32 bytes and needs no padding at its end. Even the longest
    // cut, 299 of 300 bytes, therefore loses the last letter of the notice and not just a filler
    // byte.
    for (size_t length = 0; length < whole.size(); ++length) {
        TVersionBlock block;
        EXPECT_FALSE(ReadVersionBlock(Write("cut", Bytes(whole.begin(), whole.begin() + length)), block))
            << "cut at " << length;
    }
}

TEST_F(VersionBlockTest, EmptyTextsAreAnIntactBlock)
{
    TVersionBlock block;
    // Two lengths of 0 are valid, so the result is true although both texts are empty. A caller
    // has to go by the return value and not by empty texts.
    ASSERT_TRUE(ReadVersionBlock(
        Write("elf", BuildElf(Note("Orin", kVersionNoteType, Descriptor("", ""))).bytes), block));
    EXPECT_TRUE(block.productName.empty());
    EXPECT_TRUE(block.legalNotice.empty());
    EXPECT_EQ(block.major, 3);
}

} // namespace
