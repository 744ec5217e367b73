#include "platform/VersionBlock.h"

#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Bounds for what a sound program file holds; anything larger is damage.
constexpr uint64_t kMaxNoteBytes = 1u << 20;
constexpr uint64_t kMaxTableEntries = 1u << 16;
constexpr size_t kDescriptorHead = 4 + 4 * 2 + 4 + 4;

class ProgramFile {
public:
    explicit ProgramFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        struct stat st { };
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode))
            size_ = static_cast<uint64_t>(st.st_size);
    }
    ~ProgramFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;

    bool Holds(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }

    bool Read(uint64_t offset, void* buffer, uint64_t length) const
    {
        if (fd_ < 0 || !Holds(offset, length))
            return false;
        auto* out = static_cast<char*>(buffer);
        while (length > 0) {
            ssize_t got = ::pread(fd_, out, length, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            out += got;
            offset += static_cast<uint64_t>(got);
            length -= static_cast<uint64_t>(got);
        }
        return true;
    }

    bool ReadBlock(uint64_t offset, uint64_t length, std::vector<unsigned char>& out) const
    {
        if (length > kMaxNoteBytes || !Holds(offset, length))
            return false;
        out.assign(length, 0);
        return Read(offset, out.data(), length);
    }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

uint64_t RoundUp(uint64_t value, uint64_t align)
{
    return (value + align - 1) / align * align;
}

uint32_t Load32(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint16_t Load16(const unsigned char* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool ParseDescriptor(const unsigned char* desc, uint64_t size, TVersionBlock& out)
{
    if (size < kDescriptorHead || Load32(desc) != kVersionNoteFormat)
        return false;
    const uint64_t productSize = Load32(desc + 12);
    const uint64_t legalSize = Load32(desc + 16);
    const uint64_t room = size - kDescriptorHead;
    if (productSize > room || legalSize > room - productSize)
        return false;
    const auto* text = reinterpret_cast<const char*>(desc + kDescriptorHead);
    out.major = Load16(desc + 4);
    out.minor = Load16(desc + 6);
    out.build = Load16(desc + 8);
    out.revision = Load16(desc + 10);
    out.productName.assign(text, productSize);
    out.legalNotice.assign(text + productSize, legalSize);
    return true;
}

enum class NoteSearch { NotHere, Found, Damaged };

NoteSearch SearchNotes(const std::vector<unsigned char>& data, uint64_t align, TVersionBlock& out)
{
    const uint64_t total = data.size();
    uint64_t pos = 0;
    while (total - pos >= 12) {
        const uint32_t nameSize = Load32(&data[pos]);
        const uint32_t descSize = Load32(&data[pos + 4]);
        const uint32_t type = Load32(&data[pos + 8]);
        pos += 12;
        const uint64_t nameSpan = RoundUp(nameSize, align);
        if (nameSpan > total - pos || descSize > total - pos - nameSpan)
            return NoteSearch::NotHere;
        const unsigned char* name = &data[pos];
        pos += nameSpan;
        if (type == kVersionNoteType && nameSize == sizeof kVersionNoteOwner
            && std::memcmp(name, kVersionNoteOwner, sizeof kVersionNoteOwner) == 0)
            return ParseDescriptor(&data[pos], descSize, out) ? NoteSearch::Found : NoteSearch::Damaged;
        const uint64_t descSpan = RoundUp(descSize, align);
        if (descSpan > total - pos)
            return NoteSearch::NotHere;
        pos += descSpan;
    }
    return NoteSearch::NotHere;
}

// Notes are padded to 4 bytes unless their section asks for 8.
uint64_t NoteAlignment(uint64_t declared)
{
    return declared == 8 ? 8 : 4;
}

NoteSearch SearchArea(
    const ProgramFile& file, uint64_t offset, uint64_t size, uint64_t align, TVersionBlock& out)
{
    std::vector<unsigned char> data;
    if (!file.ReadBlock(offset, size, data))
        return NoteSearch::NotHere;
    return SearchNotes(data, NoteAlignment(align), out);
}

NoteSearch SearchSections(const ProgramFile& file, const Elf64_Ehdr& header, TVersionBlock& out)
{
    if (header.e_shoff == 0)
        return NoteSearch::NotHere;
    if (header.e_shentsize < sizeof(Elf64_Shdr))
        return NoteSearch::Damaged;
    uint64_t count = header.e_shnum;
    Elf64_Shdr section {};
    if (count == 0) {
        // Extended numbering keeps the count in the first section header.
        if (!file.Read(header.e_shoff, &section, sizeof section))
            return NoteSearch::Damaged;
        count = section.sh_size;
    }
    if (count > kMaxTableEntries || !file.Holds(header.e_shoff, count * header.e_shentsize))
        return NoteSearch::Damaged;
    for (uint64_t i = 0; i < count; ++i) {
        if (!file.Read(header.e_shoff + i * header.e_shentsize, &section, sizeof section))
            return NoteSearch::Damaged;
        if (section.sh_type != SHT_NOTE)
            continue;
        NoteSearch found = SearchArea(file, section.sh_offset, section.sh_size, section.sh_addralign, out);
        if (found != NoteSearch::NotHere)
            return found;
    }
    return NoteSearch::NotHere;
}

NoteSearch SearchSegments(const ProgramFile& file, const Elf64_Ehdr& header, TVersionBlock& out)
{
    if (header.e_phoff == 0 || header.e_phnum == 0)
        return NoteSearch::NotHere;
    if (header.e_phentsize < sizeof(Elf64_Phdr))
        return NoteSearch::Damaged;
    const uint64_t count = header.e_phnum;
    if (!file.Holds(header.e_phoff, count * header.e_phentsize))
        return NoteSearch::Damaged;
    Elf64_Phdr segment {};
    for (uint64_t i = 0; i < count; ++i) {
        if (!file.Read(header.e_phoff + i * header.e_phentsize, &segment, sizeof segment))
            return NoteSearch::Damaged;
        if (segment.p_type != PT_NOTE)
            continue;
        NoteSearch found = SearchArea(file, segment.p_offset, segment.p_filesz, segment.p_align, out);
        if (found != NoteSearch::NotHere)
            return found;
    }
    return NoteSearch::NotHere;
}

bool NativeElf64(const Elf64_Ehdr& header)
{
    const unsigned char nativeData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64
        && header.e_ident[EI_DATA] == nativeData;
}

} // namespace

bool ReadVersionBlock(const std::string& programPath, TVersionBlock& out)
{
    out = TVersionBlock {};
    ProgramFile file(programPath);
    Elf64_Ehdr header {};
    if (!file.Read(0, &header, sizeof header) || !NativeElf64(header))
        return false;
    TVersionBlock found;
    NoteSearch result = SearchSections(file, header, found);
    // A file stripped of its section table still has its note segments.
    if (result == NoteSearch::NotHere)
        result = SearchSegments(file, header, found);
    if (result != NoteSearch::Found)
        return false;
    out = std::move(found);
    return true;
}

std::string CurrentProgramPath()
{
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(n));
        if (buffer.size() >= (1u << 16))
            return {};
        buffer.resize(buffer.size() * 2);
    }
}
