/*
 * Reads the crack widths and the memo kept beside a KIV image. The side file's path is derived
 * from the image's, then the two sections are searched in turn, widths first, and each reader
 * takes lines until its limit, the end of the file or a line without a value. The counts are
 * cleared on entry and again on a format error, so they alone tell whether entries of widths are
 * valid.
 */
#include "files/KivDatFile.h"

#include "files/DataLine.h"
#include "files/FileHandle.h"
#include "model/CommonHelpers.h"
#include "platform/Paths.h"

#include <cstdint>
#include <cstring>

namespace {
// The text after the last "=", false for an empty line or one that ends
// with it (either ends the section).
bool ValueOf(const std::string& line, std::string& value)
{
    // "a=b=7" gives "7", a line without "=" is taken whole, and "a=" ends the section.
    const std::size_t eq = line.rfind('=');
    if (line.empty() || (eq != std::string::npos && eq + 1 == line.size()))
        return false;
    value = eq == std::string::npos ? line : line.substr(eq + 1);
    return true;
}

// A picture coordinate, stored 255 above its value; one beyond 32 bits is
// a damaged file.
double Coordinate(TDataLine& fields, int i)
{
    const long value = fields.GetInt(i);
    if (value < INT32_MIN || value > INT32_MAX)
        throw TDataFormatError("'" + fields.GetField(i) + "' is out of range");
    // A stored 300 gives 45, a stored 255 gives 0.
    return static_cast<double>(value) - 255.0;
}

void ReadWidths(FileHandle& file, int& count, tagKivWidthData* widths)
{
    std::string line;
    // The two lines after the heading are passed over; ending within them leaves the count at 0.
    for (int skip = 0; skip < 2; ++skip)
        if (!ReadTextLine(file, line))
            return;
    TDataLine fields;
    std::string value;
    for (int i = 0; i < kKivMaxWidths; ++i) {
        if (!ReadTextLine(file, line) || !ValueOf(line, value))
            return;
        fields.SetText(value);
        tagKivWidthData& w = widths[count];
        std::memset(&w, 0, sizeof w);
        w.Value[0] = Coordinate(fields, 0);
        w.Value[4] = Coordinate(fields, 1);
        w.Value[2] = Coordinate(fields, 2);
        w.Value[5] = Coordinate(fields, 3);
        w.Value[6] = fields.GetReal(4);
        // Counted after all five fields are read, so a line that throws is not included.
        ++count;
    }
}

void ReadMemo(FileHandle& file, int& count, std::string& memo)
{
    std::string line;
    std::string value;
    for (int i = 0; i < kKivMaxMemoLines; ++i) {
        if (!ReadTextLine(file, line) || !ValueOf(line, value))
            return;
        // A flag rather than a line count: it stays 1 for nine lines. The lines are joined with
        // nothing between them.
        count = 1;
        memo += value;
    }
}
}

int ReadKivDatFile(const NativePath& kivImagePath, int& widthCount, tagKivWidthData* widths, int& memoCount,
    std::string& memo)
{
    widthCount = 0;
    memoCount = 0;
    if (kivImagePath.Empty())
        return 0;
    const NativePath path = MatchNativeCase(NativePath(kivImagePath.WithoutExtension().Text() + ".DAT"));
    if (!CheckFileExists(path))
        return 0;
    FileHandle file = FileHandle::OpenRead(path);
    if (!file.IsOpen())
        return 0;
    SetBlockMarkers("", "XXXX");
    // ReadMemo appends to the caller's text, so a failure partway needs the earlier text to go
    // back to.
    const std::string memoBefore = memo;
    try {
        if (FindSection(file, "[CrackWidth]"))
            ReadWidths(file, widthCount, widths);
        if (FindSection(file, "[DataMemo]"))
            ReadMemo(file, memoCount, memo);
    } catch (const TDataFormatError&) {
        widthCount = 0;
        memoCount = 0;
        memo = memoBefore;
        return 0;
    }
    file.Close();
    return 1;
}
