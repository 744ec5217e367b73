// An attribute template file.
#include "files/LumTemplateFile.h"
#include "model/LumTemplate.h"
#include "platform/Paths.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFile("items.tpl", data, size);
    TLumTemplate tpl;
    TLumTemplateFile reader;
    if (reader.LoadFromFile(NativePath(path), tpl) != 0) {
        // What was read is written out again as a template.
        TLumTemplateFile writer;
        writer.SaveToFile(NativePath(FuzzFolder() + "/again.tpl"), tpl);
    }
    return 0;
}
