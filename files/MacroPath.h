#pragma once

#include "platform/Paths.h"

#include <functional>
#include <string>

// The macros of stored image paths.
//
// Documents store image paths (image links, the location image) in the
// document form of platform/Paths.h, and a path below the document's folder
// as "%LMIDIR%\sub\a.LUM", one on the first mounted CD-ROM or removable
// volume as "%CDROM%\dir\a.LUM" or "%REMOVABLE%\dir\a.LUM". Reading expands
// the macro into the document form of that place; writing puts it back. Both
// work on the stored bytes and touch only the macro's part, so a path read
// and written again keeps its bytes. A path whose place cannot be named (no
// such volume mounted, a folder that Shift-JIS cannot write) stays as it
// was stored and is written back so; it has no native form to open.

enum class MacroVolume { CdRom, Removable };

// The mount point of the first mounted volume of the kind, empty when none.
using VolumeRootLookup = std::function<NativePath(MacroVolume)>;

// The mounted volumes of this machine, each kind looked up once per lookup
// object.
VolumeRootLookup SystemVolumeRoots();

// The stored path with its leading macro (one that ends at the path's last
// "%") and the separator after it replaced by the folder of the data file
// or the root of the volume.
DocumentPath ExpandMacroPath(
    const NativePath& dataFile, const DocumentPath& stored, const VolumeRootLookup& volumes);

// The stored form of a path: after "%LMIDIR%\" when it lies below the data
// file's folder (compared exactly, as native names differ by case), after
// "%REMOVABLE%\" or "%CDROM%\" when it lies on such a volume, else the path
// itself.
DocumentPath MakeMacroPath(
    const NativePath& dataFile, const DocumentPath& path, const VolumeRootLookup& volumes);

// >= 0 (the length of b after the prefix) when a is a prefix of b compared
// without regard to case, else the first differing position less a's length.
int ComparePathPrefix(const std::string& a, const std::string& b);
