/*
 * Reads lines of a Lum image file by depth. Open takes the header and lets Layout derive record
 * size, colour positions and tag range; OpenHandle must follow before a seek or read can succeed.
 * A depth becomes a tag through DepthToTag, SeekTag finds the record and leaves its offset in
 * position_, and ReadLine or ReadRange deliver lines from there, moving position_ by one record
 * plus advance_. Both directions of recording are served: in files with direction -1 the reader
 * walks backwards through the file, so that depth still grows from line to line.
 */
#include "images/LumImageFile.h"

#include "images/DIBitmap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr std::int64_t kHeaderBlock = 512;

std::uint8_t Clamp(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}
}

int MetersToDepthUnits(double meters)
{
    const double scaled = std::trunc(meters * 100000.0);
    // Written as a negated comparison so that NaN is caught too and gives INT_MAX; converting such
    // values to int would be undefined.
    if (!(std::fabs(scaled) < 2147483647.0))
        return meters < 0 ? INT_MIN : INT_MAX;
    int units = static_cast<int>(scaled);
    const double rest = meters - units * 1e-5;
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", rest);
    // Eight decimals hide binary noise but keep a real fraction: 1.234567 m truncates to 123456,
    // leaves 0.00000700 and becomes 123457. A product just below a whole number truncates one too
    // low, leaves about 0.00001 and is put right by the same step.
    if (std::strtod(text, nullptr) != 0.0 && units != INT_MAX && units != INT_MIN)
        units += meters >= 0 ? 1 : -1;
    return units;
}

RLumImageFile::~RLumImageFile()
{
    if (fd_ >= 0)
        close(fd_);
}

int RLumImageFile::Open(const NativePath& path, int openMode)
{
    if (IsOpen())
        return 2;
    if (path.Empty())
        return 0;
    // Results other than 8 are passed on as the header library gave them.
    const int result = ReadLumImageHeader(path, &header_);
    if (result != 8)
        return result;
    struct stat st { };
    if (stat(path.CStr(), &st) != 0 || !Layout(st.st_size)) {
        Close();
        return 0;
    }
    openMode_ = openMode;
    // IsOpen looks at the path, so it is set only once the header and layout have been accepted.
    path_ = path;
    return 8;
}

// Refuses headers that describe no readable record: the reader never
// divides by zero, overflows a size or reads past a record.
bool RLumImageFile::Layout(std::int64_t fileLength)
{
    const tagLumImageHeader& h = header_;
    const double version = h.version;
    const bool current = version >= 4;
    if (h.width <= 0)
        return false;
    width_ = h.width;
    if (h.bytesPerPixel == 1) {
        fileBytesPerPixel_ = 1;
        pixelStride_ = 1;
    } else if (current) {
        if (h.bytesPerPixel != 3 && h.bytesPerPixel != 4)
            return false;
        fileBytesPerPixel_ = h.bytesPerPixel;
        pixelStride_ = h.bytesPerPixel;
    } else {
        fileBytesPerPixel_ = 3;
        pixelStride_ = version == 1.0 ? 4 : 3;
    }
    // Four bytes of tag precede the pixels: 1000 pixels of 3 bytes make a record of 3004. The sum
    // is 64-bit so that a huge width is refused below instead of wrapping.
    const std::int64_t size = 4 + std::int64_t(width_) * pixelStride_;
    // At least one whole record must be present, which keeps RecordCount at 1 or more for the
    // lines below.
    if (size > INT_MAX || fileLength - kHeaderBlock < size)
        return false;
    recordSize_ = static_cast<int>(size);
    fileLength_ = fileLength;
    try {
        record_.assign(static_cast<std::size_t>(recordSize_), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    firstRecord_ = kHeaderBlock;
    // RecordCount uses recordSize_ and fileLength_, so both must be set first. A partial record at
    // the end is left out: with 10 whole records of 3004 bytes the last starts at 27548.
    lastRecord_ = kHeaderBlock + (RecordCount() - 1) * size;
    // Each open resets the line step, so callers have to set theirs after Open.
    LineStep = 1;

    if (h.bytesPerPixel == 1) {
        redAt_ = greenAt_ = blueAt_ = 0;
    } else {
        redAt_ = h.colorOrder == 1 ? 0 : 2;
        greenAt_ = 1;
        blueAt_ = h.colorOrder == 1 ? 2 : 0;
        // Version 1.0 pixels carry their spare byte in front, which moves each colour up by one.
        if (version == 1.0) {
            ++redAt_;
            ++greenAt_;
            ++blueAt_;
        }
    }

    // From version 4 on, tags count from 0 in steps of depthStep: 100 lines with step 10 end at
    // tag 990. Older files use the header's own depth range as tags.
    if (current) {
        firstTag_ = 0;
        lastTag_ = (std::int64_t(h.lineCount) - 1) * h.depthStep;
        tagStep_ = h.depthStep;
    } else {
        firstTag_ = h.startDepth;
        lastTag_ = h.endDepth;
        tagStep_ = h.depthStep;
        // Tags in these versions are ten times coarser than the header's depths, so a start depth
        // of 12340 is tag 1234.
        if (version == 1.0 || version == 2.0) {
            firstTag_ /= 10;
            lastTag_ /= 10;
            tagStep_ /= 10;
        }
    }
    // Checked after the division by ten, which turns a step of 5 into 0. Mirror, TagToDepth,
    // DepthToTag and SeekTag divide by these steps.
    return tagStep_ > 0 && h.depthStep > 0;
}

std::int64_t RLumImageFile::RecordCount() const
{
    return recordSize_ > 0 ? (fileLength_ - kHeaderBlock) / recordSize_ : 0;
}

int RLumImageFile::OpenHandle()
{
    if (fd_ >= 0)
        return 8;
    if (!IsOpen())
        return 0;
    fd_ = open(path_.CStr(), (openMode_ == 1 ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    return fd_ >= 0 ? 8 : 0;
}

void RLumImageFile::CloseHandle()
{
    if (fd_ >= 0)
        close(fd_);
    // With -1 here, a second call or the destructor cannot close a descriptor number that has
    // since been given to another file.
    fd_ = -1;
}

void RLumImageFile::Close()
{
    CloseHandle();
    // The swap gives the record's memory back, which clear() would not have to do.
    std::vector<std::uint8_t>().swap(record_);
    path_ = NativePath();
    openMode_ = 0;
    kind_ = 0;
    position_ = 0;
    lastDepth_ = 0;
    firstTag_ = lastTag_ = tagStep_ = 0;
    advance_ = 0;
    firstRecord_ = lastRecord_ = fileLength_ = 0;
    width_ = fileBytesPerPixel_ = pixelStride_ = recordSize_ = 0;
    redAt_ = greenAt_ = blueAt_ = 0;
    header_ = tagLumImageHeader {};
    OutputForm = 0;
    LineStep = 1;
    RedOffset = GreenOffset = BlueOffset = 0;
}

bool RLumImageFile::OldReversed() const
{
    // In these files the tags fall from the first record to the last, so they go through Mirror
    // before they are compared or turned into a depth.
    return header_.version < 4 && header_.direction == -1;
}

std::int64_t RLumImageFile::Mirror(std::int64_t tag) const
{
    // Reflects a tag within the range and snaps it to the tag grid: with tags 100..200 in steps of
    // 10, 120 becomes 180 and 123 becomes 170.
    return (lastTag_ - tag) / tagStep_ * tagStep_ + firstTag_;
}

int RLumImageFile::TagToDepth(int tag) const
{
    if (tagStep_ <= 0)
        return 0;
    std::int64_t k = (tag - firstTag_) / tagStep_ + 1;
    if (header_.direction == -1)
        k = header_.lineCount - k + 1;
    return static_cast<int>((k - 1) * header_.depthStep + header_.startDepth);
}

int RLumImageFile::DepthToTag(int depth) const
{
    if (tagStep_ <= 0)
        return 0;
    // Inverse of TagToDepth. The division truncates, so a depth between two lines takes the one
    // nearer the start: 5034 counts as 5030.
    std::int64_t k = (std::int64_t(depth) - header_.startDepth) / header_.depthStep + 1;
    if (header_.direction == -1)
        k = header_.lineCount - k + 1;
    const std::int64_t tag = (k - 1) * tagStep_ + firstTag_;
    return static_cast<int>(std::clamp<std::int64_t>(tag, INT_MIN, INT_MAX));
}

bool RLumImageFile::InRecordArea(std::int64_t position) const
{
    return position >= firstRecord_ && position <= lastRecord_;
}

bool RLumImageFile::ReadRecord(std::int64_t position, std::size_t bytes, bool& shortRead)
{
    shortRead = false;
    if (fd_ < 0)
        return false;
    std::size_t done = 0;
    // pread may deliver less than was asked for, so the rest is fetched until the record is
    // complete.
    while (done < bytes) {
        const ssize_t n
            = pread(fd_, record_.data() + done, bytes - done, static_cast<off_t>(position + done));
        if (n < 0)
            return false;
        // End of file is told apart from an error because ReadLine answers 7 for the one and 3 for
        // the other.
        if (n == 0) {
            shortRead = true;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int RLumImageFile::TagAt(const std::uint8_t* record)
{
    // The bytes are widened to unsigned before shifting, so a high top byte does not shift into a
    // sign bit. Bytes 00 01 86 A0 give 100000.
    return static_cast<int>(std::uint32_t(record[0]) << 24 | std::uint32_t(record[1]) << 16
        | std::uint32_t(record[2]) << 8 | record[3]);
}

int RLumImageFile::RecordTag() const
{
    return TagAt(record_.data());
}

std::size_t RLumImageFile::ReadBlock(std::int64_t position, std::size_t bytes)
{
    // The buffer only grows, so repeated blocks of one size allocate once.
    if (block_.size() < bytes)
        block_.resize(bytes);
    std::size_t done = 0;
    while (fd_ >= 0 && done < bytes) {
        const ssize_t n = pread(fd_, block_.data() + done, bytes - done, static_cast<off_t>(position + done));
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

int RLumImageFile::SeekTag(int tag)
{
    // This early return leaves position_ as it was, while the failures further down set it to -1,
    // which makes the next ReadLine answer 7.
    if (!IsOpen() || tag < firstTag_ || tag > lastTag_)
        return -1;
    const std::int64_t size = recordSize_;
    // A header that promises more lines than the file holds must not send
    // the search past the last whole record.
    const std::int64_t guess = std::min<std::int64_t>((tag - firstTag_) / tagStep_, RecordCount() - 1);
    std::int64_t pos = firstRecord_ + guess * size;
    const bool mirrored = OldReversed();
    const std::int64_t target = mirrored ? Mirror(tag) : tag;
    const std::int64_t line = (tag - firstTag_) / tagStep_ + 1;
    // Direction to walk while records carry tags outside the header's range: back from the second
    // half of the lines, forward from the first.
    int walk = line > header_.lineCount / 2 ? -1 : 1;
    int firstStep = 0;
    std::int64_t previousPos = -1;
    std::int64_t previousTag = 0;
    for (;;) {
        bool shortRead = false;
        if (!ReadRecord(pos, 4, shortRead)) {
            position_ = -1;
            return -1;
        }
        const std::int64_t found = RecordTag();
        if (found == target)
            break;
        int step = walk;
        // Only a tag within the range can tell which way the target lies; on any other the search
        // keeps its last direction.
        if (found >= firstTag_ && found <= lastTag_) {
            step = found > target ? -1 : 1;
            if (mirrored)
                step = -step;
            // A turn means the target's own record is absent. With tags 10, 20, 40, 50 and target
            // 30, the guess lands on 40, steps back to 20 and turns; both are 10 away, so 40 wins
            // as the later one. Ending at the first turn also keeps the search from swinging
            // between two records.
            if (firstStep == 0) {
                firstStep = step;
            } else if (step != firstStep && previousPos >= 0) {
                // The target lies between this record and the last one; the
                // nearer wins, the later one in the file on a tie.
                const std::int64_t here = std::llabs(found - target);
                const std::int64_t there = std::llabs(previousTag - target);
                const bool takeHere = here < there || (here == there && pos > previousPos);
                if (!takeHere)
                    pos = previousPos;
                break;
            }
            previousPos = pos;
            previousTag = found;
        }
        walk = step;
        pos += step * size;
        if (!InRecordArea(pos)) {
            position_ = -1;
            return -1;
        }
    }
    bool shortRead = false;
    // Read again because record_ may hold the neighbour's tag when the previous position was
    // chosen.
    if (!ReadRecord(pos, 4, shortRead)) {
        position_ = -1;
        return -1;
    }
    position_ = pos;
    const int raw = RecordTag();
    // One step above the found line, so that the next read delivers it.
    lastDepth_ = static_cast<int>(
        std::int64_t(TagToDepth(mirrored ? static_cast<int>(Mirror(raw)) : raw)) - header_.depthStep);
    return 8;
}

bool RLumImageFile::SeekDepth(int depth)
{
    return SeekTag(DepthToTag(depth)) == 8;
}

bool RLumImageFile::SeekMeters(double meters)
{
    return SeekDepth(MetersToDepthUnits(meters));
}

void RLumImageFile::PrepareRead()
{
    const bool grey = fileBytesPerPixel_ == 1;
    // Kinds 1 and 2 are grey and 3 and 4 colour, the odd ones with 8-bit output. The kind and
    // advance_ are fixed here, so a changed OutputForm or LineStep waits for the next
    // ReadLineAtDepth, while colour offsets act on the next line.
    kind_ = grey ? (OutputForm != 0 ? 1 : 2) : (OutputForm != 0 ? 3 : 4);
    const std::int64_t step = std::max(LineStep, 1);
    // The caller adds one record itself, so this holds the remainder. With LineStep 2 and records
    // of 3004 bytes, reversed files get -9012, a net move of -6008, and others 3004, a net 6008.
    advance_ = header_.direction == -1 ? -(step + 1) * recordSize_ : (step - 1) * recordSize_;
}

int RLumImageFile::ReadLineAtDepth(std::uint8_t* out, double meters)
{
    if (!SeekMeters(meters)) {
        // An earlier seek may have left a valid position_, so clearing the kind keeps ReadLine
        // from going on there; it answers 3.
        kind_ = 0;
        return 7;
    }
    PrepareRead();
    return ReadLine(out);
}

int RLumImageFile::ReadLine(std::uint8_t* out)
{
    // Running off either end of the records arrives here too, so 7 also ends a loop of reads.
    if (!IsOpen() || !InRecordArea(position_))
        return 7;
    if (kind_ != 3 && kind_ != 4)
        return 3;
    bool shortRead = false;
    if (!ReadRecord(position_, record_.size(), shortRead))
        return shortRead ? 7 : 3;
    const int raw = RecordTag();
    const int depth = TagToDepth(OldReversed() ? static_cast<int>(Mirror(raw)) : raw);
    const std::uint8_t* p = record_.data() + 4;
    for (int x = 0; x < width_; ++x, p += pixelStride_) {
        // The sum is held to a byte: 250 with an offset of 20 gives 255, not a wrapped 14.
        const std::uint8_t r = Clamp(p[redAt_] + RedOffset);
        const std::uint8_t g = Clamp(p[greenAt_] + GreenOffset);
        const std::uint8_t b = Clamp(p[blueAt_] + BlueOffset);
        if (kind_ == 3) {
            *out++ = RDIBitmap::Rgb332(r, g, b);
        } else {
            *out++ = b;
            *out++ = g;
            *out++ = r;
        }
    }
    lastDepth_ = depth;
    // Moved only after a complete read, so a failed one leaves the place unchanged.
    position_ += recordSize_ + advance_;
    return 8;
}

int RLumImageFile::ReadRange(int depth, RDIBitmap& bitmap)
{
    // Colour files only: 3 bytes per pixel, or 4 with a spare byte (version
    // 1.0 and version 4 files that say so); grey lines are not served.
    if (!IsOpen() || bitmap.BitCount() <= 8 || fileBytesPerPixel_ < 3 || bitmap.Width() != width_)
        return -1;
    if (!SeekDepth(depth))
        return -1;
    const std::int64_t step = std::max(LineStep, 1);
    advance_ = header_.direction == -1 ? -(step + 1) * recordSize_ : (step - 1) * recordSize_;
    const bool mirrored = OldReversed();
    // Without a spare byte and with blue first, the file already has the bitmap's byte order and a
    // line can be copied whole. OutputForm and the colour offsets play no part in ReadRange.
    const bool plain = pixelStride_ == 3 && header_.colorOrder != 1;
    const int rows = bitmap.Height();
    int filled = 0;
    const auto take = [&](const std::uint8_t* record) {
        std::uint8_t* row = bitmap.RowPointer(filled);
        const std::uint8_t* p = record + 4;
        if (plain) {
            std::memcpy(row, p, std::size_t(width_) * 3);
        } else {
            for (int x = 0; x < width_; ++x, p += pixelStride_) {
                *row++ = p[blueAt_];
                *row++ = p[greenAt_];
                *row++ = p[redAt_];
            }
        }
        const int raw = TagAt(record);
        lastDepth_ = TagToDepth(mirrored ? static_cast<int>(Mirror(raw)) : raw);
        // Both loops below rely on this step for their next position.
        position_ += recordSize_ + advance_;
        ++filled;
    };
    // Records that follow one another come in blocks of a megabyte or so,
    // one system call each; a block cut short ends the range at its last
    // whole record, as a short record read does.
    if (advance_ == 0) {
        // Records of 3004 bytes go 349 to a block; one larger than a megabyte still gets a block
        // of its own.
        const std::int64_t perBlock = std::max<std::int64_t>(1, (1 << 20) / recordSize_);
        while (filled < rows && InRecordArea(position_)) {
            const std::int64_t count = std::min<std::int64_t>(
                { rows - filled, (lastRecord_ - position_) / recordSize_ + 1, perBlock });
            const std::size_t got = ReadBlock(position_, static_cast<std::size_t>(count * recordSize_));
            const std::int64_t whole = static_cast<std::int64_t>(got) / recordSize_;
            for (std::int64_t k = 0; k < whole; ++k)
                take(block_.data() + k * recordSize_);
            if (whole < count)
                break;
        }
    } else {
        while (filled < rows && InRecordArea(position_)) {
            bool shortRead = false;
            if (!ReadRecord(position_, record_.size(), shortRead))
                break;
            take(record_.data());
        }
    }
    // Reached even when the range ended early; the returned count tells how many rows were
    // written. The -1 returns above leave the bitmap untouched.
    bitmap.LoadedTopDepth = depth;
    bitmap.NeedsReload = false;
    bitmap.HasContent = bitmap.Height() > 0;
    return filled;
}
