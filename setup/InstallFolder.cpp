#include "setup/InstallFolder.h"

#include "platform/Prompts.h"
#include "platform/UserFolders.h"
#include "setup/SetupRecord.h"
#include "setup/SetupTexts.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

std::string FullPath(std::string text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.erase(0, 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    if (text.empty())
        return {};
    if (text == "~" || text.starts_with("~/"))
        text = HomeFolder() + text.substr(1);
    std::error_code error;
    std::string full = std::filesystem::absolute(text, error).lexically_normal().string();
    if (error)
        return {};
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    return full;
}

}

bool CheckInstallFolder(TSetupRecord& record, int language, const std::string& text)
{
    Prompts& prompts = Prompts::Current();
    const std::string folder = FullPath(text);
    struct stat info { };
    const bool exists = !folder.empty() && folder != "/" && ::stat(folder.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        record.installFolder = folder;
        return true;
    }
    if (exists || folder.empty() || folder == "/" || errno != ENOENT) {
        prompts.Message(
            record.application, LoadScriptText(20019, language), PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    if (prompts.Message(record.application, folder + LoadScriptText(20020, language), PromptButtons::YesNo,
            PromptIcon::Question)
        != PromptAnswer::Yes)
        return false;
    std::error_code error;
    if (!std::filesystem::create_directories(folder, error) || error) {
        prompts.Message(
            record.application, LoadScriptText(20021, language), PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    record.installFolder = folder;
    return true;
}
