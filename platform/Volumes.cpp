#include "platform/Volumes.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const char* const kKernelFileSystems[] = { "proc", "sysfs", "cgroup", "cgroup2", "devpts", "devtmpfs",
    "mqueue", "debugfs", "tracefs", "securityfs", "pstore", "bpf", "configfs", "fusectl", "hugetlbfs",
    "autofs", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs", "selinuxfs" };

const char* const kNetworkFileSystems[] = { "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p",
    "ceph", "fuse.sshfs", "fuse.glusterfs", "glusterfs", "davfs", "fuse.davfs2", "fuse.rclone" };

template <std::size_t N> bool OneOf(const std::string& s, const char* const (&list)[N])
{
    return std::find_if(std::begin(list), std::end(list), [&](const char* x) { return s == x; })
        != std::end(list);
}

// Mount table fields escape blanks, tabs, newlines and backslashes as \ooo.
std::string Unescape(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && std::all_of(s.begin() + i + 1, s.begin() + i + 4, [](char c) {
                return c >= '0' && c <= '7';
            })) {
            out.push_back(static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// udev escapes label links as \xHH.
std::string UnescapeLabel(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x'
            && std::isxdigit(static_cast<unsigned char>(s[i + 2]))
            && std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16)));
            i += 3;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::string BaseName(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDir(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::vector<std::string> ListDir(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The kernel's name of a device node; links such as /dev/mapper/x or
// /dev/disk/by-uuid/y lead to it.
std::string KernelName(const std::string& device)
{
    if (device.rfind("/dev/", 0) != 0)
        return {};
    if (char* real = realpath(device.c_str(), nullptr)) {
        std::string name = BaseName(real);
        std::free(real);
        return name;
    }
    return BaseName(device);
}

// The whole disk under sysBlock that a device (or one of its partitions)
// belongs to; empty when it is not a block device known there.
std::string DiskOf(const std::string& sysBlock, const std::string& device)
{
    std::string name = KernelName(device);
    if (name.empty())
        return {};
    if (IsDir(sysBlock + "/" + name))
        return name;
    for (const std::string& disk : ListDir(sysBlock))
        if (IsDir(sysBlock + "/" + disk + "/" + name))
            return disk;
    return {};
}

VolumeType TypeOf(const std::string& sysBlock, const std::string& fs, const std::string& device)
{
    if (OneOf(fs, kNetworkFileSystems) || fs.rfind("nfs", 0) == 0)
        return VolumeType::Network;
    if (fs == "tmpfs" || fs == "ramfs")
        return VolumeType::RamDisk;
    if (fs == "iso9660" || fs == "udf")
        return VolumeType::CdRom;
    std::string disk = DiskOf(sysBlock, device);
    if (disk.rfind("sr", 0) == 0)
        return VolumeType::CdRom;
    if (disk.rfind("ram", 0) == 0 || disk.rfind("zram", 0) == 0)
        return VolumeType::RamDisk;
    if (!disk.empty() && ReadFirstLine(sysBlock + "/" + disk + "/removable") == "1")
        return VolumeType::Removable;
    if (fs.rfind("fuse.", 0) == 0 && disk.empty())
        return VolumeType::Unknown;
    return VolumeType::Fixed;
}

std::string LabelOf(const std::string& labelDir, const std::string& device)
{
    std::string name = KernelName(device);
    if (name.empty())
        return {};
    for (const std::string& link : ListDir(labelDir)) {
        char target[4096];
        ssize_t n = readlink((labelDir + "/" + link).c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        target[n] = '\0';
        if (BaseName(target) == name)
            return UnescapeLabel(link);
    }
    return {};
}

bool Parse(const std::string& line, VolumeInfo& v)
{
    // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
    std::istringstream in(line);
    std::vector<std::string> f;
    std::string field;
    while (in >> field)
        f.push_back(field);
    auto dash = std::find(f.begin(), f.end(), "-");
    if (f.size() < 6 || dash == f.end() || dash - f.begin() < 6 || f.end() - dash < 3)
        return false;
    v.MountPoint = Unescape(f[4]);
    v.FileSystem = Unescape(*(dash + 1));
    v.Device = Unescape(*(dash + 2));
    return !v.MountPoint.empty() && v.MountPoint[0] == '/';
}

// Kernel interfaces under /proc and /sys, and files mounted over files, are
// no volumes to offer the user.
bool IsVolume(const VolumeInfo& v)
{
    if (OneOf(v.FileSystem, kKernelFileSystems))
        return false;
    for (const char* inner : { "/proc", "/sys" })
        if (v.MountPoint.rfind(inner, 0) == 0
            && (v.MountPoint.size() == std::strlen(inner) || v.MountPoint[std::strlen(inner)] == '/'))
            return false;
    struct stat st;
    return stat(v.MountPoint.c_str(), &st) != 0 || S_ISDIR(st.st_mode);
}

bool Within(const std::string& path, const std::string& mountPoint)
{
    if (mountPoint == "/")
        return !path.empty() && path[0] == '/';
    return path.compare(0, mountPoint.size(), mountPoint) == 0
        && (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

}

Volumes::Volumes(std::string mountInfoPath, std::string sysBlockDir, std::string labelDir)
    : mountInfoPath_(std::move(mountInfoPath))
    , sysBlockDir_(std::move(sysBlockDir))
    , labelDir_(std::move(labelDir))
{
}

bool Volumes::Read(std::vector<VolumeInfo>& out, std::string& error) const
{
    out.clear();
    std::ifstream in(mountInfoPath_);
    if (!in) {
        error = "cannot read the mount table " + mountInfoPath_ + ": " + std::strerror(errno);
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        VolumeInfo v;
        // Lines the kernel would not write are skipped rather than guessed at.
        if (!Parse(line, v) || !IsVolume(v))
            continue;
        v.Type = TypeOf(sysBlockDir_, v.FileSystem, v.Device);
        v.Label = LabelOf(labelDir_, v.Device);
        FreeSpace(v.MountPoint, v.TotalBytes, v.FreeBytes);
        auto hidden = std::find_if(
            out.begin(), out.end(), [&](const VolumeInfo& o) { return o.MountPoint == v.MountPoint; });
        if (hidden != out.end())
            out.erase(hidden);
        out.push_back(std::move(v));
    }
    if (in.bad()) {
        error = "cannot read the mount table " + mountInfoPath_;
        return false;
    }
    // The root of a chroot or container is no mount of its own, so the table
    // leaves it out; the system still stands on it.
    if (std::none_of(out.begin(), out.end(), [](const VolumeInfo& v) { return v.MountPoint == "/"; })) {
        VolumeInfo root;
        root.MountPoint = "/";
        root.Type = VolumeType::Fixed;
        FreeSpace(root.MountPoint, root.TotalBytes, root.FreeBytes);
        out.insert(out.begin(), std::move(root));
    }
    return true;
}

std::optional<VolumeInfo> Volumes::FirstMountOfType(VolumeType type) const
{
    std::vector<VolumeInfo> all;
    std::string error;
    if (!Read(all, error))
        return std::nullopt;
    for (VolumeInfo& v : all)
        if (v.Type == type)
            return std::move(v);
    return std::nullopt;
}

std::optional<VolumeInfo> Volumes::VolumeOf(const std::string& path) const
{
    std::vector<VolumeInfo> all;
    std::string error;
    if (!Read(all, error))
        return std::nullopt;
    std::optional<VolumeInfo> best;
    for (VolumeInfo& v : all)
        if (Within(path, v.MountPoint) && (!best || v.MountPoint.size() > best->MountPoint.size()))
            best = std::move(v);
    return best;
}

bool Volumes::FreeSpace(const std::string& path, uint64_t& total, uint64_t& free)
{
    struct statvfs st;
    if (statvfs(path.c_str(), &st) != 0)
        return false;
    total = static_cast<uint64_t>(st.f_blocks) * st.f_frsize;
    free = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    return true;
}
