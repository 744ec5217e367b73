#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// First byte of a double-byte Shift-JIS (CP932) character.
constexpr bool IsSjisLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Texts in the document model are the stored Shift-JIS bytes; these turn them
// into UTF-8 at the boundary and back. Conversions never throw: bytes that
// cannot be converted are replaced.
namespace Sjis {

// Invalid or unmappable sequences become U+FFFD.
std::string ToUtf8(std::string_view sjis);
// Characters CP932 cannot hold, and invalid UTF-8, become '?'.
std::string FromUtf8(std::string_view utf8);
// Conversions that replace nothing, for paths: none when a byte sequence is
// invalid or a character has no code on the other side.
std::optional<std::string> ExactToUtf8(std::string_view sjis);
std::optional<std::string> ExactFromUtf8(std::string_view utf8);
// Length of the longest head of text (up to its NUL) within maxBytes that
// does not split a double-byte character; reads no byte past maxBytes, so
// the text need not be terminated. A null text has length 0.
std::size_t CutLength(const char* text, std::size_t maxBytes);
// Copies the longest unsplit head of source that fits with its NUL into
// dest; dest is NUL-terminated whenever destSize > 0. A null source copies as
// empty. Returns the bytes copied, without the NUL.
std::size_t CopyToBuffer(char* dest, std::size_t destSize, const char* source);

}
