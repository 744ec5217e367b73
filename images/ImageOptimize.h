#pragma once

#include <cstdint>
#include <vector>

// The three brightness revisions of a page of 24-bit pixel rows: lamp
// unevenness correction 1 (each column offset towards the mean of the rows
// it corrects), correction 2 (offsets from a column profile built from
// elsewhere in the image) and a five-point cross median. Each works in
// place on a block stored bottom row first, so row r (counted from the top)
// lies RowStride x (Rows - 1 - r) bytes after the block's start, and
// touches only the rows of the range it is given. The row wraps around: an
// unrolled wall is a full circle of azimuth.
//
// Owned by the image revision dialog, which sets it up once per image and
// builds the profile; a revision's working rows live for one call.
class TImageOptimize {
public:
    TImageOptimize() = default;

    void Setup(int width, int bytesPerPixel, int rowPadding, int rows);
    int Width() const { return width_; }
    int BytesPerPixel() const { return bytesPerPixel_; }
    int RowStride() const { return rowStride_; }
    int RowPadding() const { return rowPadding_; }
    int Rows() const { return rows_; }
    const std::vector<int>& Profile() const { return profile_; }

    void ClearProfile();
    // Adds each pixel's brightness of a line of Width pixels to its column.
    void AddProfileLine(const std::uint8_t* line, int standard);
    void DivideProfile(int n);

    // The truncated brightness of each pixel of one row.
    void RowBrightness(const std::uint8_t* row, int* out, int standard) const;
    // The mean brightness of each column over the rows; the mean of those.
    int ColumnMeans(const std::uint8_t* block, int firstRow, int rowCount, int* means, int standard) const;

    // Each gives 1 after revising the rows, 0 (nothing changed) for a range
    // outside the block or a block the object was not set up for.
    int LampCorrection1(std::uint8_t* block, int firstRow, int rowCount, int standard);
    int LampCorrection2(std::uint8_t* block, int firstRow, int rowCount, int standard);
    // Every inner row: each pixel becomes the one of brightness median among
    // itself, its row neighbours and the pixels above and below, as they
    // were before filtering. The first and the last row of the range have
    // no row beyond it to look at and take the median of their row
    // neighbours.
    int CrossMedianFilter(std::uint8_t* block, int firstRow, int rowCount, int standard);

    static int Median3(int a, int b, int c);
    // The position of the middle value of five; among equal values, the
    // first position with exactly two smaller values counted in a walk
    // that decides which pixel wins.
    static int MedianIndex5(const int values[5]);

private:
    bool RangeValid(const std::uint8_t* block, int firstRow, int rowCount) const;
    std::uint8_t* Row(std::uint8_t* block, int row) const;
    const std::uint8_t* Row(const std::uint8_t* block, int row) const;
    void ApplyOffsets(
        std::uint8_t* block, int firstRow, int rowCount, const int* offsets, int standard) const;

    int width_ = 360;
    int bytesPerPixel_ = 3;
    int rowStride_ = 1080;
    int rowPadding_ = 0;
    int rows_ = 0;
    std::vector<int> profile_;
};
