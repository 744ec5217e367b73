// The registry file of the current user as the program reads it at start
// (options, recent files, the add-on list's key walk) and changes it.
#include "core/History.h"
#include "core/OrinOptions.h"
#include "platform/Registry.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool located = ::setenv("ORIN_REGISTRY_DIR", FuzzFolder().c_str(), 1) == 0;
    if (!located)
        return 0;
    FuzzFile("user", data, size);
    ReadOrinOptions();
    std::string text;
    for (int n = 0; n <= ReadHistoryCount() && n <= 6; ++n)
        ReadHistoryEntry(n, text);
    ReadLastDirectory(text);
    TRegistry registry;
    if (registry.OpenKeyReadOnly("\\Software\\Vorn\\OrinW")) {
        for (const std::string& key : registry.GetKeyNames()) {
            TRegistry sub;
            if (!sub.OpenKeyReadOnly("\\Software\\Vorn\\OrinW\\" + key))
                continue;
            for (const std::string& name : sub.GetValueNames()) {
                int32_t number = 0;
                sub.ReadInteger(name, number);
                sub.ReadString(name, text);
            }
        }
    }
    std::string error;
    AddToHistory("/data/site/A.LMI", error);
    return 0;
}
