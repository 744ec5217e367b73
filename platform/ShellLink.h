#pragma once

#include <string>

// Program shortcuts as freedesktop desktop entries: the stand-in for the
// shell link objects of the system the program was written for. The user's
// "Programs" folder is $XDG_DATA_HOME/applications, where menus look for
// entries; a program group is a folder below it.
struct TShellLink {
    std::string name; // shown in the menu
    std::string target; // the program, an absolute path
    std::string workingFolder;
    std::string description;
};

// DataHomeFolder() + "/applications".
std::string ProgramsFolder();

// One argument of an Exec line: quoted when it holds a reserved character,
// with '%' doubled, before the escapes of a string value.
std::string DesktopExecArgument(const std::string& argument);
// A string value with backslash, line ends and tabs escaped.
std::string DesktopStringValue(const std::string& text);
// The whole entry: Type=Application, Name, Exec, Path, Comment.
std::string DesktopEntryText(const TShellLink& link);

// Writes the entry to file (".desktop" included) through a temporary file in
// its folder; the folder must exist. False, with the reason in error, when it
// cannot be written.
bool WriteShellLink(const std::string& file, const TShellLink& link, std::string& error);
