// The old attribute file reader on any bytes, through the template import,
// and the export of the template it gave.
#include "files/LumTemplateFile.h"
#include "model/LumTemplate.h"
#include "platform/Paths.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/fuzz_atr_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    const std::string input = folder + "/in.ATR";
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    TLumTemplate tpl;
    TLumTemplateFile converter;
    if (converter.ImportAtrFile(NativePath(input), tpl, size % 2 == 0 ? 17 : 9) != 0)
        converter.ExportAtrFile(NativePath(folder + "/out.ATR"), tpl);
    return 0;
}
