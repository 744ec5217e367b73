// The Lum header library: reads the 512-byte header block at the start of a
// Lum image file (also a KIV ".HDR" file and an LMS sensor file, which carry
// the same block) into tagLumImageHeader and writes it back in place.
//
// Block layout (numbers big-endian; texts NUL-padded, not necessarily
// terminated; a double is its IEEE-754 bit pattern):
//
//   0    8  signature "LUMIMGHD"
//   8    8  version, double
//  16    8  recording date "yy/mm/dd"
//  24    8  recording time "hh:mm:ss"
//  32   10  operator
//  42    6  reserved
//  48    4  line count
//  52    4  start depth, 1e-5 m
//  56    4  end depth, 1e-5 m
//  60    4  depth step per line, 1e-5 m
//  64    4  line width, pixels
//  68    4  bytes per pixel
//  72    4  colour order (1 RGB)
//  76    4  direction (-1 reversed)
//  80    4  oriented-image flag
//  84    4  hole azimuth, degrees
//  88    4  hole inclination, degrees
//  92    4  orientation reference
//  96    9  reserved: a revised image zeroes these bytes
// 105    3  reserved
// 108    8  borehole diameter, mm, double
// 116    8  top depth, m, double
// 124    8  bottom depth, m, double
// 132    2  image number
// 134    2  reserved
// 136    2  "CO"
// 138   12  colour correction red, green, blue: each sign or blank, two
//           digits, a zero byte (" 00", "-05"); read as 0 without "CO"
// 150    4  KIV azimuth offset
// 154  102  reserved
// 256  128  locality
// 384  128  borehole number
//
// Paths come native (UTF-8, "/") and are opened as they are.
//
// The file size is not stored: it is the real file length, saturated to
// 2^31 - 1 for files of 2 GiB or more. A write changes only the bytes of the
// fields above and leaves every reserved byte as it was.
#include "model/LumImageHeader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace {
constexpr std::size_t kBlockSize = 512;
constexpr char kSignature[] = "LUMIMGHD";

struct Block {
    unsigned char bytes[kBlockSize];
};

std::int32_t GetInt(const Block& b, int at)
{
    const unsigned char* p = b.bytes + at;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 24
        | static_cast<std::uint32_t>(p[1]) << 16 | static_cast<std::uint32_t>(p[2]) << 8 | p[3]);
}

void PutInt(Block& b, int at, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    unsigned char* p = b.bytes + at;
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

double GetDouble(const Block& b, int at)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | b.bytes[at + i];
    return std::bit_cast<double>(v);
}

void PutDouble(Block& b, int at, double value)
{
    auto v = std::bit_cast<std::uint64_t>(value);
    for (int i = 7; i >= 0; --i) {
        b.bytes[at + i] = static_cast<unsigned char>(v);
        v >>= 8;
    }
}

void GetText(const Block& b, int at, int size, char* out, std::size_t outSize)
{
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), outSize - 1);
    std::size_t len = 0;
    while (len < n && b.bytes[at + len] != 0)
        ++len;
    std::memcpy(out, b.bytes + at, len);
    std::memset(out + len, 0, outSize - len);
}

void PutText(Block& b, int at, int size, const char* text, std::size_t textSize)
{
    std::size_t len = 0;
    while (len < textSize && len < static_cast<std::size_t>(size) && text[len] != 0)
        ++len;
    std::memset(b.bytes + at, 0, static_cast<std::size_t>(size));
    std::memcpy(b.bytes + at, text, len);
}

constexpr int kColourAt = 136;

int GetColour(const Block& b, int channel)
{
    if (b.bytes[kColourAt] != 'C' || b.bytes[kColourAt + 1] != 'O')
        return 0;
    const unsigned char* p = b.bytes + kColourAt + 2 + 4 * channel;
    if (p[1] < '0' || p[1] > '9' || p[2] < '0' || p[2] > '9')
        return 0;
    const int value = (p[1] - '0') * 10 + (p[2] - '0');
    return p[0] == '-' ? -value : value;
}

void PutColours(Block& b, const tagLumImageHeader& h)
{
    b.bytes[kColourAt] = 'C';
    b.bytes[kColourAt + 1] = 'O';
    const std::int32_t values[3] = { h.colorRed, h.colorGreen, h.colorBlue };
    for (int c = 0; c < 3; ++c) {
        const int v = std::clamp<std::int32_t>(values[c], -99, 99);
        const int a = v < 0 ? -v : v;
        unsigned char* p = b.bytes + kColourAt + 2 + 4 * c;
        p[0] = v < 0 ? '-' : ' ';
        p[1] = static_cast<unsigned char>('0' + a / 10);
        p[2] = static_cast<unsigned char>('0' + a % 10);
        p[3] = 0;
    }
}

bool ReadBlock(int fd, Block& block)
{
    std::size_t done = 0;
    while (done < kBlockSize) {
        const ssize_t n = pread(fd, block.bytes + done, kBlockSize - done, static_cast<off_t>(done));
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteBlock(int fd, const Block& block)
{
    std::size_t done = 0;
    while (done < kBlockSize) {
        const ssize_t n = pwrite(fd, block.bytes + done, kBlockSize - done, static_cast<off_t>(done));
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void Decode(const Block& b, std::int64_t fileLength, tagLumImageHeader& h)
{
    std::memset(&h, 0, sizeof h);
    h.version = GetDouble(b, 8);
    GetText(b, 16, 8, h.date, sizeof h.date);
    GetText(b, 24, 8, h.time, sizeof h.time);
    GetText(b, 32, 10, h.operatorName, sizeof h.operatorName);
    h.lineCount = GetInt(b, 48);
    h.startDepth = GetInt(b, 52);
    h.endDepth = GetInt(b, 56);
    h.depthStep = GetInt(b, 60);
    h.width = GetInt(b, 64);
    h.bytesPerPixel = GetInt(b, 68);
    h.colorOrder = GetInt(b, 72);
    h.direction = GetInt(b, 76);
    h.oriented = GetInt(b, 80);
    h.azimuth = GetInt(b, 84);
    h.inclination = GetInt(b, 88);
    h.orientationRef = GetInt(b, 92);
    h.diameter = GetDouble(b, 108);
    h.topDepth = GetDouble(b, 116);
    h.bottomDepth = GetDouble(b, 124);
    h.imageNumber = static_cast<std::int16_t>(b.bytes[132] << 8 | b.bytes[133]);
    h.colorRed = GetColour(b, 0);
    h.colorGreen = GetColour(b, 1);
    h.colorBlue = GetColour(b, 2);
    h.kivAzimuthOffset = GetInt(b, 150);
    GetText(b, 256, 128, h.locality, sizeof h.locality);
    GetText(b, 384, 128, h.boreholeNo, sizeof h.boreholeNo);
    h.fileSize = static_cast<std::int32_t>(std::min<std::int64_t>(fileLength, INT32_MAX));
}

void Encode(const tagLumImageHeader& h, Block& b)
{
    std::memcpy(b.bytes, kSignature, 8);
    PutDouble(b, 8, h.version);
    PutText(b, 16, 8, h.date, sizeof h.date);
    PutText(b, 24, 8, h.time, sizeof h.time);
    PutText(b, 32, 10, h.operatorName, sizeof h.operatorName);
    PutInt(b, 48, h.lineCount);
    PutInt(b, 52, h.startDepth);
    PutInt(b, 56, h.endDepth);
    PutInt(b, 60, h.depthStep);
    PutInt(b, 64, h.width);
    PutInt(b, 68, h.bytesPerPixel);
    PutInt(b, 72, h.colorOrder);
    PutInt(b, 76, h.direction);
    PutInt(b, 80, h.oriented);
    PutInt(b, 84, h.azimuth);
    PutInt(b, 88, h.inclination);
    PutInt(b, 92, h.orientationRef);
    PutDouble(b, 108, h.diameter);
    PutDouble(b, 116, h.topDepth);
    PutDouble(b, 124, h.bottomDepth);
    const auto number = static_cast<std::uint16_t>(h.imageNumber);
    b.bytes[132] = static_cast<unsigned char>(number >> 8);
    b.bytes[133] = static_cast<unsigned char>(number);
    PutColours(b, h);
    PutInt(b, 150, h.kivAzimuthOffset);
    PutText(b, 256, 128, h.locality, sizeof h.locality);
    PutText(b, 384, 128, h.boreholeNo, sizeof h.boreholeNo);
}

class File {
public:
    File(const char* path, int flags)
        : fd_(open(path, flags | O_CLOEXEC))
    {
    }
    ~File()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};
}

// 1 when the header was read; 0 when the file cannot be opened, is shorter
// than the block, or does not carry the signature.
extern "C" __attribute__((visibility("default"))) int vnReadLumImageHeader(
    const char* path, tagLumImageHeader* header, int)
{
    if (path == nullptr || header == nullptr)
        return 0;
    File file(path, O_RDONLY);
    struct stat st { };
    if (file.fd() < 0 || fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    Block block;
    if (!ReadBlock(file.fd(), block) || std::memcmp(block.bytes, kSignature, 8) != 0)
        return 0;
    Decode(block, st.st_size, *header);
    return 1;
}

// 2 when written; 0 when the file cannot be opened for writing; 1 when it is
// shorter than the block or the write failed. A block without the signature
// (a new file's zero block) gets one.
extern "C" __attribute__((visibility("default"))) int vnWriteLumImageHeader(
    const char* path, tagLumImageHeader* header, int)
{
    if (path == nullptr || header == nullptr)
        return 0;
    File file(path, O_RDWR);
    struct stat st { };
    if (file.fd() < 0 || fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    Block block;
    if (!ReadBlock(file.fd(), block))
        return 1;
    Encode(*header, block);
    return WriteBlock(file.fd(), block) ? 2 : 1;
}
