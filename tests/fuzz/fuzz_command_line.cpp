// The program's command line: arguments (cut at each byte 0) as the main
// window applies them, and the arguments of a further instance made from
// what they gave.
#include "core/CommandLine.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args = SplitAtZeros(data, size);
    args.insert(args.begin(), "/opt/orin/Orin");
    TCommandLineState state;
    ParseCommandLine(args, "/home/user/work", state);
    FurtherInstanceArguments(
        state.language, state.windowState == TWindowState::Maximized, state.documentPath);
    return 0;
}
