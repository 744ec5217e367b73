/*
 * Drives TImageLinkBrowser over a temporary folder tree and a mount table held in memory, so
 * drives, disk exchanges and missing disks need no real hardware. The fixture builds the tree,
 * fills the table and then has the browser read its drives. The tests change the table or the tree
 * between calls and check what the browser then shows. Where a disk is missing, a scripted list of
 * answers stands in for the user. MakeDriveItem is tested alone, without the fixture.
 */
#include "images/ImageLinkBrowser.h"

#include "tests/fixtures/ScriptedPrompts.h"
#include "tests/images/FakeVolumes.h"
#include "tests/images/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Joins with one space, so a single comparison checks the order of a listing as well as its
// contents.
std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names)
        text += (text.empty() ? "" : " ") + n;
    return text;
}

// The program in <dir>/orin, a removable volume at <dir>/usb.
class ImageLinkBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dot folder and the dot file ".x.lum" exist to be left out: the usb listing is
        // expected as ".. sub" and "a.lum B.LUM".
        for (const char* sub : { "orin", "usb/sub", "usb/.hidden", "data/画像" })
            std::filesystem::create_directories(dir.File(sub));
        for (const char* file : { "usb/a.lum", "usb/B.LUM", "usb/c.bmp", "usb/D.BMP", "usb/e.tif",
                 "usb/.x.lum", "data/画像/表.LUM", "orin/Orin" })
            std::ofstream(dir.File(file)) << "x";
        // The order of these calls fixes the drive indices the tests use: 0 is the root, 1 the
        // temporary folder, 2 the stick. The mount points are nested, and a path belongs to the
        // deepest one: orin is expected on drive 1, although "/" also contains it.
        volumes.Add("/", VolumeType::Fixed);
        volumes.Add(dir.Path(), VolumeType::Fixed, "Data");
        volumes.Add(dir.File("usb"), VolumeType::Removable, "STICK");
        // The table was still empty when the browser was constructed, so the drives are read only
        // now.
        browser.InitDriveList();
    }
    // Members are built in this order, and the browser's initialiser uses both dir and volumes, so
    // it has to stay last.
    TempDir dir;
    FakeVolumes volumes;
    TImageLinkBrowser browser { volumes, NativePath(dir.File("orin")) };
};

} // namespace

TEST(DriveItems, NameTheMountPointWithLabelOrConnectionAndLeaveUnknownVolumesOut)
{
    struct Case {
        VolumeType type;
        const char* label;
        const char* device;
        const char* text; // nullptr: not listed
        int icon;
    };
    // A label is shown in brackets and in lower case. Without a label, a network volume shows its
    // connection instead, while other types show the mount point alone, even when a device is
    // known. The icon follows the type.
    const Case cases[] = {
        { VolumeType::Fixed, "DATA", "/dev/sda1", "/mnt/v [data]", 1 },
        { VolumeType::Removable, "", "/dev/sdb1", "/mnt/v", 0 },
        { VolumeType::CdRom, "Disc 1", "/dev/sr0", "/mnt/v [disc 1]", 2 },
        { VolumeType::Network, "", "//Server/Share", "/mnt/v //server/share", 3 },
        { VolumeType::Network, "", "", "/mnt/v", 3 },
        { VolumeType::RamDisk, "", "tmpfs", "/mnt/v", 4 },
        { VolumeType::Unknown, "", "", nullptr, 0 },
    };
    for (const Case& c : cases) {
        VolumeInfo v;
        v.MountPoint = "/mnt/v";
        v.Type = c.type;
        v.Label = c.label;
        v.Device = c.device;
        tagDriveItem item;
        ASSERT_EQ(MakeDriveItem(v, item), c.text != nullptr) << c.device;
        if (!c.text)
            continue;
        EXPECT_EQ(item.text, c.text);
        EXPECT_EQ(item.icon, c.icon) << c.text;
        EXPECT_EQ(item.mountPoint, "/mnt/v");
    }
}

TEST_F(ImageLinkBrowserTest, StartsInTheProgramsFolderAndListsFoldersAndFilesByTheMaskWithoutCase)
{
    EXPECT_EQ(browser.CurrentFolder().Text(), dir.File("orin"));
    ASSERT_EQ(browser.Drives().size(), 3u);
    EXPECT_EQ(browser.Drives()[static_cast<std::size_t>(browser.CurrentDrive())].mountPoint, dir.Path());

    ASSERT_TRUE(browser.SelectDrive(2));
    EXPECT_EQ(browser.CurrentFolder().Text(), dir.File("usb"));
    EXPECT_TRUE(browser.CheckArmed());
    EXPECT_EQ(Joined(browser.Folders()), ".. sub");
    // No mask has been set yet, so this is the initial one. The order ignores case too: by byte
    // value "B.LUM" would come before "a.lum".
    EXPECT_EQ(Joined(browser.Files()), "a.lum B.LUM");
    browser.SetMask("*.BMP");
    browser.ListFiles();
    EXPECT_EQ(Joined(browser.Files()), "c.bmp D.BMP");
    EXPECT_EQ(browser.PathOf("c.bmp").Text(), dir.File("usb/c.bmp"));

    // The root has no "..".
    ASSERT_TRUE(browser.SelectDrive(0));
    EXPECT_EQ(browser.CurrentFolder().Text(), "/");
    EXPECT_EQ(browser.Folders().front() == "..", false);
    EXPECT_FALSE(browser.CheckArmed());
}

TEST_F(ImageLinkBrowserTest, EntersFoldersUpAndDownAndKeepsTheFolderBetweenShowings)
{
    const std::filesystem::path working = std::filesystem::current_path();
    browser.SetMask("*.LUM");
    browser.EnterFolder("..");
    EXPECT_EQ(browser.CurrentFolder().Text(), dir.Path());
    browser.EnterFolder("data");
    browser.EnterFolder("画像");
    EXPECT_EQ(Joined(browser.Files()), "表.LUM");
    browser.ShowCurrentFolder();
    EXPECT_EQ(browser.CurrentFolder().Text(), dir.File("data/画像"));
    // Into the removable volume: its check arms there.
    browser.EnterFolder("..");
    browser.EnterFolder("..");
    browser.EnterFolder("usb");
    EXPECT_TRUE(browser.CheckArmed());
    // A folder that went away returns to the program's folder.
    std::filesystem::remove_all(dir.File("usb/sub"));
    // The folder was deleted after it had been listed. The fallback folder lies on a fixed volume,
    // so the disk check is disarmed as well.
    browser.EnterFolder("sub");
    EXPECT_EQ(browser.CurrentFolder().Text(), dir.File("orin"));
    EXPECT_FALSE(browser.CheckArmed());
    // Relative paths elsewhere in the program rely on the working folder.
    EXPECT_EQ(std::filesystem::current_path(), working);
}

TEST_F(ImageLinkBrowserTest, AnExchangedDiskIsReadAgainAndARemovedOneAsksForIt)
{
    ASSERT_TRUE(browser.SelectDrive(2));
    EXPECT_FALSE(browser.CheckDiskChanged());

    // Another disk: other sizes (beyond 32 bits), listed anew.
    volumes.sizes[dir.File("usb")] = { 1ULL << 33, 500 };
    std::ofstream(dir.File("usb/new.LUM")) << "x";
    // Only the total differs, the free space is still 500. The call also remembers the new sizes,
    // which is why the next one reports no change.
    EXPECT_TRUE(browser.CheckDiskChanged());
    EXPECT_EQ(Joined(browser.Files()), "a.lum B.LUM new.LUM");
    EXPECT_FALSE(browser.CheckDiskChanged());

    // The disk taken out: Retry asks again while it is out, Cancel goes home.
    volumes.sizes.erase(dir.File("usb"));
    ScriptedPrompts prompts;
    // The answers are used in this order. The sizes stay missing after Retry, so a second message
    // follows, and its Cancel ends the asking. The call still returns true, because the folder
    // shown has changed.
    prompts.ExpectMessage(PromptAnswer::Retry, "Insert disk in drive " + dir.File("usb") + ".")
        .ExpectMessage(PromptAnswer::Cancel, "Insert disk in drive");
    EXPECT_TRUE(browser.CheckDiskChanged());
    EXPECT_EQ(prompts.Asked().front().buttons, PromptButtons::RetryCancel);
    EXPECT_EQ(prompts.Asked().front().icon, PromptIcon::Error);
    EXPECT_EQ(browser.CurrentFolder().Text(), dir.File("orin"));
    EXPECT_FALSE(browser.CheckArmed());
}

TEST_F(ImageLinkBrowserTest, ACancelledDriveChoiceKeepsThePreviousDrive)
{
    browser.SetPromptTexts("Image Link Dialog", 17);
    volumes.sizes.erase(dir.File("usb"));
    const int before = browser.CurrentDrive();
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptAnswer::Cancel, dir.File("usb") + " ﾄﾞﾗｲﾌﾞにﾃﾞｨｽｸをｾｯﾄしてください。");
    EXPECT_FALSE(browser.SelectDrive(2));
    EXPECT_EQ(browser.CurrentDrive(), before);
    EXPECT_EQ(browser.CurrentFolder().Text(), dir.File("orin"));
    // With the disk put in, the choice goes there.
    volumes.sizes[dir.File("usb")] = { 1000, 400 };
    EXPECT_TRUE(browser.SelectDrive(2));
    EXPECT_EQ(browser.CurrentFolder().Text(), dir.File("usb"));
}
