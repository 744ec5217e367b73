#pragma once

#include "setup/SetupRecord.h"

#include <string>

// The folder of a path: "/" for a file in the root, "." for a bare name.
std::string FolderOfPath(const std::string& path);

// The program path without its extension, when its name has one: the base
// of the script names ("/media/disk/setup" for "/media/disk/setup").
std::string SetupBasePath(const std::string& programPath);

// The script beside the program: "<base>.IN_" makes an installer, "<base>.INF"
// an uninstaller, each extension in any case. False when there is none, or
// more than one (both kinds, or one kind in two spellings).
bool FindSetupScript(const std::string& basePath, std::string& scriptPath, TSetupMode& mode);

// "%4.2f" in the C locale whatever the process locale: "1.50" for 1.5.
std::string FormatVersion(double version);

// Uninstall mode: reads "Path" (the installation folder, which must be an
// absolute path other than "/") and "Version" from the product key; true
// when the installed version equals the script's as "%4.2f" texts.
bool CheckInstalledVersion(TSetupRecord& record);

// Finds, reads and checks the script for the program at basePath (see
// SetupBasePath) into record; true when the run may go on: all three
// sections complete and, in uninstall mode, the version check passed.
bool ReadSetupScript(TSetupRecord& record, const std::string& basePath);
