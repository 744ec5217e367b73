#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class VolumeType { Unknown, Fixed, Removable, CdRom, Network, RamDisk };

struct VolumeInfo {
    std::string MountPoint;
    std::string Device; // block device, or the connection ("server:/export", "//host/share")
    std::string FileSystem;
    std::string Label; // empty when the volume has none
    VolumeType Type = VolumeType::Unknown;
    uint64_t TotalBytes = 0;
    uint64_t FreeBytes = 0; // available to this user
};

// The mounted volumes as the kernel lists them, in the role of Windows
// drives. Kernel-internal file systems (proc, sysfs, cgroup, ...), mounts
// under /proc and /sys and files mounted over files are left out; a mount
// point mounted over keeps only its visible mount. The type
// comes from the file system (network, RAM disk, CD-ROM) and from the
// device's disk under sysBlockDir (sr* is a CD-ROM drive, "removable" 1 a
// removable one); labels from the links in labelDir. The paths are
// parameters so tests read a fake kernel. Sizes are read with statvfs and
// stay 0 where that fails. A root that the table does not list (the root of
// a chroot or a container) is still a volume, a fixed one without device.
// Texts are native (UTF-8). Holds only the paths;
// reads afresh on every call.
class Volumes {
public:
    explicit Volumes(std::string mountInfoPath = "/proc/self/mountinfo",
        std::string sysBlockDir = "/sys/block", std::string labelDir = "/dev/disk/by-label");

    // False with a message when the mount table cannot be read.
    bool Read(std::vector<VolumeInfo>& out, std::string& error) const;
    std::optional<VolumeInfo> FirstMountOfType(VolumeType type) const;
    // The volume that holds path: the one with the longest mount point that
    // is path or one of its parent folders.
    std::optional<VolumeInfo> VolumeOf(const std::string& path) const;

    static bool FreeSpace(const std::string& path, uint64_t& total, uint64_t& free);

private:
    std::string mountInfoPath_;
    std::string sysBlockDir_;
    std::string labelDir_;
};
