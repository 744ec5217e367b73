// The revised image writer on any bytes read as a Lum image, with the
// median on every page, and the reader on what it wrote.
#include "images/DIBitmap.h"
#include "images/LumImageFile.h"
#include "images/RevisedLumWriter.h"
#include "images/RevisionPage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once per process, so later inputs overwrite the same two files. mkdtemp writes the
    // chosen name into its argument, which is why the pattern is a local array and not a literal.
    static const std::string folder = [] {
        char pattern[] = "/tmp/fuzz_revised_lum_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    const std::string input = folder + "/in.LUM";
    const std::string output = folder + "/out.LUM";
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    // Closing flushes the buffered bytes; the image is opened by name below and must find them on
    // disk.
    std::fclose(file);
    ::unlink(output.c_str());

    RLumImageFile source;
    TRevisionPage page;
    // The width comes from the input, so it is capped at 4096 before it sizes the page.
    if (source.Open(NativePath(input), 0) == 8 && source.Width() <= 4096
        && page.Create(nullptr, source.Width(), 16)) {
        WriteRevisedLumImage(source, NativePath(output), page.Raw(), page.Revised(),
            [&page](int lines) { page.Revise(lines, true, rkMedian, 0); }, {});
        RLumImageFile revised;
        // The output name was unlinked before the write, so a file that opens here was written
        // from this input and not left by an earlier one.
        if (revised.Open(NativePath(output), 0) == 8 && revised.OpenHandle() == 8) {
            RDIBitmap rows;
            int status = 0;
            if (rows.Create(revised.Width(), 8, 24, 400, status))
                revised.ReadRange(revised.Header().startDepth, rows);
        }
    }
    ::unlink(output.c_str());
    return 0;
}
