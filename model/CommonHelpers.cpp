/*
 * Splits paths into folder, name and extension, takes lines out of a text buffer, converts
 * millimetres to pixels and fills a colour table. The path functions build on FileNameStart and
 * ExtensionPoint, which answer byte offsets into the path. Nothing is remembered between calls, so
 * a caller reading lines passes the offset returned by one GetBufferLine call to the next.
 */
#include "model/CommonHelpers.h"

#include "platform/Paths.h"
#include "platform/Sjis.h"

#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>

namespace {

// Steps over double-byte characters so that a trail byte 0x5C is not
// taken for '\'.
std::size_t CharacterLength(const char* text, std::size_t i)
{
    // A lead byte right before the terminator counts as one byte, so a scan cannot step over the
    // end of the text.
    return IsSjisLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0' ? 2 : 1;
}

// Offset just past the last path separator, 0 when none: the document
// form's own rule, so a trail byte 0x5C is no separator.
std::size_t FileNameStart(const char* path)
{
    return DocumentPath(path).Folder().Bytes().size();
}

// Offset of the point that starts the last component's extension, or the
// text length when it has none.
std::size_t ExtensionPoint(const char* path)
{
    std::size_t i = FileNameStart(path);
    std::size_t point = std::strlen(path);
    // Starts at the file name, so a point in a folder name is ignored, and the last point wins:
    // "C:\a.b\x.tar.gz" gives the point before "gz".
    for (; path[i] != '\0'; i += CharacterLength(path, i)) {
        if (path[i] == '.')
            point = i;
    }
    return point;
}

// Copies the first `count` bytes of `source` (a whole-character boundary).
void CopyHead(char* text, std::size_t size, const char* source, std::size_t count)
{
    if (text == nullptr || size == 0)
        return;
    // The temporary string supplies the terminator that `source` lacks at `count`, and it lets
    // `text` and the path be the same buffer.
    Sjis::CopyToBuffer(text, size, std::string(source, count).c_str());
}

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

void FormatFileTitle(char* text, std::size_t size, const char* base, const char* path)
{
    if (text == nullptr || size == 0)
        return;
    path = OrEmpty(path);
    const std::string title = std::string(OrEmpty(base)) + " - (" + (path + FileNameStart(path)) + ")";
    Sjis::CopyToBuffer(text, size, title.c_str());
}

void GetPathFolder(char* text, std::size_t size, const char* path)
{
    path = OrEmpty(path);
    CopyHead(text, size, path, FileNameStart(path));
}

void RemovePathExtension(char* text, std::size_t size, const char* path)
{
    path = OrEmpty(path);
    CopyHead(text, size, path, ExtensionPoint(path));
}

void GetPathExtension(char* text, std::size_t size, const char* path)
{
    if (text == nullptr || size == 0)
        return;
    path = OrEmpty(path);
    const std::size_t point = ExtensionPoint(path);
    // Without an extension `point` is the text length, where the terminator stands, so the test
    // fails and the result is empty.
    Sjis::CopyToBuffer(text, size, path[point] == '.' ? path + point + 1 : "");
}

bool CheckFileExists(const NativePath& path)
{
    if (path.Empty())
        return false;
    struct stat info;
    // Any failure of stat counts as "does not exist", including a folder that may not be searched.
    return ::stat(path.CStr(), &info) == 0;
}

int MmToDevicePixels(int logPixelsX, double millimetres)
{
    // The factor is inches per millimetre: 10 mm at 96 pixels per inch is 37.795, so 37.
    return static_cast<int>(millimetres * logPixelsX * 0.039370078740157);
}

std::unique_ptr<TRgb332Palette> CreateRgb332Palette()
{
    std::unique_ptr<TRgb332Palette> palette(new (std::nothrow) TRgb332Palette);
    if (!palette)
        return palette;
    palette->Version = 0x300;
    palette->EntryCount = 256;
    for (int r = 0; r < 8; ++r) {
        for (int g = 0; g < 8; ++g) {
            for (int b = 0; b < 4; ++b) {
                // The index runs through 0..255 without gaps, so every entry is filled; r=7, g=7,
                // b=3 gives 224+28+3 = 255.
                tagPaletteEntry& entry = palette->Entries[r * 32 + g * 4 + b];
                entry.Red = static_cast<uint8_t>(36 * r);
                entry.Green = static_cast<uint8_t>(36 * g);
                entry.Blue = static_cast<uint8_t>(85 * b);
                entry.Flags = 0;
            }
        }
    }
    return palette;
}

std::size_t GetBufferLine(
    const char* buffer, std::size_t length, std::size_t offset, char* line, std::size_t lineSize)
{
    const bool hasLine = line != nullptr && lineSize > 0;
    if (hasLine)
        line[0] = '\0';
    if (buffer == nullptr || offset >= length)
        return offset;

    std::size_t i = offset;
    std::size_t kept = 0; // whole characters of the line that fit the output
    bool full = !hasLine;
    while (i < length && buffer[i] != '\r' && buffer[i] != '\n') {
        const std::size_t step
            = IsSjisLeadByte(static_cast<unsigned char>(buffer[i])) && i + 1 < length ? 2 : 1;
        // Once a character does not fit, `full` keeps later ones out too. With lineSize 4 and
        // "ab", a double-byte character and "c", the "c" would otherwise raise `kept` to 3 and the
        // copy would end in half a character. The scan itself goes on to find the line end.
        if (!full && kept + step <= lineSize - 1)
            kept += step;
        else
            full = true;
        i += step;
    }
    if (hasLine) {
        std::memcpy(line, buffer + offset, kept);
        line[kept] = '\0';
    }
    if (i >= length)
        return length;
    ++i;
    // "ab\r\ncd" read from 0 gives 4. Two LFs in a row are also taken as one line end, so the
    // blank line between them is not returned.
    if (i < length && (buffer[i] == '\r' || buffer[i] == '\n'))
        ++i;
    return i;
}
