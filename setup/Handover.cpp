#include "setup/Handover.h"

#include "platform/LzExpand.h"
#include "platform/Prompts.h"
#include "platform/UserFolders.h"
#include "setup/SetupRecord.h"
#include "setup/SetupScript.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

bool Fail(const std::string& source, const std::string& copy, long error)
{
    Prompts::Current().Message(
        "Error", source + " " + copy + " " + std::to_string(error), PromptButtons::Ok, PromptIcon::Error);
    return false;
}

// A plain copy whose size is the source's.
bool CopyChecked(const std::string& source, const std::string& copy)
{
    struct stat info { };
    if (::stat(source.c_str(), &info) != 0)
        return Fail(source, copy, kLzErrorBadInHandle);
    const long result = LzCopyFile(source, copy);
    if (result < 0)
        return Fail(source, copy, result);
    if (result != info.st_size)
        return Fail(source, copy, kLzErrorWrite);
    return true;
}

}

std::string UninstallerFolder()
{
    return DataHomeFolder() + "/Vorn";
}

bool IsSameFolder(const std::string& a, const std::string& b)
{
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error) && !error;
}

bool ShouldHandOver(const TSetupRecord& record, const std::string& programPath)
{
    const std::string folder = FolderOfPath(programPath);
    return record.mode == TSetupMode::Uninstall && IsSameFolder(folder, record.installFolder)
        && !IsSameFolder(folder, UninstallerFolder());
}

bool HandOverToUninstaller(
    const TSetupRecord& record, const std::string& programPath, TProgramStarter& starter)
{
    const std::string folder = UninstallerFolder();
    const std::string program = folder + "/" + kUninstallerName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!CopyChecked(programPath, program) || !CopyChecked(record.scriptPath, program + ".INF"))
        return false;
    int startError = 0;
    if (!starter.StartDetached(program, {}, folder, startError))
        return Fail(programPath, program, startError);
    return true;
}
