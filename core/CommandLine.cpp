/*
 * Turns program arguments into start-up state and builds the argument list for a further instance.
 * ParseCommandLine tries an argument as an option first; otherwise it may open a document path,
 * which is joined with its successors until the extension test holds. Later arguments overwrite
 * earlier ones, so of two window-state options or two complete paths the last one wins.
 */
#include "core/CommandLine.h"

#include <algorithm>
#include <cctype>

namespace {

bool EndsWithDocumentExtension(const std::string& text)
{
    if (text.size() < 4)
        return false;
    std::string tail = text.substr(text.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
    return tail == ".LMI" || tail == ".LMD";
}

// False tells ParseCommandLine that the argument may start a path. A "/NEWDOC" after a path
// discards that path, and a path after "/NEWDOC" replaces the -1.
bool ApplyOption(const std::string& a, TCommandLineState& s)
{
    if (a == "/JP")
        s.language = 17;
    else if (a == "/US")
        s.language = 9;
    else if (a == "/METER")
        s.lengthUnit = 1;
    else if (a == "/MAX")
        s.windowState = TWindowState::Maximized;
    else if (a == "/MIN" || a == "/ICON")
        s.windowState = TWindowState::Minimized;
    else if (a == "/NORMAL")
        s.windowState = TWindowState::Normal;
    else if (a == "/NEWDOC") {
        s.documentArgument = -1;
        s.documentPath.clear();
    } else
        return false;
    return true;
}

bool SameWithoutCase(const std::string& a, const char* b)
{
    // Comparing both end iterators makes the lengths count: "/jp" matches "/JP", but "/JPX" does
    // not and is taken as a path start.
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
        [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

// An option in another case ("/jp") is ignored; drive paths ("C:\\..."),
// absolute and relative paths all start a document path.
bool StartsDocumentPath(const std::string& a)
{
    for (const char* option : { "/JP", "/US", "/METER", "/MAX", "/MIN", "/ICON", "/NORMAL", "/NEWDOC" })
        if (SameWithoutCase(a, option))
            return false;
    return !a.empty();
}

std::string MakeAbsolute(const std::string& path, const std::string& callerDirectory)
{
    // Reads path[0], so the path must not be empty; StartsDocumentPath has refused empty arguments
    // before.
    const bool absolute = path[0] == '/' || (path.size() >= 2 && path[1] == ':');
    if (absolute || callerDirectory.empty())
        return path;
    if (callerDirectory.back() == '/')
        return callerDirectory + path;
    return callerDirectory + "/" + path;
}

} // namespace

void ParseCommandLine(
    const std::vector<std::string>& args, const std::string& callerDirectory, TCommandLineState& state)
{
    const int count = static_cast<int>(args.size()) - 1;
    for (int i = 1; i <= count; ++i) {
        const std::string& a = args[i];
        if (ApplyOption(a, state) || !StartsDocumentPath(a))
            continue;
        std::string text = a;
        int j = i;
        // For "My", "log.LMI", "/MAX" the text grows to "My log.LMI" with j = 2; the position kept
        // is 1, and the scan goes on at "/MAX".
        while (!EndsWithDocumentExtension(text) && j < count && args[j + 1].rfind('/', 0) != 0) {
            ++j;
            text += ' ';
            text += args[j];
        }
        // Without the extension i stays where it is, so the joined arguments are tried again one
        // by one, each as a possible path start.
        if (EndsWithDocumentExtension(text)) {
            state.documentArgument = i;
            state.documentPath = MakeAbsolute(text, callerDirectory);
            i = j;
        }
    }
}

std::vector<std::string> FurtherInstanceArguments(
    int language, bool maximized, const std::string& documentPath)
{
    return { language == 17 ? "/JP" : "/US", maximized ? "/MAX" : "/NORMAL",
        documentPath.empty() ? std::string("/NEWDOC") : documentPath };
}
