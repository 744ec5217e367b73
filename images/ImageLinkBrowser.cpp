/*
 * Models a drive, folder and file chooser over the mount table and the directory calls. Volumes
 * become drive items, a folder belongs to the drive with the longest mount point holding it, and
 * one folder reader fills both name lists. Choosing a drive or entering a folder lists the target
 * first and moves there only on success; otherwise the program's folder takes over. For removable
 * and CD-ROM volumes the total and free bytes are remembered, and a later check compares them to
 * notice another disk. The drive list starts empty, so InitDriveList or ShowCurrentFolder must run
 * before SelectDrive can succeed.
 */
#include "images/ImageLinkBrowser.h"

#include "platform/Prompts.h"

#include <algorithm>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace {

char LowerAscii(char c)
{
    // Bytes outside A to Z pass unchanged whatever the locale, so multibyte UTF-8 characters stay
    // whole.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return LowerAscii(c); });
    return text;
}

// As the system's list boxes sort: without regard to case, then by bytes.
bool ListOrder(const std::string& a, const std::string& b)
{
    const std::string la = LowerAscii(a);
    const std::string lb = LowerAscii(b);
    // The byte comparison gives names that differ only in case a fixed order: "Data" comes before
    // "data".
    return la != lb ? la < lb : a < b;
}

// A folder without its closing "/", except the root.
NativePath FolderForm(const NativePath& folder)
{
    std::string text = folder.Text();
    // The size test keeps the root: "//" ends as "/", while "/opt/lum//" becomes "/opt/lum".
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return NativePath(text.empty() ? std::string("/") : text);
}

NativePath ParentOf(const NativePath& folder)
{
    const std::string& text = folder.Text();
    const std::size_t slash = text.rfind('/');
    // A slash at position 0 means a folder directly under the root, or the root itself: "/data"
    // and "/" both give "/".
    if (slash == std::string::npos || slash == 0)
        return NativePath("/");
    return NativePath(text.substr(0, slash));
}

bool Holds(const std::string& mountPoint, const std::string& folder)
{
    if (mountPoint == "/")
        return !folder.empty() && folder.front() == '/';
    // The match must end at a path boundary: "/media/usb" holds "/media/usb/a" but not
    // "/media/usb2". The root needs its own case above, because the character after it is already
    // part of a name.
    return folder.compare(0, mountPoint.size(), mountPoint) == 0
        && (folder.size() == mountPoint.size() || folder[mountPoint.size()] == '/');
}

} // namespace

bool TSystemVolumeSource::ReadVolumes(std::vector<VolumeInfo>& out)
{
    std::string error;
    return volumes_.Read(out, error);
}

bool TSystemVolumeSource::FreeSpace(const std::string& mountPoint, std::uint64_t& total, std::uint64_t& free)
{
    // The folder a volume was mounted on stays when the volume goes; its
    // space would be that of the volume below.
    std::vector<VolumeInfo> mounted;
    if (!ReadVolumes(mounted) || std::none_of(mounted.begin(), mounted.end(), [&](const VolumeInfo& v) {
            return v.MountPoint == mountPoint;
        }))
        return false;
    return Volumes::FreeSpace(mountPoint, total, free);
}

bool MakeDriveItem(const VolumeInfo& volume, tagDriveItem& item)
{
    // An unknown type returns before the item is touched. Each icon number here must agree with
    // ArmCheck, which picks the volumes to watch by it.
    switch (volume.Type) {
    case VolumeType::Removable:
        item.icon = 0;
        break;
    case VolumeType::Fixed:
        item.icon = 1;
        break;
    case VolumeType::CdRom:
        item.icon = 2;
        break;
    case VolumeType::Network:
        item.icon = 3;
        break;
    case VolumeType::RamDisk:
        item.icon = 4;
        break;
    default:
        return false;
    }
    item.mountPoint = volume.MountPoint;
    item.text = volume.MountPoint;
    if (volume.Type == VolumeType::Network) {
        if (!volume.Device.empty())
            item.text += " " + LowerAscii(volume.Device);
    } else if (!volume.Label.empty()) {
        item.text += " [" + LowerAscii(volume.Label) + "]";
    }
    return true;
}

bool MatchesFileMask(const std::string& name, const std::string& mask)
{
    // Zero is fnmatch's answer for a match, so "*.LUM" accepts "core1.lum".
    return ::fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

TImageLinkBrowser::TImageLinkBrowser(IVolumeSource& volumes, NativePath programFolder)
    : volumes_(volumes)
    , programFolder_(FolderForm(programFolder))
    , currentFolder_(programFolder_)
{
}

void TImageLinkBrowser::SetPromptTexts(std::string caption, int language)
{
    caption_ = std::move(caption);
    language_ = language;
}

// Also puts the current folder back to the program's, so a caller that wants to keep its folder
// must save it first. If the volumes cannot be read, the list stays empty and the current drive is
// -1.
void TImageLinkBrowser::InitDriveList()
{
    currentFolder_ = programFolder_;
    drives_.clear();
    std::vector<VolumeInfo> volumes;
    if (volumes_.ReadVolumes(volumes)) {
        for (const VolumeInfo& volume : volumes) {
            tagDriveItem item;
            if (MakeDriveItem(volume, item))
                drives_.push_back(std::move(item));
        }
    }
    // Sorting comes before DriveOf because the current drive is kept as an index into this order.
    std::sort(drives_.begin(), drives_.end(),
        [](const tagDriveItem& a, const tagDriveItem& b) { return a.mountPoint < b.mountPoint; });
    currentDrive_ = DriveOf(currentFolder_);
    ArmCheck();
}

// The longest mount point wins, since the root holds every absolute path: for "/media/usb/a",
// "/media/usb" (10 characters) beats "/" (1).
int TImageLinkBrowser::DriveOf(const NativePath& folder) const
{
    int best = -1;
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        const std::string& mount = drives_[i].mountPoint;
        if (Holds(mount, folder.Text())
            && (best < 0 || mount.size() > drives_[static_cast<std::size_t>(best)].mountPoint.size()))
            best = static_cast<int>(i);
    }
    return best;
}

bool TImageLinkBrowser::ReadSpace(const std::string& mountPoint, std::uint64_t& total, std::uint64_t& free)
{
    total = 0;
    free = 0;
    return volumes_.FreeSpace(mountPoint, total, free);
}

// Takes the sizes that CheckDiskChanged later compares with. When they cannot be read the check
// stays off, so no prompt comes from it.
void TImageLinkBrowser::ArmCheck()
{
    armed_ = false;
    if (currentDrive_ < 0)
        return;
    const tagDriveItem& drive = drives_[static_cast<std::size_t>(currentDrive_)];
    if (drive.icon == 0 || drive.icon == 2)
        armed_ = ReadSpace(drive.mountPoint, totalBytes_, freeBytes_);
}

bool TImageLinkBrowser::PromptForDisk(const std::string& mountPoint)
{
    const std::string text = language_ == 17 ? mountPoint + " ﾄﾞﾗｲﾌﾞにﾃﾞｨｽｸをｾｯﾄしてください。"
                                             : "Insert disk in drive " + mountPoint + ".";
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    // Retry with a disk that still cannot be read shows the prompt again; any other answer ends
    // the loop with false.
    while (Prompts::Current().Message(caption_, text, PromptButtons::RetryCancel, PromptIcon::Error)
        == PromptAnswer::Retry) {
        if (ReadSpace(mountPoint, total, free))
            return true;
    }
    return false;
}

bool TImageLinkBrowser::SelectDrive(int index)
{
    if (index < 0 || index >= static_cast<int>(drives_.size()))
        return false;
    const std::string mount = drives_[static_cast<std::size_t>(index)].mountPoint;
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    // Nothing has been changed up to here, which is what keeps the old drive and lists after
    // Cancel.
    if (!ReadSpace(mount, total, free) && !PromptForDisk(mount))
        return false;
    if (ListFolder(NativePath(mount))) {
        currentFolder_ = NativePath(mount);
        currentDrive_ = index;
        ArmCheck();
    } else {
        // The result is still true, so callers must take the folder and drive from the accessors
        // and not assume the chosen one.
        ResetToProgramFolder();
    }
    return true;
}

void TImageLinkBrowser::ShowCurrentFolder()
{
    // This has to be a copy, because InitDriveList overwrites the current folder. It also picks
    // the drive and arms the check for the program's folder, so both are done again below.
    const NativePath folder = currentFolder_;
    InitDriveList();
    currentFolder_ = folder;
    if (!ListFolder(currentFolder_)) {
        ResetToProgramFolder();
        return;
    }
    currentDrive_ = DriveOf(currentFolder_);
    ArmCheck();
}

void TImageLinkBrowser::EnterFolder(const std::string& name)
{
    const NativePath target = name == ".." ? ParentOf(currentFolder_) : currentFolder_.Join(name);
    if (!ListFolder(target)) {
        ResetToProgramFolder();
        return;
    }
    currentFolder_ = target;
    // A folder may lie on another volume than its parent.
    const int drive = DriveOf(currentFolder_);
    // On the same drive the earlier sizes are kept, so a disk exchanged before this move is still
    // noticed by the next check.
    if (drive != currentDrive_) {
        currentDrive_ = drive;
        ArmCheck();
    }
}

bool TImageLinkBrowser::CheckDiskChanged()
{
    if (!armed_ || currentDrive_ < 0)
        return false;
    const std::string mount = drives_[static_cast<std::size_t>(currentDrive_)].mountPoint;
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    // After a successful Retry the folder is listed again even if the sizes equal the old ones,
    // since the disk had been out.
    if (!ReadSpace(mount, total, free)) {
        if (!PromptForDisk(mount)) {
            ResetToProgramFolder();
            return true;
        }
    } else if (total == totalBytes_ && free == freeBytes_) {
        // Equal total and free bytes count as the same disk. Writing to the disk changes the free
        // bytes, so that also leads to a new listing.
        return false;
    }
    // The disk in the volume is another one: read it again.
    if (!ListFolder(currentFolder_)) {
        // The new disk may lack the old folder; its top folder is tried before giving up the
        // drive.
        if (ListFolder(NativePath(mount)))
            currentFolder_ = NativePath(mount);
        else {
            ResetToProgramFolder();
            return true;
        }
    }
    // Without new sizes the next check would report the same exchange again.
    ArmCheck();
    return true;
}

void TImageLinkBrowser::ListFiles()
{
    // Unlike the other moves, a failure here empties the lists but keeps the current folder.
    if (!ListFolder(currentFolder_)) {
        folders_.clear();
        files_.clear();
    }
}

void TImageLinkBrowser::ResetToProgramFolder()
{
    currentFolder_ = programFolder_;
    // Turned off so that the next check does not prompt again for the drive just left.
    armed_ = false;
    currentDrive_ = DriveOf(currentFolder_);
    if (!ListFolder(currentFolder_)) {
        folders_.clear();
        files_.clear();
    }
}

bool TImageLinkBrowser::ListFolder(const NativePath& folder)
{
    DIR* dir = ::opendir(folder.CStr());
    if (!dir)
        return false;
    // Names are gathered in local lists and moved over at the end, so a folder that cannot be
    // opened leaves the shown lists alone.
    std::vector<std::string> folders;
    std::vector<std::string> files;
    if (folder.Text() != "/")
        folders.push_back("..");
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Drops hidden names along with "." and "..", which is why ".." is added by hand above,
        // except at the root.
        if (name.empty() || name.front() == '.')
            continue;
        struct stat st { };
        // stat follows symbolic links, so a link to a folder is listed as a folder. The mask is
        // applied only to what is not a folder, including names whose stat fails.
        if (::stat(folder.Join(name).CStr(), &st) == 0 && S_ISDIR(st.st_mode))
            folders.push_back(name);
        else if (MatchesFileMask(name, mask_))
            files.push_back(name);
    }
    ::closedir(dir);
    // ".." is sorted with the rest and need not come first: "-old" goes before it.
    std::sort(folders.begin(), folders.end(), ListOrder);
    std::sort(files.begin(), files.end(), ListOrder);
    folders_ = std::move(folders);
    files_ = std::move(files);
    return true;
}
