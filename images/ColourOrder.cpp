/*
 * Converts runs of three-byte pixels, either swapping the first and third byte or widening them to
 * opaque 32-bit words. Each public function lets a 16-byte vector loop take what it can when the
 * processor has SSSE3, then hands the remaining pixels to a plain loop, which otherwise does all
 * the work. The vector loops answer how many pixels they finished, and that count alone places the
 * plain loop in both buffers.
 */
#include "images/ColourOrder.h"

#include <cstring>

namespace {

void CopyEach(std::uint8_t* to, const std::uint8_t* from, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, to += 3, from += 3) {
        // Saved before to[0] is written, because both pointers may name the same buffer: 10, 20,
        // 30 becomes 30, 20, 10.
        const std::uint8_t first = from[0];
        to[1] = from[1];
        to[0] = from[2];
        to[2] = first;
    }
}

void ExpandEach(std::uint32_t* to, const std::uint8_t* from, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, from += 3)
        to[i] = 0xFF000000u | std::uint32_t(from[2]) << 16 | std::uint32_t(from[1]) << 8 | from[0];
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORIN_SWAP_IN_BLOCKS 1
using Bytes16 = unsigned char __attribute__((vector_size(16)));

// Sixteen pixels (48 bytes, three vectors) at a time with byte shuffles,
// each block read whole before it is written; answers how many it turned.
__attribute__((target("ssse3"))) std::size_t CopyInBlocks(
    std::uint8_t* to, const std::uint8_t* from, std::size_t count)
{
    std::size_t done = 0;
    for (; done + 16 <= count; done += 16, to += 48, from += 48) {
        Bytes16 a, b, c;
        std::memcpy(&a, from, 16);
        std::memcpy(&b, from + 16, 16);
        std::memcpy(&c, from + 32, 16);
        const Bytes16 first
            = __builtin_shufflevector(a, b, 2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 17);
        const Bytes16 middle
            = __builtin_shufflevector(b, c, 0, 0, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, 16, 15);
        // The middle 16 output bytes draw on all three inputs, but a shuffle takes only two, so
        // the byte still owed from a (index 31, its last) is put in second place here.
        const Bytes16 second
            = __builtin_shufflevector(middle, a, 0, 31, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const Bytes16 third
            = __builtin_shufflevector(b, c, 14, 19, 18, 17, 22, 21, 20, 25, 24, 23, 28, 27, 26, 31, 30, 29);
        std::memcpy(to, &first, 16);
        std::memcpy(to + 16, &second, 16);
        std::memcpy(to + 32, &third, 16);
    }
    return done;
}

using Words4 = std::uint32_t __attribute__((vector_size(16)));

// Four pixels a step, each step reading 16 bytes of which it uses 12.
__attribute__((target("ssse3"))) std::size_t ExpandInBlocks(
    std::uint32_t* to, const std::uint8_t* from, std::size_t count)
{
    std::size_t done = 0;
    const Words4 opaque = { 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u };
    // Six pixels must remain although four are turned: the 16-byte read would pass the end of
    // five, which hold only 15 bytes.
    for (; done + 6 <= count; done += 4, to += 4, from += 12) {
        Bytes16 a;
        std::memcpy(&a, from, 16);
        const Bytes16 spread
            = __builtin_shufflevector(a, a, 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10, 11, 12);
        Words4 words;
        std::memcpy(&words, &spread, 16);
        // The top byte of each word still holds the next pixel's first byte and is replaced by
        // full alpha.
        words = (words & 0x00FFFFFFu) | opaque;
        std::memcpy(to, &words, 16);
    }
    return done;
}
#endif

} // namespace

void CopySwappingRedAndBlue(std::uint8_t* to, const std::uint8_t* from, std::size_t count)
{
    std::size_t done = 0;
#if ORIN_SWAP_IN_BLOCKS
    if (__builtin_cpu_supports("ssse3"))
        done = CopyInBlocks(to, from, count);
#endif
    CopyEach(to + 3 * done, from + 3 * done, count - done);
}

void ExpandToOpaqueWords(std::uint32_t* to, const std::uint8_t* from, std::size_t count)
{
    std::size_t done = 0;
#if ORIN_SWAP_IN_BLOCKS
    if (__builtin_cpu_supports("ssse3"))
        done = ExpandInBlocks(to, from, count);
#endif
    // With SSSE3 and a count of 10 the blocks turn 8 pixels and two are left for this loop.
    ExpandEach(to + done, from + 3 * done, count - done);
}
