// A file the setup program copies into place: SZDD-compressed or plain.
#include "platform/LzExpand.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string source = FuzzFile("source", data, size);
    LzCopyFile(source, FuzzFolder() + "/target");
    return 0;
}
