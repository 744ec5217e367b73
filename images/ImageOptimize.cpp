#include "images/ImageOptimize.h"

#include "images/BrightnessStandard.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPixel = 3;

// Brightness rows of the median carry one wrapped column at each end, so
// that column c's left and right neighbours are entries c and c + 2.
void FillBrightness(const std::uint8_t* row, int width, int standard, std::int16_t* out)
{
    std::int16_t* b = out + 1;
    if (standard == bsRgbSum) {
        for (int x = 0; x < width; ++x)
            b[x] = static_cast<std::int16_t>(row[kPixel * x] + row[kPixel * x + 1] + row[kPixel * x + 2]);
    } else if (standard == bsHslLightness) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + kPixel * x;
            b[x] = static_cast<std::int16_t>(std::max({ p[0], p[1], p[2] }) + std::min({ p[0], p[1], p[2] }));
        }
    } else {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + kPixel * x;
            b[x] = static_cast<std::int16_t>(static_cast<int>(PixelBrightness(p[0], p[1], p[2], standard)));
        }
    }
    out[0] = b[width - 1];
    out[width + 1] = b[0];
}

// A pixel row with the same wrapped pixel at each end.
void CopyWrapped(const std::uint8_t* row, int width, std::uint8_t* out)
{
    std::memcpy(out + kPixel, row, static_cast<std::size_t>(width) * kPixel);
    std::memcpy(out, row + kPixel * (width - 1), kPixel);
    std::memcpy(out + kPixel * (width + 1), row, kPixel);
}

void CopyPixel(std::uint8_t* to, const std::uint8_t* from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// The winner of each column of an inner row, as MedianIndex5 picks it over
// the five values placed by column: the horizontal candidate of column k
// goes to position (k - 1) mod 3, the pixel above to 3, the one below to 4.
// Written without branches so that the compiler runs many columns at once;
// the median tests compare it with MedianIndex5 on every placement.
void MedianPositions(const std::int16_t* above, const std::int16_t* here, const std::int16_t* below,
    const std::int16_t* placement, int width, std::int16_t* out)
{
    for (int c = 0; c < width; ++c) {
        const std::int16_t l = here[c];
        const std::int16_t m = here[c + 1];
        const std::int16_t r = here[c + 2];
        const std::int16_t u = above[c + 1];
        const std::int16_t d = below[c + 1];
        const std::int16_t k = placement[c];
        const std::int16_t v0 = k == 0 ? r : (k == 1 ? m : l);
        const std::int16_t v1 = k == 0 ? l : (k == 1 ? r : m);
        const std::int16_t v2 = k == 0 ? m : (k == 1 ? l : r);
        const std::int16_t c0 = static_cast<std::int16_t>((v1 < v0) + (v2 < v0) + (u < v0) + (d < v0));
        const std::int16_t c1 = static_cast<std::int16_t>((v2 < v1) + (u < v1) + (d < v1));
        const std::int16_t c2 = static_cast<std::int16_t>((u < v2) + (d < v2));
        const std::int16_t c3 = static_cast<std::int16_t>(d < u);
        std::int16_t count = static_cast<std::int16_t>(c0 <= 1);
        const std::int16_t j1 = static_cast<std::int16_t>(count + c1);
        count = static_cast<std::int16_t>(count + (j1 <= 1));
        const std::int16_t j2 = static_cast<std::int16_t>(count + c2);
        count = static_cast<std::int16_t>(count + (j2 <= 1));
        const std::int16_t j3 = static_cast<std::int16_t>(count + c3);
        out[c] = static_cast<std::int16_t>(c0 == 2 ? 0 : (j1 == 2 ? 1 : (j2 == 2 ? 2 : (j3 == 2 ? 3 : 4))));
    }
}

// An edge row: each pixel becomes the row neighbour of median brightness,
// itself whenever it is one.
void EdgeRowMedian(std::uint8_t* row, const std::uint8_t* copy, const std::int16_t* b, int width)
{
    for (int c = 0; c < width; ++c) {
        const int median = TImageOptimize::Median3(b[c], b[c + 1], b[c + 2]);
        if (b[c + 1] == median)
            continue;
        CopyPixel(row + kPixel * c, copy + kPixel * (b[c] == median ? c : c + 2));
    }
}

} // namespace

void TImageOptimize::Setup(int width, int bytesPerPixel, int rowPadding, int rows)
{
    profile_.clear();
    width_ = width;
    bytesPerPixel_ = bytesPerPixel;
    rowPadding_ = rowPadding;
    rowStride_ = width * bytesPerPixel + rowPadding;
    rows_ = rows;
    if (width > 0)
        profile_.assign(static_cast<std::size_t>(width), 0);
}

void TImageOptimize::ClearProfile()
{
    std::fill(profile_.begin(), profile_.end(), 0);
}

void TImageOptimize::AddProfileLine(const std::uint8_t* line, int standard)
{
    if (line == nullptr)
        return;
    for (std::size_t j = 0; j < profile_.size(); ++j) {
        const std::uint8_t* p = line + kPixel * j;
        profile_[j] = static_cast<int>(profile_[j] + PixelBrightness(p[0], p[1], p[2], standard));
    }
}

void TImageOptimize::DivideProfile(int n)
{
    if (n == 0)
        return;
    for (int& entry : profile_)
        entry /= n;
}

void TImageOptimize::RowBrightness(const std::uint8_t* row, int* out, int standard) const
{
    for (int j = 0; j < width_; ++j) {
        const std::uint8_t* p = row + kPixel * j;
        out[j] = static_cast<int>(PixelBrightness(p[0], p[1], p[2], standard));
    }
}

bool TImageOptimize::RangeValid(const std::uint8_t* block, int firstRow, int rowCount) const
{
    return block != nullptr && width_ > 0 && bytesPerPixel_ == kPixel && rowStride_ >= width_ * kPixel
        && firstRow >= 0 && rowCount > 0 && rowCount <= rows_ - firstRow;
}

std::uint8_t* TImageOptimize::Row(std::uint8_t* block, int row) const
{
    return block + static_cast<std::ptrdiff_t>(rowStride_) * (rows_ - 1 - row);
}

const std::uint8_t* TImageOptimize::Row(const std::uint8_t* block, int row) const
{
    return block + static_cast<std::ptrdiff_t>(rowStride_) * (rows_ - 1 - row);
}

int TImageOptimize::ColumnMeans(
    const std::uint8_t* block, int firstRow, int rowCount, int* means, int standard) const
{
    if (!RangeValid(block, firstRow, rowCount))
        return 0;
    std::vector<long long> sums(static_cast<std::size_t>(width_), 0);
    std::vector<int> row(static_cast<std::size_t>(width_));
    for (int r = firstRow; r < firstRow + rowCount; ++r) {
        RowBrightness(Row(block, r), row.data(), standard);
        for (int j = 0; j < width_; ++j)
            sums[j] += row[j];
    }
    long long total = 0;
    for (int j = 0; j < width_; ++j) {
        means[j] = static_cast<int>(sums[j] / rowCount);
        total += means[j];
    }
    return static_cast<int>(total / width_);
}

void TImageOptimize::ApplyOffsets(
    std::uint8_t* block, int firstRow, int rowCount, const int* offsets, int standard) const
{
    for (int r = firstRow; r < firstRow + rowCount; ++r) {
        std::uint8_t* p = Row(block, r);
        for (int j = 0; j < width_; ++j, p += kPixel)
            AddPixelBrightness(p[0], p[1], p[2], offsets[j], standard);
    }
}

int TImageOptimize::LampCorrection1(std::uint8_t* block, int firstRow, int rowCount, int standard)
{
    if (!RangeValid(block, firstRow, rowCount))
        return 0;
    std::vector<int> offsets(static_cast<std::size_t>(width_));
    const int mean = ColumnMeans(block, firstRow, rowCount, offsets.data(), standard);
    for (int& o : offsets)
        o = mean - o;
    ApplyOffsets(block, firstRow, rowCount, offsets.data(), standard);
    return 1;
}

int TImageOptimize::LampCorrection2(std::uint8_t* block, int firstRow, int rowCount, int standard)
{
    if (!RangeValid(block, firstRow, rowCount) || profile_.size() != static_cast<std::size_t>(width_))
        return 0;
    long long total = 0;
    for (int entry : profile_)
        total += entry;
    const int mean = static_cast<int>(total / width_);
    std::vector<int> offsets(static_cast<std::size_t>(width_));
    for (int j = 0; j < width_; ++j)
        offsets[j] = mean - profile_[j];
    ApplyOffsets(block, firstRow, rowCount, offsets.data(), standard);
    return 1;
}

int TImageOptimize::CrossMedianFilter(std::uint8_t* block, int firstRow, int rowCount, int standard)
{
    if (!RangeValid(block, firstRow, rowCount))
        return 0;
    const int w = width_;
    const std::size_t brightnessSize = static_cast<std::size_t>(w) + 2;
    const std::size_t copySize = (static_cast<std::size_t>(w) + 2) * kPixel;
    std::vector<std::int16_t> brightness(3 * brightnessSize);
    std::vector<std::uint8_t> copies(2 * copySize);
    std::vector<std::int16_t> placement(static_cast<std::size_t>(w));
    std::vector<std::int16_t> winners(static_cast<std::size_t>(w));
    for (int c = 0; c < w; ++c)
        placement[c] = static_cast<std::int16_t>(c % 3);
    std::int16_t* above = brightness.data();
    std::int16_t* here = above + brightnessSize;
    std::int16_t* below = here + brightnessSize;
    std::uint8_t* aboveCopy = copies.data();
    std::uint8_t* hereCopy = aboveCopy + copySize;

    const int last = firstRow + rowCount - 1;
    std::uint8_t* first = Row(block, firstRow);
    CopyWrapped(first, w, aboveCopy);
    FillBrightness(first, w, standard, above);
    EdgeRowMedian(first, aboveCopy, above, w);
    if (rowCount == 1)
        return 1;
    FillBrightness(Row(block, firstRow + 1), w, standard, here);
    for (int r = firstRow + 1; r < last; ++r) {
        std::uint8_t* row = Row(block, r);
        const std::uint8_t* next = Row(block, r + 1);
        CopyWrapped(row, w, hereCopy);
        FillBrightness(next, w, standard, below);
        MedianPositions(above, here, below, placement.data(), w, winners.data());
        for (int c = 0; c < w; ++c) {
            const int position = winners[c];
            const std::uint8_t* from = nullptr;
            if (position == 3) {
                from = aboveCopy + kPixel * (c + 1);
            } else if (position == 4) {
                from = next + kPixel * c;
            } else {
                // Back from the placement to the column: 0 left, 1 itself, 2 right.
                const int column = (position + 2 - placement[c]) % 3;
                if (column == 1)
                    continue;
                from = hereCopy + kPixel * (c + column);
            }
            CopyPixel(row + kPixel * c, from);
        }
        std::swap(aboveCopy, hereCopy);
        std::int16_t* spare = above;
        above = here;
        here = below;
        below = spare;
    }
    std::uint8_t* lastRow = Row(block, last);
    CopyWrapped(lastRow, w, hereCopy);
    EdgeRowMedian(lastRow, hereCopy, here, w);
    return 1;
}

int TImageOptimize::Median3(int a, int b, int c)
{
    if (a < b)
        return c < a ? a : (c < b ? c : b);
    return c < b ? b : (c < a ? c : a);
}

int TImageOptimize::MedianIndex5(const int values[5])
{
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        int j = count;
        for (int k = i + 1; k < 5; ++k)
            j += values[k] < values[i] ? 1 : 0;
        if (j == 0 || j == 1)
            ++count;
        else if (j == 2)
            return i;
    }
    return 4;
}
