// Text lines and comma fields as every text format reads them: sections
// between block markers, lines, fields as texts, integers and reals.
#include "files/DataLine.h"
#include "files/FileHandle.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFile("lines.txt", data, size);
    {
        // The inner block ends this handle's life before the second pass opens the same file again
        // from its start.
        FileHandle file = FileHandle::OpenRead(NativePath(path));
        SetBlockMarkers("@BEGIN@", "@END@");
        try {
            if (FindSection(file, "[Data]")) {
                TDataLine line;
                char buffer[33];
                while (line.Read(file)) {
                    // Runs from one before the first field to one past the last: three fields give
                    // -1, 0, 1, 2, 3. The cast keeps the comparison signed; against an unsigned
                    // count, -1 would turn huge and the loop would not run.
                    for (int i = -1; i <= static_cast<int>(line.FieldCount()); ++i) {
                        line.GetField(i);
                        line.GetRest(i);
                        line.CopyField(buffer, sizeof buffer, i);
                        // Each conversion has its own try, so a field that is no integer is still
                        // read as a real and the line goes on.
                        try {
                            line.GetInt(i);
                        } catch (const TDataFormatError&) {
                        }
                        try {
                            line.GetReal(i);
                        } catch (const TDataFormatError&) {
                        }
                    }
                }
            }
        } catch (const TDataFormatError&) {
        }
    }
    // The second pass reads plain lines with no section search, so it also reaches text that has
    // no [Data] section.
    FileHandle file = FileHandle::OpenRead(NativePath(path));
    std::string text;
    try {
        while (ReadTextLine(file, text)) { }
    } catch (const TDataFormatError&) {
    }
    return 0;
}
