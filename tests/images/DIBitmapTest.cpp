/*
 * GoogleTest cases that pin down how RDIBitmap creates its pixel block, addresses rows, fills,
 * copies, flips, mirrors and stretches, and which heap holds the block. The tests build small
 * bitmaps, run one operation and compare pixels or raw bytes with values worked out by hand or by
 * a plain loop. Rows count from the top of the picture, while memory runs bottom-up, so a higher
 * row number means a lower address. RowPointer also moves a row cursor kept in the bitmap, which
 * the helpers below therefore disturb whenever they touch a pixel.
 */
#include "images/DIBitmap.h"
#include "platform/Heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {
// Writes one 24-bit pixel, stored blue first and red last. Nothing checks x or the bit depth, so
// callers must stay within the width of a 24-bit bitmap that has pixels.
void SetPixel(RDIBitmap& b, int x, int y, int red, int green, int blue)
{
    std::uint8_t* p = b.RowPointer(y) + 3 * x;
    p[0] = static_cast<std::uint8_t>(blue);
    p[1] = static_cast<std::uint8_t>(green);
    p[2] = static_cast<std::uint8_t>(red);
}

// Pixel (x, y) of a 24-bit bitmap as 0xRRGGBB.
std::uint32_t Pixel(RDIBitmap& b, int x, int y)
{
    const std::uint8_t* p = b.RowPointer(y) + 3 * x;
    return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// Every pixel encodes its position, so moved rows and columns show.
void Number(RDIBitmap& b)
{
    // Red takes the row and green the column, so source pixel (2, 1) reads back as 0x010207. Both
    // values are cut to a byte, which keeps positions distinct only up to 256 rows and columns.
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            SetPixel(b, x, y, y, x, 7);
}
}

TEST(DIBitmap, CreateNormalisesBitsAndResolution)
{
    // A depth other than 8 ends up as 24. Resolution is dpi / 0.0254 with the fraction dropped: 96
    // gives 3779.5, stored as 3779. The values 0 and 5000 are replaced by 400 dpi, while 1 and
    // 4096 are still accepted.
    const struct {
        int bits, dpi, expectBits, expectPels;
    } cases[] = {
        { 24, 400, 24, 15748 },
        { 16, 400, 24, 15748 },
        { 32, 96, 24, 3779 },
        { 8, 0, 8, 15748 },
        { 24, 5000, 24, 15748 },
        { 8, 4096, 8, 161259 },
        { 1, 1, 24, 39 },
    };
    for (const auto& c : cases) {
        RDIBitmap b;
        int status = 0;
        ASSERT_EQ(b.Create(5, 3, c.bits, c.dpi, status), 1);
        EXPECT_EQ(status, 4);
        EXPECT_EQ(b.BitCount(), c.expectBits) << c.bits;
        EXPECT_EQ(b.Header()->xPelsPerMeter, c.expectPels) << c.dpi;
        EXPECT_EQ(b.Header()->yPelsPerMeter, c.expectPels) << c.dpi;
        EXPECT_EQ(b.Header()->size, 40u);
        EXPECT_EQ(b.Header()->planes, 1);
        // Rows are padded to a multiple of four bytes: five pixels take 5 bytes, padded to 8, or
        // 15 bytes, padded to 16.
        EXPECT_EQ(b.Stride(), c.expectBits == 8 ? 8 : 16);
        EXPECT_EQ(b.RowPointer(0)[0], 0);
    }
}

TEST(DIBitmap, RefusedSizesLeaveTheBitmapEmptyWithStatusTwo)
{
    // The last pair has a positive size, but its row length in bytes, 3 * 0x7FFFFFFF, no longer
    // fits a 32-bit int, so it must be refused like a zero or negative side.
    for (auto [w, h] : { std::pair { 0, 5 }, { 5, 0 }, { -1, 5 }, { 0x7FFFFFFF, 2 } }) {
        RDIBitmap b;
        int status = 0;
        EXPECT_EQ(b.Create(w, h, 24, 400, status), 0);
        EXPECT_EQ(status, 2);
        EXPECT_FALSE(b.HasPixels());
        EXPECT_EQ(b.RowPointer(0), nullptr);
        EXPECT_EQ(b.Stride(), 0);
    }
}

TEST(DIBitmap, EightBitBitmapsCarryTheFixedRgb332Table)
{
    RDIBitmap b;
    int status = 0;
    ASSERT_EQ(b.Create(4, 2, 8, 400, status), 1);
    const std::uint8_t* table = b.ColorTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(b.Header()->clrUsed, 256u);
    // An index holds three bits of red, three of green and two of blue. Levels are multiples of 36
    // for red and green and of 85 for blue, so 0x25 (001 001 01) is 36, 36, 85, and full red stops
    // at 7 * 36 = 252. Table entries are stored blue, green, red, zero.
    const struct {
        int index, red, green, blue;
    } cases[] = { { 0, 0, 0, 0 }, { 3, 0, 0, 255 }, { 255, 252, 252, 255 }, { 0xE0, 252, 0, 0 },
        { 0x1C, 0, 252, 0 }, { 0x25, 36, 36, 85 } };
    for (const auto& c : cases) {
        EXPECT_EQ(table[4 * c.index], c.blue) << c.index;
        EXPECT_EQ(table[4 * c.index + 1], c.green) << c.index;
        EXPECT_EQ(table[4 * c.index + 2], c.red) << c.index;
        EXPECT_EQ(table[4 * c.index + 3], 0);
        EXPECT_EQ(RDIBitmap::Rgb332(c.red, c.green, c.blue), c.index);
    }
    const auto palette = b.MakePalette();
    ASSERT_EQ(palette.size(), 256u);
    // Palette entries are opaque ARGB values, unlike the table, whose fourth byte is zero.
    EXPECT_EQ(palette[3], 0xFF0000FFu);
    RDIBitmap colour;
    ASSERT_EQ(colour.Create(4, 2, 24, 400, status), 1);
    EXPECT_EQ(colour.ColorTable(), nullptr);
    EXPECT_TRUE(colour.MakePalette().empty());
}

TEST(DIBitmap, RowCursorStaysInsideThePicture)
{
    RDIBitmap b;
    int status = 0;
    ASSERT_EQ(b.Create(5, 3, 24, 400, status), 1);
    std::uint8_t* top = b.RowPointer(0);
    EXPECT_EQ(b.RowPointer(2), top - 2 * 16);
    EXPECT_EQ(b.CurrentRow(), 2);
    // A row outside 0 to 2 yields the top row but leaves the cursor alone, so CurrentRow still
    // reports 2 after both bad requests.
    EXPECT_EQ(b.RowPointer(3), top);
    EXPECT_EQ(b.RowPointer(-1), top);
    EXPECT_EQ(b.CurrentRow(), 2);
    // On the last row NextRow stays where it is instead of stepping past the picture.
    EXPECT_EQ(b.NextRow(), top - 2 * 16);
    // Called only to put the cursor back on row 0; the next step then lands one stride lower in
    // memory.
    b.RowPointer(0);
    EXPECT_EQ(b.NextRow(), top - 16);
}

TEST(DIBitmap, FillRowsCutsAtTheBottomAndCoversEightBitPadding)
{
    RDIBitmap eight;
    int status = 0;
    ASSERT_EQ(eight.Create(5, 4, 8, 400, status), 1);
    eight.FillRows(1, 10, 255, 255, 255);
    // The loop runs over the stride of 8, not the width of 5, so the three padding bytes are
    // checked too.
    for (int x = 0; x < eight.Stride(); ++x) {
        EXPECT_EQ(eight.RowPointer(0)[x], 0);
        EXPECT_EQ(eight.RowPointer(1)[x], 255);
        EXPECT_EQ(eight.RowPointer(3)[x], 255);
    }
    eight.FillRows(2, 1, 0, 0, 255);
    EXPECT_EQ(eight.RowPointer(2)[7], 3);
    EXPECT_EQ(eight.RowPointer(3)[0], 255);

    RDIBitmap colour;
    ASSERT_EQ(colour.Create(5, 4, 24, 400, status), 1);
    colour.FillRows(0, 2, 10, 20, 30);
    // A start row equal to the height and a count of zero must both change nothing.
    colour.FillRows(4, 1, 1, 1, 1);
    colour.FillRows(2, 0, 1, 1, 1);
    EXPECT_EQ(Pixel(colour, 4, 1), 0x0A141Eu);
    EXPECT_EQ(Pixel(colour, 0, 2), 0u);
}

TEST(DIBitmap, CopyConvertedAddsOffsetsAndClamps)
{
    RDIBitmap source, colour, eight;
    int status = 0;
    ASSERT_EQ(source.Create(3, 2, 24, 400, status), 1);
    ASSERT_EQ(colour.Create(3, 3, 24, 400, status), 1);
    ASSERT_EQ(eight.Create(3, 2, 8, 400, status), 1);
    SetPixel(source, 0, 0, 200, 50, 3);
    SetPixel(source, 2, 1, 100, 100, 100);
    // Offsets are given as red, green, blue. Pixel (0, 0) becomes 299, -49, 13, clamped to 255, 0,
    // 13; pixel (2, 1) becomes 199, 1, 110. Five rows are requested but the source has two, so row
    // 2 of the target stays black.
    colour.CopyConverted(source, 5, 99, -99, 10);
    EXPECT_EQ(Pixel(colour, 0, 0), 0xFF000Du);
    EXPECT_EQ(Pixel(colour, 2, 1), 0xC7016Eu);
    EXPECT_EQ(Pixel(colour, 0, 2), 0u);
    eight.CopyConverted(source, 2, 0, 0, 0);
    EXPECT_EQ(eight.RowPointer(0)[0], RDIBitmap::Rgb332(200, 50, 3));

    // Refused: 8-bit source, other width, shorter target.
    RDIBitmap wide, shorter;
    ASSERT_EQ(wide.Create(4, 2, 24, 400, status), 1);
    ASSERT_EQ(shorter.Create(3, 1, 24, 400, status), 1);
    wide.CopyConverted(source, 2, 0, 0, 0);
    shorter.CopyConverted(source, 2, 0, 0, 0);
    // Gives the target a known colour, so that a copy from the 8-bit source, which has the same
    // width, would show.
    colour.FillRows(0, 3, 1, 1, 1);
    colour.CopyConverted(eight, 2, 0, 0, 0);
    EXPECT_EQ(Pixel(wide, 0, 0), 0u);
    EXPECT_EQ(Pixel(shorter, 0, 0), 0u);
    EXPECT_EQ(Pixel(colour, 0, 0), 0x010101u);
}

TEST(DIBitmap, CopyConvertedWithoutOffsetsGivesWhatTheClampingLoopGave)
{
    // The loop every copy went through before copies without offsets skipped it.
    const auto clamped = [](RDIBitmap& source, RDIBitmap& target, int rows) {
        const bool eight = target.BitCount() == 8;
        for (int row = 0; row < rows; ++row) {
            const std::uint8_t* s = source.RowPointer(row);
            std::uint8_t* t = target.RowPointer(row);
            for (int x = 0; x < source.Width(); ++x, s += 3) {
                const auto clamp
                    = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
                const std::uint8_t b = clamp(s[0]), g = clamp(s[1]), r = clamp(s[2]);
                if (eight) {
                    *t++ = RDIBitmap::Rgb332(r, g, b);
                } else {
                    *t++ = b;
                    *t++ = g;
                    *t++ = r;
                }
            }
        }
    };
    // The fixed seed makes each run use the same pixels, so a failure can be repeated.
    std::mt19937 random(3);
    for (int bits : { 24, 8 }) {
        // Widths mix rows with and without padding: 720 pixels fill 2160 bytes exactly, while 1441
        // pixels need 4323 bytes plus one of padding.
        for (int width : { 1, 2, 3, 5, 720, 1441 }) {
            RDIBitmap source, copied, looped;
            int status = 0;
            ASSERT_EQ(source.Create(width, 7, 24, 96, status), 1);
            ASSERT_EQ(copied.Create(width, 9, bits, 96, status), 1);
            ASSERT_EQ(looped.Create(width, 9, bits, 96, status), 1);
            for (int row = 0; row < 7; ++row)
                for (int i = 0; i < source.Stride(); ++i)
                    source.RowPointer(row)[i] = static_cast<std::uint8_t>(random());
            for (int row = 0; row < 9; ++row) {
                // The marker value exposes stray writes. Since whole strides of all nine rows are
                // compared, CopyConverted must leave the padding and rows 6 to 8 untouched.
                std::memset(copied.RowPointer(row), 0x5A, static_cast<std::size_t>(copied.Stride()));
                std::memset(looped.RowPointer(row), 0x5A, static_cast<std::size_t>(looped.Stride()));
            }
            copied.CopyConverted(source, 6, 0, 0, 0);
            clamped(source, looped, 6);
            for (int row = 0; row < 9; ++row)
                ASSERT_EQ(std::memcmp(copied.RowPointer(row), looped.RowPointer(row),
                              static_cast<std::size_t>(copied.Stride())),
                    0)
                    << bits << " bits, " << width << " wide, row " << row;
        }
    }
}

TEST(DIBitmap, RowMovesFlipsAndMirrors)
{
    int status = 0;
    // CopyRows takes target row, source row and count. Copying rows 0 to 2 onto 2 to 4 must give
    // 0, 1, 2 there; a simple top-down copy would overwrite row 2 before reading it and put row 0
    // into row 4. An empty mirrored list means false for each row.
    const struct {
        const char* name;
        void (*apply)(RDIBitmap&);
        // Expected source row (and whether columns are mirrored) per row.
        int rows[6];
        bool mirrored[6];
    } cases[] = {
        { "copy down, overlapping", [](RDIBitmap& b) { b.CopyRows(2, 0, 3); }, { 0, 1, 0, 1, 2, 5 }, {} },
        { "copy up, overlapping", [](RDIBitmap& b) { b.CopyRows(0, 2, 3); }, { 2, 3, 4, 3, 4, 5 }, {} },
        { "copy cut at the bottom", [](RDIBitmap& b) { b.CopyRows(4, 0, 10); }, { 0, 1, 2, 3, 0, 1 }, {} },
        { "copy from past the end", [](RDIBitmap& b) { b.CopyRows(0, 6, 1); }, { 0, 1, 2, 3, 4, 5 }, {} },
        { "flip one row", [](RDIBitmap& b) { b.FlipRows(2, 1); }, { 0, 1, 2, 3, 4, 5 }, {} },
        { "flip three rows", [](RDIBitmap& b) { b.FlipRows(1, 3); }, { 0, 3, 2, 1, 4, 5 }, {} },
        { "flip cut at the bottom", [](RDIBitmap& b) { b.FlipRows(3, 9); }, { 0, 1, 2, 5, 4, 3 }, {} },
        { "mirror", [](RDIBitmap& b) { b.MirrorRows(1, 2); }, { 0, 1, 2, 3, 4, 5 },
            { false, true, true, false, false, false } },
        { "rotate", [](RDIBitmap& b) { b.Rotate180(0, 6); }, { 5, 4, 3, 2, 1, 0 },
            { true, true, true, true, true, true } },
    };
    for (int bits : { 24, 8 }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << bits << " bits");
            RDIBitmap b;
            ASSERT_EQ(b.Create(5, 6, bits, 400, status), 1);
            const int size = bits / 8;
            // Gives each pixel byte a unique value: x is at most 14, below the factor 16, and the
            // largest value is 5 * 16 + 14 = 94.
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 5 * size; ++x)
                    b.RowPointer(y)[x] = static_cast<std::uint8_t>(y * 16 + x);
            c.apply(b);
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 5; ++x) {
                    const int from = c.mirrored[y] ? 4 - x : x;
                    // Mirroring swaps whole pixels and keeps the byte order inside each: at 24
                    // bits, column 0 must hold bytes 12, 13, 14 of the old row.
                    for (int k = 0; k < size; ++k)
                        ASSERT_EQ(b.RowPointer(y)[x * size + k], c.rows[y] * 16 + from * size + k)
                            << "row " << y << " column " << x;
                }
            }
        }
    }
}

TEST(DIBitmap, StretchFromScalesByNearestLowerPixel)
{
    RDIBitmap source, target;
    int status = 0;
    ASSERT_EQ(source.Create(4, 4, 24, 400, status), 1);
    ASSERT_EQ(target.Create(10, 10, 24, 400, status), 1);
    Number(source);
    // The arguments are target x and y, source height, width, row and column, the source, then
    // target height and width. Here columns 2 to 3 and rows 1 to 2 grow to 8 by 4 pixels at (1,
    // 2). Target column 4 reads 2 + (4 - 1) * 2 / 8 = 2, and column 5 reads 3.
    target.StretchFrom(1, 2, 2, 2, 1, 2, source, 4, 8);
    EXPECT_EQ(Pixel(target, 0, 2), 0u);
    EXPECT_EQ(Pixel(target, 1, 2), 0x010207u); // source (2, 1)
    EXPECT_EQ(Pixel(target, 4, 2), 0x010207u);
    EXPECT_EQ(Pixel(target, 5, 2), 0x010307u);
    EXPECT_EQ(Pixel(target, 8, 5), 0x020307u);
    EXPECT_EQ(Pixel(target, 9, 5), 0u);
    EXPECT_EQ(Pixel(target, 1, 6), 0u);

    // Down-scaling 8-bit into 24-bit looks the index up in the source table.
    RDIBitmap eight;
    ASSERT_EQ(eight.Create(4, 4, 8, 400, status), 1);
    eight.FillRows(0, 4, 255, 0, 0);
    target.StretchFrom(0, 0, 4, 4, 0, 0, eight, 2, 2);
    EXPECT_EQ(Pixel(target, 1, 1), 0xFC0000u);

    // A source rectangle one pixel past the right edge does nothing.
    RDIBitmap untouched;
    ASSERT_EQ(untouched.Create(10, 10, 24, 400, status), 1);
    // Source columns 2 to 4 are requested, but the last one is 3. The next call would reach target
    // column 11 of a bitmap 10 wide, and the third has a target height of zero.
    untouched.StretchFrom(0, 0, 2, 3, 0, 2, source, 4, 4);
    untouched.StretchFrom(8, 0, 2, 2, 0, 0, source, 4, 4);
    untouched.StretchFrom(0, 0, 2, 2, 0, 0, source, 0, 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(Pixel(untouched, x, y), 0u);
}

TEST(DIBitmap, SwitchingHeapsFreesTheBlockAndKeepsAtMostOneOwnHeap)
{
    // Declared outside the inner block so that it outlives the bitmap and its block count can be
    // read after the bitmap is destroyed.
    Heap caller;
    int status = 0;
    {
        RDIBitmap b;
        ASSERT_EQ(b.Create(50, 50, 24, 400, status), 1);
        Heap* own = b.HeapInUse();
        EXPECT_EQ(own->BlockCount(), 1u);
        ASSERT_EQ(b.CreateInHeap(&caller, 20, 20, 24, 400, status), 1);
        EXPECT_EQ(caller.BlockCount(), 1u);
        EXPECT_EQ(b.HeapInUse(), &caller);
        // Going back to Create must release the block in the caller's heap and allocate from the
        // bitmap's own heap again.
        ASSERT_EQ(b.Create(10, 10, 8, 400, status), 1);
        EXPECT_EQ(caller.BlockCount(), 0u);
        EXPECT_EQ(b.HeapInUse()->BlockCount(), 1u);
        // Re-creating reuses the one block.
        ASSERT_EQ(b.Create(300, 300, 24, 400, status), 1);
        EXPECT_EQ(b.HeapInUse()->BlockCount(), 1u);
        ASSERT_EQ(b.CreateInHeap(&caller, 20, 20, 24, 400, status), 1);
    }
    // A block in the caller's heap belongs to that heap's owner.
    EXPECT_EQ(caller.BlockCount(), 1u);
}
