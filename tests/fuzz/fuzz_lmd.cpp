// The old data file reader on any bytes, and the writer on what it read.
#include "files/LumDataOLD.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Runs once per process; later inputs overwrite in.LMD in the same folder.
    static const std::string folder = [] {
        char pattern[] = "/tmp/fuzz_lmd_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    const std::string input = folder + "/in.LMD";
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    RLumDataOLD lmd;
    int32_t error = 0;
    if (lmd.ReadOldDataFile(NativePath(input), &error)) {
        // The writer gets an end depth just below the start, whatever was read, and a diameter
        // above zero: 0 or a negative value becomes 70, while 66 stays 66.
        lmd.EndDepth = lmd.StartDepth + 1.0;
        lmd.Diameter = lmd.Diameter > 0.0 ? lmd.Diameter : 70.0;
        lmd.WriteOldDataFile(NativePath(folder + "/out.LMD"), &error);
        // A fresh object, so the second read starts without values left from the first.
        RLumDataOLD again;
        again.ReadOldDataFile(NativePath(folder + "/out.LMD"), &error);
    }
    return 0;
}
