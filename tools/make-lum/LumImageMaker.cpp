/*
 * Writes synthetic borehole images: a Lum file with tagged line records, or a KIV header file with
 * a picture beside it. Both writers first put down a 512-byte zero block, close the file and then
 * let the header library fill the header in by path. Pixels come from TexturedPixel or, in Lum
 * files only, from CodedPixel, and both depend on nothing but their arguments, so the same
 * description gives the same pixels. Failures come back as text, and an empty string means
 * success.
 */
#include "tools/make-lum/LumImageMaker.h"

#include "images/DIBitmap.h"
#include "model/LumImageHeader.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Closes the file on early returns. The writers call release() before their own fclose, since a
// deleter could not report a failed close.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Mixes the bits of a number so that neighbouring inputs give unrelated outputs. It keeps no
// state, so the grain of a pixel does not depend on the order in which pixels are made.
std::uint32_t Noise(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A brownish rock wall with grain, banding and the dark traces.
tagRgb TexturedPixel(const tagLumImageSpec& spec, int line, int column)
{
    const double band = 20 * std::sin(line * 0.013) + 12 * std::sin(line * 0.071 + column * 0.002);
    // The remainder 0 to 40 becomes a grain of -20 to 20. With a band of at most 32 either way,
    // the shade stays between 98 and 202 before traces darken it.
    const int grain = static_cast<int>(Noise(std::uint32_t(line) * 7919u + std::uint32_t(column)) % 41) - 20;
    double shade = 150 + band + grain;
    // Wall azimuth + 180 of the column: a line spans a turn from -180, or
    // half a turn from the reference's quarter.
    const bool halfTurn = spec.orientationReference >= 1 && spec.orientationReference <= 4;
    // The reference is the index, and entry 0 is a placeholder. With reference 2 and width 360,
    // column 90 has the angle 180 + 45 = 225, which is wall azimuth 45.
    static constexpr double kHalfTurnStart[] = { 0, 90, 180, 270, 0 };
    const double columnAngle = halfTurn
        ? kHalfTurnStart[spec.orientationReference] + 180.0 * column / spec.width
        : 360.0 * column / spec.width;
    for (const tagLumTrace& t : spec.traces) {
        const double angle = (columnAngle - t.phase) * kPi / 180;
        // The cosine is 1 where the angle equals the phase, which puts the largest line number,
        // and so the deepest point, there.
        const double centre = t.centreLine + t.amplitude * std::cos(angle);
        const double d = std::fabs(line - centre);
        if (d < 2.5)
            shade *= 0.25 + 0.3 * d;
    }
    const auto c = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); };
    return { c(shade * 1.05), c(shade * 0.85), c(shade * 0.62) };
}

} // namespace

tagLumTrace PlaneTrace(double centreLine, double amplitudeLines, double deepestAzimuth)
{
    // An azimuth of 270 becomes 450 and then phase 90. A negative result does no harm, as the
    // phase is only used inside a cosine.
    return { centreLine, amplitudeLines, std::fmod(deepestAzimuth + 180.0, 360.0) };
}

namespace {

std::string Fail(const std::string& what, const std::string& path)
{
    return what + ": " + path;
}

// Fills the fields that both file kinds share. Depths go in twice, in metres and in units of 1e-5
// m, and the two must agree.
void FillHeader(tagLumImageHeader& h, const tagLumImageSpec& spec)
{
    h.version = spec.version;
    // Fixed text instead of the clock keeps repeated runs identical. snprintf cuts the text to the
    // field and always ends it with a zero.
    std::snprintf(h.date, sizeof h.date, "%s", "26/12/31");
    std::snprintf(h.time, sizeof h.time, "%s", "10:00:00");
    std::snprintf(h.locality, sizeof h.locality, "%s", "Sample site");
    std::snprintf(h.boreholeNo, sizeof h.boreholeNo, "%s", "BH-1");
    std::snprintf(h.operatorName, sizeof h.operatorName, "%s", "make-lum");
    h.diameter = spec.diameter;
    h.topDepth = spec.startDepth * 1e-5;
    // The bottom is the depth of the last line itself, hence lines - 1: start 1000000, 100 lines
    // and step 100 give 1009900, or 10.099 m. The product is formed in double here and in 64 bits
    // for endDepth, so it cannot overflow an int.
    h.bottomDepth = (spec.startDepth + double(spec.lines - 1) * spec.depthStep) * 1e-5;
    h.inclination = spec.inclination;
    h.orientationRef = spec.orientationReference;
    h.direction = spec.direction;
    h.lineCount = spec.lines;
    h.startDepth = spec.startDepth;
    h.endDepth = static_cast<std::int32_t>(spec.startDepth + std::int64_t(spec.lines - 1) * spec.depthStep);
    h.depthStep = spec.depthStep;
    h.width = spec.width;
    h.bytesPerPixel = spec.bytesPerPixel;
    h.colorOrder = spec.colorOrder;
}

// The tag a reader expects in record `record` (file order).
std::int32_t TagOf(const tagLumImageSpec& spec, std::int64_t record)
{
    // From version 4 on, tags count from 0 in file order, whatever the start depth and direction:
    // record 2 at step 100 is tagged 200.
    if (spec.version >= 4)
        return static_cast<std::int32_t>(record * spec.depthStep);
    // Versions 1.0 and 2.0 store depths in 1e-4 m, other old ones in 1e-5 m. With start 1000000
    // and step 100, record 2 is tagged 100020 in version 2.0 and 1000200 in version 3.0.
    const bool tenths = spec.version == 1.0 || spec.version == 2.0;
    const std::int64_t first = tenths ? spec.startDepth / 10 : spec.startDepth;
    const std::int64_t step = tenths ? spec.depthStep / 10 : spec.depthStep;
    // Old reversed files keep each line's own depth in its tag.
    const std::int64_t line = spec.direction == -1 ? spec.lines - 1 - record : record;
    return static_cast<std::int32_t>(first + line * step);
}

void PutTag(std::uint8_t* p, std::int32_t tag)
{
    // The tag is stored with its highest byte first on any host: 100020 becomes 00 01 86 B4. The
    // unsigned copy keeps the shifts free of sign bits.
    const auto v = static_cast<std::uint32_t>(tag);
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}
}

tagRgb CodedPixel(int line, int column)
{
    return { static_cast<std::uint8_t>(line), static_cast<std::uint8_t>(column),
        static_cast<std::uint8_t>(((line >> 8) & 0x0F) | ((column >> 8) & 0x0F) << 4) };
}

std::string WriteLumImage(const std::string& path, const tagLumImageSpec& spec)
{
    if (spec.width <= 0 || spec.lines <= 0 || spec.depthStep <= 0
        || (spec.bytesPerPixel != 1 && spec.bytesPerPixel != 3 && spec.bytesPerPixel != 4))
        return "bad image description";
    int stride = spec.bytesPerPixel;
    // Colour records of the old versions have a fixed pixel size, so bytesPerPixel 3 or 4 makes no
    // difference there. Version 1.0 uses 4 bytes with the colours behind a leading one, which
    // firstColour skips.
    if (spec.version < 4 && spec.bytesPerPixel != 1)
        stride = spec.version == 1.0 ? 4 : 3;
    const int firstColour = spec.version == 1.0 ? 1 : 0;
    // In BGR order red is at offset 2 and blue at 0; in RGB order they swap. Version 1.0 moves all
    // three up by one.
    const int redAt = (spec.colorOrder == 1 ? 0 : 2) + firstColour;
    const int greenAt = 1 + firstColour;
    const int blueAt = (spec.colorOrder == 1 ? 2 : 0) + firstColour;
    const std::size_t recordSize = 4 + std::size_t(spec.width) * stride;

    File file(std::fopen(path.c_str(), "wb"));
    if (file == nullptr)
        return Fail("cannot create", path);
    // Room for the header. The records have to start at byte 512, and the header library fills the
    // block in at the end.
    std::vector<std::uint8_t> block(512, 0);
    bool ok = std::fwrite(block.data(), 1, block.size(), file.get()) == block.size();
    // Records go out in batches so big benchmark files write quickly.
    const int batch = std::max<int>(1, static_cast<int>((1 << 20) / recordSize));
    std::vector<std::uint8_t> buffer(recordSize * batch);
    for (int first = 0; ok && first < spec.lines; first += batch) {
        const int count = std::min(batch, spec.lines - first);
        // Clearing gives the spare byte of four-byte pixels a defined value of 0, since the loop
        // below writes only the three colours.
        std::memset(buffer.data(), 0, buffer.size());
        for (int i = 0; i < count; ++i) {
            const int record = first + i;
            // In a reversed file record 0 holds the deepest line. The tag is made from the record
            // number, the pixels from the line number.
            const int line = spec.direction == -1 ? spec.lines - 1 - record : record;
            std::uint8_t* r = buffer.data() + recordSize * i;
            PutTag(r, TagOf(spec, record));
            std::uint8_t* p = r + 4;
            for (int x = 0; x < spec.width; ++x, p += stride) {
                const tagRgb c = spec.textured ? TexturedPixel(spec, line, x) : CodedPixel(line, x);
                if (spec.bytesPerPixel == 1) {
                    // The weights add up to 100, so white stays 255 and the result always fits a
                    // byte.
                    p[0] = static_cast<std::uint8_t>((c.r * 30 + c.g * 59 + c.b * 11) / 100);
                } else {
                    p[redAt] = c.r;
                    p[greenAt] = c.g;
                    p[blueAt] = c.b;
                }
            }
        }
        ok = std::fwrite(buffer.data(), recordSize, count, file.get()) == std::size_t(count);
    }
    std::vector<std::uint8_t> filler(recordSize, 0);
    // Only the tag is set to 0xFFFFFFFF; the pixels of a filler record stay 0.
    std::memset(filler.data(), 0xFF, 4);
    for (int i = 0; ok && i < spec.fillerRecords; ++i)
        ok = std::fwrite(filler.data(), 1, recordSize, file.get()) == recordSize;
    if (ok && spec.partialRecordBytes > 0) {
        std::vector<std::uint8_t> partial(static_cast<std::size_t>(spec.partialRecordBytes), 0x11);
        ok = std::fwrite(partial.data(), 1, partial.size(), file.get()) == partial.size();
    }
    // Buffered data may fail to reach the disk only on closing, so the result of fclose counts
    // too. It stands first in the condition so that the file is closed even when a write has
    // failed.
    if (std::fclose(file.release()) != 0 || !ok)
        return Fail("cannot write", path);

    tagLumImageHeader header {};
    FillHeader(header, spec);
    // The library gets the path and not our stream, so this has to follow the close above. A
    // result other than 2 is treated as failure.
    if (WriteLumImageHeader(NativePath(path), &header) != 2)
        return Fail("cannot write the header (is libLumImgHd.so beside the program?)", path);
    return {};
}

std::string WriteKivImage(const std::string& headerPath, const tagKivImageSpec& spec)
{
    if (spec.width <= 0 || spec.height <= 0)
        return "bad image description";
    {
        File file(std::fopen(headerPath.c_str(), "wb"));
        if (file == nullptr)
            return Fail("cannot create", headerPath);
        std::vector<std::uint8_t> block(512, 0);
        const bool ok = std::fwrite(block.data(), 1, block.size(), file.get()) == block.size();
        if (std::fclose(file.release()) != 0 || !ok)
            return Fail("cannot write", headerPath);
    }
    // A Lum description with the same size and depths lets the header and texture code above serve
    // for the KIV pair. It has no traces, so the picture shows plain wall.
    tagLumImageSpec lum;
    lum.version = 4.0;
    lum.width = spec.width;
    lum.lines = spec.height;
    lum.startDepth = static_cast<int>(std::lround(spec.topDepth * 100000));
    // For 10 to 10.5 m over 480 rows the step is 50000 / 480, rounded to 104. The minimum of 1
    // keeps a very short range from giving a step of 0.
    lum.depthStep = std::max(
        1, static_cast<int>(std::lround((spec.bottomDepth - spec.topDepth) * 100000 / spec.height)));
    tagLumImageHeader header {};
    FillHeader(header, lum);
    // The rounded step would put the bottom at 10.49816 m in that example, so the exact depths
    // replace the computed ones.
    header.topDepth = spec.topDepth;
    header.bottomDepth = spec.bottomDepth;
    header.kivAzimuthOffset = spec.azimuthOffset;
    if (WriteLumImageHeader(NativePath(headerPath), &header) != 2)
        return Fail("cannot write the header (is libLumImgHd.so beside the program?)", headerPath);

    RDIBitmap picture;
    int status = 0;
    if (picture.Create(spec.width, spec.height, 24, 400, status) == 0)
        return "out of memory";
    lum.textured = true;
    for (int y = 0; y < spec.height; ++y) {
        std::uint8_t* row = picture.RowPointer(y);
        for (int x = 0; x < spec.width; ++x) {
            const tagRgb c = TexturedPixel(lum, y, x);
            // The rows of the 24-bit picture hold blue first.
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
    }
    const auto dot = headerPath.find_last_of('.');
    const auto slash = headerPath.find_last_of('/');
    // A dot counts as an extension only behind the last slash: "a/wall.HDR" gives "a/wall", while
    // "out.d/wall" stays whole.
    const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
        ? headerPath.substr(0, dot)
        : headerPath;
    const std::string picturePath = base + (spec.tiff ? ".tif" : ".bmp");
    const int written = spec.tiff ? picture.WriteTiffFile(NativePath(picturePath), status)
                                  : picture.WriteBmpFile(NativePath(picturePath), status);
    if (written == 0)
        return Fail("cannot write the picture", picturePath);
    return {};
}
