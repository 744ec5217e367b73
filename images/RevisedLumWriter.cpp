/*
 * Copies a Lum image file block by block into a new file while a callback revises the colours.
 * Each block's pixels go from the record buffer into the raw page, through revise into the revised
 * page, and back into the same records, so the other record bytes are carried over unchanged.
 * Output goes to a temporary file that gets the target's name only after everything is written and
 * synced. An early return leaves the cleanup to the destructors, and an existing target is not
 * overwritten.
 */
#include "images/RevisedLumWriter.h"

#include "images/DIBitmap.h"
#include "images/LumImageFile.h"
#include "platform/FileReplace.h"
#include "platform/Volumes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr std::int64_t kHeaderBlock = 512;
constexpr int kFillerMultiple = 128;

// Owns one file descriptor and closes it on every way out. A failed open is held as -1 and not
// closed; copying is barred because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The temporary file beside the target; removed unless it was put in place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target)
    {
        const std::size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        // The file lies in the target's own folder because neither link nor rename can cross
        // volumes. mkostemp replaces the X's inside path_, so path_ then holds the real name; an
        // empty path_ means there is nothing to remove.
        path_ = folder + "/." + name + ".XXXXXX";
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0)
            path_.clear();
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int get() const { return fd_; }
    bool Close()
    {
        // Synced before PutInPlace, so the target's name does not appear before the data is on
        // disk. The close runs even if the sync failed, and fd_ is reset so the destructor does
        // not close it again.
        const bool synced = ::fsync(fd_) == 0;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return synced && closed;
    }
    // Gives the file the target's name unless that name is taken.
    TRevisedWrite PutInPlace(const std::string& target)
    {
        // link fails when the name exists, whereas rename would silently replace the other file.
        if (::link(path_.c_str(), target.c_str()) == 0) {
            ::unlink(path_.c_str());
            path_.clear();
            return TRevisedWrite::Written;
        }
        if (errno == EEXIST)
            return TRevisedWrite::Exists;
        // A volume without hard links: take the name first, then fill it.
        const int reserved = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (reserved < 0)
            return errno == EEXIST ? TRevisedWrite::Exists : TRevisedWrite::Failed;
        ::close(reserved);
        // This replaces the empty file just created under the target's name; if it fails, that
        // placeholder is removed again.
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            ::unlink(target.c_str());
            return TRevisedWrite::Failed;
        }
        path_.clear();
        return TRevisedWrite::Written;
    }

private:
    std::string path_;
    int fd_ = -1;
};

// Reads at a given offset and repeats after short or interrupted reads. Reaching the end of the
// file still returns true, with done below size, so callers must look at done as well.
bool ReadAll(int fd, std::uint8_t* data, std::size_t size, std::int64_t at, std::size_t& done)
{
    done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, data + done, size - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    return WriteAllBytes(fd, reinterpret_cast<const char*>(data), size);
}

void MarkRevisedHeader(std::uint8_t* header)
{
    std::memset(header + 96, 0, 9);
    header[136] = 'C';
    header[137] = 'O';
    // The literal is three characters and its terminating zero, so the three copies fill bytes 138
    // to 149.
    for (int c = 0; c < 3; ++c)
        std::memcpy(header + 138 + 4 * c, " 00", 4);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool PagesFit(const RLumImageFile& source, RDIBitmap& raw, RDIBitmap& revised)
{
    // The pixel loops step three bytes per pixel over the source's width, so depth and width must
    // match exactly. The revised page may be taller than the raw one, not shorter.
    return source.IsOpen() && source.FileBytesPerPixel() >= 3 && raw.BitCount() == 24
        && revised.BitCount() == 24 && raw.Width() == source.Width() && revised.Width() == source.Width()
        && raw.Height() > 0 && revised.Height() >= raw.Height();
}

} // namespace

// revise gets the number of valid lines at the top of the raw page and must leave the result in
// the same rows of the revised page. progress may be empty; when it returns false the copy is
// cancelled.
TRevisedWrite WriteRevisedLumImage(const RLumImageFile& source, const NativePath& target, RDIBitmap& raw,
    RDIBitmap& revised, const std::function<void(int lines)>& revise,
    const std::function<bool(int position, int blocks)>& progress)
{
    const std::string& targetPath = target.Text();
    if (!PagesFit(source, raw, revised) || targetPath.empty())
        return TRevisedWrite::Failed;
    Descriptor in(::open(source.Path().CStr(), O_RDONLY | O_CLOEXEC));
    struct stat st { };
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0)
        return TRevisedWrite::Failed;
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    // If the free space cannot be determined, the copy goes ahead, and a full volume then shows up
    // as a failed write.
    if (Volumes::FreeSpace(FolderOf(targetPath), total, free)
        && free <= static_cast<std::uint64_t>(st.st_size))
        return TRevisedWrite::NoSpace;
    struct stat existing { };
    // lstat also finds a symbolic link that points nowhere. This check only spares the work;
    // PutInPlace decides, as the name may be taken meanwhile.
    if (::lstat(targetPath.c_str(), &existing) == 0)
        return TRevisedWrite::Exists;

    const int width = source.Width();
    const int stride = source.PixelStride();
    const int red = source.RedPosition();
    const int green = source.GreenPosition();
    const int blue = source.BluePosition();
    const std::size_t recordSize = static_cast<std::size_t>(source.RecordSize());
    const int pageLines = raw.Height();
    const std::int64_t records = source.RecordCount();
    // A record is four leading bytes and then the pixels, so 720 pixels of stride 3 need at least
    // 2164 bytes. The file must also hold all the records its count promises.
    if (recordSize < 4 + static_cast<std::size_t>(width) * stride || records < 0
        || kHeaderBlock + records * static_cast<std::int64_t>(recordSize) > st.st_size)
        return TRevisedWrite::Failed;
    std::vector<std::uint8_t> buffer;
    try {
        buffer.assign(recordSize * static_cast<std::size_t>(pageLines), 0);
    } catch (const std::bad_alloc&) {
        return TRevisedWrite::Failed;
    }

    TemporaryFile out(targetPath);
    if (out.get() < 0)
        return TRevisedWrite::Failed;
    std::uint8_t header[kHeaderBlock];
    std::size_t got = 0;
    if (!ReadAll(in.get(), header, sizeof header, 0, got) || got != sizeof header)
        return TRevisedWrite::Failed;
    MarkRevisedHeader(header);
    if (!WriteAll(out.get(), header, sizeof header))
        return TRevisedWrite::Failed;

    // Rounded up, so 1000 records with 300 lines a page give 4 blocks, the last of 100. PagesFit
    // has ruled out a page of no lines.
    const int blocks = static_cast<int>((records + pageLines - 1) / pageLines);
    if (progress && !progress(0, blocks))
        return TRevisedWrite::Cancelled;
    std::int64_t next = kHeaderBlock;
    std::int64_t left = records;
    std::int64_t written = 0;
    for (int block = 0; block < blocks; ++block) {
        const int asked = static_cast<int>(std::min<std::int64_t>(left, pageLines));
        std::size_t bytes = 0;
        if (!ReadAll(in.get(), buffer.data(), recordSize * asked, next, bytes))
            return TRevisedWrite::Failed;
        // A record cut off by the end of the file is dropped here, and the loop ends after this
        // block.
        const int whole = static_cast<int>(bytes / recordSize);
        next += static_cast<std::int64_t>(recordSize) * asked;
        left -= asked;
        int kept = 0;
        for (int i = 0; i < whole; ++i) {
            std::uint8_t* record = buffer.data() + recordSize * i;
            // Records whose first byte is 0x80 or more are left out, and later ones move up to
            // close the gap: if record 1 of 0, 1, 2 is dropped, record 2 goes to slot 1. Source
            // and destination are different whole slots, so memcpy cannot overlap.
            if (record[0] >= 0x80)
                continue;
            if (kept != i)
                std::memcpy(buffer.data() + recordSize * kept, record, recordSize);
            const std::uint8_t* p = buffer.data() + recordSize * kept + 4;
            std::uint8_t* row = raw.RowPointer(kept);
            for (int x = 0; x < width; ++x, p += stride, row += 3) {
                row[0] = p[blue];
                row[1] = p[green];
                row[2] = p[red];
            }
            ++kept;
        }
        if (kept > 0) {
            // Raw rows from kept on may still hold lines of an earlier block, so only the first
            // kept rows count.
            revise(kept);
            for (int i = 0; i < kept; ++i) {
                std::uint8_t* p = buffer.data() + recordSize * i + 4;
                const std::uint8_t* row = revised.RowPointer(i);
                for (int x = 0; x < width; ++x, p += stride, row += 3) {
                    p[blue] = row[0];
                    p[green] = row[1];
                    p[red] = row[2];
                }
            }
            if (!WriteAll(out.get(), buffer.data(), recordSize * kept))
                return TRevisedWrite::Failed;
            written += kept;
        }
        // Cancelling after the last block has no effect, since all the data is written by then.
        if (progress && !progress(block + 1, blocks) && block + 1 < blocks)
            return TRevisedWrite::Cancelled;
        if (whole < asked)
            break;
    }
    // Pads the record count to a multiple of 128: 300 written records leave 44 over and get 84
    // fillers, 384 in all. A filler starts with 0xFF, so the loop above would skip it if this file
    // were the source.
    if (written % kFillerMultiple != 0) {
        std::vector<std::uint8_t> filler(recordSize, 0);
        std::memset(filler.data(), 0xFF, 4);
        for (std::int64_t n = written % kFillerMultiple; n < kFillerMultiple; ++n)
            if (!WriteAll(out.get(), filler.data(), recordSize))
                return TRevisedWrite::Failed;
    }
    if (!out.Close())
        return TRevisedWrite::Failed;
    return out.PutInPlace(targetPath);
}
