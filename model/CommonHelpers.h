#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class NativePath;

// The lead-byte test of the shared helpers is the platform's IsSjisLeadByte.
#include "platform/Sjis.h"

// Small helpers shared by the whole program: path pieces, buffer lines and
// the 3-3-2 colour table. Texts and the path pieces are stored bytes
// (Shift-JIS, document paths; platform/Paths.h has the native ones); every output
// buffer comes with its size in bytes and is always terminated when that
// size is not 0; cuts never split a double-byte character. A null input
// text counts as empty.

// "%s - (%s)" of `base` and the file name (with extension) of `path`.
void FormatFileTitle(char* text, std::size_t size, const char* base, const char* path);
// Drive and folder of `path`, keeping the closing separator ("C:\dir\").
void GetPathFolder(char* text, std::size_t size, const char* path);
// `path` without the extension of its last component.
void RemovePathExtension(char* text, std::size_t size, const char* path);
// The extension of the last component without its point; empty when none.
void GetPathExtension(char* text, std::size_t size, const char* path);
// True when a file or folder of that native path exists.
bool CheckFileExists(const NativePath& path);
// Millimetres in pixels of a device with `logPixelsX` pixels per inch,
// truncated toward zero.
int MmToDevicePixels(int logPixelsX, double millimetres);

struct tagPaletteEntry {
    uint8_t Red;
    uint8_t Green;
    uint8_t Blue;
    uint8_t Flags;
};

// A logical palette as the system lays it out: version, entry count, entries.
struct TRgb332Palette {
    uint16_t Version;
    uint16_t EntryCount;
    tagPaletteEntry Entries[256];
};

// Entry r*32 + g*4 + b holds red 36r, green 36g, blue 85b. Null when its
// memory cannot be had; the caller owns the result.
std::unique_ptr<TRgb332Palette> CreateRgb332Palette();

// Takes the line that starts at `offset` of `buffer` (`length` bytes) into
// `line` (`lineSize` bytes, cut without splitting a character) and returns
// the offset of the next line. CR, LF and any pair of them end one line. A
// last line without a line end is returned too, with the length as next
// offset; at or past the end the line is empty and `offset` comes back.
std::size_t GetBufferLine(
    const char* buffer, std::size_t length, std::size_t offset, char* line, std::size_t lineSize);
