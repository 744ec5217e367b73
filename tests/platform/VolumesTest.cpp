/*
 * Runs the volume reader against a made-up mount table, block-device tree and label folder, and
 * lastly against the running system. SetUp builds the three sources under one temporary folder,
 * and Fake() gives a reader on their paths, so a test can rewrite the table first and then read
 * it. Reading yields a list in table order, and the lookups by type and by path are checked
 * against the same sources.
 */
#include "platform/Volumes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fake kernel: mount table, /sys/block with disks and partitions, and
// label links, all in a temporary folder.
class VolumesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/orin-volumes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Disk("sda", "0", { "sda1", "sda2" });
        Disk("sdb", "1", { "sdb1" });
        Disk("sr0", "1", {});
        Disk("mmcblk0", "1", { "mmcblk0p1" });
        fs::create_directories(dir_ / "by-label");
        // The link name carries its space as the four characters \x20, which have to be decoded to
        // get the label USB STICK. The device is named by the end of the link's target.
        fs::create_symlink("../../sdb1", dir_ / "by-label" / "USB\\x20STICK");
        fs::create_symlink("../../sr0", dir_ / "by-label" / "DATA_CD");
        // Real mount points, so the sizes come from statvfs.
        fs::create_directories(dir_ / "media" / "my stick");
        std::ofstream(dir_ / "hosts") << "127.0.0.1 localhost\n";
        // Optional fields such as shared:7 master:2 vary in number, so the file system type has to
        // be found after the lone dash, not at a fixed column. A space in a mount point is written
        // as octal \040. Of the 14 mounts here 9 are reported: proc, sysfs, the tmpfs under /sys,
        // the single file hosts and the first /home drop out, and the malformed line is passed
        // over.
        std::ofstream(dir_ / "mountinfo")
            << "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
            << "23 22 0:5 / /proc rw,nosuid - proc proc rw\n"
            << "24 22 0:20 / /sys rw shared:7 master:2 - sysfs sysfs rw\n"
            << "25 22 0:21 / /dev/shm rw - tmpfs tmpfs rw\n"
            << "34 24 0:22 / /sys/fs/cgroup ro - tmpfs tmpfs ro\n"
            << "35 22 8:1 /etc/hosts " << (dir_ / "hosts").string() << " rw - ext4 /dev/sda1 rw\n"
            << "26 22 8:17 / " << (dir_ / "media").string() << "/my\\040stick rw - vfat /dev/sdb1 rw\n"
            << "27 22 11:0 / /media/cdrom ro - iso9660 /dev/sr0 ro\n"
            << "28 22 0:40 / /mnt/nfs rw - nfs4 server:/export rw,vers=4.2\n"
            << "29 22 0:41 / /mnt/share rw - cifs //host/share rw\n"
            << "30 22 179:1 / /media/sd rw - exfat /dev/mmcblk0p1 rw\n"
            << "31 22 8:2 / /home rw - ext4 /dev/sda2 rw\n"
            << "malformed line\n"
            << "32 22 0:42 / /mnt/cd2 ro - udf /dev/loop0 ro\n"
            << "33 22 0:43 / /home rw - xfs /dev/sda2 rw\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Disk(const std::string& name, const std::string& removable, std::initializer_list<const char*> parts)
    {
        fs::create_directories(dir_ / "block" / name);
        std::ofstream(dir_ / "block" / name / "removable") << removable << "\n";
        // Partitions are folders inside their disk's folder, and the removable flag exists just on
        // the disk. So sdb1 gets its type from sdb, and mmcblk0p1 from mmcblk0, a name that
        // cutting off the trailing digits would not give.
        for (const char* p : parts)
            fs::create_directories(dir_ / "block" / name / p);
    }
    Volumes Fake() const
    {
        return Volumes(
            (dir_ / "mountinfo").string(), (dir_ / "block").string(), (dir_ / "by-label").string());
    }

    fs::path dir_;
};

}

TEST_F(VolumesTest, TypesLabelsAndMountPointsComeFromTheFakeKernel)
{
    std::vector<VolumeInfo> all;
    std::string error;
    ASSERT_TRUE(Fake().Read(all, error)) << error;
    const std::string stick = (dir_ / "media" / "my stick").string();
    // Rows follow the table. /home comes last because the later of its two mounts is the one kept.
    // /dev/loop0 has no entry in the block folder, so its CdRom type has to come from the udf file
    // system.
    const struct {
        std::string mountPoint;
        VolumeType type;
        const char* device;
        const char* fileSystem;
        const char* label;
    } expected[] = {
        { "/", VolumeType::Fixed, "/dev/sda1", "ext4", "" },
        { "/dev/shm", VolumeType::RamDisk, "tmpfs", "tmpfs", "" },
        { stick, VolumeType::Removable, "/dev/sdb1", "vfat", "USB STICK" },
        { "/media/cdrom", VolumeType::CdRom, "/dev/sr0", "iso9660", "DATA_CD" },
        { "/mnt/nfs", VolumeType::Network, "server:/export", "nfs4", "" },
        { "/mnt/share", VolumeType::Network, "//host/share", "cifs", "" },
        { "/media/sd", VolumeType::Removable, "/dev/mmcblk0p1", "exfat", "" },
        { "/mnt/cd2", VolumeType::CdRom, "/dev/loop0", "udf", "" },
        // Mounted over: only the visible mount is kept.
        { "/home", VolumeType::Fixed, "/dev/sda2", "xfs", "" },
    };
    // Stops here on a wrong count, as the loop indexes the expected rows by the same number.
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].MountPoint, expected[i].mountPoint) << i;
        EXPECT_EQ(all[i].Type, expected[i].type) << all[i].MountPoint;
        EXPECT_EQ(all[i].Device, expected[i].device) << all[i].MountPoint;
        EXPECT_EQ(all[i].FileSystem, expected[i].fileSystem) << all[i].MountPoint;
        EXPECT_EQ(all[i].Label, expected[i].label) << all[i].MountPoint;
    }
    EXPECT_GT(all[2].TotalBytes, 0u) << "the stick's folder exists, so statvfs answers";
    EXPECT_LE(all[2].FreeBytes, all[2].TotalBytes);
    EXPECT_EQ(all[4].TotalBytes, 0u);
}

TEST_F(VolumesTest, FindsVolumesByTypeAndByPath)
{
    Volumes v = Fake();
    auto cd = v.FirstMountOfType(VolumeType::CdRom);
    ASSERT_TRUE(cd);
    EXPECT_EQ(cd->MountPoint, "/media/cdrom");
    // The stick and /media/sd are both removable; the one listed first in the table is returned.
    auto removable = v.FirstMountOfType(VolumeType::Removable);
    ASSERT_TRUE(removable);
    EXPECT_EQ(removable->Device, "/dev/sdb1");
    EXPECT_FALSE(v.FirstMountOfType(VolumeType::Unknown));

    // The longest mount point that ends at a path separator wins: /media/cdromx/a begins with the
    // text /media/cdrom but belongs to /.
    const struct {
        const char* path;
        const char* mountPoint;
    } cases[] = {
        { "/media/cdrom/data/a.lum", "/media/cdrom" },
        { "/media/cdrom", "/media/cdrom" },
        { "/media/cdromx/a", "/" },
        { "/home/u/x.LMI", "/home" },
        { "/", "/" },
    };
    for (const auto& c : cases) {
        auto vol = v.VolumeOf(c.path);
        ASSERT_TRUE(vol) << c.path;
        EXPECT_EQ(vol->MountPoint, c.mountPoint) << c.path;
    }
    EXPECT_FALSE(v.VolumeOf("relative/path"));
}

TEST_F(VolumesTest, ARootTheTableDoesNotListIsStillAVolume)
{
    // The table of a chroot: the mounts bound into it, none at "/".
    std::ofstream(dir_ / "mountinfo") << "23 22 0:5 / /proc rw,nosuid - proc proc rw\n"
                                      << "25 22 0:21 / /dev/shm rw - tmpfs tmpfs rw\n"
                                      << "26 22 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n";
    std::vector<VolumeInfo> all;
    std::string error;
    ASSERT_TRUE(Fake().Read(all, error)) << error;
    // proc is left out and a root is added in front, so /, /dev/shm and /media/usb make 3.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].MountPoint, "/");
    EXPECT_EQ(all[0].Type, VolumeType::Fixed);
    EXPECT_GT(all[0].TotalBytes, 0u);
    auto root = Fake().VolumeOf("/home/u/x.LMI");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->MountPoint, "/");
    EXPECT_EQ(Fake().VolumeOf("/media/usb/a.LUM")->MountPoint, "/media/usb");
}

TEST_F(VolumesTest, UnreadableTableIsAnError)
{
    Volumes v((dir_ / "missing").string(), (dir_ / "block").string());
    // Starts with one entry, so that the empty list below shows Read clearing old results when it
    // fails.
    std::vector<VolumeInfo> all(1);
    std::string error;
    EXPECT_FALSE(v.Read(all, error));
    EXPECT_NE(error.find("mount table"), std::string::npos);
    EXPECT_TRUE(all.empty());
    // Without a table there is no fallback root either, unlike with a table that merely lacks one.
    EXPECT_FALSE(v.FirstMountOfType(VolumeType::Fixed));
    EXPECT_FALSE(v.VolumeOf("/"));
}

TEST(Volumes, FreeSpaceOfRealAndMissingPaths)
{
    uint64_t total = 0, free = 0;
    ASSERT_TRUE(Volumes::FreeSpace("/", total, free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
    EXPECT_FALSE(Volumes::FreeSpace("/no/such/folder/anywhere", total, free));
}

TEST(Volumes, TheRunningSystemHasARootVolume)
{
    std::vector<VolumeInfo> all;
    std::string error;
    ASSERT_TRUE(Volumes().Read(all, error)) << error;
    auto root = Volumes().VolumeOf("/");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->MountPoint, "/");
}
