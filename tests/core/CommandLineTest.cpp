/*
 * Runs argument lists through the command line parser and compares language, window state and
 * document path, then checks the arguments built for a further instance.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, OptionsAndDocumentPaths)
{
    struct Case {
        std::vector<std::string> args;
        int language;
        TWindowState state;
        int documentArgument;
        std::string path;
    };
    using W = TWindowState;
    // The number before the path is the argument where the path starts, 0 for no document and -1
    // for a new one. The later option wins, and so does the later of "/NEWDOC" and a path.
    // Neighbouring arguments are joined with a space until a document name is complete; an option
    // between them breaks the join, so "Data/a.LMI" after "/US" starts afresh at 3 and is taken
    // relative to "/caller".
    const Case cases[] = {
        { { "/JP" }, 17, W::Maximized, 0, "" },
        { { "/jp" }, 9, W::Maximized, 0, "" },
        { { "/JP", "/US" }, 9, W::Maximized, 0, "" },
        { { "/MIN" }, 9, W::Minimized, 0, "" },
        { { "/ICON" }, 9, W::Minimized, 0, "" },
        { { "/NORMAL", "/MAX" }, 9, W::Maximized, 0, "" },
        { { "/NEWDOC" }, 9, W::Maximized, -1, "" },
        { { "C:\\x.LMI", "/NEWDOC" }, 9, W::Maximized, -1, "" },
        { { "/NEWDOC", "C:\\x.LMI" }, 9, W::Maximized, 2, "C:\\x.LMI" },
        { { "C:\\My", "Data\\a.LMI", "/MIN" }, 9, W::Minimized, 1, "C:\\My Data\\a.LMI" },
        { { "/home/u/My", "Data/a.lmd", "/NORMAL" }, 9, W::Normal, 1, "/home/u/My Data/a.lmd" },
        { { "rel/a.LMI" }, 9, W::Maximized, 1, "/caller/rel/a.LMI" },
        { { "My", "a.LMI" }, 9, W::Maximized, 1, "/caller/My a.LMI" },
        { { "/home/u/notes.txt" }, 9, W::Maximized, 0, "" },
        { { "/home/u/My", "/US", "Data/a.LMI" }, 9, W::Maximized, 3, "/caller/Data/a.LMI" },
        { { "/US", "/data/a.LMI", "/JP" }, 17, W::Maximized, 2, "/data/a.LMI" },
        // An option in another case is ignored, never the start of a path.
        { { "/jp", "a.LMI" }, 9, W::Maximized, 2, "/caller/a.LMI" },
        { { "/Max", "/home/x/a.LMI" }, 9, W::Maximized, 2, "/home/x/a.LMI" },
        { { "/normal" }, 9, W::Maximized, 0, "" },
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& a : c.args)
            trace += a + " ";
        SCOPED_TRACE(trace);
        // The program's own path is argument 0, so the options count from 1.
        std::vector<std::string> args { "/opt/orin/Orin" };
        args.insert(args.end(), c.args.begin(), c.args.end());
        TCommandLineState s;
        ParseCommandLine(args, "/caller", s);
        EXPECT_EQ(s.language, c.language);
        EXPECT_EQ(s.windowState, c.state);
        EXPECT_EQ(s.documentArgument, c.documentArgument);
        EXPECT_EQ(s.documentPath, c.path);
    }
}

TEST(CommandLineTest, FurtherInstanceGetsOneArgumentPerOption)
{
    EXPECT_EQ(FurtherInstanceArguments(9, true, ""), (std::vector<std::string> { "/US", "/MAX", "/NEWDOC" }));
    // The path stays one argument although it holds a space, so it needs no joining when it is
    // read back.
    EXPECT_EQ(FurtherInstanceArguments(17, false, "/d/Hole 1.LMI"),
        (std::vector<std::string> { "/JP", "/NORMAL", "/d/Hole 1.LMI" }));
}

} // namespace
