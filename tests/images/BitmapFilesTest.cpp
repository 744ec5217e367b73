/*
 * Checks how RDIBitmap writes, checks and loads BMP and TIFF files. Input comes either from the
 * bitmap's own writers or from MakeBmp and MakeTiff, which build files byte by byte so that single
 * header fields can be bent. Pixel values are computed from their position, so a swapped row,
 * column or colour channel shows up as a wrong value. The expected statuses are 4 for success, 3
 * for content that is refused and 0 for a file that cannot be opened. Files live in a TempDir that
 * each test makes for itself.
 */
#include "images/DIBitmap.h"
#include "platform/Heap.h"
#include "platform/Paths.h"
#include "tests/images/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Stores the low 16 bits of v at a byte offset and grows the string when it is too short, never
// shrinking it. 0x1234 becomes the bytes 34 12, or 12 34 when big is set.
void Put16(std::string& s, std::size_t at, std::uint32_t v, bool big = false)
{
    if (s.size() < at + 2)
        s.resize(at + 2);
    s[at + (big ? 1 : 0)] = static_cast<char>(v & 0xFF);
    s[at + (big ? 0 : 1)] = static_cast<char>((v >> 8) & 0xFF);
}

// The 32-bit counterpart of Put16. Byte i of the value, counted from the lowest, goes to at + i,
// or to at + 3 - i for big-endian files. Negative numbers are passed as their unsigned cast.
void Put32(std::string& s, std::size_t at, std::uint32_t v, bool big = false)
{
    if (s.size() < at + 4)
        s.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        s[at + (big ? 3 - i : i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads little-endian only, from the highest byte down. There is no range check, so at + 4 must
// lie within the string.
std::uint32_t Get32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    // Without the cast to an unsigned byte, a char such as 0xFF could be sign-extended and set the
    // higher bits as well.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<std::uint8_t>(s[at + i]);
    return v;
}

// A hand-made BMP: bottom-up rows of pixel values (x + 3 y) for 8 bits,
// or (x, y, 9) as red, green, blue for 24 bits.
struct BmpSpec {
    int width = 5;
    int height = 3;
    int bits = 8;
    // 40 is the usual info header. With 12 the string starts at 26 bytes, and the field writes in
    // MakeBmp grow it to 50.
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0;
    std::uint32_t colours = 0; // colour table entries written; 0 = full
    std::int64_t pixelOffset = -1; // -1: right after the table
    // Bytes dropped from the end of the finished file, after its size field is written.
    int cutBytes = 0;
};

// Builds the file in order: headers, colour table, optional gap, rows. Values are not checked
// against each other, so a test can ask for a header the reader must refuse. Depths other than 8
// and 24 get rows of zeros.
std::string MakeBmp(const BmpSpec& b)
{
    std::string s(14 + b.headerSize, '\0');
    s[0] = 'B';
    s[1] = 'M';
    Put32(s, 14, b.headerSize);
    Put32(s, 18, static_cast<std::uint32_t>(b.width));
    Put32(s, 22, static_cast<std::uint32_t>(b.height));
    Put16(s, 26, 1);
    Put16(s, 28, static_cast<std::uint32_t>(b.bits));
    Put32(s, 30, b.compression);
    // 2835 pixels per metre is about 72 dots per inch, for both axes.
    Put32(s, 38, 2835);
    Put32(s, 42, 2835);
    Put32(s, 46, b.colours);
    // Only depths up to 8 bits carry a table. Full means 1 << bits entries: 256 for 8 bits, 16 for
    // 4 bits.
    if (b.bits <= 8) {
        const int entries = b.colours != 0 ? static_cast<int>(b.colours) : 1 << b.bits;
        // Entries are stored as blue, green, red and a zero byte. Entry 2 is 254, 253, 253, so
        // exchanging blue with another channel is visible.
        for (int i = 0; i < entries; ++i) {
            // A table of its own: descending grey with a blue tint.
            s.push_back(static_cast<char>(255 - i / 2));
            s.push_back(static_cast<char>(255 - i));
            s.push_back(static_cast<char>(255 - i));
            s.push_back(0);
        }
    }
    // By default the rows follow the table: with 8 bits and a full table that is 14 + 40 + 1024 =
    // 1078.
    const std::uint32_t offset = b.pixelOffset >= 0 ? static_cast<std::uint32_t>(b.pixelOffset) : s.size();
    Put32(s, 10, offset);
    // Fills the gap up to a later pixel offset with zeros; the maximum keeps a small offset from
    // cutting off the table.
    s.resize(std::max<std::size_t>(s.size(), offset));
    // Rows are padded to whole groups of four bytes: 5 pixels of 8 bits give (40 + 31) / 32 * 4 =
    // 8 bytes.
    const int stride = (b.width * b.bits + 31) / 32 * 4;
    for (int fileRow = 0; fileRow < b.height; ++fileRow) {
        // The first row in the file is the bottom one, so with height 3 file row 0 holds y = 2.
        const int y = b.height - 1 - fileRow;
        std::string row(static_cast<std::size_t>(stride), '\0');
        for (int x = 0; x < b.width; ++x) {
            if (b.bits == 8) {
                row[x] = static_cast<char>(x + 3 * y);
            } else if (b.bits == 24) {
                // The channel order in the file is blue, green, red. Coordinates are cut to a
                // byte, so x = 256 is stored as red 0.
                row[3 * x] = 9;
                row[3 * x + 1] = static_cast<char>(y);
                row[3 * x + 2] = static_cast<char>(x);
            }
        }
        s += row;
    }
    // The size is recorded before the cut, so a shortened file still claims its full length.
    Put32(s, 2, static_cast<std::uint32_t>(s.size()));
    s.resize(s.size() - static_cast<std::size_t>(b.cutBytes));
    return s;
}

// One directory entry. Type 3 is a 16-bit and type 4 a 32-bit number; value is the number itself
// or, when the values do not fit in four bytes, their offset in the file.
struct TiffEntry {
    int tag;
    int type;
    std::uint32_t count;
    std::uint32_t value;
};

// A hand-made TIFF: IFD at 8, extra data at 200, pixels at 400 (x, y, 5).
std::string MakeTiff(bool big, int width, int height, std::vector<TiffEntry> entries, bool pixels = true)
{
    // The fixed layout leaves room for 15 entries: 10 + 15 * 12 + 4 = 194, while a sixteenth would
    // run into the data at 200.
    std::string s(400, '\0');
    s[0] = s[1] = big ? 'M' : 'I';
    Put16(s, 2, 42, big);
    Put32(s, 4, 8, big);
    Put16(s, 8, static_cast<std::uint32_t>(entries.size()), big);
    std::size_t at = 10;
    for (const TiffEntry& e : entries) {
        Put16(s, at, static_cast<std::uint32_t>(e.tag), big);
        Put16(s, at + 2, static_cast<std::uint32_t>(e.type), big);
        Put32(s, at + 4, e.count, big);
        // A single short occupies the first two bytes of the value field. Written as four
        // big-endian bytes, 8 would be 00 00 00 08 and read back as a short of 0.
        if (e.type == 3 && e.count == 1)
            Put16(s, at + 8, e.value, big);
        else
            Put32(s, at + 8, e.value, big);
        at += 12;
    }
    // A next-directory offset of 0 ends the chain after this one.
    Put32(s, at, 0, big);
    // Shorts of value 8 for the bits per sample; the entry in RgbEntries points here and uses
    // three of them.
    for (int k = 0; k < 4; ++k)
        Put16(s, 200 + 2 * k, 8, big);
    Put32(s, 220, 400, big); // a strip offset array: two strips, one after the other
    // The second strip starts after half the rows: for 6 x 4 pixels at 400 + 6 * 3 * 2 = 436.
    Put32(s, 224, 400 + static_cast<std::uint32_t>(width * 3 * (height / 2)), big);
    if (pixels) {
        // Unlike the BMP rows, these run from the top down, in red, green, blue order and without
        // padding.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                s.push_back(static_cast<char>(x));
                s.push_back(static_cast<char>(y));
                s.push_back(5);
            }
    }
    return s;
}

// The smallest directory the load tests accept: uncompressed RGB in one strip at 400. It has no
// rows-per-strip, strip byte count or resolution entry, so a reader must manage without them. The
// tests pick entries by index, so their order matters.
std::vector<TiffEntry> RgbEntries(int width, int height)
{
    return {
        { 256, 4, 1, static_cast<std::uint32_t>(width) },
        { 257, 3, 1, static_cast<std::uint32_t>(height) },
        { 258, 3, 3, 200 },
        { 259, 3, 1, 1 },
        { 262, 3, 1, 2 },
        { 273, 4, 1, 400 },
        { 277, 3, 1, 3 },
        { 284, 3, 1, 1 },
    };
}

// Works on its own copy, so the caller's list stays as it was. An entry with the same tag is
// replaced in place; a new tag goes to the end, even when its number is lower than those before
// it.
std::vector<TiffEntry> With(std::vector<TiffEntry> entries, TiffEntry changed)
{
    for (TiffEntry& e : entries)
        if (e.tag == changed.tag) {
            e = changed;
            return entries;
        }
    entries.push_back(changed);
    return entries;
}

// For 24-bit bitmaps only. The row holds blue, green, red, and the result reads as 0xRRGGBB, so x
// = 200, y = 1 with blue 9 is 0xC80109.
std::uint32_t Pixel(RDIBitmap& b, int x, int y)
{
    const std::uint8_t* p = b.RowPointer(y) + 3 * x;
    return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// Creates the bitmap at 400 dots per inch and fills it with values that depend on x and y, cut to
// a byte. A failed ASSERT_EQ leaves only this function; the calling test goes on.
void Numbered(RDIBitmap& b, int width, int height)
{
    int status = 0;
    ASSERT_EQ(b.Create(width, height, 24, 400, status), 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = b.RowPointer(y) + 3 * x;
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 3);
            p[2] = static_cast<std::uint8_t>(x);
        }
}

bool SamePixels(RDIBitmap& a, RDIBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitCount() != b.BitCount())
        return false;
    // Compares the pixel bytes of each row and not the padding: 15 of 16 bytes at width 5. Colour
    // tables are not compared either.
    const int bytes = a.Width() * a.BitCount() / 8;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.RowPointer(y), b.RowPointer(y), static_cast<std::size_t>(bytes)) != 0)
            return false;
    return true;
}
}

TEST(BitmapFiles, BmpWrittenByTheBitmapReadsBackUnchanged)
{
    TempDir dir;
    // Row lengths of 300, 15 and 3 bytes: one needs no padding, the other two need one byte.
    for (auto [w, h] : { std::pair { 100, 10 }, { 5, 3 }, { 1, 1 } }) {
        RDIBitmap written;
        Numbered(written, w, h);
        int status = 0;
        const std::string path = dir.File("out.bmp");
        ASSERT_EQ(written.WriteBmpFile(NativePath(path), status), 1);
        EXPECT_EQ(status, 4);
        const std::string bytes = ReadWholeFile(path);
        const int stride = (3 * w + 3) / 4 * 4;
        // Headers of 54 bytes, the padded rows and four more bytes at the end: 5 x 3 gives 54 + 3
        // * 16 + 4 = 106.
        EXPECT_EQ(bytes.size(), std::size_t(54 + h * stride + 4));
        EXPECT_EQ(Get32(bytes, 2), bytes.size());
        EXPECT_EQ(Get32(bytes, 10), 54u);
        EXPECT_TRUE(written.CheckBmp(nullptr, NativePath(path), status));
        EXPECT_EQ(status, 4);
        RDIBitmap read;
        ASSERT_EQ(read.LoadBmp(nullptr, NativePath(path), 24, 96, status), 1);
        EXPECT_EQ(status, 4);
        EXPECT_TRUE(SamePixels(written, read)) << w << " x " << h;
        // 15748 pixels per metre is the 400 dots per inch the bitmap was created with. The 96
        // passed to LoadBmp does not override what the file states.
        EXPECT_EQ(read.Header()->xPelsPerMeter, 15748);
    }
}

TEST(BitmapFiles, TiffWrittenByTheBitmapReadsBackUnchanged)
{
    TempDir dir;
    RDIBitmap one;
    Numbered(one, 1, 1);
    int status = 0;
    ASSERT_EQ(one.WriteTiffFile(NativePath(dir.File("one.tif")), status), 1);
    EXPECT_EQ(status, 4);
    const std::string bytes = ReadWholeFile(dir.File("one.tif"));
    // 180 bytes precede the pixels, and one pixel adds three.
    ASSERT_EQ(bytes.size(), 183u);
    // Twelve entries of 12 bytes from offset 10 end at 154, where the offset of a next directory
    // stands: 0, none.
    EXPECT_EQ(Get32(bytes, 154), 0u);
    EXPECT_EQ(Get32(bytes, 164), 400u); // the resolution rounds, 399.9992 is 400
    EXPECT_EQ(Get32(bytes, 172), 400u);

    for (auto [w, h] : { std::pair { 7, 5 }, { 64, 1 }, { 1, 40 } }) {
        RDIBitmap written;
        Numbered(written, w, h);
        const std::string path = dir.File("out.tif");
        ASSERT_EQ(written.WriteTiffFile(NativePath(path), status), 1);
        // Rows are stored without padding, so 7 x 5 takes 180 + 105 = 285 bytes.
        EXPECT_EQ(ReadWholeFile(path).size(), std::size_t(180 + 3 * w * h));
        EXPECT_EQ(written.CheckTiff(nullptr, NativePath(path), status), 1);
        EXPECT_EQ(status, 4);
        RDIBitmap read;
        ASSERT_EQ(read.LoadTiff(nullptr, NativePath(path), 24, 400, status), 1);
        EXPECT_EQ(status, 4);
        EXPECT_TRUE(SamePixels(written, read)) << w << " x " << h;
    }
}

TEST(BitmapFiles, TiffOfMoreRowsThanAShortHoldsStoresRowsPerStripAsLong)
{
    TempDir dir;
    RDIBitmap tall;
    // 70000 is above 65535; kept in a short, it would wrap to 4464.
    Numbered(tall, 1, 70000);
    int status = 0;
    const std::string path = dir.File("tall.tif");
    ASSERT_EQ(tall.WriteTiffFile(NativePath(path), status), 1);
    const std::string bytes = ReadWholeFile(path);
    ASSERT_EQ(bytes.size(), 180u + 3 * 70000);
    // Offset 94 is the eighth entry, 10 + 7 * 12. Its first four bytes hold the tag in the low
    // half and the type in the high half; the count follows at 98 and the value at 102.
    EXPECT_EQ(Get32(bytes, 94) & 0xFFFF, 278u);
    EXPECT_EQ(Get32(bytes, 94) >> 16, 4u);
    EXPECT_EQ(Get32(bytes, 102), 70000u);
    RDIBitmap read;
    ASSERT_EQ(read.LoadTiff(nullptr, NativePath(path), 24, 400, status), 1);
    EXPECT_TRUE(SamePixels(tall, read));
}

TEST(BitmapFiles, SavingAnEightBitBitmapIsRefusedWithoutAFile)
{
    TempDir dir;
    RDIBitmap eight, empty;
    int status = 0;
    ASSERT_EQ(eight.Create(4, 4, 8, 400, status), 1);
    // A bitmap of the wrong depth and one that was never created are refused alike.
    for (RDIBitmap* b : { &eight, &empty }) {
        EXPECT_EQ(b->WriteBmpFile(NativePath(dir.File("a.bmp")), status), 0);
        EXPECT_EQ(status, 3);
        EXPECT_EQ(b->WriteTiffFile(NativePath(dir.File("a.tif")), status), 0);
        EXPECT_EQ(status, 3);
    }
    // The refusal must come before the file is opened for writing, or an empty file would be left
    // behind.
    EXPECT_NE(access(dir.File("a.bmp").c_str(), F_OK), 0);
    EXPECT_NE(access(dir.File("a.tif").c_str(), F_OK), 0);
    RDIBitmap colour;
    Numbered(colour, 2, 2);
    EXPECT_EQ(colour.WriteBmpFile(NativePath(dir.File("no/such/dir.bmp")), status), 0);
    // 0 and not 3: the picture could be saved, but its file could not be created.
    EXPECT_EQ(status, 0);
}

TEST(BitmapFiles, EightBitBmpKeepsItsOwnColourTable)
{
    TempDir dir;
    // A full table (0 means 256 entries), a short one, and one that ends at 54 + 255 * 4 = 1074,
    // well before its rows at 3000.
    for (std::uint32_t colours : { 0u, 16u, 255u }) {
        BmpSpec spec;
        spec.colours = colours;
        // A gap between the table and the rows: the pixel offset finds them.
        spec.pixelOffset = colours == 255 ? 3000 : -1;
        const std::string path = dir.File("grey.bmp");
        WriteWholeFile(path, MakeBmp(spec));
        // The depth asked for does not matter here: an 8-bit file stays 8-bit even when 24 is
        // requested.
        for (int bits : { 24, 8 }) {
            RDIBitmap b;
            int status = 0;
            ASSERT_EQ(b.LoadBmp(nullptr, NativePath(path), bits, 400, status), 1) << colours;
            EXPECT_EQ(status, 4);
            EXPECT_EQ(b.BitCount(), 8);
            EXPECT_EQ(b.Width(), 5);
            EXPECT_EQ(b.Height(), 3);
            const std::uint8_t* table = b.ColorTable();
            EXPECT_EQ(table[4 * 2 + 0], 254);
            EXPECT_EQ(table[4 * 2 + 1], 253);
            if (colours == 16) {
                EXPECT_EQ(table[4 * 16], 0); // entries past the file's table stay black
                EXPECT_EQ(b.Header()->clrUsed, 16u);
            }
            // The rows come out top-down: x + 3 y is 4 at (4, 0) and 1 + 3 * 2 = 7 at (1, 2).
            EXPECT_EQ(b.RowPointer(0)[4], 4);
            EXPECT_EQ(b.RowPointer(2)[1], 7);
        }
    }
}

TEST(BitmapFiles, TwentyFourBitBmpLoadsAsRgb332WhenEightBitsAreAsked)
{
    TempDir dir;
    BmpSpec spec;
    spec.bits = 24;
    spec.width = 300; // file x = red
    spec.height = 2;
    const std::string path = dir.File("colour.bmp");
    WriteWholeFile(path, MakeBmp(spec));
    RDIBitmap b;
    int status = 0;
    ASSERT_EQ(b.LoadBmp(nullptr, NativePath(path), 8, 400, status), 1);
    EXPECT_EQ(b.BitCount(), 8);
    // At x = 200, y = 1 the file holds red 200, green 1 and blue 9, which the loader packs into
    // one byte.
    EXPECT_EQ(b.RowPointer(1)[200], RDIBitmap::Rgb332(200, 1, 9));
    RDIBitmap colour;
    ASSERT_EQ(colour.LoadBmp(nullptr, NativePath(path), 24, 400, status), 1);
    EXPECT_EQ(Pixel(colour, 200, 1), 0xC80109u);
}

TEST(BitmapFiles, BmpReaderRefusesWhatItCannotShowAndKeepsThePicture)
{
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    };
    BmpSpec base;
    // Applies one change to a copy of the base spec. Faults that a spec cannot express are patched
    // into the finished bytes instead.
    auto make = [&](auto change) {
        BmpSpec s = base;
        change(s);
        return MakeBmp(s);
    };
    std::string notBm = MakeBmp(base);
    notBm[0] = 'M';
    std::string topDown = MakeBmp(base);
    // A negative height marks rows stored from the top down.
    Put32(topDown, 22, static_cast<std::uint32_t>(-3));
    std::string zeroWidth = MakeBmp(base);
    Put32(zeroWidth, 18, 0);
    std::string tooManyColours = MakeBmp(base);
    Put32(tooManyColours, 46, 257);
    std::string hugeHeader = MakeBmp(base);
    // Adding the 14-byte file header and a 1024-byte table to this size passes the largest signed
    // 32-bit number, so a wrapped sum could look small.
    Put32(hugeHeader, 14, 0x7FFFFFF0);
    std::string pixelsPastEnd = MakeBmp(base);
    // Leaves 4 bytes after the offset where three rows of 8 are needed.
    Put32(pixelsPastEnd, 10, static_cast<std::uint32_t>(pixelsPastEnd.size() - 4));
    std::string hugeWidth = MakeBmp(base);
    Put32(hugeWidth, 18, 0x7FFFFFFF);
    std::string hugeBoth = make([](BmpSpec& s) { s.bits = 24; });
    Put32(hugeBoth, 18, 0x7FFFFFFF);
    // At 24 bits a row is about 6.4 billion bytes, and times the height that exceeds the signed
    // 64-bit range. The size check must not rest on that plain product.
    Put32(hugeBoth, 22, 0x7FFFFFFF);
    const Case cases[] = {
        { "not BM", notBm, 3 },
        { "4 bits", make([](BmpSpec& s) { s.bits = 4; }), 3 },
        { "1 bit", make([](BmpSpec& s) { s.bits = 1; }), 3 },
        { "16 bits", make([](BmpSpec& s) { s.bits = 16; }), 3 },
        { "32 bits", make([](BmpSpec& s) { s.bits = 32; }), 3 },
        { "RLE8", make([](BmpSpec& s) { s.compression = 1; }), 3 },
        { "bit fields", make([](BmpSpec& s) {
             s.bits = 24;
             s.compression = 3;
         }),
            3 },
        { "top-down", topDown, 3 },
        { "zero width", zeroWidth, 3 },
        { "core header", make([](BmpSpec& s) { s.headerSize = 12; }), 3 },
        { "header past the end", hugeHeader, 3 },
        { "more than 256 colours", tooManyColours, 3 },
        { "rows cut short", make([](BmpSpec& s) { s.cutBytes = 1; }), 3 },
        { "pixels past the end", pixelsPastEnd, 3 },
        { "width beyond the file", hugeWidth, 3 },
        { "rows beyond any file", hugeBoth, 3 },
        { "only the file header", std::string("BM") + std::string(12, '\0'), 3 },
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("bad.bmp");
        WriteWholeFile(path, c.bytes);
        RDIBitmap b;
        int status = -1;
        ASSERT_EQ(b.Create(2, 2, 24, 400, status), 1);
        b.FillRows(0, 2, 1, 2, 3);
        EXPECT_FALSE(b.CheckBmp(nullptr, NativePath(path), status));
        EXPECT_EQ(status, c.status);
        // Filled again so that the pixel compared at the end depends on the load alone.
        b.FillRows(0, 2, 1, 2, 3);
        EXPECT_EQ(b.LoadBmp(nullptr, NativePath(path), 24, 400, status), 0);
        EXPECT_EQ(status, c.status);
        ASSERT_EQ(b.Width(), 2);
        // The 2 x 2 picture from before must still be there: a refused load may not resize or
        // overwrite it.
        EXPECT_EQ(Pixel(b, 1, 1), 0x010203u);
    }
    RDIBitmap b;
    // Starts at a value no call is expected to report, so the 0 below shows that the load sets the
    // status when the file is missing.
    int status = -1;
    EXPECT_EQ(b.LoadBmp(nullptr, NativePath(dir.File("missing.bmp")), 24, 400, status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(b.CheckBmp(nullptr, NativePath(dir.File("missing.bmp")), status));
    EXPECT_EQ(status, 0);
}

TEST(BitmapFiles, HandMadeTiffsLoadInEitherByteOrder)
{
    TempDir dir;
    struct Case {
        const char* name;
        bool big;
        std::vector<TiffEntry> entries;
    };
    // Each entry list is the plain one with at most one change. The single bits value is stored in
    // the entry itself and stands for all three samples.
    const Case cases[] = {
        { "little-endian", false, RgbEntries(6, 4) },
        { "big-endian", true, RgbEntries(6, 4) },
        { "word-aligned compression", false, With(RgbEntries(6, 4), { 259, 3, 1, 32771 }) },
        { "two contiguous strips", true, With(RgbEntries(6, 4), { 273, 4, 2, 220 }) },
        { "full image subfile", false, With(RgbEntries(6, 4), { 255, 3, 1, 1 }) },
        { "one bits value", false, With(RgbEntries(6, 4), { 258, 3, 1, 8 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("in.tif");
        WriteWholeFile(path, MakeTiff(c.big, 6, 4, c.entries));
        for (int bits : { 24, 8 }) {
            RDIBitmap b;
            int status = -1;
            ASSERT_EQ(b.LoadTiff(nullptr, NativePath(path), bits, 96, status), 1);
            EXPECT_EQ(status, 4);
            EXPECT_EQ(b.BitCount(), bits);
            // These files carry no resolution, so the 96 passed in counts: 96 / 0.0254 is 3779.5,
            // cut to 3779.
            EXPECT_EQ(b.Header()->xPelsPerMeter, 3779);
            if (bits == 24) {
                // Rows 3 and 0 lie in different strips in the two-strip case, so both strip
                // offsets are used.
                EXPECT_EQ(Pixel(b, 5, 3), 0x050305u);
                EXPECT_EQ(Pixel(b, 2, 0), 0x020005u);
            } else {
                EXPECT_EQ(b.RowPointer(3)[5], RDIBitmap::Rgb332(5, 3, 5));
            }
        }
    }
}

TEST(BitmapFiles, TiffReaderRefusesWhatItCannotShow)
{
    const int w = 6;
    const int h = 4;
    const auto rgb = RgbEntries(w, h);
    // The directory ends at 110 and survives the cut, but the bits values at 200 and the pixels at
    // 400 are gone.
    std::string shortFile = MakeTiff(false, w, h, rgb).substr(0, 152);
    std::string badMark = MakeTiff(false, w, h, rgb);
    badMark[1] = 'M';
    std::string ifdPastEnd = MakeTiff(false, w, h, rgb);
    // Only one byte is left at the offset, too few for the two-byte entry count.
    Put32(ifdPastEnd, 4, static_cast<std::uint32_t>(ifdPastEnd.size() - 1));
    std::string tooManyEntries = MakeTiff(false, w, h, rgb);
    Put16(tooManyEntries, 8, 1025);
    std::string entriesPastEnd = MakeTiff(false, w, h, rgb);
    Put32(entriesPastEnd, 4, static_cast<std::uint32_t>(entriesPastEnd.size() - 30));
    // Five entries need 2 + 5 * 12 = 62 bytes, and only 30 remain.
    Put16(entriesPastEnd, entriesPastEnd.size() - 30, 5);
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    };
    // Lists written out by index leave one entry out: rgb[4] is the photometric entry, rgb[2] the
    // bits per sample. In the huge image 0x10000 * 0x10000 is 2^32, which would wrap to 0 in 32
    // bits and pass for an empty picture.
    const Case cases[] = {
        { "152 bytes", shortFile, 3 },
        { "neither II nor MM", badMark, 3 },
        { "IFD past the end", ifdPastEnd, 3 },
        { "more than 1024 entries", tooManyEntries, 3 },
        { "entries past the end", entriesPastEnd, 3 },
        { "no width", MakeTiff(false, w, h, With(rgb, { 256, 4, 1, 0 })), 3 },
        { "LZW", MakeTiff(false, w, h, With(rgb, { 259, 3, 1, 5 })), 3 },
        { "grey", MakeTiff(false, w, h, With(rgb, { 262, 3, 1, 1 })), 3 },
        { "no photometric", MakeTiff(false, w, h, { rgb[0], rgb[1], rgb[2], rgb[3], rgb[5], rgb[6] }), 3 },
        { "16 bits per sample", MakeTiff(false, w, h, With(rgb, { 258, 3, 1, 16 })), 3 },
        { "no bits per sample", MakeTiff(false, w, h, { rgb[0], rgb[1], rgb[3], rgb[4], rgb[5], rgb[6] }),
            3 },
        { "bits values past the end", MakeTiff(false, w, h, With(rgb, { 258, 3, 3, 0xFFFFFF00 })), 3 },
        { "four samples", MakeTiff(false, w, h, With(rgb, { 277, 3, 1, 4 })), 3 },
        { "planar", MakeTiff(false, w, h, With(rgb, { 284, 3, 1, 2 })), 3 },
        { "reduced image", MakeTiff(false, w, h, With(rgb, { 254, 4, 1, 1 })), 3 },
        { "page subfile", MakeTiff(false, w, h, With(rgb, { 255, 3, 1, 3 })), 3 },
        { "strip past the end", MakeTiff(false, w, h, With(rgb, { 273, 4, 1, 0x7FFFFFFF })), 3 },
        { "strip array past the end", MakeTiff(false, w, h, With(rgb, { 273, 4, 2, 0xFFFFFFF0 })), 3 },
        { "pixels cut short", MakeTiff(false, w, h, rgb).substr(0, 400 + w * h * 3 - 1), 3 },
        { "huge image",
            MakeTiff(false, w, h, With(With(rgb, { 256, 4, 1, 0x10000 }), { 257, 4, 1, 0x10000 })), 3 },
        { "largest image",
            MakeTiff(false, w, h, With(With(rgb, { 256, 4, 1, 0x7FFFFFFF }), { 257, 4, 1, 0x7FFFFFFF })), 3 },
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("bad.tif");
        WriteWholeFile(path, c.bytes);
        RDIBitmap b;
        int status = -1;
        ASSERT_EQ(b.Create(2, 2, 24, 400, status), 1);
        // Filled once before both calls, so the pixel compared at the end shows that neither the
        // check nor the load touched the picture.
        b.FillRows(0, 2, 1, 2, 3);
        EXPECT_EQ(b.CheckTiff(nullptr, NativePath(path), status), 0);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(b.LoadTiff(nullptr, NativePath(path), 24, 400, status), 0);
        EXPECT_EQ(status, c.status);
        ASSERT_EQ(b.Width(), 2);
        EXPECT_EQ(Pixel(b, 1, 1), 0x010203u);
    }
    RDIBitmap b;
    int status = -1;
    EXPECT_EQ(b.LoadTiff(nullptr, NativePath(dir.File("missing.tif")), 24, 400, status), 0);
    EXPECT_EQ(status, 0);
}

// Damaged headers of valid files: every load either succeeds or refuses,
// and the sanitizers see no read outside the file's bytes.
TEST(BitmapFiles, DamagedHeadersNeverCrashTheReaders)
{
    TempDir dir;
    RDIBitmap source;
    Numbered(source, 9, 6);
    int status = 0;
    const std::string bmpPath = dir.File("good.bmp");
    const std::string tiffPath = dir.File("good.tif");
    ASSERT_EQ(source.WriteBmpFile(NativePath(bmpPath), status), 1);
    ASSERT_EQ(source.WriteTiffFile(NativePath(tiffPath), status), 1);
    BmpSpec eight;
    // Seven colours make a table of 28 bytes, which ends at 54 + 28 = 82, the span given below.
    eight.colours = 7;
    const struct {
        std::string bytes;
        bool tiff;
        // Damage falls only on the first span bytes, which hold the headers, tables and offsets;
        // changed pixels would test nothing. For the last file 230 takes in the strip offsets at
        // 220.
        std::size_t span;
    } files[] = {
        { ReadWholeFile(bmpPath), false, 54 },
        { MakeBmp(eight), false, 82 },
        { ReadWholeFile(tiffPath), true, 180 },
        { MakeTiff(true, 6, 4, With(RgbEntries(6, 4), { 273, 4, 2, 220 })), true, 230 },
    };
    // A fixed seed gives the same damage in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so they are dropped before
        // the remainders are taken.
        return seed >> 8;
    };
    const std::string path = dir.File("damaged");
    for (const auto& f : files) {
        for (int round = 0; round < 400; ++round) {
            std::string bytes = f.bytes;
            const int flips = 1 + static_cast<int>(next() % 4);
            for (int i = 0; i < flips; ++i)
                bytes[next() % f.span] = static_cast<char>(next());
            // About one round in five also cuts the file, possibly down to nothing. This must
            // follow the byte changes, which index up to span and need the full length.
            if (next() % 5 == 0)
                bytes.resize(next() % bytes.size());
            WriteWholeFile(path, bytes);
            // One bitmap serves both depths and the check, so the second load meets whatever the
            // first one left.
            RDIBitmap b;
            for (int bits : { 8, 24 }) {
                const int loaded = f.tiff ? b.LoadTiff(nullptr, NativePath(path), bits, 400, status)
                                          : b.LoadBmp(nullptr, NativePath(path), bits, 400, status);
                // Success must come with status 4 and refusal with 1 to 3. 0 is not accepted,
                // because the file is there and can be opened.
                ASSERT_TRUE(loaded == 1 ? status == 4 : status >= 1 && status <= 3) << status;
            }
            if (f.tiff)
                b.CheckTiff(nullptr, NativePath(path), status);
            else
                b.CheckBmp(nullptr, NativePath(path), status);
            ASSERT_TRUE(status >= 1 && status <= 4);
        }
    }
}

TEST(BitmapFiles, ATiffReadsWhatItsDirectoryPointsAtNotTheWholeFile)
{
    TempDir dir;
    const std::string path = dir.File("padded.tif");
    WriteWholeFile(path, MakeTiff(false, 1, 1, RgbEntries(1, 1)));
    // A terabyte of (sparse) padding after the pixels: more than any block may hold.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(Heap::kMaxBlockBytes) + 4096), 0);
    // With a heap passed in, a loader that asked for a block as large as the file would exceed
    // kMaxBlockBytes. Success shows that it reads only the parts it needs.
    Heap heap;
    RDIBitmap b;
    int status = -1;
    ASSERT_EQ(b.LoadTiff(&heap, NativePath(path), 24, 400, status), 1);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(Pixel(b, 0, 0), 0x000005u);
    EXPECT_EQ(b.CheckTiff(&heap, NativePath(path), status), 1);
    EXPECT_EQ(status, 4);
}

// Loads one after another into one bitmap reuse the block of the picture
// before when the sizes agree: every load shows its own file, with the
// bytes after each row's pixels cleared, and a refused one keeps the picture.
TEST(BitmapFiles, TiffLoadsInARowEachShowTheirOwnPicture)
{
    TempDir dir;
    const std::string tall = dir.File("tall.tif");
    const std::string wide = dir.File("wide.tif");
    const std::string short_ = dir.File("short.tif");
    RDIBitmap a, b;
    Numbered(a, 5, 7); // rows of 15 bytes in 16
    Numbered(b, 7, 5);
    int status = 0;
    ASSERT_EQ(a.WriteTiffFile(NativePath(tall), status), 1);
    ASSERT_EQ(b.WriteTiffFile(NativePath(wide), status), 1);
    // Two bytes short of 180 + 105 = 285, so only the last row is incomplete.
    WriteWholeFile(short_, ReadWholeFile(tall).substr(0, 180 + 3 * 5 * 7 - 2));
    for (bool own : { true, false }) {
        // Declared before the bitmap, so it is destroyed after it and outlives blocks the bitmap
        // may still hold.
        Heap heap;
        RDIBitmap loaded;
        // Stale bytes where the row padding lies.
        ASSERT_EQ(loaded.Create(5, 7, 24, 400, status), 1);
        for (int y = 0; y < 7; ++y)
            std::memset(loaded.RowPointer(y), 0xAB, static_cast<std::size_t>(loaded.Stride()));
        // The order covers the same size twice, changes of size both ways, and a refused file
        // between two good ones of its size. It ends on the wide file, which the comparison after
        // the loop relies on.
        for (const std::string* path : { &tall, &tall, &wide, &tall, &tall, &short_, &tall, &wide, &wide }) {
            // Compares addresses, not names: the list holds pointers to the three strings above.
            const bool refused = path == &short_;
            RDIBitmap& expected = path == &wide ? b : a;
            EXPECT_EQ(
                loaded.LoadTiff(own ? nullptr : &heap, NativePath(*path), 24, 400, status), refused ? 0 : 1);
            if (refused)
                continue;
            ASSERT_TRUE(SamePixels(loaded, expected)) << *path;
            // SamePixels skips the padding, so it is checked here: one byte a row for the tall
            // file (15 of 16), three for the wide one (21 of 24). A reused block would still show
            // 0xAB there if the loader did not clear it.
            const int used = loaded.Width() * 3;
            for (int y = 0; y < loaded.Height(); ++y)
                for (int x = used; x < loaded.Stride(); ++x)
                    EXPECT_EQ(loaded.RowPointer(y)[x], 0) << *path << " row " << y;
        }
        EXPECT_TRUE(SamePixels(loaded, b));
    }
}
