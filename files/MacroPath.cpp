/*
 * Translates stored image paths between their macro form and the full document form, working on
 * the Shift-JIS bytes. ExpandMacroPath finds a leading macro and puts a folder in its place;
 * MakeMacroPath cuts a known folder off the front and puts a macro there. Both get their folders
 * from StoredFolder, whose closing separator lets the rest be joined or compared without further
 * checks. A path that cannot be converted comes back unchanged.
 */
#include "files/MacroPath.h"

#include "platform/Sjis.h"
#include "platform/Volumes.h"

#include <map>
#include <memory>
#include <optional>

namespace {

const std::string kLmiDir = "%LMIDIR%";
const std::string kCdRom = "%CDROM%";
const std::string kRemovable = "%REMOVABLE%";

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::size_t CharacterLength(const std::string& bytes, std::size_t at)
{
    // The second byte of a two-byte character can equal "\" in value, so paths are stepped through
    // by character. A lead byte that ends the text counts as one byte, which keeps callers inside
    // the string.
    return IsSjisLeadByte(static_cast<unsigned char>(bytes[at])) && at + 1 < bytes.size() ? 2 : 1;
}

// The macro that begins the stored path and ends at its last "%".
const std::string* LeadingMacro(const std::string& stored)
{
    // The last "%" has to close the macro. "%LMIDIR%" has it at 7, and 7 + 1 is the macro's size
    // 8; in "%LMIDIR%\50%.LUM" it stands at 11, so that path counts as having no macro.
    const std::size_t last = stored.rfind('%');
    if (last == std::string::npos)
        return nullptr;
    for (const std::string* macro : { &kLmiDir, &kCdRom, &kRemovable }) {
        if (last + 1 == macro->size() && stored.compare(0, macro->size(), *macro) == 0)
            return macro;
    }
    return nullptr;
}

// The bytes of path after folder when folder (ending in a separator) begins
// it, character by character, either separator matching the other.
std::optional<std::string> RestBelow(const std::string& folder, const std::string& path)
{
    std::size_t at = 0;
    while (at < folder.size()) {
        if (at >= path.size())
            return std::nullopt;
        const std::size_t length = CharacterLength(folder, at);
        // Separators are matched loosely only as single bytes; a two-byte character has to match
        // whole. Folder "X\img\" and path "X/img/a.LUM" give "a.LUM", and a path equal to the
        // folder gives an empty rest, which still counts as below it.
        const bool same = length == 1 && IsSeparator(folder[at])
            ? IsSeparator(path[at])
            : path.compare(at, length, folder, at, length) == 0;
        if (!same)
            return std::nullopt;
        at += length;
    }
    return path.substr(at);
}

// The document form of a native folder, with its closing separator.
std::optional<std::string> StoredFolder(const NativePath& folder)
{
    if (folder.Empty())
        return std::nullopt;
    const std::optional<DocumentPath> stored = ToDocumentPath(folder.Join(""));
    if (!stored)
        return std::nullopt;
    std::string bytes = stored->Bytes();
    if (bytes.back() != '\\')
        bytes += '\\';
    return bytes;
}

} // namespace

VolumeRootLookup SystemVolumeRoots()
{
    // Copies of the returned function share this map. A kind without a volume is remembered as an
    // empty path, so one mounted later is seen only by a new lookup object.
    auto found = std::make_shared<std::map<MacroVolume, NativePath>>();
    return [found](MacroVolume kind) {
        const auto known = found->find(kind);
        if (known != found->end())
            return known->second;
        const auto volume = Volumes().FirstMountOfType(
            kind == MacroVolume::CdRom ? VolumeType::CdRom : VolumeType::Removable);
        const NativePath root = volume ? NativePath(volume->MountPoint) : NativePath();
        (*found)[kind] = root;
        return root;
    };
}

DocumentPath ExpandMacroPath(
    const NativePath& dataFile, const DocumentPath& stored, const VolumeRootLookup& volumes)
{
    const std::string& bytes = stored.Bytes();
    const std::string* macro = LeadingMacro(bytes);
    if (!macro)
        return stored;
    NativePath root;
    // LeadingMacro returns the address of one of the constants, so comparing pointers tells which
    // macro it was. Without a lookup the root stays empty and the stored path is returned below.
    if (macro == &kLmiDir)
        root = AbsoluteNativePath(dataFile).Folder();
    else if (volumes)
        root = volumes(macro == &kCdRom ? MacroVolume::CdRom : MacroVolume::Removable);
    const std::optional<std::string> folder = StoredFolder(root);
    if (!folder)
        return stored;
    // Skips one whole character after the macro, as the folder brings its own separator. For
    // "%CDROM%\dir\a.LUM" rest goes from 7 to 8 and "dir\a.LUM" is appended; for a bare "%CDROM%"
    // it stays 7 and nothing is.
    std::size_t rest = macro->size();
    if (rest < bytes.size())
        rest += CharacterLength(bytes, rest);
    return DocumentPath(*folder + bytes.substr(rest));
}

DocumentPath MakeMacroPath(
    const NativePath& dataFile, const DocumentPath& path, const VolumeRootLookup& volumes)
{
    const std::string& bytes = path.Bytes();
    // A path that already starts with "%" is kept, so a second call does not wrap it again.
    if (bytes.empty() || bytes.front() == '%')
        return path;
    const NativePath document = AbsoluteNativePath(dataFile);
    const std::optional<DocumentPath> storedDocument = ToDocumentPath(document);
    if (storedDocument && *storedDocument == path)
        return path;
    // The data file's folder is tried before the volumes: an image beside a document on a
    // removable volume gets "%LMIDIR%".
    if (const std::optional<std::string> folder = StoredFolder(document.Folder())) {
        if (const std::optional<std::string> rest = RestBelow(*folder, bytes))
            return DocumentPath(kLmiDir + "\\" + *rest);
    }
    if (!volumes)
        return path;
    for (const auto kind : { MacroVolume::Removable, MacroVolume::CdRom }) {
        const NativePath root = volumes(kind);
        // A volume mounted at "/" is passed over, since every absolute native path lies below it.
        if (root.Empty() || root.Text() == "/")
            continue;
        const std::optional<std::string> folder = StoredFolder(root);
        if (!folder)
            continue;
        if (const std::optional<std::string> rest = RestBelow(*folder, bytes))
            return DocumentPath((kind == MacroVolume::Removable ? kRemovable : kCdRom) + "\\" + *rest);
    }
    return path;
}

int ComparePathPrefix(const std::string& a, const std::string& b)
{
    // With a "ab" and b "ABC" the result is 3 - 2 = 1; with a "abc" and b "abX" the loop stops at
    // 2 and gives 2 - 3 = -1. A b that ends early counts as differing at its end.
    const int length = static_cast<int>(a.size());
    for (int i = 0; i < length; ++i) {
        if (static_cast<std::size_t>(i) >= b.size()
            || Upper(a[static_cast<std::size_t>(i)]) != Upper(b[static_cast<std::size_t>(i)]))
            return i - length;
    }
    return static_cast<int>(b.size()) - length;
}
