// Whatever the program reads whole it saves, and the saved file reads back
// and saves again to the same bytes (the lines of the file's own name, date
// and time aside).
#include "core/DataManager.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string Unstamped(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::istringstream text(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    std::string line, kept;
    while (std::getline(text, line)) {
        if (line.rfind("Date, ", 0) != 0 && line.rfind("Time, ", 0) != 0 && line.rfind("Filename, ", 0) != 0)
            kept += line + "\n";
    }
    return kept;
}

void Fail(const char* what, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", what, message.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = FuzzFile("input.LMI", data, size);
    const std::string first = FuzzFolder() + "/first.LMI";
    const std::string second = FuzzFolder() + "/second.LMI";
    std::remove(first.c_str());
    std::remove(second.c_str());
    std::string message;
    {
        TDataManager document;
        if (document.ReadDocument(input, message) != 1)
            return 0;
        if (!document.SaveDataFile(first, message))
            Fail("a document read whole could not be saved", message);
    }
    TDataManager reread;
    if (reread.ReadDocument(first, message) != 1)
        Fail("a saved document could not be read back", message);
    if (!reread.SaveDataFile(second, message))
        Fail("a document read back could not be saved", message);
    if (Unstamped(first) != Unstamped(second))
        Fail("a document read back saved to other bytes", first + " " + second);
    return 0;
}
