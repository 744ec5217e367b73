// BMP and TIFF reading and writing of RDIBitmap. Every size, offset and
// count from a file is checked against the real file length before use.
#include "images/DIBitmap.h"

#include "images/ColourOrder.h"

#include "platform/Heap.h"
#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {
// Owns one file descriptor until the end of the scope, so each early return in the loaders and
// writers closes the file. Copying is deleted because two owners would close the same number
// twice. A path that is empty or cannot be opened leaves -1, which callers test through get().
class Fd {
public:
    Fd(const NativePath& path, int flags, mode_t mode = 0)
        : fd_(!path.Empty() ? open(path.CStr(), flags | O_CLOEXEC, mode) : -1)
    {
    }
    ~Fd()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // The size of a regular file, else -1. Opening a directory for reading can succeed, so the
    // mode has to be tested here as well as the descriptor.
    std::int64_t Length() const
    {
        struct stat st { };
        return fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
    }

private:
    int fd_;
};

// Whole transfers or nothing: a short read or write is a failure.
bool ReadAt(int fd, void* buffer, std::size_t size, std::int64_t at)
{
    auto* p = static_cast<std::uint8_t*>(buffer);
    // pread may deliver fewer bytes than asked, so the loop goes on with the rest; 0 means the
    // file ended inside the range and fails like an error. The position is passed in each call, so
    // reads need no order among themselves.
    while (size > 0) {
        const ssize_t n = pread(fd, p, size, static_cast<off_t>(at));
        if (n <= 0)
            return false;
        p += n;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes at the descriptor's own position, so successive calls append and must come in file order.
// After a false result part of the data may already be in the file.
bool WriteAll(int fd, const void* buffer, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(buffer);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::uint16_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
}

void PutLe16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// PutLe16 drops everything above its low 16 bits, so v goes in whole the first time and shifted
// the second: 0x00010002 is stored as 02 00 01 00.
void PutLe32(std::uint8_t* p, std::uint32_t v)
{
    PutLe16(p, v);
    PutLe16(p + 2, v >> 16);
}

// ---- BMP ----

constexpr int kFileHeader = 14;

// Filled by CheckBmpHeaders for LoadBmp. Both offsets count from the start of the file, and stride
// is the length of a file row including its padding. Only with status 4 are all the fields
// meaningful.
struct BmpLayout {
    tagBitmapInfoHeader info;
    std::int64_t tableAt;
    int tableEntries;
    std::int64_t pixelsAt;
    std::int64_t stride;
};

// Status 4 with the layout filled when the headers describe rows that the
// file really holds; 3 for anything this reader does not take.
int CheckBmpHeaders(const std::uint8_t* bytes, std::int64_t length, BmpLayout& layout)
{
    if (length < kFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M')
        return 3;
    const std::uint8_t* h = bytes + kFileHeader;
    tagBitmapInfoHeader& info = layout.info;
    info.size = Le32(h);
    info.width = static_cast<std::int32_t>(Le32(h + 4));
    info.height = static_cast<std::int32_t>(Le32(h + 8));
    info.planes = Le16(h + 12);
    info.bitCount = Le16(h + 14);
    info.compression = Le32(h + 16);
    info.sizeImage = Le32(h + 20);
    info.xPelsPerMeter = static_cast<std::int32_t>(Le32(h + 24));
    info.yPelsPerMeter = static_cast<std::int32_t>(Le32(h + 28));
    info.clrUsed = Le32(h + 32);
    info.clrImportant = Le32(h + 36);
    if (info.size < 40 || info.size > length - kFileHeader)
        return 3;
    // Only uncompressed 8 and 24 bit pictures stored bottom row first pass; a negative height,
    // which marks a top-down BMP, is refused here.
    if ((info.bitCount != 8 && info.bitCount != 24) || info.compression != 0 || info.width <= 0
        || info.height <= 0)
        return 3;
    layout.tableAt = kFileHeader + static_cast<std::int64_t>(info.size);
    layout.tableEntries = 0;
    if (info.bitCount == 8) {
        if (info.clrUsed > 256)
            return 3;
        layout.tableEntries = info.clrUsed == 0 ? 256 : static_cast<int>(info.clrUsed);
    }
    const std::int64_t tableEnd = layout.tableAt + 4 * static_cast<std::int64_t>(layout.tableEntries);
    const std::int64_t offset = Le32(bytes + 10);
    // An offset that points into the headers or the colour table is replaced by the end of the
    // table.
    layout.pixelsAt = offset >= tableEnd ? offset : tableEnd;
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits take 15 bytes, and (15 + 3) /
    // 4 * 4 gives 16.
    layout.stride = (static_cast<std::int64_t>(info.width) * (info.bitCount / 8) + 3) / 4 * 4;
    // Dividing the space left by the stride keeps the test within 64 bits, where height times
    // stride could overflow. The offset is compared with the length first, so that space is not
    // negative.
    if (tableEnd > length || layout.pixelsAt > length
        || static_cast<std::int64_t>(info.height) > (length - layout.pixelsAt) / layout.stride)
        return 3;
    return 4;
}

// ---- TIFF ----

constexpr std::int64_t kTiffMinimum = 153;

struct TiffImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int64_t pixelsAt = 0;
};

// Reads from the file only what the image file directory points at: the
// header, the directory, the values stored apart from their entries; the
// pixels are read row by row by the loader, so the memory taken follows the
// image's size, not the file's.
class TiffReader {
public:
    TiffReader(int fd, std::int64_t length, bool big)
        : fd_(fd)
        , length_(length)
        , big_(big)
    {
    }

    // The reader's result codes: 0 read and checked, 6 not a usable image,
    // 7 read failed.
    int Parse(TiffImage& image)
    {
        std::uint8_t head[8];
        if (!ReadAt(fd_, head, sizeof head, 0))
            return 7;
        const std::int64_t ifd = U32(head + 4);
        if (ifd < 8 || ifd > length_ - 2)
            return 6;
        std::uint8_t countBytes[2];
        if (!ReadAt(fd_, countBytes, sizeof countBytes, ifd))
            return 7;
        const std::int64_t count = U16(countBytes);
        // At 12 bytes an entry, the cap of 1024 holds the buffer to 12288 bytes, whatever count
        // the file claims.
        if (count > 1024 || ifd + 2 + 12 * count > length_)
            return 6;
        entries_.resize(static_cast<std::size_t>(12 * count));
        if (count > 0 && !ReadAt(fd_, entries_.data(), entries_.size(), ifd + 2))
            return 7;
        // The starting values stand for tags the directory leaves out. Some pass the checks below,
        // such as compression 1 and planar 1; others fail them, such as samples 1 and a strip
        // offset of 0.
        std::uint32_t newSubfile = 0;
        std::uint32_t subfile = 1;
        std::uint32_t compression = 1;
        // Absent, it fails the RGB check like any other value but 2.
        std::uint32_t photometric = 0;
        std::uint32_t samples = 1;
        std::uint32_t planar = 1;
        bool bitsOk = false;
        std::uint32_t stripOffset = 0;
        const struct {
            int tag;
            std::uint32_t* value;
        } singles[] = { { 254, &newSubfile }, { 255, &subfile }, { 256, &image.width },
            { 257, &image.height }, { 259, &compression }, { 262, &photometric }, { 273, &stripOffset },
            { 277, &samples }, { 284, &planar } };
        for (std::int64_t i = 0; i < count; ++i) {
            const std::uint8_t* e = entries_.data() + 12 * i;
            const int tag = static_cast<int>(U16(e));
            if (tag == 258) {
                // One value or three are accepted, and each must be 8. A read error here only
                // clears bitsOk, which is why readFailed_ is looked at after the loop.
                bitsOk = U32(e + 4) == 1 || U32(e + 4) == 3;
                std::uint32_t bits = 0;
                for (std::uint32_t k = 0; bitsOk && k < U32(e + 4); ++k)
                    bitsOk = Value(e, k, bits) && bits == 8;
                continue;
            }
            for (const auto& single : singles) {
                if (single.tag == tag && !Value(e, 0, *single.value))
                    return readFailed_ ? 7 : 6;
            }
        }
        if (readFailed_)
            return 7;
        // The upper limit is there because LoadTiff turns both sizes into int.
        if (image.width == 0 || image.height == 0 || image.width > 0x7FFFFFFF || image.height > 0x7FFFFFFF)
            return 6;
        if ((compression != 1 && compression != 32771) || photometric != 2 || newSubfile != 0 || subfile == 2
            || subfile == 3)
            return 6;
        if (!bitsOk || samples != 3 || planar != 1)
            return 6;
        const std::int64_t rowBytes = std::int64_t(image.width) * 3;
        // These rows have no padding, so 5 pixels take 15 bytes. Dividing the space left, instead
        // of multiplying height by rowBytes, avoids a 64 bit overflow.
        if (stripOffset == 0 || stripOffset > length_ || image.height > (length_ - stripOffset) / rowBytes)
            return 6;
        image.pixelsAt = stripOffset;
        return 0;
    }

private:
    std::uint32_t U16(const std::uint8_t* p) const
    {
        return big_ ? std::uint32_t(p[0] << 8 | p[1]) : std::uint32_t(p[0] | p[1] << 8);
    }
    std::uint32_t U32(const std::uint8_t* p) const
    {
        return big_ ? std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]
                    : Le32(p);
    }
    // Element k of an entry's SHORT or LONG values, in the value field when
    // they fit there, else read from the offset it holds.
    bool Value(const std::uint8_t* entry, std::uint32_t k, std::uint32_t& out)
    {
        const int type = static_cast<int>(U16(entry + 2));
        const std::int64_t count = U32(entry + 4);
        const int size = type == 3 ? 2 : type == 4 ? 4 : 0;
        if (size == 0 || k >= count)
            return false;
        std::uint8_t value[4];
        // The value field is 4 bytes long: one LONG or two SHORTs lie in it from its first byte,
        // while three SHORTs take 6 bytes and are stored elsewhere, with the field giving their
        // offset.
        if (count * size <= 4) {
            std::memcpy(value, entry + 8 + std::int64_t(k) * size, static_cast<std::size_t>(size));
        } else {
            const std::int64_t at = U32(entry + 8);
            if (at > length_ || count * size > length_ - at)
                return false;
            if (!ReadAt(fd_, value, static_cast<std::size_t>(size), at + std::int64_t(k) * size)) {
                // Tells a failed read from an unsuitable entry, as both return false; Parse turns
                // it into 7 instead of 6.
                readFailed_ = true;
                return false;
            }
        }
        out = size == 2 ? U16(value) : U32(value);
        return true;
    }

    int fd_;
    std::int64_t length_;
    bool big_;
    bool readFailed_ = false;
    std::vector<std::uint8_t> entries_;
};

// Opens and checks a TIFF file; the reader result codes of the file layer
// (1 cannot open, 2 not TIFF, 6 unusable, 7 read failed) map to the status
// codes by TiffStatus. The pixels are left for the caller to read.
int ReadTiffFile(Fd& fd, TiffImage& image)
{
    if (fd.get() < 0)
        return 1;
    const std::int64_t length = fd.Length();
    if (length < 0)
        return 1;
    if (length < kTiffMinimum)
        return 2;
    std::uint8_t mark[4];
    if (!ReadAt(fd.get(), mark, sizeof mark, 0))
        return 7;
    const bool little = mark[0] == 'I' && mark[1] == 'I';
    const bool big = mark[0] == 'M' && mark[1] == 'M';
    if (!little && !big)
        return 2;
    TiffReader reader(fd.get(), length, big);
    return reader.Parse(image);
}

// The two numberings differ: cannot open becomes 0, a failed read 1 and a lack of memory 2, while
// not TIFF and unusable both end as 3. Code 3 comes from LoadTiff itself, not from ReadTiffFile.
int TiffStatus(int result)
{
    switch (result) {
    case 1:
        return 0;
    case 3:
        return 2;
    case 7:
        return 1;
    default:
        return 3;
    }
}
}

// Reads the file into a separate bitmap and takes it over with Adopt only after every read has
// succeeded. Success returns 1 with status 4. On failure status is 0 for a file that did not open,
// 1 for a failed read and 3 for an unsuitable file, or what Allocate put there.
int RDIBitmap::LoadBmp(Heap* heap, const NativePath& path, int bits, int dpi, int& status)
{
    UseHeap(heap);
    Fd fd(path, O_RDONLY);
    if (fd.get() < 0) {
        status = 0;
        return 0;
    }
    const std::int64_t length = fd.Length();
    std::uint8_t head[kFileHeader + 40];
    if (length < 0
        || (length >= static_cast<std::int64_t>(sizeof head) && !ReadAt(fd.get(), head, sizeof head, 0))) {
        status = 1;
        return 0;
    }
    BmpLayout layout {};
    status = length < static_cast<std::int64_t>(sizeof head) ? 3 : CheckBmpHeaders(head, length, layout);
    if (status != 4)
        return 0;
    const tagBitmapInfoHeader& info = layout.info;
    const int width = info.width;
    const int height = info.height;
    // Only a 24 bit file asked for as 8 bits is reduced; an 8 bit file stays as it is, whatever
    // bits says.
    const bool convert = bits == 8 && info.bitCount > 8;

    RDIBitmap fresh;
    fresh.UseHeap(heapInUse_);
    if (fresh.Allocate(width, height, convert ? 8 : info.bitCount, dpi, status) == 0)
        return 0;
    bool ok = true;
    if (!convert) {
        fresh.header_->xPelsPerMeter = info.xPelsPerMeter;
        fresh.header_->yPelsPerMeter = info.yPelsPerMeter;
        fresh.header_->clrImportant = info.clrImportant;
        if (info.bitCount == 8) {
            std::uint8_t* table = static_cast<std::uint8_t*>(fresh.block_) + fresh.header_->size;
            // A file's table may have fewer than 256 entries; clearing all 1024 bytes first leaves
            // the remaining colours black.
            std::memset(table, 0, 1024);
            ok = ReadAt(fd.get(), table, 4 * static_cast<std::size_t>(layout.tableEntries), layout.tableAt);
            fresh.header_->clrUsed = static_cast<std::uint32_t>(layout.tableEntries);
        }
        // Same bit count and stride as the file: the rows come in one read.
        ok = ok
            && ReadAt(fd.get(), fresh.pixels_,
                static_cast<std::size_t>(layout.stride) * static_cast<std::size_t>(height), layout.pixelsAt);
    } else {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(layout.stride));
        for (int y = 0; ok && y < height; ++y) {
            // File row y is picture row height - 1 - y.
            ok = ReadAt(fd.get(), row.data(), row.size(), layout.pixelsAt + layout.stride * y);
            std::uint8_t* t
                = fresh.pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(fresh.stride_);
            // The file stores blue, green, red, so pixel x has its red byte at 3 * x + 2.
            for (int x = 0; ok && x < width; ++x)
                t[x] = Rgb332(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        }
    }
    if (!ok) {
        fresh.FreeBlock();
        status = 1;
        return 0;
    }
    Adopt(fresh);
    status = 4;
    return 1;
}

bool RDIBitmap::CheckBmp(Heap* heap, const NativePath& path, int& status)
{
    UseHeap(heap);
    Fd fd(path, O_RDONLY);
    if (fd.get() < 0) {
        status = 0;
        return false;
    }
    const std::int64_t length = fd.Length();
    std::uint8_t head[kFileHeader + 44];
    if (length < 0 || !ReadAt(fd.get(), head, sizeof head, 0)) {
        // Asking for 58 bytes loses no usable file: the smallest, one 24 bit pixel, takes 54
        // header bytes and a padded row of 4. A shorter file fails the read too, and its length
        // tells it (3) from a real read failure (1).
        status = length >= 0 && length < kFileHeader + 44 ? 3 : 1;
        return false;
    }
    BmpLayout layout {};
    status = CheckBmpHeaders(head, length, layout);
    return status == 4;
}

int RDIBitmap::WriteBmpFile(const NativePath& path, int& status) const
{
    status = 1;
    // Pictures of 8 bits or fewer are refused, so no colour table has to be written and the pixels
    // start at byte 54.
    if (header_ == nullptr || header_->bitCount < 9) {
        status = 3;
        return 0;
    }
    const std::uint64_t pixelBytes = std::uint64_t(header_->height) * std::uint64_t(stride_);
    const std::uint64_t fileSize = 54 + pixelBytes + 4;
    // The file size field has 32 bits. The test comes before the open, which empties an existing
    // file, so a refused picture leaves that file as it was.
    if (fileSize > 0xFFFFFFFFu) {
        status = 3;
        return 0;
    }
    Fd fd(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd.get() < 0) {
        status = 0;
        return 0;
    }
    std::uint8_t head[kFileHeader] = { 'B', 'M' };
    PutLe32(head + 2, static_cast<std::uint32_t>(fileSize));
    PutLe32(head + 10, 54);
    tagBitmapInfoHeader info = *header_;
    info.size = 40;
    info.compression = 0;
    info.sizeImage = 0;
    std::uint8_t infoBytes[40];
    PutLe32(infoBytes, info.size);
    PutLe32(infoBytes + 4, static_cast<std::uint32_t>(info.width));
    PutLe32(infoBytes + 8, static_cast<std::uint32_t>(info.height));
    PutLe16(infoBytes + 12, info.planes);
    PutLe16(infoBytes + 14, info.bitCount);
    PutLe32(infoBytes + 16, 0);
    PutLe32(infoBytes + 20, 0);
    PutLe32(infoBytes + 24, static_cast<std::uint32_t>(info.xPelsPerMeter));
    PutLe32(infoBytes + 28, static_cast<std::uint32_t>(info.yPelsPerMeter));
    PutLe32(infoBytes + 32, info.clrUsed);
    PutLe32(infoBytes + 36, info.clrImportant);
    const std::uint8_t spare[4] = {};
    if (!WriteAll(fd.get(), head, sizeof head) || !WriteAll(fd.get(), infoBytes, sizeof infoBytes)
        || !WriteAll(fd.get(), pixels_, static_cast<std::size_t>(pixelBytes))
        || !WriteAll(fd.get(), spare, 4))
        return 0;
    status = 4;
    return 1;
}

int RDIBitmap::LoadTiff(Heap* heap, const NativePath& path, int bits, int dpi, int& status)
{
    UseHeap(heap);
    Fd fd(path, O_RDONLY);
    TiffImage image;
    const int result = ReadTiffFile(fd, image);
    if (result != 0) {
        status = TiffStatus(result);
        return 0;
    }
    RDIBitmap fresh;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    // The block of the picture before, when this one is as big, is filled
    // again: a new block of that size costs more than reading into it.
    if (AllocateFresh(fresh, width, height, bits, dpi, status) == 0)
        return 0;
    const bool eight = fresh.header_->bitCount == 8;
    const std::size_t rowBytes = std::size_t(width) * 3;
    // Rows are read about a megabyte at a time and turned into their
    // places: a read per row costs more than the turning.
    const int batch
        = static_cast<int>(std::clamp<std::size_t>((256u << 10) / rowBytes, 1, std::size_t(height)));
    // Holds one batch: at 1000 pixels a row is 3000 bytes and 262144 / 3000 gives 87 rows, while a
    // row longer than 262144 bytes still gets a batch of 1.
    std::vector<std::uint8_t> rows;
    try {
        rows.resize(rowBytes * static_cast<std::size_t>(batch));
    } catch (const std::bad_alloc&) {
        // Once AllocateFresh has succeeded, each failing path has to pass the block to Reclaim
        // before it returns.
        Reclaim(fresh);
        status = TiffStatus(3);
        return 0;
    }
    for (int first = 0; first < height; first += batch) {
        const int count = std::min(batch, height - first);
        if (!ReadAt(fd.get(), rows.data(), rowBytes * static_cast<std::size_t>(count),
                image.pixelsAt + std::int64_t(first) * std::int64_t(rowBytes))) {
            Reclaim(fresh);
            status = TiffStatus(7);
            return 0;
        }
        for (int k = 0; k < count; ++k) {
            const std::uint8_t* s = rows.data() + rowBytes * static_cast<std::size_t>(k);
            std::uint8_t* t = fresh.RowPointer(first + k);
            if (!eight) {
                CopySwappingRedAndBlue(t, s, static_cast<std::size_t>(width));
                continue;
            }
            // TIFF keeps red first, so unlike in LoadBmp the bytes go to Rgb332 in file order.
            for (int x = 0; x < width; ++x, s += 3)
                *t++ = Rgb332(s[0], s[1], s[2]);
        }
    }
    Adopt(fresh);
    status = 4;
    return 1;
}

// Makes the same header checks as LoadTiff but reads no pixels, so a file that passes may still
// fail with status 1 while loading.
int RDIBitmap::CheckTiff(Heap* heap, const NativePath& path, int& status)
{
    UseHeap(heap);
    Fd fd(path, O_RDONLY);
    TiffImage image;
    const int result = ReadTiffFile(fd, image);
    status = result == 0 ? 4 : TiffStatus(result);
    return result == 0 ? 1 : 0;
}

int RDIBitmap::WriteTiffFile(const NativePath& path, int& status) const
{
    status = 1;
    if (header_ == nullptr || header_->bitCount < 9) {
        status = 3;
        return 0;
    }
    const std::uint32_t width = static_cast<std::uint32_t>(header_->width);
    const std::uint32_t height = static_cast<std::uint32_t>(header_->height);
    const std::uint64_t pixelBytes = std::uint64_t(width) * height * 3;
    // Leaves room for the 180 bytes before the pixels, so the size of the whole file stays within
    // 32 bits.
    if (pixelBytes > 0xFFFFFFFFu - 180) {
        status = 3;
        return 0;
    }
    Fd fd(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd.get() < 0) {
        status = 0;
        return 0;
    }
    // The directory starts at byte 8 with a count of 12, and its entries fill bytes 10 to 153. The
    // offset of a next directory, 0 for none, is at 154, the three bit counts at 158, the two
    // resolutions at 164 and 172, and the pixels begin at 180. Adding an entry shifts all of these
    // and changes the count.
    std::uint8_t head[180] = { 'I', 'I', 42, 0, 8, 0, 0, 0, 12, 0 };
    int at = 10;
    auto entry = [&](int tag, int type, std::uint32_t count, std::uint32_t value) {
        PutLe16(head + at, static_cast<std::uint32_t>(tag));
        PutLe16(head + at + 2, static_cast<std::uint32_t>(type));
        PutLe32(head + at + 4, count);
        // A single SHORT takes the first two bytes of the value field; the other two keep the 0
        // they got from the initialiser of head.
        if (type == 3 && count == 1)
            PutLe16(head + at + 8, value);
        else
            PutLe32(head + at + 8, value);
        at += 12;
    };
    // TIFF wants the entries in ascending tag order, so a new one has to go in at its place by
    // number.
    entry(256, 4, 1, width);
    entry(257, 4, 1, height);
    entry(258, 3, 3, 158);
    entry(259, 3, 1, 1);
    entry(262, 3, 1, 2);
    entry(273, 4, 1, 180);
    entry(277, 3, 1, 3);
    // A SHORT cannot hold more than 65535 rows.
    entry(278, height > 0xFFFF ? 4 : 3, 1, height);
    entry(279, 4, 1, static_cast<std::uint32_t>(pixelBytes));
    entry(282, 5, 1, 164);
    entry(283, 5, 1, 172);
    entry(296, 3, 1, 2);
    PutLe32(head + 154, 0);
    PutLe16(head + 158, 8);
    PutLe16(head + 160, 8);
    PutLe16(head + 162, 8);
    // Pixels per metre become pixels per inch, written as a fraction over 1: 11811 * 0.0254 is
    // 299.9994, which rounds to 300.
    PutLe32(head + 164, static_cast<std::uint32_t>(std::lround(header_->xPelsPerMeter * 0.0254)));
    PutLe32(head + 168, 1);
    PutLe32(head + 172, static_cast<std::uint32_t>(std::lround(header_->yPelsPerMeter * 0.0254)));
    PutLe32(head + 176, 1);
    if (!WriteAll(fd.get(), head, sizeof head))
        return 0;
    // Rows go out in batches of about a megabyte, turned into red, green, blue.
    const std::size_t rowBytes = std::size_t(width) * 3;
    const std::uint32_t batch = static_cast<std::uint32_t>(std::max<std::size_t>(1, (1u << 20) / rowBytes));
    std::vector<std::uint8_t> rows(rowBytes * std::min(batch, height));
    for (std::uint32_t first = 0; first < height; first += batch) {
        const std::uint32_t count = std::min(batch, height - first);
        std::uint8_t* t = rows.data();
        for (std::uint32_t y = first; y < first + count; ++y, t += rowBytes) {
            // The picture lies bottom row first in memory, so row y is found y strides before the
            // top row. Copying only rowBytes drops the padding, and the swap works on the copy, so
            // the picture itself keeps its byte order.
            std::memcpy(t, topRow_ - static_cast<std::ptrdiff_t>(y) * stride_, rowBytes);
            SwapRedAndBlue(t, width);
        }
        if (!WriteAll(fd.get(), rows.data(), rowBytes * count))
            return 0;
    }
    status = 4;
    return 1;
}
