/*
 * Holds what a run needs around its steps: the length of the progress bar, the program group for
 * the language, and the end of the run. ReportFailure marks the run, and FinishRun later reads
 * that mark to choose the result.
 */
#include "setup/SetupRun.h"

#include "platform/Prompts.h"
#include "platform/ShellLink.h"
#include "setup/SetupRecord.h"
#include "setup/SetupTexts.h"

int ProgressRange(const TSetupRecord& record)
{
    const std::size_t count = record.mode == TSetupMode::Install
        ? record.installFiles.size() + record.installRegistry.size() + record.installLinks.size()
        : record.uninstallFiles.size() + record.uninstallRegistry.size() + record.uninstallLinks.size();
    return static_cast<int>(count);
}

std::string GroupName(const TSetupRecord& record, int language)
{
    return language == kSetupJapanese ? record.groupJapanese : record.groupEnglish;
}

std::string GroupFolder(const TSetupRecord& record, int language)
{
    const std::string group = GroupName(record, language);
    // An empty group adds no "/", so the result is then exactly the programs folder.
    return ProgramsFolder() + (group.empty() ? "" : "/" + group);
}

void ReportFailure(TSetupRun& run, const std::string& caption, const std::string& text)
{
    run.failed = true;
    Prompts::Current().Message(caption, text, PromptButtons::Ok, PromptIcon::Error);
}

TRunResult FinishRun(const TSetupRun& run, bool allWentOn, int completionText)
{
    // Tested before allWentOn, because a step that reports a failure may also return 0, and that
    // must not count as a user's stop.
    if (run.failed)
        return TRunResult::Failed;
    if (!allWentOn)
        return TRunResult::Stopped;
    Prompts::Current().Message(LoadScriptText(20015, run.language),
        LoadScriptText(completionText, run.language), PromptButtons::Ok, PromptIcon::None);
    return TRunResult::Completed;
}
