#pragma once

#include "setup/SetupRun.h"

#include <string>

// The install run: copy the [install] files from the setup folder into the
// installation folder, write the product key ("Path", "Version") and the
// script's values, create the program group's shortcuts. Each step stops at
// the first failure or when the user cancels; what it did stays.

// The newer-target question. True to copy: the target is missing, or older
// or as old as the source, or the user says Yes. A source that cannot be
// looked at is copied, so that the copy reports it.
bool AskOverwriteNewer(const std::string& source, const std::string& target, int language);

int CopyInstallFiles(TSetupRun& run);
int WriteInstallRegistry(TSetupRun& run);
int CreateShortcuts(TSetupRun& run);

// One desktop entry "<groupFolder>/<linkName>.desktop" for target, the group
// folder created when missing. False, with the message shown, when it
// cannot be written.
bool CreateShortcut(const std::string& linkName, const std::string& groupFolder, const std::string& target);

// The three steps, then the completion message when all of them went on.
TRunResult RunInstallSteps(TSetupRun& run);
