/*
 * Finds the one script that belongs to the program, decodes it and fills the setup record from its
 * three sections. The extension of the script decides between install and uninstall. An uninstall
 * must also match the version and folder that the registry holds, and takes its installation
 * folder from there.
 */
#include "setup/SetupScript.h"

#include "platform/Registry.h"
#include "setup/ScriptReader.h"
#include "setup/ScriptText.h"

#include <charconv>
#include <dirent.h>

namespace {

std::string NameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ParseNumber(std::string text, double& value)
{
    // from_chars does not skip leading blanks, so they go first. Text after the number is ignored:
    // "1.5 beta" reads as 1.5.
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc();
}

}

std::string FolderOfPath(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string SetupBasePath(const std::string& programPath)
{
    const std::string::size_type slash = programPath.rfind('/');
    const std::string::size_type dot = programPath.rfind('.');
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A dot counts only inside the name and not as its first character. In "/media/disk.1/setup"
    // the last dot lies before the name, so the path comes back whole.
    if (dot == std::string::npos || dot <= nameStart)
        return programPath;
    return programPath.substr(0, dot);
}

bool FindSetupScript(const std::string& basePath, std::string& scriptPath, TSetupMode& mode)
{
    const std::string folder = FolderOfPath(basePath);
    const std::string stem = NameOf(basePath);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    int found = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The length test comes first: it makes sure that the dot and three letters after the stem
        // exist before they are indexed. The stem itself is compared with case.
        if (name.size() != stem.size() + 4 || name.compare(0, stem.size(), stem) != 0
            || name[stem.size()] != '.')
            continue;
        const char i = name[stem.size() + 1];
        const char n = name[stem.size() + 2];
        const char last = name[stem.size() + 3];
        if ((i != 'I' && i != 'i') || (n != 'N' && n != 'n'))
            continue;
        if (last != '_' && last != 'F' && last != 'f')
            continue;
        // The scan goes on after a match so that a second script is noticed. Each match overwrites
        // mode and scriptPath, so both mean something only when the result is true.
        ++found;
        mode = last == '_' ? TSetupMode::Install : TSetupMode::Uninstall;
        scriptPath = (folder == "/" ? "" : folder) + "/" + name;
    }
    ::closedir(dir);
    return found == 1;
}

std::string FormatVersion(double version)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, version, std::chars_format::fixed, 2);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
}

bool CheckInstalledVersion(TSetupRecord& record)
{
    TRegistry registry(record.productRoot);
    if (!registry.OpenKeyReadOnly(record.productKey))
        return false;
    std::string path;
    std::string version;
    if (registry.ReadString("Path", path) != TRegistry::Result::Ok
        || registry.ReadString("Version", version) != TRegistry::Result::Ok)
        return false;
    // "/opt/app//" becomes "/opt/app", since later code adds its own "/". A path of slashes alone
    // shrinks to "/" and is refused below.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty() || path.front() != '/' || path == "/")
        return false;
    double installed = 0;
    // Compared as texts with two decimals, so 1.504 and 1.5 are equal, both "1.50".
    if (!ParseNumber(version, installed) || FormatVersion(installed) != FormatVersion(record.version))
        return false;
    // Set only after every check has passed; on failure the record keeps its former folder.
    record.installFolder = path;
    return true;
}

bool ReadSetupScript(TSetupRecord& record, const std::string& basePath)
{
    if (!FindSetupScript(basePath, record.scriptPath, record.mode))
        return false;
    std::string text;
    if (!ReadScriptText(record.scriptPath, text))
        return false;
    const std::string folder = FolderOfPath(basePath);
    record.setupFolder = folder == "/" ? folder : folder + "/";
    if (!ReadApplicationSection(record, text) || !ReadInstallSection(record, text)
        || !ReadUninstallSection(record, text))
        return false;
    // The version check comes last because it needs the product key and version in the record.
    return record.mode == TSetupMode::Install || CheckInstalledVersion(record);
}
