#pragma once

#include <cstddef>
#include <cstdint>

// Turns `count` pixels of three bytes from red, green, blue to blue, green,
// red (and back): the order of TIFF files and that of bitmaps. `to` may be
// `from`; otherwise the two do not overlap.
void CopySwappingRedAndBlue(std::uint8_t* to, const std::uint8_t* from, std::size_t count);

// Pixels of three bytes blue, green, red as opaque 0xAARRGGBB words.
void ExpandToOpaqueWords(std::uint32_t* to, const std::uint8_t* from, std::size_t count);

inline void SwapRedAndBlue(std::uint8_t* pixels, std::size_t count)
{
    CopySwappingRedAndBlue(pixels, pixels, count);
}
