#pragma once

#include "setup/SetupRun.h"

struct TSetupRecord;

// The uninstall run: delete the [uninstall] files and, when nothing is left
// in it, the installation folder; the script's registry values and the
// product key's "Path" and "Version" (keys stay); the listed shortcuts, the
// application's own one and, when no shortcut is left in it, the group
// folder of the language. Missing files and values are no failure; any
// other deletion that fails is reported and stops the run.

// "Start to uninstall of <application>." with Yes and No, No the default;
// true for Yes.
bool AskStartUninstall(const TSetupRecord& record, int language);

int DeleteInstalledFiles(TSetupRun& run);
int DeleteInstalledRegistry(TSetupRun& run);
int DeleteShortcuts(TSetupRun& run);

// The three steps, then the completion message when all of them went on.
TRunResult RunUninstallSteps(TSetupRun& run);
