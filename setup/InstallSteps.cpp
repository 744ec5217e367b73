#include "setup/InstallSteps.h"

#include "platform/LzExpand.h"
#include "platform/Prompts.h"
#include "platform/Registry.h"
#include "platform/ShellLink.h"
#include "setup/SetupRecord.h"
#include "setup/SetupScript.h"
#include "setup/SetupTexts.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool CanOpen(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool Earlier(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

std::string LocalTime(const timespec& when)
{
    std::tm local {};
    ::localtime_r(&when.tv_sec, &local);
    char text[64];
    std::snprintf(text, sizeof text, " %d/%02d/%02d %02d:%02d:%02d\n", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

bool WriteValues(TSetupRun& run, RegistryRoot root, const std::string& key,
    std::initializer_list<std::pair<std::string, std::string>> values)
{
    TRegistry registry(root);
    if (!registry.OpenKey(key, true)) {
        ReportFailure(
            run, "Error", "Error : Failed to open the registry key " + key + ".\n" + registry.LastError());
        return false;
    }
    for (const auto& [name, data] : values) {
        if (!registry.WriteString(name, data)) {
            ReportFailure(run, "Error",
                "Error : Failed to write the registry value " + name + " of " + key + ".\n"
                    + registry.LastError());
            return false;
        }
    }
    return true;
}

}

bool AskOverwriteNewer(const std::string& source, const std::string& target, int language)
{
    struct stat from { };
    struct stat to { };
    if (::stat(source.c_str(), &from) != 0 || ::stat(target.c_str(), &to) != 0)
        return true;
    if (!Earlier(from.st_mtim, to.st_mtim))
        return true;
    const std::string text = LoadScriptText(20026, language) + "\n" + LoadScriptText(20027, language) + source
        + LocalTime(from.st_mtim) + LoadScriptText(20028, language) + target + LocalTime(to.st_mtim);
    return Prompts::Current().Message("", text, PromptButtons::YesNo, PromptIcon::Question)
        == PromptAnswer::Yes;
}

int CopyInstallFiles(TSetupRun& run)
{
    const TSetupRecord& record = run.record;
    for (const TScriptFile& file : record.installFiles) {
        if (!run.progress.PumpMessages())
            return 0;
        run.progress.SetStatus("Copy " + file.target);
        run.progress.StepIt();
        const std::string source = record.setupFolder + file.source;
        while (!CanOpen(source)) {
            const std::string text = FormatScriptText(
                LoadScriptText(20029, run.language), { source, std::to_string(file.disk) });
            PromptAnswer answer;
            do
                answer
                    = Prompts::Current().Message("", text, PromptButtons::YesNoCancel, PromptIcon::Question);
            while (answer == PromptAnswer::No);
            if (answer != PromptAnswer::Yes)
                return 0;
        }
        const std::string target = record.installFolder + "/" + file.target;
        if (!AskOverwriteNewer(source, target, run.language))
            continue;
        const long result = LzCopyFile(source, target);
        if (result == kLzErrorBadInHandle) {
            ReportFailure(run, "Error", "Error : Failed to open LZ file.");
            return 0;
        }
        if (result == kLzErrorBadOutHandle) {
            ReportFailure(run, "", FormatScriptText(LoadScriptText(20030, run.language), { file.source }));
            return 0;
        }
        if (result < 0) {
            ReportFailure(
                run, "", FormatScriptText("Error %ld: Failed to copy file.", { std::to_string(result) }));
            return 0;
        }
    }
    return 1;
}

int WriteInstallRegistry(TSetupRun& run)
{
    const TSetupRecord& record = run.record;
    run.progress.SetStatus("Update Registry");
    if (!WriteValues(run, record.productRoot, record.productKey,
            { { "Path", record.installFolder }, { "Version", FormatVersion(record.version) } }))
        return 0;
    for (const TScriptRegistry& entry : record.installRegistry) {
        if (!run.progress.PumpMessages())
            return 0;
        run.progress.StepIt();
        if (!WriteValues(run, entry.root, entry.subkey, { { entry.valueName, entry.data } }))
            return 0;
    }
    return 1;
}

bool CreateShortcut(const std::string& linkName, const std::string& groupFolder, const std::string& target)
{
    std::error_code error;
    std::filesystem::create_directories(groupFolder, error);
    std::string reason;
    const TShellLink link { linkName, target, FolderOfPath(target),
        FormatScriptText("Shortcut to %s", { target }) };
    if (!WriteShellLink(groupFolder + "/" + linkName + ".desktop", link, reason)) {
        Prompts::Current().Message("", "Error 1\n" + reason, PromptButtons::Ok, PromptIcon::None);
        return false;
    }
    return true;
}

int CreateShortcuts(TSetupRun& run)
{
    const TSetupRecord& record = run.record;
    run.progress.SetStatus("Create Shortcut");
    const std::string group = GroupFolder(record, run.language);
    if (!record.installFiles.empty()
        && !CreateShortcut(
            record.application, group, record.installFolder + "/" + record.installFiles.front().target))
        run.failed = true;
    for (const TScriptLink& link : record.installLinks) {
        if (!run.progress.PumpMessages())
            return 0;
        run.progress.StepIt();
        if (!CreateShortcut(link.linkName, group, record.installFolder + "/" + link.file))
            run.failed = true;
    }
    return 1;
}

TRunResult RunInstallSteps(TSetupRun& run)
{
    const bool allWentOn
        = CopyInstallFiles(run) == 1 && WriteInstallRegistry(run) == 1 && CreateShortcuts(run) == 1;
    return FinishRun(run, allWentOn, 20039);
}
