// Whatever the program reads whole it saves, the saved file reads back
// whole, and from then on saving and reading again changes nothing (the
// lines of the file's own name, date and time aside). The first save may
// change values: it writes them in the file's own precision.
#include "core/DataManager.h"
#include "tests/fixtures/TextLines.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string Unstamped(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return WithoutSaveStamp(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), true);
}

void Fail(const char* what, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", what, message.c_str());
    std::abort();
}

// Reads from and saves to the given paths; false when the read was not whole.
bool ReadAndSave(const std::string& from, const std::string& to, bool mustRead)
{
    std::remove(to.c_str());
    std::string message;
    TDataManager document;
    if (document.ReadDocument(NativePath(from), message) != 1) {
        if (mustRead)
            Fail("a saved document could not be read back", message);
        return false;
    }
    if (!document.SaveDataFile(NativePath(to), message))
        Fail("a document read whole could not be saved", message);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = FuzzFile("input.LMI", data, size);
    const std::string first = FuzzFolder() + "/first.LMI";
    const std::string second = FuzzFolder() + "/second.LMI";
    const std::string third = FuzzFolder() + "/third.LMI";
    if (!ReadAndSave(input, first, false))
        return 0;
    ReadAndSave(first, second, true);
    ReadAndSave(second, third, true);
    if (Unstamped(second) != Unstamped(third))
        Fail("a saved document read back saved to other bytes", second + " " + third);
    return 0;
}
