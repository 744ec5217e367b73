#include "model/LumImageHeader.h"

#include "platform/DynamicLibrary.h"

namespace {
int CallHeaderLibrary(const char* entry, const char* path, tagLumImageHeader* header)
{
    if (path == nullptr || header == nullptr)
        return 0;
    DynamicLibrary library("LumImgHd.DLL");
    if (!library.IsLoaded())
        return 0;
    auto function = library.Function<LumHeaderEntry>(entry);
    if (function == nullptr)
        return 0;
    return function(path, header, 1);
}
}

int ReadLumImageHeader(const char* path, tagLumImageHeader* header)
{
    return CallHeaderLibrary("vnReadLumImageHeader", path, header) == 1 ? 8 : 0;
}

int WriteLumImageHeader(const char* path, tagLumImageHeader* header)
{
    return CallHeaderLibrary("vnWriteLumImageHeader", path, header);
}
