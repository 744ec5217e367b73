/*
 * Reads and writes Lum image headers through a library loaded for one call; an empty path or a
 * missing header, library or entry point gives 0.
 */
#include "model/LumImageHeader.h"

#include "platform/DynamicLibrary.h"
#include "platform/Paths.h"

namespace {
int CallHeaderLibrary(const char* entry, const NativePath& path, tagLumImageHeader* header)
{
    if (path.Empty() || header == nullptr)
        return 0;
    DynamicLibrary library("LumImgHd.DLL");
    if (!library.IsLoaded())
        return 0;
    auto function = library.Function<LumHeaderEntry>(entry);
    if (function == nullptr)
        return 0;
    return function(path.CStr(), header, 1);
}
}

int ReadLumImageHeader(const NativePath& path, tagLumImageHeader* header)
{
    // Only the answer 1 becomes 8; an answer of 2 gives 0.
    return CallHeaderLibrary("vnReadLumImageHeader", path, header) == 1 ? 8 : 0;
}

int WriteLumImageHeader(const NativePath& path, tagLumImageHeader* header)
{
    return CallHeaderLibrary("vnWriteLumImageHeader", path, header);
}
