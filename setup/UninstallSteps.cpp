/*
 * Removes what the script's uninstall section lists: first the files, then the registry values,
 * then the shortcuts. Each step asks the progress window before every listed entry whether to go
 * on, and returns 0 on a cancel or a reported failure, which keeps the later steps from starting.
 * Things that are already gone count as removed, so entries deleted by an earlier, interrupted run
 * do not stop a new one.
 */
#include "setup/UninstallSteps.h"

#include "platform/Prompts.h"
#include "platform/Registry.h"
#include "setup/SetupRecord.h"
#include "setup/SetupTexts.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace {

// Whether the folder holds an entry (one with the suffix, when given).
bool Holds(const std::string& folder, const std::string& suffix)
{
    // A folder that cannot be opened counts as holding nothing. The callers then try to remove it,
    // and RemoveFolder accepts one that does not exist.
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // The name must be longer than the suffix, so a file called just ".desktop" does not count
        // as a shortcut.
        if (suffix.empty() || (name.size() > suffix.size() && name.ends_with(suffix))) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool RemoveFile(TSetupRun& run, const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    ReportFailure(run, "Error", "Error : Failed to delete " + path + ".\n" + std::strerror(errno));
    return false;
}

bool RemoveFolder(TSetupRun& run, const std::string& path)
{
    // rmdir removes only empty folders. A folder that still holds something is left in place and
    // is no failure; both ENOTEMPTY and EEXIST can report that case.
    if (::rmdir(path.c_str()) == 0 || errno == ENOENT || errno == ENOTEMPTY || errno == EEXIST)
        return true;
    ReportFailure(run, "Error", "Error : Failed to delete " + path + ".\n" + std::strerror(errno));
    return false;
}

bool DeleteValue(TSetupRun& run, RegistryRoot root, const std::string& key, const std::string& name)
{
    TRegistry registry(root);
    bool ok = true;
    if (registry.KeyExists(key)) {
        ok = registry.OpenKey(key, false) && (!registry.ValueExists(name) || registry.DeleteValue(name));
    } else {
        // The key was not found: without an error text it is simply absent and there is nothing to
        // delete, otherwise the lookup itself failed.
        ok = registry.LastError().empty();
    }
    if (!ok)
        ReportFailure(run, "Error",
            "Error : Failed to delete the registry value " + name + " of " + key + ".\n"
                + registry.LastError());
    return ok;
}

}

bool AskStartUninstall(const TSetupRecord& record, int language)
{
    // The name stands between two texts: English gives "Start to uninstall of ", the name and ".",
    // while the Japanese opening is a single blank and its sentence follows the name.
    const std::string text
        = LoadScriptText(20024, language) + record.application + LoadScriptText(20025, language);
    return Prompts::Current().Message(
               record.application, text, PromptButtons::YesNo, PromptIcon::Warning, PromptAnswer::No)
        == PromptAnswer::Yes;
}

int DeleteInstalledFiles(TSetupRun& run)
{
    const TSetupRecord& record = run.record;
    for (const TScriptUninstallFile& file : record.uninstallFiles) {
        // Asked before the deletion, so a cancel takes effect between two files; those already
        // deleted are not restored.
        if (!run.progress.PumpMessages())
            return 0;
        run.progress.SetStatus("Delete " + file.name);
        run.progress.StepIt();
        if (!RemoveFile(run, record.installFolder + "/" + file.name))
            return 0;
    }
    // Files the user added, and subfolders too, keep the installation folder in place.
    if (!Holds(record.installFolder, "") && !RemoveFolder(run, record.installFolder))
        return 0;
    return 1;
}

int DeleteInstalledRegistry(TSetupRun& run)
{
    const TSetupRecord& record = run.record;
    run.progress.SetStatus("Delete Registry");
    for (const TScriptRegistry& entry : record.uninstallRegistry) {
        if (!run.progress.PumpMessages())
            return 0;
        run.progress.StepIt();
        if (!DeleteValue(run, entry.root, entry.subkey, entry.valueName))
            return 0;
    }
    // These two values go after the listed entries because CheckInstalledVersion needs both: a run
    // cancelled during the loop above can still pass that check next time. They are not part of
    // ProgressRange, so the bar does not move for them.
    for (const char* name : { "Path", "Version" })
        if (!DeleteValue(run, record.productRoot, record.productKey, name))
            return 0;
    return 1;
}

int DeleteShortcuts(TSetupRun& run)
{
    const TSetupRecord& record = run.record;
    run.progress.SetStatus("Delete Shortcut");
    const std::string group = GroupFolder(record, run.language);
    for (const std::string& link : record.uninstallLinks) {
        if (!run.progress.PumpMessages())
            return 0;
        run.progress.StepIt();
        if (!RemoveFile(run, group + "/" + link + ".desktop"))
            return 0;
    }
    // The shortcut named after the application is removed besides the listed ones, also without a
    // step of the bar.
    if (!RemoveFile(run, group + "/" + record.application + ".desktop"))
        return 0;
    // With an empty group name, group is the programs folder itself, which other programs share,
    // so it must never be removed here. Otherwise the folder goes once no shortcut is left, unless
    // files of another kind remain in it.
    if (!GroupName(record, run.language).empty() && !Holds(group, ".desktop") && !RemoveFolder(run, group))
        return 0;
    return 1;
}

TRunResult RunUninstallSteps(TSetupRun& run)
{
    // The && chain sets the order and stops at the first step that does not return 1; FinishRun
    // then tells a failure from a cancel by run.failed.
    const bool allWentOn
        = DeleteInstalledFiles(run) == 1 && DeleteInstalledRegistry(run) == 1 && DeleteShortcuts(run) == 1;
    return FinishRun(run, allWentOn, 20040);
}
