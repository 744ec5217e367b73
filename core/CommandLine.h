#pragma once

#include <string>
#include <vector>

enum class TWindowState { Normal, Minimized, Maximized };

// What the command line sets; only the values an option names change.
struct TCommandLineState {
    int language = 9;
    int lengthUnit = 1;
    // Position of the first argument of the document path (1-based), -1 to
    // start with a new document, 0 for none.
    int documentArgument = 0;
    TWindowState windowState = TWindowState::Maximized;
    // The joined document path, made absolute against the caller's folder.
    std::string documentPath;
};

// Applies the arguments (args[0] is the program) to the state. Options are
// compared with case. A document path begins at an argument that is no
// option and either has ":" as second character, begins with "/" or is a
// relative path; the following arguments join it with a blank up to the
// first text that ends in ".LMI" or ".LMD" (any case), an argument that
// begins with "/" stops the joining. Arguments taken into a document path
// are not examined again.
void ParseCommandLine(
    const std::vector<std::string>& args, const std::string& callerDirectory, TCommandLineState& state);

// Arguments of a further instance: the language option, the window-state
// option and "/NEWDOC" or the document path (one argument, never split).
std::vector<std::string> FurtherInstanceArguments(
    int language, bool maximized, const std::string& documentPath);
