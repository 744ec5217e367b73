#pragma once

#include <string>

struct TSetupRecord;

// What an install or uninstall run needs of its progress window. The window
// belongs to the user interface; the steps only report to it.
class TSetupProgress {
public:
    virtual ~TSetupProgress() = default;
    virtual void SetStatus(const std::string& text) = 0;
    // One entry done: the bar moves one step.
    virtual void StepIt() = 0;
    // Handles the events that are waiting, once; false when the user has
    // cancelled the run (the continue flag).
    virtual bool PumpMessages() = 0;
};

enum class TRunResult {
    Completed, // every step done, the completion message shown
    Stopped, // the user stopped it (Cancel); what was done stays
    Failed, // a failure was reported; what was done stays
};

// One run: the record, the language of its texts and its progress window.
// failed is set by every reported failure; such a run ends without its
// completion message.
struct TSetupRun {
    const TSetupRecord& record;
    int language;
    TSetupProgress& progress;
    bool failed = false;
};

// The bar's range: the run's file, registry and link entries.
int ProgressRange(const TSetupRecord& record);

// The program group of the language: "<programs folder>/<group>", the
// programs folder itself for an empty group name.
std::string GroupFolder(const TSetupRecord& record, int language);
std::string GroupName(const TSetupRecord& record, int language);

// Shows a failure and marks the run failed.
void ReportFailure(TSetupRun& run, const std::string& caption, const std::string& text);

// Every step returns 1 to go on and 0 to stop. The run's result after its
// steps: Completed when all went on and nothing failed, and then the
// completion message (text completionText, caption "Finish") is shown.
TRunResult FinishRun(const TSetupRun& run, bool allWentOn, int completionText);
