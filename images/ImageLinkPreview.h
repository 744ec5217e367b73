#pragma once

#include "images/DIBitmap.h"
#include "images/LumImageFile.h"
#include "platform/Heap.h"

#include <string>

class NativePath;

// The preview of the image link dialog: the picture of one file fitted
// into the preview area, and the header texts shown beside it. Owned by the
// dialog for its lifetime; owns the heap in which both bitmaps and the
// picture checks keep their pixels, and the Lum reader, which stays on the
// last previewed Lum file until the next Lum preview.

// Lines of a Lum image w pixels wide read into an area of W x H so that the
// picture keeps its proportions at width W: H x w / W (0 for no area).
int LumPreviewLines(int areaWidth, int areaHeight, int imageWidth);

struct tagPreviewSize {
    int width;
    int height;
};
// A w x h picture in a W x H area: as high as the area when it is taller
// than wide, else as wide.
tagPreviewSize BitmapPreviewSize(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// A header text (Shift-JIS) of more than 30 bytes cut to 28 bytes, or 27 where
// 28 would split a double-byte character, followed by "..".
std::string ShortenHeaderText(const std::string& text);

// The header texts of a preview, Shift-JIS; place and hole shortened, with
// their whole texts for the hints.
struct tagPreviewTexts {
    bool shown = false;
    bool lowerShown = false;
    std::string place, hole, date, time, upperDepth, lowerDepth;
    std::string wholePlace, wholeHole;
};

class TImageLinkPreview {
public:
    // Filter index of the file: 0 Lum, 1 KIV, 2 BMP, 3 TIF. False when the
    // file gave no picture (the texts of a KIV header that was read stay).
    // bits: the screen's 24 or 8.
    bool Preview(int filterIndex, const NativePath& file, int areaWidth, int areaHeight, int bits);
    void Hide();

    bool Shown() const { return shown_; }
    // The size the picture is painted at.
    int Width() const { return width_; }
    int Height() const { return height_; }
    RDIBitmap& Picture() { return picture_; }
    const tagPreviewTexts& Texts() const { return texts_; }
    Heap& PixelHeap() { return heap_; }
    RDIBitmap& Work() { return work_; }
    const RLumImageFile& LumReader() const { return reader_; }

    // The most either bitmap of a Lum preview may hold; a header asking for
    // more gives no preview.
    static constexpr long long kMaxPreviewBytes = 256LL << 20;

private:
    bool PreviewLum(const NativePath& file, int areaWidth, int areaHeight, int bits);
    bool PreviewKiv(const NativePath& file, int areaWidth, int areaHeight, int bits);
    bool PreviewPicture(const NativePath& file, bool tiff, int areaWidth, int areaHeight, int bits);
    void TakeTexts(const tagLumImageHeader& header, bool lower);

    Heap heap_;
    RDIBitmap work_;
    RDIBitmap picture_;
    RLumImageFile reader_;
    tagPreviewTexts texts_;
    bool shown_ = false;
    int width_ = 0;
    int height_ = 0;
};
