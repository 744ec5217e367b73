#pragma once

#include "setup/Handover.h"
#include "setup/SetupRun.h"
#include "tests/fixtures/ScopedEnvironment.h"
#include "tests/fixtures/ScratchFolder.h"

#include <string>
#include <vector>

// A temporary root for a setup run: the registry, the user's data folder
// (programs folder, uninstaller folder) and home all lie inside it, so a run
// touches nothing outside.
class TSetupRoot {
public:
    TSetupRoot();

    const ScratchFolder& Folder() const { return root_; }
    std::string Path(const std::string& name) const { return root_.File(name); }
    std::string Programs() const { return root_.File("data/applications"); }
    // Writes the plain script text scrambled, as "<name>".
    std::string WriteScript(const std::string& name, const std::string& plain) const;

private:
    ScratchFolder root_;
    ScopedEnvironment registry_;
    ScopedEnvironment data_;
    ScopedEnvironment home_;
};

// Records what a run reports; PumpMessages answers false from the given
// call on (counted from 1), as after a Cancel.
class TFakeProgress final : public TSetupProgress {
public:
    explicit TFakeProgress(int cancelAtPump = 0)
        : cancelAt_(cancelAtPump)
    {
    }
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void StepIt() override { ++steps; }
    bool PumpMessages() override { return cancelAt_ == 0 || ++pumps_ < cancelAt_; }

    std::vector<std::string> statuses;
    int steps = 0;

private:
    int cancelAt_;
    int pumps_ = 0;
};

// Records the program it is asked to start; starts nothing.
class TRecordingStarter final : public TProgramStarter {
public:
    explicit TRecordingStarter(bool starts = true)
        : starts_(starts)
    {
    }
    bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
        const std::string& workingFolder, int& error) override
    {
        this->program = program;
        this->arguments = arguments;
        folder = workingFolder;
        error = starts_ ? 0 : 2;
        return starts_;
    }
    std::string program = "(not started)";
    std::vector<std::string> arguments;
    std::string folder;

private:
    bool starts_;
};
