/*
 * Checks the brightness measures and the pixel filters that clean a scanned image: a cross-shaped
 * median and two corrections that even out the columns. The filters work in place on rows stored
 * bottom first with padding, which Block reproduces. TImageOptimize is given only the geometry in
 * Setup, and each filter call then gets the buffer and a range of rows. Columns wrap round, so the
 * first and the last are neighbours. The median is also compared with a slow version written step
 * by step, on random blocks from a fixed seed.
 */
#include "images/ImageOptimize.h"
#include "images/BrightnessStandard.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Pixel = std::array<std::uint8_t, 3>;

// Takes the pixel by value, so the table's entry stays as it was for the failure message.
Pixel Added(Pixel p, int offset, int standard)
{
    AddPixelBrightness(p[0], p[1], p[2], offset, standard);
    return p;
}

TEST(BrightnessStandardTest, AddingBrightnessKeepsTheOtherComponents)
{
    struct Case {
        Pixel pixel;
        int offset;
        int standard;
        Pixel expected;
    };
    // With the channel sum, the pixel is scaled by new sum / old sum: 100,100,100 plus 30 goes
    // from 300 to 330, so each byte becomes 110. For 250,250,100 plus 300 the factor is 900 / 600;
    // the first two reach 375 and stop at 255, the third becomes 150. HSL lightness is twice the
    // value of a grey, so 20 more there raises 128 by only 10. In YIQ a grey's brightness is its
    // own value, and 10 more raises it by 10.
    const Case cases[] = {
        { { 0, 0, 0 }, 40, bsRgbSum, { 0, 0, 0 } }, // black has no colour to scale
        { { 100, 100, 100 }, 30, bsRgbSum, { 110, 110, 110 } },
        { { 10, 20, 30 }, -100, bsRgbSum, { 0, 0, 0 } }, // below zero: black
        { { 200, 100, 50 }, 0, bsRgbSum, { 200, 100, 50 } },
        { { 250, 250, 100 }, 300, bsRgbSum, { 255, 255, 150 } }, // bytes stop at 255
        { { 128, 128, 128 }, 0, bsHslLightness, { 128, 128, 128 } },
        { { 128, 128, 128 }, 20, bsHslLightness, { 138, 138, 138 } },
        { { 128, 128, 128 }, -300, bsHslLightness, { 0, 0, 0 } },
        { { 90, 90, 90 }, 10, bsYiq, { 100, 100, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pixel[0]) << "," << int(c.pixel[1]) << "," << int(c.pixel[2])
                                        << " + " << c.offset << " by " << c.standard);
        EXPECT_EQ(Added(c.pixel, c.offset, c.standard), c.expected);
    }
}

TEST(BrightnessStandardTest, MeasuresWeighTheBytesInStorageOrder)
{
    // The blue byte (first) carries the YIQ weight 0.299.
    EXPECT_NEAR(PixelBrightness(100, 0, 0, bsYiq), 29.9, 1e-9);
    EXPECT_NEAR(PixelBrightness(0, 0, 100, bsYiq), 11.4, 1e-9);
    EXPECT_EQ(PixelBrightness(10, 20, 30, bsRgbSum), 60);
    // HSL lightness is the largest byte plus the smallest, not halved: 200 + 10. It thus runs to
    // 510, and the grey 128 below has 256.
    EXPECT_EQ(PixelBrightness(10, 200, 30, bsHslLightness), 210);
    const THsl grey = RgbToHsl(128, 128, 128);
    EXPECT_EQ(grey.hue, 0);
    EXPECT_EQ(grey.saturation, 0);
    EXPECT_EQ(grey.lightness, 256);
    Pixel p {};
    HslToRgb(0, 0, 256, p[0], p[1], p[2]);
    EXPECT_EQ(p, (Pixel { 128, 128, 128 }));
    // Pure first byte sits at hue 0 in this order, the third at 240.
    EXPECT_EQ(RgbToHsl(255, 0, 0).hue, 0);
    EXPECT_EQ(RgbToHsl(0, 0, 255).hue, 240);
    EXPECT_EQ(RgbToHsl(255, 0, 0).saturation, 256);
}

TEST(BrightnessStandardTest, ColourModelRoundTripsStayWithinOneStep)
{
    // The fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n) {
        const Pixel p { std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()) };
        const TYiq yiq = RgbToYiq(p[0], p[1], p[2]);
        Pixel q {};
        YiqToRgb(yiq.y, yiq.i, yiq.q, q[0], q[1], q[2]);
        const THsl hsl = RgbToHsl(p[0], p[1], p[2]);
        Pixel h {};
        HslToRgb(hsl.hue, hsl.saturation, hsl.lightness, h[0], h[1], h[2]);
        for (int i = 0; i < 3; ++i) {
            // The bytes are promoted to int before subtracting, so a negative difference does not
            // wrap. The HSL trip is allowed one step more than the YIQ one.
            ASSERT_LE(std::abs(q[i] - p[i]), 1)
                << "YIQ of " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
            ASSERT_LE(std::abs(h[i] - p[i]), 2)
                << "HSL of " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
        }
    }
}

TEST(BrightnessStandardTest, WrapModuloTakesWholeTurns)
{
    EXPECT_EQ(WrapModulo(725, 360), 5);
    EXPECT_EQ(WrapModulo(-10, 360), 350);
    EXPECT_EQ(WrapModulo(-720, 360), 0);
    EXPECT_EQ(WrapModulo(360, 360), 0);
    // Both numbers are exact in a double, so equality can be asked. Subtracting single turns would
    // take more than two billion steps here.
    EXPECT_EQ(WrapModulo(1e12 + 30, 360), std::fmod(1e12 + 30, 360));
}

TEST(ImageOptimizeTest, MedianHelpersPickTheMiddle)
{
    // MedianIndex5 returns the position of the median, not its value: d sorts to 1, 1, 5, 9, 9,
    // and the 5 is at index 4. With equal values the position still matters, because the filter
    // copies the pixel found there.
    const int a[5] = { 5, 1, 2, 3, 4 };
    const int b[5] = { 1, 2, 3, 4, 5 };
    const int c[5] = { 7, 7, 7, 7, 7 };
    const int d[5] = { 9, 9, 1, 1, 5 };
    EXPECT_EQ(TImageOptimize::MedianIndex5(a), 3);
    EXPECT_EQ(TImageOptimize::MedianIndex5(b), 2);
    EXPECT_EQ(TImageOptimize::MedianIndex5(c), 2);
    EXPECT_EQ(TImageOptimize::MedianIndex5(d), 4);
    for (const auto& [x, y, z, m] : std::vector<std::array<int, 4>> {
             { 1, 2, 3, 2 }, { 3, 2, 1, 2 }, { 2, 3, 1, 2 }, { 5, 5, 1, 5 }, { 4, 4, 4, 4 } })
        EXPECT_EQ(TImageOptimize::Median3(x, y, z), m) << x << " " << y << " " << z;
}

// A block of `rows` rows of `width` pixels stored bottom row first, with
// the padding a bitmap gives its rows.
struct Block {
    // The stride rounds the row up to a multiple of 4: a width of 5 has 15 bytes and gets 16. The
    // size of bytes is computed from the member stride, which must therefore stay declared before
    // it.
    Block(int width, int rows)
        : width(width)
        , rows(rows)
        , stride((width * 3 + 3) / 4 * 4)
        , bytes(static_cast<std::size_t>(stride) * rows, 0)
    {
    }
    std::uint8_t* At(int row, int column)
    {
        // Row 0 is the top row and lies last in the buffer, so the tests can count rows downwards.
        return bytes.data() + static_cast<std::size_t>(stride) * (rows - 1 - row) + 3 * column;
    }
    void Set(int row, int column, Pixel p)
    {
        std::uint8_t* q = At(row, column);
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
    }
    Pixel Get(int row, int column)
    {
        const std::uint8_t* q = At(row, column);
        return { q[0], q[1], q[2] };
    }
    void Fill(Pixel p)
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < width; ++c)
                Set(r, c, p);
    }
    TImageOptimize Optimizer() const
    {
        TImageOptimize o;
        o.Setup(width, 3, stride - 3 * width, rows);
        return o;
    }
    int width;
    int rows;
    int stride;
    std::vector<std::uint8_t> bytes;
};

TEST(ImageOptimizeTest, MedianRemovesASpeckEvenAcrossTheSeam)
{
    // Columns 0 and 11 have a neighbour across the seam. One bright value among five is never the
    // median, so the speck goes.
    for (int column : { 0, 5, 11 }) {
        SCOPED_TRACE(column);
        Block block(12, 6);
        block.Fill({ 80, 80, 80 });
        block.Set(3, column, { 250, 250, 250 });
        TImageOptimize o = block.Optimizer();
        ASSERT_EQ(o.CrossMedianFilter(block.bytes.data(), 0, 6, bsRgbSum), 1);
        EXPECT_EQ(block.Get(3, column), (Pixel { 80, 80, 80 }));
    }
    Block seam(12, 5);
    seam.Fill({ 80, 80, 80 });
    for (int r = 0; r < 5; ++r)
        seam.Set(r, 11, { 200, 200, 200 });
    // This pixel and its left neighbour, column 11, are bright: two of five, so the dark value
    // wins.
    seam.Set(2, 0, { 200, 200, 200 });
    TImageOptimize o = seam.Optimizer();
    o.CrossMedianFilter(seam.bytes.data(), 0, 5, bsRgbSum);
    EXPECT_EQ(seam.Get(2, 0), (Pixel { 80, 80, 80 })) << "left neighbour bright, the other three dark";
    // Column 11 is still bright in rows 1 to 3, because each pixel there had itself and the ones
    // above and below it bright. With the two pixels set here, the bright values at row 2 are
    // three.
    seam.Set(2, 0, { 200, 200, 200 });
    seam.Set(1, 0, { 200, 200, 200 });
    o.CrossMedianFilter(seam.bytes.data(), 0, 5, bsRgbSum);
    EXPECT_EQ(seam.Get(2, 0), (Pixel { 200, 200, 200 })) << "bright above and left: three of five";
}

TEST(ImageOptimizeTest, EvenColumnsAreNotCorrected)
{
    Block block(9, 8);
    std::mt19937 random(3);
    // Each row has one colour throughout, so the rows differ but all columns have the same mean.
    for (int r = 0; r < 8; ++r) {
        const std::uint8_t v = std::uint8_t(40 + random() % 150);
        for (int c = 0; c < 9; ++c)
            block.Set(r, c, { v, std::uint8_t(v / 2), std::uint8_t(v / 3) });
    }
    // Offsets of 0 keep every pixel under the channel sum; the colour
    // models rebuild a pixel within a step of what it was.
    TImageOptimize o = block.Optimizer();
    Block copy = block;
    ASSERT_EQ(o.LampCorrection1(copy.bytes.data(), 0, 8, bsRgbSum), 1);
    EXPECT_EQ(copy.bytes, block.bytes);
}

TEST(ImageOptimizeTest, LampCorrectionsMoveEachColumnTowardsTheMean)
{
    Block block(4, 3);
    const std::uint8_t columns[4] = { 50, 100, 100, 150 };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            block.Set(r, c, { columns[c], columns[c], columns[c] });
    Block first = block;
    TImageOptimize o = first.Optimizer();
    std::vector<int> means(4);
    EXPECT_EQ(o.ColumnMeans(first.bytes.data(), 0, 3, means.data(), bsRgbSum), 300);
    EXPECT_EQ(means, (std::vector<int> { 150, 300, 300, 450 }));
    // Only rows 1 and 2 are corrected.
    o.LampCorrection1(first.bytes.data(), 1, 2, bsRgbSum);
    // Row 0 is outside the range and stays. In row 2 the offset is the overall mean less the
    // column's mean: column 0 gets 300 - 150, its sum rises from 150 to 300, and each byte becomes
    // 100.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(first.Get(0, c), block.Get(0, c));
        EXPECT_EQ(first.Get(2, c), (Pixel { 100, 100, 100 }));
    }

    // The second correction takes its offsets from a profile of other lines.
    Block second = block;
    TImageOptimize p = second.Optimizer();
    p.ClearProfile();
    const std::uint8_t line[12] = { 90, 90, 90, 100, 100, 100, 100, 100, 100, 110, 110, 110 };
    // The profile adds up the brightness of each column, so DivideProfile must be given the number
    // of lines added to make it a mean.
    p.AddProfileLine(line, bsRgbSum);
    p.AddProfileLine(line, bsRgbSum);
    p.DivideProfile(2);
    EXPECT_EQ(p.Profile(), (std::vector<int> { 270, 300, 300, 330 }));
    p.LampCorrection2(second.bytes.data(), 0, 3, bsRgbSum);
    // The profile's mean is 300, so column 0 gets 300 - 270 = 30: its sum goes from 150 to 180, 60
    // a byte. Column 3 loses 30, from 450 to 420, which is 140.
    EXPECT_EQ(second.Get(1, 0), (Pixel { 60, 60, 60 }));
    EXPECT_EQ(second.Get(1, 3), (Pixel { 140, 140, 140 }));
}

TEST(ImageOptimizeTest, RangesOutsideTheBlockAreRefused)
{
    Block block(5, 4);
    block.Fill({ 1, 2, 3 });
    const std::vector<std::uint8_t> before = block.bytes;
    TImageOptimize o = block.Optimizer();
    // The block has rows 0 to 3. The pairs start before it, run past its end, are empty, or ask
    // for more rows than it has.
    for (const auto& [first, count] :
        std::vector<std::pair<int, int>> { { -1, 2 }, { 3, 2 }, { 0, 0 }, { 0, 5 } }) {
        EXPECT_EQ(o.CrossMedianFilter(block.bytes.data(), first, count, bsRgbSum), 0);
        EXPECT_EQ(o.LampCorrection1(block.bytes.data(), first, count, bsRgbSum), 0);
        EXPECT_EQ(o.LampCorrection2(block.bytes.data(), first, count, bsRgbSum), 0);
    }
    EXPECT_EQ(o.CrossMedianFilter(nullptr, 0, 1, bsRgbSum), 0);
    EXPECT_EQ(block.bytes, before);
}

// The filter as its steps read, one pixel at a time, against a copy of
// the block taken before filtering.
void ReferenceMedian(Block& block, int first, int count, int standard)
{
    // Reading from the copy keeps pixels already replaced from influencing their neighbours.
    Block original = block;
    const int w = block.width;
    // The column is wrapped in two steps because % keeps the sign: with 12 columns, -1 becomes 11.
    // The brightness is cut to a whole number, which creates further ties.
    auto b = [&](int r, int c) {
        const Pixel p = original.Get(r, ((c % w) + w) % w);
        return static_cast<int>(PixelBrightness(p[0], p[1], p[2], standard));
    };
    const int last = first + count - 1;
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < w; ++c) {
            // The first and last row of the range use only their left and right neighbours; rows
            // outside the range are not consulted.
            if (r == first || r == last) {
                const int m = TImageOptimize::Median3(b(r, c - 1), b(r, c), b(r, c + 1));
                // Pixels of equal brightness can differ in colour, so the order of choice counts:
                // the pixel itself, then the left one, then the right one.
                const int from = b(r, c) == m ? c : (b(r, c - 1) == m ? c - 1 : c + 1);
                block.Set(r, c, original.Get(r, (from + w) % w));
                continue;
            }
            // A column's slot is its number less 1, modulo 3, so it stays the same while the
            // window moves: columns 4, 5, 6 use slots 0, 1, 2, and columns 5, 6, 7 use 1, 2, 0.
            // The slots decide which of several equal values is picked, so changing them changes
            // the result.
            int values[5];
            for (int k = c - 1; k <= c + 1; ++k)
                values[(((k - 1) % 3) + 3) % 3] = b(r, k);
            values[3] = b(r - 1, c);
            values[4] = b(r + 1, c);
            const int i = TImageOptimize::MedianIndex5(values);
            int fromRow = r;
            int fromColumn = c;
            if (i == 3) {
                fromRow = r - 1;
            } else if (i == 4) {
                fromRow = r + 1;
            } else {
                // Three columns in a row have three different slots, so exactly one of them
                // matches.
                for (int k = c - 1; k <= c + 1; ++k)
                    if ((((k - 1) % 3) + 3) % 3 == i)
                        fromColumn = k;
            }
            block.Set(r, c, original.Get(fromRow, (fromColumn + w) % w));
        }
    }
}

TEST(ImageOptimizeTest, FastMedianEqualsTheStepByStepFilter)
{
    std::mt19937 random(11);
    for (int round = 0; round < 120; ++round) {
        // The first twelve rounds take widths 1 to 12, where wrapping can make a pixel its own
        // neighbour.
        const int width = round < 12 ? 1 + round : 5 + static_cast<int>(random() % 400);
        const int rows = 1 + static_cast<int>(random() % 24);
        // The range starts inside the block and has at least one row, and count cannot pass the
        // end, so no call is refused.
        const int first = static_cast<int>(random() % rows);
        const int count = 1 + static_cast<int>(random() % (rows - first));
        const int standard = static_cast<int>(random() % 4);
        // Few byte values: many pixels share a brightness, so ties decide.
        const int levels = 2 + static_cast<int>(random() % 3);
        Block block(width, rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < width; ++c)
                block.Set(r, c,
                    { std::uint8_t(random() % levels * 60), std::uint8_t(random() % levels * 60),
                        std::uint8_t(random() % levels * 60) });
        // The filter overwrites its block, so the expected result is made from a copy beforehand.
        Block expected = block;
        ReferenceMedian(expected, first, count, standard);
        TImageOptimize o = block.Optimizer();
        ASSERT_EQ(o.CrossMedianFilter(block.bytes.data(), first, count, standard), 1);
        // Compares the whole buffers, so a write into the row padding would show as well.
        ASSERT_EQ(block.bytes, expected.bytes)
            << "width " << width << " rows " << first << "+" << count << " standard " << standard;
    }
}

} // namespace
