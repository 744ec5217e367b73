/*
 * Builds the preview of one image file: a bitmap, the size to draw it at and, for Lum and KIV
 * files, the header texts. Preview clears the former result and chooses a path by the filter
 * index; a KIV file takes its texts from its own header and its picture from a separate BMP or
 * TIFF file. The paths share one bitmap, so each preview replaces the last. The shown flag is set
 * as the last step, so a failure on the way leaves it false.
 */
#include "images/ImageLinkPreview.h"

#include "files/DataLine.h"
#include "images/KivWindowLayout.h"
#include "platform/Paths.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int kPreviewDpi = 96;
constexpr int kWorkDpi = 400;

std::string FieldText(const char* field, std::size_t size)
{
    // A field filled to its last byte has no closing zero, so the length is bounded by the field
    // size.
    return std::string(field, strnlen(field, size));
}

std::string DepthText(double metres)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f m", metres);
    return text;
}

bool IsFile(const NativePath& path)
{
    struct stat st { };
    return ::stat(path.CStr(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

int LumPreviewLines(int areaWidth, int areaHeight, int imageWidth)
{
    if (areaWidth <= 0 || areaHeight <= 0 || imageWidth <= 0)
        return 0;
    // Gives as many image lines as keep the area's proportions at full image width: an area of 300
    // by 600 and a width of 720 give 600 * 720 / 300 = 1440. The product is formed in 64 bits
    // because it may exceed an int.
    return static_cast<int>(static_cast<long long>(areaHeight) * imageWidth / areaWidth);
}

tagPreviewSize BitmapPreviewSize(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return { 0, 0 };
    // An upright picture takes the full height, any other, square ones too, the full width. In an
    // area of 300 by 300, 200 by 400 becomes 150 by 300 and 400 by 200 becomes 300 by 150.
    if (pictureWidth < pictureHeight)
        return { static_cast<int>(static_cast<long long>(pictureWidth) * areaHeight / pictureHeight),
            areaHeight };
    return { areaWidth, static_cast<int>(static_cast<long long>(pictureHeight) * areaWidth / pictureWidth) };
}

std::string ShortenHeaderText(const std::string& text)
{
    if (text.size() <= 30)
        return text;
    // The limit counts bytes, not characters. With the two dots the result has at most 30; one
    // byte less is kept when the cut at 28 would split a double-byte character.
    const std::size_t keep = CutsDoubleByteChar(text, 28) ? 27 : 28;
    return text.substr(0, keep) + "..";
}

void TImageLinkPreview::Hide()
{
    // The bitmap and the sizes keep their old values, so they mean something only while the shown
    // flag is set.
    texts_ = {};
    shown_ = false;
}

bool TImageLinkPreview::Preview(
    int filterIndex, const NativePath& file, int areaWidth, int areaHeight, int bits)
{
    Hide();
    switch (filterIndex) {
    case 0:
        return PreviewLum(file, areaWidth, areaHeight, bits);
    case 1:
        return PreviewKiv(file, areaWidth, areaHeight, bits);
    case 2:
    case 3:
        return PreviewPicture(file, filterIndex == 3, areaWidth, areaHeight, bits);
    default:
        return false;
    }
}

void TImageLinkPreview::TakeTexts(const tagLumImageHeader& header, bool lower)
{
    // The whole texts are kept beside the shortened ones, which are made from them and so must
    // come second.
    texts_.wholePlace = FieldText(header.locality, sizeof header.locality);
    texts_.wholeHole = FieldText(header.boreholeNo, sizeof header.boreholeNo);
    texts_.place = ShortenHeaderText(texts_.wholePlace);
    texts_.hole = ShortenHeaderText(texts_.wholeHole);
    texts_.date = FieldText(header.date, sizeof header.date);
    texts_.time = FieldText(header.time, sizeof header.time);
    texts_.upperDepth = DepthText(header.topDepth);
    texts_.lowerDepth = lower ? DepthText(header.bottomDepth) : std::string();
    texts_.shown = true;
    texts_.lowerShown = lower;
}

bool TImageLinkPreview::PreviewLum(const NativePath& file, int areaWidth, int areaHeight, int bits)
{
    reader_.Close();
    if (reader_.Open(file, 0) != 8)
        return false;
    const int width = reader_.Width();
    const int lines = LumPreviewLines(areaWidth, areaHeight, width);
    // The limit is tested in 64 bits on the 24-bit work bitmap, at three bytes a pixel, before
    // either bitmap is created.
    if (lines <= 0 || static_cast<long long>(width) * lines * 3 > kMaxPreviewBytes)
        return false;
    int status = 0;
    // Success needs both a nonzero result and status 4; the same pair is tested after each create
    // or load here.
    if (work_.CreateInHeap(&heap_, width, lines, 24, kWorkDpi, status) == 0 || status != 4)
        return false;
    if (picture_.CreateInHeap(&heap_, width, lines, bits, kPreviewDpi, status) == 0 || status != 4)
        return false;
    if (reader_.OpenHandle() != 8)
        return false;
    reader_.OutputForm = 0;
    reader_.LineStep = 1;
    int read = reader_.ReadRange(reader_.Header().startDepth, work_);
    reader_.CloseHandle();
    // A failed read counts as no lines, so the preview still appears with its texts over a filled
    // picture.
    if (read < 0)
        read = 0;
    // An image shorter than the area leaves rows over: with 1440 lines wanted and 1000 read, the
    // last 440 are filled with zero colour.
    work_.FillRows(read, lines - read, 0, 0, 0);
    const tagLumImageHeader& header = reader_.Header();
    // Only the rows read are converted, with the colour values of the header; the rest of the
    // picture is filled separately.
    picture_.CopyConverted(work_, read, header.colorRed, header.colorGreen, header.colorBlue);
    picture_.FillRows(read, lines - read, 0, 0, 0);
    TakeTexts(header, true);
    width_ = areaWidth;
    height_ = areaHeight;
    shown_ = true;
    return true;
}

bool TImageLinkPreview::PreviewKiv(const NativePath& file, int areaWidth, int areaHeight, int bits)
{
    tagLumImageHeader header {};
    if (ReadLumImageHeader(file, &header) != 8)
        return false;
    // Taken before the picture is looked for, so the header texts stay available even when this
    // returns false for want of a picture.
    TakeTexts(header, false);
    const tagKivPicture picture = ChooseKivPicture(file);
    if (!IsFile(picture.path))
        return false;
    // A BMP goes on to the plain picture path and keeps its proportions, while a TIFF is given the
    // whole area below.
    if (!picture.tiff)
        return PreviewPicture(picture.path, false, areaWidth, areaHeight, bits);
    int status = 0;
    if (picture_.LoadTiff(&heap_, picture.path, bits, kPreviewDpi, status) == 0 || status != 4)
        return false;
    width_ = areaWidth;
    height_ = areaHeight;
    shown_ = true;
    return true;
}

bool TImageLinkPreview::PreviewPicture(
    const NativePath& file, bool tiff, int areaWidth, int areaHeight, int bits)
{
    int status = 0;
    const int loaded = tiff ? picture_.LoadTiff(&heap_, file, bits, kPreviewDpi, status)
                            : picture_.LoadBmp(&heap_, file, bits, kPreviewDpi, status);
    if (loaded == 0 || status != 4 || !picture_.HasPixels())
        return false;
    // The draw size comes from the loaded bitmap's own dimensions, so it can be worked out only
    // after loading succeeds.
    const tagPreviewSize size = BitmapPreviewSize(picture_.Width(), picture_.Height(), areaWidth, areaHeight);
    width_ = size.width;
    height_ = size.height;
    shown_ = true;
    return true;
}
