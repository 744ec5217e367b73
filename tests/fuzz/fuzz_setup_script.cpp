// A stored setup script beside the setup program: found, decoded and read
// section by section as the start-up reads it; the same bytes also as
// already decoded text, so that the line syntax is reached directly.
#include "setup/ScriptReader.h"
#include "setup/SetupRecord.h"
#include "setup/SetupScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFile("setup.IN_", data, size);
    TSetupRecord stored;
    ReadSetupScript(stored, FuzzFolder() + "/setup");
    const std::string text(reinterpret_cast<const char*>(data), size);
    TSetupRecord plain;
    ReadApplicationSection(plain, text);
    ReadInstallSection(plain, text);
    ReadUninstallSection(plain, text);
    return 0;
}
