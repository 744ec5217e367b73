#pragma once

#include <functional>
#include <string>

// Stored image paths and native paths.
//
// Documents store image paths in the stored form: "%LMIDIR%\sub\a.LUM" below
// the document's folder, "%CDROM%\dir\a.LUM" and "%REMOVABLE%\dir\a.LUM" on
// the first mounted volume of that type, otherwise the path as it is (a
// native "/data/a.LUM", or a drive path "D:\img\a.LUM" from another machine,
// kept so that it is written back unchanged). Expanding gives the native
// form: macros replaced, "\" turned into "/", and where a component does not
// exist with its exact name, the entry of that folder that matches it without
// regard to case.

enum class MacroVolume { CdRom, Removable };

// The mount point of the first mounted volume of the kind, empty when none.
using VolumeRootLookup = std::function<std::string(MacroVolume)>;

// The mounted volumes of this machine, each kind looked up once per lookup
// object.
VolumeRootLookup SystemVolumeRoots();

// The folder part of a path with its trailing separator ("/" or "\"), empty
// when the path has none.
std::string PathFolderOf(const std::string& path);

// folder and fileName are the two parts of the expanded path: the folder with
// its trailing separator and the last component.
void ExpandMacroPath(const std::string& dataFilePath, const std::string& storedPath, std::string& folder,
    std::string& fileName, const VolumeRootLookup& volumes);

void MakeMacroPath(const std::string& dataFilePath, std::string& storedPath, const std::string& folder,
    const std::string& fileName, const VolumeRootLookup& volumes);

// >= 0 (the length of b after the prefix) when a is a prefix of b compared
// without regard to case, else the first differing position less a's length.
int ComparePathPrefix(const std::string& a, const std::string& b);

// An absolute native path with each missing component replaced by the entry
// of its folder that matches without regard to case; other paths unchanged.
std::string ResolveNativePath(const std::string& path);
