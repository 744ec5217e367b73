/*
 * Evens out and smooths the brightness of 24-bit pixel rows in place. Setup fixes the row
 * geometry, and each revision checks its range against it before touching a pixel. Both lamp
 * corrections come down to one offset per column, added by ApplyOffsets; one takes its column
 * means from the rows being corrected, the other from the profile gathered through ClearProfile,
 * AddProfileLine and DivideProfile, in that order. The median rolls three brightness rows and two
 * pixel copies down the range, so every choice rests on values from before filtering.
 */
#include "images/ImageOptimize.h"

#include "images/BrightnessStandard.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPixel = 3;

// The per-row loops of the median run many columns at once; machines with
// wider vector units get a build of their own, picked when the program loads.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define ORIN_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef ORIN_WIDE_VECTORS
#define ORIN_WIDE_VECTORS
#endif

// Brightness rows of the median carry one wrapped column at each end, so
// that column c's left and right neighbours are entries c and c + 2.
ORIN_WIDE_VECTORS void FillBrightness(const std::uint8_t* row, int width, int standard, std::int16_t* out)
{
    // Shifted by one entry so that column 0 lands at out[1] and out[0] stays free for the wrapped
    // column; out must hold width + 2 entries.
    std::int16_t* b = out + 1;
    if (standard == bsRgbSum) {
        for (int x = 0; x < width; ++x)
            b[x] = static_cast<std::int16_t>(row[kPixel * x] + row[kPixel * x + 1] + row[kPixel * x + 2]);
    } else if (standard == bsHslLightness) {
        // Largest plus smallest channel is left undivided: the median only compares, and an
        // integer halving would make sums of 200 and 201 tie.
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
    // The ends are filled last because they copy finished entries. With a width of 1 both ends
    // repeat the single pixel.
    out[0] = b[width - 1];
    out[width + 1] = b[0];
}

// A pixel row with the same wrapped pixel at each end.
void CopyWrapped(const std::uint8_t* row, int width, std::uint8_t* out)
{
    // The filters overwrite their row from left to right, so neighbours have to be read from this
    // copy, where column c lies at pixel c + 1.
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
// The winner is given as 0 left, 1 itself, 2 right, 3 above, 4 below.
// Written with masks instead of branches so that the compiler runs many
// columns at once; the median tests compare it with MedianIndex5 on every
// placement.
ORIN_WIDE_VECTORS void MedianWinners(const std::int16_t* above, const std::int16_t* here,
    const std::int16_t* below, const std::int16_t* placement, int width, std::int16_t* out)
{
    using V = std::int16_t;
    // Runs the walk of MedianIndex5 with every step computed for every column. It needs width + 2
    // entries in here and above, since column c reads up to entry c + 2.
    for (int c = 0; c < width; ++c) {
        const V l = here[c];
        const V m = here[c + 1];
        const V r = here[c + 2];
        const V u = above[c + 1];
        const V d = below[c + 1];
        const V k = placement[c];
        // Negating the 0 or 1 of the comparison gives 0 or all bits set, so exactly one of the
        // three masks lets its value through below.
        const V k0 = static_cast<V>(-(k == 0));
        const V k1 = static_cast<V>(-(k == 1));
        const V k2 = static_cast<V>(-(k == 2));
        // For k = 0 the right neighbour takes position 0, the left one position 1 and the pixel
        // itself position 2; k = 1 and k = 2 rotate this order.
        const V v0 = static_cast<V>((r & k0) | (m & k1) | (l & k2));
        const V v1 = static_cast<V>((l & k0) | (r & k1) | (m & k2));
        const V v2 = static_cast<V>((m & k0) | (l & k1) | (r & k2));
        // Each position counts only smaller values after it; those before it enter through count,
        // the number of earlier positions whose total was 0 or 1.
        const V c0 = static_cast<V>(V(v1 < v0) + V(v2 < v0) + V(u < v0) + V(d < v0));
        const V c1 = static_cast<V>(V(v2 < v1) + V(u < v1) + V(d < v1));
        const V c2 = static_cast<V>(V(u < v2) + V(d < v2));
        const V c3 = static_cast<V>(d < u);
        V count = static_cast<V>(c0 <= 1);
        const V j1 = static_cast<V>(count + c1);
        count = static_cast<V>(count + V(j1 <= 1));
        const V j2 = static_cast<V>(count + c2);
        count = static_cast<V>(count + V(j2 <= 1));
        const V j3 = static_cast<V>(count + c3);
        // The first position of the walk that counts exactly two.
        const V f0 = static_cast<V>(c0 == 2);
        // The scalar walk returns at its first total of 2, while here later positions are still
        // evaluated. Subtracting the earlier flags keeps at most one flag set.
        const V f1 = static_cast<V>(V(j1 == 2) & (1 - f0));
        const V f2 = static_cast<V>(V(j2 == 2) & (1 - f0 - f1));
        const V f3 = static_cast<V>(V(j3 == 2) & (1 - f0 - f1 - f2));
        // With no flag set this stays 4, the pixel below; f1 alone, for example, gives 4 - 3 = 1.
        const V position = static_cast<V>(4 - 4 * f0 - 3 * f1 - 2 * f2 - f3);
        // Back from the placement to the column: (position + 2 - k) mod 3.
        const V column = static_cast<V>(position + 2 - k);
        // For k = 0 and position 2 the column value is 4, which wraps to 1, the pixel itself.
        // Positions 3 and 4 bypass this through the mask.
        const V horizontal = static_cast<V>(column - 3 * V(column >= 3));
        const V isHorizontal = static_cast<V>(-(position < 3));
        out[c] = static_cast<V>((horizontal & isHorizontal) | (position & ~isHorizontal));
    }
}

// An edge row: each pixel becomes the row neighbour of median brightness,
// itself whenever it is one.
void EdgeRowMedian(std::uint8_t* row, const std::uint8_t* copy, const std::int16_t* b, int width)
{
    // Pixels come from the copy and brightness from b, both taken before the row changed;
    // otherwise column c would see its left neighbour already replaced.
    for (int c = 0; c < width; ++c) {
        const int median = TImageOptimize::Median3(b[c], b[c + 1], b[c + 2]);
        if (b[c + 1] == median)
            continue;
        // In the wrapped copy pixel c is the left neighbour and c + 2 the right one. When both
        // equal the median, the left one is taken.
        CopyPixel(row + kPixel * c, copy + kPixel * (b[c] == median ? c : c + 2));
    }
}

} // namespace

// A new setup discards the old profile and starts one zero per column. A width of 361 at 3 bytes
// with 1 byte of padding gives a stride of 1084.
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

// The sum is cast back to int on each line, so any fraction is dropped line by line. A null line
// adds nothing and must not be counted in the n given to DivideProfile.
void TImageOptimize::AddProfileLine(const std::uint8_t* line, int standard)
{
    if (line == nullptr)
        return;
    for (std::size_t j = 0; j < profile_.size(); ++j) {
        const std::uint8_t* p = line + kPixel * j;
        profile_[j] = static_cast<int>(profile_[j] + PixelBrightness(p[0], p[1], p[2], standard));
    }
}

// Turns the sums into truncated column means. An n of 0 leaves the sums as they are.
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
    // The row count is compared with rows_ - firstRow because firstRow + rowCount could overflow.
    // With 100 rows, a range from row 90 may hold at most 10. The stride test also refuses
    // negative padding that would make rows overlap.
    return block != nullptr && width_ > 0 && bytesPerPixel_ == kPixel && rowStride_ >= width_ * kPixel
        && firstRow >= 0 && rowCount > 0 && rowCount <= rows_ - firstRow;
}

// With 100 rows and a stride of 1080, row 0 starts at byte 106920 and row 99 at byte 0. The stride
// is widened before multiplying so that large blocks do not overflow int.
std::uint8_t* TImageOptimize::Row(std::uint8_t* block, int row) const
{
    return block + static_cast<std::ptrdiff_t>(rowStride_) * (rows_ - 1 - row);
}

const std::uint8_t* TImageOptimize::Row(const std::uint8_t* block, int row) const
{
    return block + static_cast<std::ptrdiff_t>(rowStride_) * (rows_ - 1 - row);
}

// Both divisions truncate: column means of 100, 101 and 103 give 304 / 3 = 101. A refused range
// returns 0 and leaves means unwritten, so callers check the range first.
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

// Checks nothing itself: the caller has validated the range and supplies width_ offsets.
// Restarting from Row for each row skips the padding.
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
    // The offsets buffer first receives the column means. With an overall mean of 120, a column of
    // 110 then becomes +10 and one of 135 becomes -15.
    const int mean = ColumnMeans(block, firstRow, rowCount, offsets.data(), standard);
    for (int& o : offsets)
        o = mean - o;
    ApplyOffsets(block, firstRow, rowCount, offsets.data(), standard);
    return 1;
}

// The profile has to be divided already: raw sums over ten lines would give offsets about ten
// times too large.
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
    // Column modulo 3, worked out once because it is the same for every row.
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
    // Must run before EdgeRowMedian changes the row, since the second row compares against these
    // values as its row above.
    FillBrightness(first, w, standard, above);
    EdgeRowMedian(first, aboveCopy, above, w);
    // A single row has no successor, and reading one could leave the block.
    if (rowCount == 1)
        return 1;
    FillBrightness(Row(block, firstRow + 1), w, standard, here);
    // A range of two rows skips this loop, with here already holding the last row's brightness.
    for (int r = firstRow + 1; r < last; ++r) {
        std::uint8_t* row = Row(block, r);
        const std::uint8_t* next = Row(block, r + 1);
        CopyWrapped(row, w, hereCopy);
        FillBrightness(next, w, standard, below);
        MedianWinners(above, here, below, placement.data(), w, winners.data());
        // Each candidate's pixel of column 0; a column further on lies 3 bytes a column further.
        const std::uint8_t* const sources[5]
            = { hereCopy, hereCopy + kPixel, hereCopy + 2 * kPixel, aboveCopy + kPixel, next };
        // Four bytes at a time, the fourth rewritten by the next column.
        for (int c = 0; c + 1 < w; ++c)
            std::memcpy(row + kPixel * c, sources[winners[c]] + kPixel * c, 4);
        // Exactly three bytes here: without padding, a fourth would overwrite the first byte of
        // row r - 1, which follows in memory and is already filtered.
        CopyPixel(row + kPixel * (w - 1), sources[winners[w - 1]] + kPixel * (w - 1));
        // The untouched copy of this row serves as the row above for the next one, and the oldest
        // brightness buffer is reused for the next row below.
        std::swap(aboveCopy, hereCopy);
        std::int16_t* spare = above;
        above = here;
        here = below;
        below = spare;
    }
    // After the last rotation here holds this row's original brightness, but hereCopy is a stale
    // buffer and has to be refilled.
    std::uint8_t* lastRow = Row(block, last);
    CopyWrapped(lastRow, w, hereCopy);
    EdgeRowMedian(lastRow, hereCopy, here, w);
    return 1;
}

// Returns one of its arguments unchanged, so EdgeRowMedian can find the winner by equality. For 7,
// 3, 5 the second return gives 5.
int TImageOptimize::Median3(int a, int b, int c)
{
    if (a < b)
        return c < a ? a : (c < b ? c : b);
    return c < b ? b : (c < a ? c : a);
}

// For 1, 9, 5, 3, 7 the 1 raises count to 1, the 9 totals 4 and is passed over, and the 5 totals 1
// + 1 = 2, so position 2 wins. Five equal values also give position 2.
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
