#pragma once

#include "setup/Handover.h"

#include <string>
#include <vector>

// The start-up of the setup program at programPath with its arguments
// (program name excluded): chooses the language, reads the script beside the
// program, hands an uninstaller started from its installed folder over to
// its copy, or shows the background window, which runs the wizard (install)
// or the uninstall run. Returns the exit code: 0 when the run completed or
// the user chose not to run it, 1 when the script was refused, a failure
// was reported or the run was stopped part-way.
int RunSetupProgram(const std::string& programPath, const std::vector<std::string>& arguments,
    int defaultLanguage, TProgramStarter& starter);

// Starts programs through QProcess, without a shell between.
class TQtProgramStarter final : public TProgramStarter {
public:
    bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
        const std::string& workingFolder, int& error) override;
};
