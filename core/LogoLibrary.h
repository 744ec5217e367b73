#pragma once

#include <string>

// Calls into the logo library "LumoLogo.DLL", loaded by name for each call
// and freed as soon as the call returns. Without the library or the export
// nothing shows and the result is 0.
int ShowStartupLogo(int displayMs, int language, const std::string& programPath, void* instance, void* owner);
int ShowAboutDialog(const std::string& programPath, int language, void* instance, void* owner);

// The help document of the program: its path with the extension replaced
// by "2" (a path without extension gets "2" appended), then "J.PDF" for
// Japanese or "E.PDF".
std::string HelpDocumentPath(const std::string& programPath, int language);
