#pragma once

#include "model/LumImageHeader.h"
#include "platform/Paths.h"

#include <cstdint>
#include <string>
#include <vector>

class RDIBitmap;

// Depth in metres to 1e-5 m units; a whole number of units survives binary
// rounding, any other depth rounds away from zero.
int MetersToDepthUnits(double meters);

// Reader of one Lum image file: a 512-byte header block (read through the
// header library) and fixed-size records of a big-endian depth tag and one
// image line. Embedded by value in the window or dialog that reads the
// image; Open lays out the records, OpenHandle/CloseHandle hold the file
// open only while reading. File offsets are 64-bit; the record count comes
// from the real file length, so files beyond 2 GiB read like small ones.
//
// Results: 8 success, 7 out of range or short record, 3 read failure or
// grey pixels asked for, 2 already open, 0 not opened (no header, or a
// header that describes no readable record), -1 failed range read or seek.
class RLumImageFile {
public:
    RLumImageFile() = default;
    ~RLumImageFile();
    RLumImageFile(const RLumImageFile&) = delete;
    RLumImageFile& operator=(const RLumImageFile&) = delete;

    int Open(const NativePath& path, int openMode);
    int OpenHandle();
    void CloseHandle();
    void Close();
    bool IsOpen() const { return !path_.Empty(); }

    bool SeekMeters(double meters);
    bool SeekDepth(int depth);
    // 8 when the record of the tag was found, -1 otherwise.
    int SeekTag(int tag);
    int ReadLineAtDepth(std::uint8_t* out, double meters);
    int ReadLine(std::uint8_t* out);
    int ReadRange(int depth, RDIBitmap& bitmap);

    int TagToDepth(int tag) const;
    int DepthToTag(int depth) const;

    const tagLumImageHeader& Header() const { return header_; }
    // The diameter of a header edited since the file was opened.
    void SetDiameter(double millimetres) { header_.diameter = millimetres; }
    const NativePath& Path() const { return path_; }
    int Width() const { return width_; }
    int FileBytesPerPixel() const { return fileBytesPerPixel_; }
    int PixelStride() const { return pixelStride_; }
    int RecordSize() const { return recordSize_; }
    // Where each colour lies within a pixel of PixelStride bytes.
    int RedPosition() const { return redAt_; }
    int GreenPosition() const { return greenAt_; }
    int BluePosition() const { return blueAt_; }
    std::int64_t RecordCount() const;
    std::int64_t FirstRecordPosition() const { return firstRecord_; }
    std::int64_t LastRecordPosition() const { return lastRecord_; }
    std::int64_t CurrentPosition() const { return position_; }
    int LastDepth() const { return lastDepth_; }
    int FirstTag() const { return static_cast<int>(firstTag_); }
    int LastTag() const { return static_cast<int>(lastTag_); }
    int TagStep() const { return static_cast<int>(tagStep_); }

    // Set by callers between opening and reading: nonzero selects 8-bit
    // 3-3-2 lines (W bytes), 0 selects 24-bit lines (3 x W bytes, blue,
    // green, red); records per delivered line; offsets added to each colour.
    int OutputForm = 0;
    int LineStep = 1;
    int RedOffset = 0;
    int GreenOffset = 0;
    int BlueOffset = 0;

private:
    bool Layout(std::int64_t fileLength);
    void PrepareRead();
    bool OldReversed() const;
    std::int64_t Mirror(std::int64_t tag) const;
    bool InRecordArea(std::int64_t position) const;
    bool ReadRecord(std::int64_t position, std::size_t bytes, bool& shortRead);
    int RecordTag() const;
    static int TagAt(const std::uint8_t* record);
    // Bytes read into block_ from position, fewer at the end of the file or
    // on an error.
    std::size_t ReadBlock(std::int64_t position, std::size_t bytes);

    NativePath path_;
    int fd_ = -1;
    std::vector<std::uint8_t> record_;
    std::vector<std::uint8_t> block_;
    int openMode_ = 0;
    int kind_ = 0;
    std::int64_t position_ = 0;
    int lastDepth_ = 0;
    std::int64_t firstTag_ = 0;
    std::int64_t lastTag_ = 0;
    std::int64_t tagStep_ = 0;
    std::int64_t advance_ = 0;
    std::int64_t firstRecord_ = 0;
    std::int64_t lastRecord_ = 0;
    std::int64_t fileLength_ = 0;
    int width_ = 0;
    int fileBytesPerPixel_ = 0;
    int pixelStride_ = 0;
    int recordSize_ = 0;
    int redAt_ = 0;
    int greenAt_ = 0;
    int blueAt_ = 0;
    tagLumImageHeader header_ {};
};
