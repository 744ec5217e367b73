/*
 * Keeps an image as one heap block holding a bitmap header, a colour table for 8-bit pixels and
 * the rows, bottom row first. Row numbers count from the top, so methods reach a row by
 * subtracting strides from topRow_. Allocate fills the block and SetLayout derives the pointers,
 * which hold until the block is reallocated, replaced or freed. The heap is the object's own or a
 * caller's, and changing it discards the image. A replacement is built with AllocateFresh, then
 * taken over by Adopt or given back by Reclaim, with one spare block kept for reuse.
 */
#include "images/DIBitmap.h"

#include "platform/Heap.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {
constexpr std::size_t kTableBytes8 = 256 * 4;
constexpr std::size_t kSpareBytes = 4;

int NormalBits(int bits)
{
    // Any depth other than 8 becomes 24, so the drawing and copying methods have two pixel forms
    // to handle.
    return bits == 8 ? 8 : 24;
}

int NormalDpi(int dpi)
{
    return dpi >= 1 && dpi <= 4096 ? dpi : 400;
}

std::int32_t PelsPerMeter(int dpi)
{
    // The factor is inches per millimetre; 400 dpi gives 15748 pixels per metre after truncation.
    return static_cast<std::int32_t>(dpi * 0.03937007874015748 * 1000);
}

std::int64_t StrideOf(std::int64_t width, int bits)
{
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and a stride of
    // 16. Working in 64 bits lets BlockBytes test a large stride before it is narrowed to int.
    return (width * (bits / 8) + 3) / 4 * 4;
}

std::size_t TableBytes(int bits)
{
    return bits <= 15 ? kTableBytes8 : 0;
}

std::uint8_t Clamp(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// The bytes of a packed bitmap's block; false for a size none can have.
bool BlockBytes(int width, int height, int bits, std::size_t& size)
{
    const std::int64_t stride = width > 0 ? StrideOf(width, bits) : 0;
    // The width test must stand first, since stride is 0 for a width of 0 or less and the last
    // test divides by it. Half of SIZE_MAX as the limit leaves room to add the header, table and
    // tail without wrapping.
    if (width <= 0 || height <= 0 || stride > INT_MAX
        || static_cast<std::uint64_t>(height) > (SIZE_MAX / 2) / static_cast<std::uint64_t>(stride))
        return false;
    const std::size_t pixelBytes = static_cast<std::size_t>(height) * static_cast<std::size_t>(stride);
    size = sizeof(tagBitmapInfoHeader) + TableBytes(bits) + pixelBytes + kSpareBytes;
    return true;
}

void FillRgb332Table(std::uint8_t* table)
{
    static constexpr std::uint8_t kLevels8[8] = { 0, 36, 72, 108, 144, 180, 216, 252 };
    static constexpr std::uint8_t kLevels4[4] = { 0, 85, 170, 255 };
    std::uint8_t* p = table;
    // The loop order makes the index 32r + 4g + b, and the bytes are stored blue, green, red, 0.
    // Entry 43 (r = 1, g = 2, b = 3) holds 255, 72, 36, 0.
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b) {
                *p++ = kLevels4[b];
                *p++ = kLevels8[g];
                *p++ = kLevels8[r];
                *p++ = 0;
            }
}
}

RDIBitmap::RDIBitmap() = default;

// A block in a caller's heap is not freed here and that heap is not touched, so it may already be
// gone when the bitmap is destroyed. The memory stays the business of the heap's owner.
RDIBitmap::~RDIBitmap()
{
    if (ownHeap_ != nullptr && heapInUse_ == ownHeap_.get())
        ownHeap_->Free(block_);
}

// The spare comes from heapInUse_, so this must run before that pointer changes.
void RDIBitmap::FreeSpare()
{
    if (spare_ != nullptr && heapInUse_ != nullptr)
        heapInUse_->Free(spare_);
    spare_ = nullptr;
}

// Prepares fresh on this bitmap's heap and leaves the present image alone. The spare is handed
// over only when its size fits exactly, so Allocate then resizes it to the size it already has.
int RDIBitmap::AllocateFresh(RDIBitmap& fresh, int width, int height, int bits, int dpi, int& status)
{
    fresh.UseHeap(heapInUse_);
    std::size_t size = 0;
    if (spare_ != nullptr && fresh.block_ == nullptr && BlockBytes(width, height, NormalBits(bits), size)
        && heapInUse_->Size(spare_) == size)
        fresh.block_ = std::exchange(spare_, nullptr);
    const bool reused = fresh.block_ != nullptr;
    if (fresh.Allocate(width, height, bits, dpi, status) == 0)
        return 0;
    // Allocate zeroes only bytes gained by growth, so a reused block needs its row padding and
    // tail cleared here: one byte a row for 5 pixels of 24 bits. The pixels may still show an
    // older image, and the caller must write all of them.
    if (reused) {
        const std::size_t used = std::size_t(width) * (fresh.header_->bitCount / 8);
        for (int row = 0; row < height; ++row)
            std::memset(fresh.RowPointer(row) + used, 0, static_cast<std::size_t>(fresh.stride_) - used);
        std::memset(fresh.pixels_ + std::size_t(height) * std::size_t(fresh.stride_), 0, kSpareBytes);
    }
    return 1;
}

// The block becomes the spare only if none is held and both bitmaps use the same heap; otherwise
// FreeBlock returns it. Either way fresh ends without an image.
void RDIBitmap::Reclaim(RDIBitmap& fresh)
{
    if (spare_ == nullptr && fresh.heapInUse_ == heapInUse_)
        spare_ = std::exchange(fresh.block_, nullptr);
    fresh.FreeBlock();
}

// Clears the derived pointers and the row cursor as well, because other methods take a null block_
// or header_ as the sign of an empty bitmap.
void RDIBitmap::FreeBlock()
{
    if (block_ != nullptr && heapInUse_ != nullptr)
        heapInUse_->Free(block_);
    block_ = nullptr;
    header_ = nullptr;
    pixels_ = nullptr;
    topRow_ = nullptr;
    currentRowPointer_ = nullptr;
    stride_ = 0;
    lastRow_ = 0;
    currentRow_ = 0;
}

int RDIBitmap::UseOwnHeap()
{
    if (ownHeap_ == nullptr) {
        ownHeap_ = std::make_unique<Heap>();
    }
    if (heapInUse_ != ownHeap_.get()) {
        // Both blocks came from the heap being left and must go back to it before heapInUse_
        // changes.
        FreeBlock();
        FreeSpare();
        callerHeap_ = nullptr;
        heapInUse_ = ownHeap_.get();
    }
    return 1;
}

void RDIBitmap::UseHeap(Heap* heap)
{
    if (heap == nullptr) {
        UseOwnHeap();
        return;
    }
    // Naming the heap already in use keeps the image, so CreateInHeap can resize the existing
    // block.
    if (heap == heapInUse_)
        return;
    FreeBlock();
    FreeSpare();
    // The own heap may be destroyed only now that its blocks have been freed into it.
    ownHeap_.reset();
    callerHeap_ = heap;
    heapInUse_ = heap;
}

int RDIBitmap::Create(int width, int height, int bits, int dpi, int& status)
{
    if (UseOwnHeap() == 0) {
        status = 2;
        return 0;
    }
    return Allocate(width, height, bits, dpi, status);
}

int RDIBitmap::CreateInHeap(Heap* heap, int width, int height, int bits, int dpi, int& status)
{
    UseHeap(heap);
    return Allocate(width, height, bits, dpi, status);
}

// Reports status 4 on success and 2 on failure. A failure leaves the bitmap empty, without its
// former image.
int RDIBitmap::Allocate(int width, int height, int bits, int dpi, int& status)
{
    status = 2;
    bits = NormalBits(bits);
    dpi = NormalDpi(dpi);
    if (heapInUse_ == nullptr)
        UseOwnHeap();
    std::size_t size = 0;
    if (!BlockBytes(width, height, bits, size)) {
        FreeBlock();
        return 0;
    }
    void* block = nullptr;
    if (block_ != nullptr) {
        const std::size_t oldSize = heapInUse_->Size(block_);
        // The result goes into a local first, so that block_ still names the old block for
        // FreeBlock if the call fails.
        block = heapInUse_->ReAlloc(block_, size);
        if (block == nullptr) {
            FreeBlock();
            return 0;
        }
        if (size > oldSize)
            std::memset(static_cast<std::uint8_t*>(block) + oldSize, 0, size - oldSize);
    } else {
        block = heapInUse_->Alloc(size, true);
        if (block == nullptr)
            return 0;
    }
    block_ = block;
    header_ = static_cast<tagBitmapInfoHeader*>(block);
    *header_ = tagBitmapInfoHeader {};
    header_->size = sizeof(tagBitmapInfoHeader);
    header_->width = width;
    header_->height = height;
    header_->planes = 1;
    header_->bitCount = static_cast<std::uint16_t>(bits);
    header_->xPelsPerMeter = PelsPerMeter(dpi);
    header_->yPelsPerMeter = PelsPerMeter(dpi);
    if (bits == 8) {
        header_->clrUsed = 256;
        FillRgb332Table(static_cast<std::uint8_t*>(block) + sizeof(tagBitmapInfoHeader));
    }
    SetLayout();
    status = 4;
    return 1;
}

void RDIBitmap::SetLayout()
{
    stride_ = static_cast<int>(StrideOf(header_->width, header_->bitCount));
    pixels_ = static_cast<std::uint8_t*>(block_) + header_->size + TableBytes(header_->bitCount);
    lastRow_ = header_->height - 1;
    // With 3 rows and a stride of 16 the top row starts 32 bytes into the pixels, and row 2 at
    // their beginning.
    topRow_ = pixels_ + static_cast<std::size_t>(lastRow_) * static_cast<std::size_t>(stride_);
    currentRow_ = 0;
    currentRowPointer_ = topRow_;
}

// other must hold an image, since SetLayout reads its header, and must share this bitmap's heap,
// since the block moves over without any record of where it came from. The old block becomes the
// spare, so the first FreeBlock only resets fields.
void RDIBitmap::Adopt(RDIBitmap& other)
{
    FreeSpare();
    spare_ = std::exchange(block_, nullptr);
    FreeBlock();
    block_ = std::exchange(other.block_, nullptr);
    header_ = std::exchange(other.header_, nullptr);
    other.FreeBlock();
    SetLayout();
}

const std::uint8_t* RDIBitmap::ColorTable() const
{
    if (header_ == nullptr || header_->bitCount != 8)
        return nullptr;
    return static_cast<const std::uint8_t*>(block_) + header_->size;
}

std::uint8_t* RDIBitmap::RowPointer(int row)
{
    if (block_ == nullptr)
        return nullptr;
    // A row out of range answers the top row, not null, and leaves the cursor where it was; a
    // valid row moves the cursor from which NextRow continues.
    if (row < 0 || row > lastRow_)
        return topRow_;
    currentRow_ = row;
    currentRowPointer_ = topRow_ - static_cast<std::ptrdiff_t>(row) * stride_;
    return currentRowPointer_;
}

std::uint8_t* RDIBitmap::NextRow()
{
    if (block_ == nullptr)
        return nullptr;
    // The cursor stops at the last row, so further calls keep answering that row.
    if (currentRow_ < lastRow_) {
        ++currentRow_;
        currentRowPointer_ -= stride_;
    }
    return currentRowPointer_;
}

void RDIBitmap::FillRows(int firstRow, int count, int red, int green, int blue)
{
    if (block_ == nullptr || count <= 0 || firstRow < 0 || firstRow > lastRow_)
        return;
    // Subtracting from the height instead of adding to firstRow keeps a huge count from
    // overflowing: of 10 rows, firstRow 8 and count 5 leave 2.
    count = std::min(count, lastRow_ + 1 - firstRow);
    std::uint8_t* first = RowPointer(firstRow);
    if (header_->bitCount == 8) {
        std::memset(first, Rgb332(red, green, blue), static_cast<std::size_t>(stride_));
    } else {
        for (int x = 0; x < header_->width; ++x) {
            first[3 * x] = static_cast<std::uint8_t>(blue);
            first[3 * x + 1] = static_cast<std::uint8_t>(green);
            first[3 * x + 2] = static_cast<std::uint8_t>(red);
        }
    }
    // The first row serves as the pattern for the others, padding included.
    for (int i = 1; i < count; ++i)
        std::memcpy(
            first - static_cast<std::ptrdiff_t>(i) * stride_, first, static_cast<std::size_t>(stride_));
}

void RDIBitmap::CopyConverted(
    const RDIBitmap& source, int rows, int redOffset, int greenOffset, int blueOffset)
{
    // The source must be 24-bit, equally wide and no higher than this bitmap; otherwise nothing is
    // copied.
    if (block_ == nullptr || source.block_ == nullptr || source.header_->bitCount <= 15
        || source.header_->width != header_->width || header_->height < source.header_->height)
        return;
    rows = std::min(rows, source.header_->height);
    const int width = header_->width;
    const bool eight = header_->bitCount == 8;
    // No offsets: nothing to clamp, the rows are copied as they are.
    if (redOffset == 0 && greenOffset == 0 && blueOffset == 0) {
        for (int row = 0; row < rows; ++row) {
            const std::uint8_t* s = source.topRow_ - static_cast<std::ptrdiff_t>(row) * source.stride_;
            std::uint8_t* t = topRow_ - static_cast<std::ptrdiff_t>(row) * stride_;
            if (!eight) {
                std::memcpy(t, s, static_cast<std::size_t>(width) * 3);
                continue;
            }
            for (int x = 0; x < width; ++x, s += 3)
                t[x] = Rgb332(s[2], s[1], s[0]);
        }
        return;
    }
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* s = source.topRow_ - static_cast<std::ptrdiff_t>(row) * source.stride_;
        std::uint8_t* t = topRow_ - static_cast<std::ptrdiff_t>(row) * stride_;
        for (int x = 0; x < width; ++x, s += 3) {
            // Sums are formed as ints and clamped, so 250 + 99 ends at 255 and 10 - 99 at 0
            // instead of wrapping round in a byte.
            const std::uint8_t b = Clamp(s[0] + blueOffset);
            const std::uint8_t g = Clamp(s[1] + greenOffset);
            const std::uint8_t r = Clamp(s[2] + redOffset);
            if (eight) {
                *t++ = Rgb332(r, g, b);
            } else {
                *t++ = b;
                *t++ = g;
                *t++ = r;
            }
        }
    }
}

void RDIBitmap::CopyRows(int targetRow, int sourceRow, int count)
{
    if (block_ == nullptr || count <= 0 || targetRow < 0 || sourceRow < 0 || targetRow > lastRow_
        || sourceRow > lastRow_)
        return;
    count = std::min({ count, lastRow_ + 1 - targetRow, lastRow_ + 1 - sourceRow });
    // Rows of a picture run downward in memory, so the range's lowest address
    // belongs to its last row.
    const std::uint8_t* from = topRow_ - static_cast<std::ptrdiff_t>(sourceRow + count - 1) * stride_;
    std::uint8_t* to = topRow_ - static_cast<std::ptrdiff_t>(targetRow + count - 1) * stride_;
    // The two ranges may overlap, which memmove allows and memcpy does not.
    std::memmove(to, from, static_cast<std::size_t>(count) * static_cast<std::size_t>(stride_));
}

void RDIBitmap::FlipRows(int firstRow, int count)
{
    if (block_ == nullptr || count < 2 || firstRow < 0 || firstRow > lastRow_)
        return;
    count = std::min(count, lastRow_ + 1 - firstRow);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(stride_));
    // Rows change places in pairs from both ends towards the middle; with an odd count the middle
    // row stays.
    for (int i = 0; i < count / 2; ++i) {
        std::uint8_t* a = topRow_ - static_cast<std::ptrdiff_t>(firstRow + i) * stride_;
        std::uint8_t* b = topRow_ - static_cast<std::ptrdiff_t>(firstRow + count - 1 - i) * stride_;
        std::memcpy(buffer.data(), a, buffer.size());
        std::memcpy(a, b, buffer.size());
        std::memcpy(b, buffer.data(), buffer.size());
    }
}

void RDIBitmap::MirrorRows(int firstRow, int count)
{
    if (block_ == nullptr || count <= 0 || firstRow < 0 || firstRow > lastRow_)
        return;
    count = std::min(count, lastRow_ + 1 - firstRow);
    const int width = header_->width;
    const int size = header_->bitCount == 8 ? 1 : 3;
    for (int i = 0; i < count; ++i) {
        std::uint8_t* row = topRow_ - static_cast<std::ptrdiff_t>(firstRow + i) * stride_;
        // Whole pixels are swapped, so their blue, green, red order survives, and the padding
        // stays at the end of the row.
        for (int x = 0; x < width / 2; ++x)
            std::swap_ranges(row + x * size, row + (x + 1) * size, row + (width - 1 - x) * size);
    }
}

void RDIBitmap::Rotate180(int firstRow, int count)
{
    // Both steps limit the range in the same way. A single row is only mirrored, since FlipRows
    // needs at least two.
    MirrorRows(firstRow, count);
    FlipRows(firstRow, count);
}

std::vector<std::uint32_t> RDIBitmap::MakePalette() const
{
    std::vector<std::uint32_t> palette;
    const std::uint8_t* table = ColorTable();
    if (table == nullptr)
        return palette;
    palette.reserve(256);
    for (int i = 0; i < 256; ++i, table += 4)
        palette.push_back(
            0xFF000000u | std::uint32_t(table[2]) << 16 | std::uint32_t(table[1]) << 8 | table[0]);
    return palette;
}

bool RDIBitmap::CheckRect(int x, int y, int width, int height) const
{
    if (header_ == nullptr)
        return false;
    const int w = header_->width;
    const int h = header_->height;
    // Comparing x with w - width avoids the sum x + width, which could overflow. Empty rectangles
    // are refused, so StretchFrom does not divide by 0.
    return x >= 0 && x < w && y >= 0 && y < h && width > 0 && width <= w && height > 0 && height <= h
        && x <= w - width && y <= h - height;
}

// Mind the argument order: the target position is x before y, but the sizes are height before
// width and the source position is y before x.
void RDIBitmap::StretchFrom(int targetX, int targetY, int sourceHeight, int sourceWidth, int sourceY,
    int sourceX, const RDIBitmap& source, int targetHeight, int targetWidth)
{
    if (block_ == nullptr || source.block_ == nullptr
        || !CheckRect(targetX, targetY, targetWidth, targetHeight)
        || !source.CheckRect(sourceX, sourceY, sourceWidth, sourceHeight))
        return;
    const bool sourceEight = source.header_->bitCount == 8;
    const bool targetEight = header_->bitCount == 8;
    // Steps count 1/4096 of a pixel and are rounded down, so the last sample stays inside the
    // source rectangle. 100 columns onto 40 give a step of 10240, which reads columns 0, 2, 5, 7.
    const std::int64_t gx = (static_cast<std::int64_t>(sourceWidth) & 0xFFFFF) * 4096 / targetWidth;
    const std::int64_t gy = (static_cast<std::int64_t>(sourceHeight) & (sourceEight ? 0xFFFFFF : 0xFFFFF))
        * 4096 / targetHeight;
    const std::uint8_t* table = source.ColorTable();
    std::int64_t sy = 0;
    for (int i = 0; i < targetHeight; ++i, sy += gy) {
        const std::int64_t srcRow = sourceY + sy / 4096;
        const std::uint8_t* s = source.topRow_ - static_cast<std::ptrdiff_t>(srcRow) * source.stride_;
        std::uint8_t* t = topRow_ - static_cast<std::ptrdiff_t>(targetY + i) * stride_;
        std::int64_t sx = 0;
        for (int j = 0; j < targetWidth; ++j, sx += gx) {
            const std::int64_t col = sourceX + sx / 4096;
            const int tx = targetX + j;
            if (sourceEight) {
                const std::uint8_t index = s[col];
                if (targetEight) {
                    // Allocate writes the same table into each 8-bit bitmap, so the index is
                    // copied without translation.
                    t[tx] = index;
                } else {
                    // A table entry begins with blue, green, red, the order of a 24-bit pixel, so
                    // its first three bytes can be copied as they are.
                    std::memcpy(t + 3 * tx, table + 4 * index, 3);
                }
            } else {
                const std::uint8_t* p = s + 3 * col;
                if (targetEight)
                    t[tx] = Rgb332(p[2], p[1], p[0]);
                else
                    std::memcpy(t + 3 * tx, p, 3);
            }
        }
    }
}
