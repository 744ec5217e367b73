#pragma once

#include <string>

struct TSetupRecord;

// The folder page's check of what the user typed: blanks around it and a
// trailing "/" go, "~/" stands for the home folder, a relative path is
// taken from the current folder. An existing folder is accepted; an empty
// text, "/", a file or a path that cannot be looked at are refused with
// "Invalid directory name"; a missing folder is created (with the folders
// above it) when the user says Yes. True, with the folder put into the
// record, when it is accepted.
bool CheckInstallFolder(TSetupRecord& record, int language, const std::string& text);
