/*
 * Builds the text of a desktop entry from a TShellLink and writes it to a file. The target is
 * escaped first as a command argument and then, like the other fields, as a string value. The two
 * steps must run in that order, because a reader undoes them in reverse.
 */
#include "platform/ShellLink.h"

#include "platform/FileReplace.h"
#include "platform/UserFolders.h"

#include <cstring>

namespace {

bool IsReserved(char c)
{
    // strchr also finds the terminating NUL, so '\0' has to be ruled out first.
    return c != '\0' && std::strchr(" \t\n\"'\\><~|&;$*?#()`", c) != nullptr;
}

}

std::string ProgramsFolder()
{
    return DataHomeFolder() + "/applications";
}

std::string DesktopExecArgument(const std::string& argument)
{
    // Without quotes an empty argument would vanish from the line.
    bool quote = argument.empty();
    for (char c : argument)
        quote = quote || IsReserved(c);
    std::string out;
    if (quote)
        out += '"';
    for (char c : argument) {
        if (c == '%')
            out += '%';
        else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            out += '\\';
        out += c;
    }
    if (quote)
        out += '"';
    return out;
}

std::string DesktopStringValue(const std::string& text)
{
    std::string out;
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == ' ' && i == 0)
            out += "\\s"; // a leading blank would be taken for space around '='
        else
            out += c;
    }
    return out;
}

std::string DesktopEntryText(const TShellLink& link)
{
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n";
    text += "Name=" + DesktopStringValue(link.name) + "\n";
    // A target /opt/a$b becomes "/opt/a\$b", quotes included, and then "/opt/a\\$b" in the file.
    text += "Exec=" + DesktopStringValue(DesktopExecArgument(link.target)) + "\n";
    text += "Path=" + DesktopStringValue(link.workingFolder) + "\n";
    text += "Comment=" + DesktopStringValue(link.description) + "\n";
    return text;
}

bool WriteShellLink(const std::string& file, const TShellLink& link, std::string& error)
{
    return ReplaceFileContents(file, DesktopEntryText(link), 0644, error);
}
