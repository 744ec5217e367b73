/*
 * Compares the routines that swap red and blue, and the one that widens three-byte pixels to
 * 32-bit words, with simple loops over one pixel at a time. The seeds are fixed, so a failure can
 * be repeated.
 */
#include "images/ColourOrder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// Every length and start, in place and into another buffer, against the
// pixel-by-pixel turn the readers and writers made before.
TEST(ColourOrder, TurnsEveryPixelAsTheByteLoopDid)
{
    std::mt19937 random(9);
    for (std::size_t count = 0; count < 90; ++count) {
        for (std::size_t start : { 0, 1, 5 }) {
            // The 7 extra bytes after the last pixel, like the pixels before start, must come
            // through unchanged.
            std::vector<std::uint8_t> from(3 * (count + start) + 7);
            for (std::uint8_t& b : from)
                b = static_cast<std::uint8_t>(random());
            std::vector<std::uint8_t> expected = from;
            for (std::size_t i = 0; i < count; ++i) {
                std::uint8_t* p = expected.data() + 3 * (start + i);
                const std::uint8_t red = p[0];
                p[0] = p[2];
                p[2] = red;
            }
            // A constant fill shows any write outside the copied pixels.
            std::vector<std::uint8_t> copied(from.size(), 0xEE);
            std::vector<std::uint8_t> copiedExpected = copied;
            std::copy(expected.begin() + 3 * start, expected.begin() + 3 * (start + count),
                copiedExpected.begin() + 3 * start);
            // The copy has to run first, because the swap in place below overwrites its source.
            CopySwappingRedAndBlue(copied.data() + 3 * start, from.data() + 3 * start, count);
            EXPECT_EQ(copied, copiedExpected) << count << " from " << start;
            SwapRedAndBlue(from.data() + 3 * start, count);
            EXPECT_EQ(from, expected) << count << " from " << start;
        }
    }
}

TEST(ColourOrder, ExpandsEveryPixelAsThePixelLoopDid)
{
    std::mt19937 random(4);
    for (std::size_t count = 0; count < 70; ++count) {
        std::vector<std::uint8_t> from(3 * count);
        for (std::uint8_t& b : from)
            b = static_cast<std::uint8_t>(random());
        // Two words more than are written, to catch a write past the end.
        std::vector<std::uint32_t> words(count + 2, 0x12345678u);
        std::vector<std::uint32_t> expected = words;
        // The first byte goes to the lowest bits and the third to bits 16 to 23, under a top byte
        // of 0xFF.
        for (std::size_t i = 0; i < count; ++i)
            expected[i] = 0xFF000000u | std::uint32_t(from[3 * i + 2]) << 16
                | std::uint32_t(from[3 * i + 1]) << 8 | from[3 * i];
        ExpandToOpaqueWords(words.data(), from.data(), count);
        EXPECT_EQ(words, expected) << count;
    }
}
