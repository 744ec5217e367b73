// The LMI data file as the document reads it: every section into a fresh
// data model.
#include "core/DataManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFile("site.LMI", data, size);
    TDataManager document;
    std::string message;
    document.ReadDocument(NativePath(path), message);
    return 0;
}
