// The add-on list as the host reads it at start: the bytes are the machine
// registry file, from which the listed libraries and versions are taken.
#include "core/QadAddOn.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One scratch registry for the whole run; the silent prompts answer the
    // one message the reader may show.
    static const std::string folder = [] {
        char pattern[] = "/tmp/orin-fuzz-addon-list-XXXXXX";
        const char* made = mkdtemp(pattern);
        const std::string path = made ? made : "/tmp";
        setenv("ORIN_REGISTRY_DIR", path.c_str(), 1);
        return path;
    }();
    {
        std::ofstream file(folder + "/machine", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const TAddOnListing& listing : ReadAddOnList())
        if (listing.path.empty())
            std::abort();
    return 0;
}
