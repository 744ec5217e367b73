#pragma once

#include "platform/Paths.h"
#include "platform/Volumes.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the browser of the image link dialog reads the mounted volumes and
// their sizes. The program passes the system's; tests a fake mount table.
class IVolumeSource {
public:
    virtual bool ReadVolumes(std::vector<VolumeInfo>& out) = 0;
    // False when the volume mounted at mountPoint is gone or its space cannot be read.
    virtual bool FreeSpace(const std::string& mountPoint, std::uint64_t& total, std::uint64_t& free) = 0;

protected:
    ~IVolumeSource() = default;
};

// The kernel's mount table.
class TSystemVolumeSource final : public IVolumeSource {
public:
    bool ReadVolumes(std::vector<VolumeInfo>& out) override;
    bool FreeSpace(const std::string& mountPoint, std::uint64_t& total, std::uint64_t& free) override;

private:
    Volumes volumes_;
};

// One item of the drive list: its text, picture and mount point.
struct tagDriveItem {
    std::string text;
    // 0 removable, 1 fixed, 2 CD-ROM, 3 network, 4 RAM disk.
    int icon = 1;
    std::string mountPoint;
};

// The drive list item of a volume: the mount point, then the label in
// brackets, or a network volume's connection ("/media/usb [data]",
// "/mnt/share //host/share"); false for a volume of unknown type, which is
// not listed.
bool MakeDriveItem(const VolumeInfo& volume, tagDriveItem& item);

// True when the name matches the mask ("*.LUM") without regard to case.
bool MatchesFileMask(const std::string& name, const std::string& mask);

// The drive, folder and file browser of the image link dialog, without its
// widgets: the volumes as drives, the current folder with its folder and
// file lists, and the check that notices an exchanged or removed disk in a
// removable or CD-ROM volume. Owned by the dialog for its lifetime, so the
// current folder is kept between showings; it never changes the process's
// working folder. The volume source must outlive it. Texts are native
// (UTF-8); names in the lists are sorted.
class TImageLinkBrowser {
public:
    TImageLinkBrowser(IVolumeSource& volumes, NativePath programFolder);

    // Start: the program's folder and the drive list; nothing is listed yet.
    void InitDriveList();
    // The caption and language of the disk prompt.
    void SetPromptTexts(std::string caption, int language);

    const std::vector<tagDriveItem>& Drives() const { return drives_; }
    // The drive item holding the current folder, -1 when none does.
    int CurrentDrive() const { return currentDrive_; }
    const NativePath& CurrentFolder() const { return currentFolder_; }
    const std::vector<std::string>& Folders() const { return folders_; }
    const std::vector<std::string>& Files() const { return files_; }
    const std::string& Mask() const { return mask_; }
    void SetMask(std::string mask) { mask_ = std::move(mask); }
    bool CheckArmed() const { return armed_; }

    // A drive chosen in the list: its mount point is listed when its space
    // can be read or the disk prompt ends with a readable disk; false after
    // Cancel, with the previous drive and listing kept.
    bool SelectDrive(int index);
    // On showing: lists the current folder again and picks its drive.
    void ShowCurrentFolder();
    // Enters a folder of the list (".." goes up); a folder that cannot be
    // listed returns to the program's folder.
    void EnterFolder(const std::string& name);
    // True when the disk of an armed volume was exchanged or removed: the
    // browser has then listed it again, or returned to the program's folder
    // when the disk prompt was cancelled.
    bool CheckDiskChanged();
    void ListFiles();
    void ResetToProgramFolder();

    // The path of a listed name in the current folder.
    NativePath PathOf(const std::string& name) const { return currentFolder_.Join(name); }

private:
    bool ReadSpace(const std::string& mountPoint, std::uint64_t& total, std::uint64_t& free);
    bool PromptForDisk(const std::string& mountPoint);
    void ArmCheck();
    // Lists the folder; false (lists untouched) when it cannot be read.
    bool ListFolder(const NativePath& folder);
    int DriveOf(const NativePath& folder) const;

    IVolumeSource& volumes_;
    NativePath programFolder_;
    NativePath currentFolder_;
    std::vector<tagDriveItem> drives_;
    int currentDrive_ = -1;
    std::vector<std::string> folders_;
    std::vector<std::string> files_;
    std::string mask_ = "*.LUM";
    bool armed_ = false;
    std::uint64_t totalBytes_ = 0;
    std::uint64_t freeBytes_ = 0;
    std::string caption_ = "Image Link Dialog";
    int language_ = 9;
};
