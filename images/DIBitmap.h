#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Heap;
class NativePath;

// The Windows bitmap information header as it heads a packed bitmap block.
struct tagBitmapInfoHeader {
    std::uint32_t size;
    std::int32_t width;
    std::int32_t height; // positive: rows stored bottom row first
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::uint32_t sizeImage;
    std::int32_t xPelsPerMeter;
    std::int32_t yPelsPerMeter;
    std::uint32_t clrUsed;
    std::uint32_t clrImportant;
};
static_assert(sizeof(tagBitmapInfoHeader) == 40);

// A packed device-independent bitmap: one block of a 40-byte information
// header, the colour table (256 entries blue, green, red, 0 for 8 bits, none
// for 24 bits), the pixel rows bottom row first, and 4 spare bytes. Two
// pixel forms only: 8 bits with a colour table (the fixed 3-3-2 one unless a
// BMP file brought its own) and 24 bits stored blue, green, red.
//
// The block lives in a heap: the bitmap's own (created on demand, destroyed
// with the bitmap) or one the caller supplies and outlives the bitmap; a
// block in a caller's heap is released with that heap, not by the bitmap.
// Switching heaps frees the block first. Status codes of every operation
// that reports one: 0 cannot open or create, 1 read or write failed, 2 out
// of memory, 3 not a usable file (or, for a save, not 24-bit), 4 success.
class RDIBitmap {
public:
    RDIBitmap();
    ~RDIBitmap();
    RDIBitmap(const RDIBitmap&) = delete;
    RDIBitmap& operator=(const RDIBitmap&) = delete;

    int UseOwnHeap();
    // A null heap selects the own heap.
    void UseHeap(Heap* heap);
    int Create(int width, int height, int bits, int dpi, int& status);
    int CreateInHeap(Heap* heap, int width, int height, int bits, int dpi, int& status);
    int Allocate(int width, int height, int bits, int dpi, int& status);

    std::uint8_t* RowPointer(int row);
    std::uint8_t* NextRow();
    int Stride() const { return block_ != nullptr ? stride_ : 0; }
    int CurrentRow() const { return currentRow_; }

    // Null when the bitmap has no pixels.
    const tagBitmapInfoHeader* Header() const { return header_; }
    int Width() const { return header_ != nullptr ? header_->width : 0; }
    int Height() const { return header_ != nullptr ? header_->height : 0; }
    int BitCount() const { return header_ != nullptr ? header_->bitCount : 0; }
    // 256 entries of blue, green, red, 0 for 8 bits; null otherwise.
    const std::uint8_t* ColorTable() const;
    bool HasPixels() const { return block_ != nullptr; }
    Heap* HeapInUse() const { return heapInUse_; }

    void FillRows(int firstRow, int count, int red, int green, int blue);
    void CopyConverted(const RDIBitmap& source, int rows, int redOffset, int greenOffset, int blueOffset);
    void CopyRows(int targetRow, int sourceRow, int count);
    void FlipRows(int firstRow, int count);
    void MirrorRows(int firstRow, int count);
    void Rotate180(int firstRow, int count);
    // The colour table of an 8-bit bitmap as 0xFFRRGGBB values; empty otherwise.
    std::vector<std::uint32_t> MakePalette() const;
    void StretchFrom(int targetX, int targetY, int sourceHeight, int sourceWidth, int sourceY, int sourceX,
        const RDIBitmap& source, int targetHeight, int targetWidth);
    bool CheckRect(int x, int y, int width, int height) const;

    int LoadBmp(Heap* heap, const NativePath& path, int bits, int dpi, int& status);
    bool CheckBmp(Heap* heap, const NativePath& path, int& status);
    int WriteBmpFile(const NativePath& path, int& status) const;
    int LoadTiff(Heap* heap, const NativePath& path, int bits, int dpi, int& status);
    int CheckTiff(Heap* heap, const NativePath& path, int& status);
    int WriteTiffFile(const NativePath& path, int& status) const;

    // The 3-3-2 colour index of a 24-bit colour.
    static std::uint8_t Rgb332(int red, int green, int blue)
    {
        return static_cast<std::uint8_t>((red & 0xE0) | ((green >> 3) & 0x1C) | (blue >> 6));
    }

    // What the last Lum range read put in: its top depth (1e-5 m), whether
    // the rows must be read again, whether they hold a picture.
    int LoadedTopDepth = 0;
    bool NeedsReload = true;
    bool HasContent = false;

private:
    void FreeBlock();
    void FreeSpare();
    void SetLayout();
    // Takes the other bitmap's block; the block this one had stays as the
    // spare, so the next load of a picture of its size needs no new one.
    void Adopt(RDIBitmap& other);
    // Allocate for `fresh` in this bitmap's heap, in the spare block when it
    // has the size wanted (every byte a load does not write cleared).
    int AllocateFresh(RDIBitmap& fresh, int width, int height, int bits, int dpi, int& status);
    // A load into `fresh` failed: its block becomes the spare.
    void Reclaim(RDIBitmap& fresh);

    std::unique_ptr<Heap> ownHeap_;
    Heap* callerHeap_ = nullptr;
    Heap* heapInUse_ = nullptr;
    int lastRow_ = 0;
    int currentRow_ = 0;
    std::uint8_t* currentRowPointer_ = nullptr;
    int stride_ = 0;
    std::uint8_t* topRow_ = nullptr;
    void* block_ = nullptr;
    tagBitmapInfoHeader* header_ = nullptr;
    std::uint8_t* pixels_ = nullptr;
    // A block of the heap in use, left from the picture before.
    void* spare_ = nullptr;
};
