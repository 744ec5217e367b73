#include "files/MacroPath.h"

#include "files/FileHandle.h"
#include "platform/Volumes.h"

#include <algorithm>
#include <dirent.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string kLmiDir = "%LMIDIR%";
const std::string kCdRom = "%CDROM%";
const std::string kRemovable = "%REMOVABLE%";

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ToNativeSeparators(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::string ToStoredSeparators(std::string text)
{
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

bool Exists(const std::string& path)
{
    struct stat st { };
    return ::lstat(SystemPath(path).c_str(), &st) == 0;
}

// The first entry of the folder, in name order, that matches without case.
std::string FindIgnoringCase(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(SystemPath(folder.empty() ? std::string("/") : folder).c_str());
    if (!dir)
        return std::string();
    std::vector<std::string> matches;
    const std::string nativeName = SystemPath(name);
    while (const dirent* entry = ::readdir(dir)) {
        if (SameIgnoringCase(entry->d_name, nativeName))
            matches.push_back(entry->d_name);
    }
    ::closedir(dir);
    if (matches.empty())
        return std::string();
    std::sort(matches.begin(), matches.end());
    return ProgramPath(matches.front());
}

// The macro that begins the stored path and ends at its last "%".
const std::string* LeadingMacro(const std::string& stored)
{
    const std::size_t last = stored.rfind('%');
    if (last == std::string::npos)
        return nullptr;
    for (const std::string* macro : { &kLmiDir, &kCdRom, &kRemovable }) {
        if (last + 1 == macro->size() && stored.compare(0, macro->size(), *macro) == 0)
            return macro;
    }
    return nullptr;
}

void SplitPath(const std::string& path, std::string& folder, std::string& fileName)
{
    folder = PathFolderOf(path);
    fileName = path.substr(folder.size());
}

} // namespace

VolumeRootLookup SystemVolumeRoots()
{
    auto found = std::make_shared<std::map<MacroVolume, std::string>>();
    return [found](MacroVolume kind) {
        const auto known = found->find(kind);
        if (known != found->end())
            return known->second;
        const auto volume = Volumes().FirstMountOfType(
            kind == MacroVolume::CdRom ? VolumeType::CdRom : VolumeType::Removable);
        const std::string root = volume ? ProgramPath(volume->MountPoint) : std::string();
        (*found)[kind] = root;
        return root;
    };
}

std::string PathFolderOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

void ExpandMacroPath(const std::string& dataFilePath, const std::string& storedPath, std::string& folder,
    std::string& fileName, const VolumeRootLookup& volumes)
{
    const std::string* macro = LeadingMacro(storedPath);
    if (!macro) {
        const bool native = !storedPath.empty() && storedPath.front() == '/';
        SplitPath(native ? ResolveNativePath(storedPath) : storedPath, folder, fileName);
        return;
    }
    std::string root;
    if (macro == &kLmiDir) {
        root = PathFolderOf(dataFilePath);
    } else {
        root = volumes ? volumes(macro == &kCdRom ? MacroVolume::CdRom : MacroVolume::Removable)
                       : std::string();
        if (root.empty())
            root = "/";
    }
    const std::size_t restAt = std::min(macro->size() + 1, storedPath.size());
    const std::string expanded = WithSlash(root) + ToNativeSeparators(storedPath.substr(restAt));
    SplitPath(ResolveNativePath(expanded), folder, fileName);
}

void MakeMacroPath(const std::string& dataFilePath, std::string& storedPath, const std::string& folder,
    const std::string& fileName, const VolumeRootLookup& volumes)
{
    const bool joined = folder.empty() || folder.back() == '/' || folder.back() == '\\' || fileName.empty();
    const std::string full = joined ? folder + fileName : folder + '/' + fileName;
    storedPath = full;
    if (full == dataFilePath || full.empty() || full.front() != '/')
        return;
    // Native names differ by case, so the document's folder must match exactly.
    const std::string dataFolder = PathFolderOf(dataFilePath);
    if (!dataFolder.empty() && dataFolder.front() == '/'
        && full.compare(0, dataFolder.size(), dataFolder) == 0) {
        storedPath = kLmiDir + "\\" + ToStoredSeparators(full.substr(dataFolder.size()));
        return;
    }
    if (!volumes)
        return;
    for (const auto kind : { MacroVolume::Removable, MacroVolume::CdRom }) {
        const std::string root = volumes(kind);
        if (root.empty() || root == "/")
            continue;
        const std::string prefix = WithSlash(root);
        if (full.compare(0, prefix.size(), prefix) == 0) {
            storedPath = (kind == MacroVolume::Removable ? kRemovable : kCdRom) + "\\"
                + ToStoredSeparators(full.substr(prefix.size()));
            return;
        }
    }
}

int ComparePathPrefix(const std::string& a, const std::string& b)
{
    const int length = static_cast<int>(a.size());
    for (int i = 0; i < length; ++i) {
        if (static_cast<std::size_t>(i) >= b.size()
            || Upper(a[static_cast<std::size_t>(i)]) != Upper(b[static_cast<std::size_t>(i)]))
            return i - length;
    }
    return static_cast<int>(b.size()) - length;
}

std::string ResolveNativePath(const std::string& path)
{
    if (path.empty() || path.front() != '/' || Exists(path))
        return path;
    std::string resolved = "/";
    std::size_t at = 1;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(at, end - at);
        const bool last = end == path.size();
        if (!part.empty()) {
            std::string candidate = resolved + part;
            if (!Exists(candidate)) {
                const std::string match = FindIgnoringCase(resolved, part);
                if (match.empty())
                    return resolved + path.substr(at);
                candidate = resolved + match;
            }
            resolved = last ? candidate : candidate + "/";
        } else if (last) {
            break;
        }
        at = end + 1;
    }
    return resolved;
}
