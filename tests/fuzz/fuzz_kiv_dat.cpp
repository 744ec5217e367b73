// The side file of a KIV picture: its widths and memo.
#include "files/KivDatFile.h"
#include "platform/Paths.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFile("frame.DAT", data, size);
    const std::string picture = FuzzFolder() + "/frame.HDR";
    int widthCount = 0;
    int memoCount = 0;
    tagKivWidthData widths[kKivMaxWidths];
    std::string memo;
    ReadKivDatFile(NativePath(picture), widthCount, widths, memoCount, memo);
    return 0;
}
