#include "files/MacroPath.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

VolumeRootLookup Volumes(std::string cdrom, std::string removable)
{
    return [=](MacroVolume kind) { return kind == MacroVolume::CdRom ? cdrom : removable; };
}

} // namespace

TEST(MacroPathTest, StoredPathsExpandToNativeFolderAndName)
{
    struct Case {
        std::string stored;
        std::string cdrom;
        std::string folder;
        std::string name;
    };
    const std::string data = "/nowhere/survey/x.LMI";
    const std::vector<Case> cases = {
        { "%LMIDIR%\\img\\a.lum", "", "/nowhere/survey/img/", "a.lum" },
        { "%LMIDIR%\\a.lum", "", "/nowhere/survey/", "a.lum" },
        { "%CDROM%\\data\\a.lum", "/media/cd0", "/media/cd0/data/", "a.lum" },
        { "%CDROM%\\data\\a.lum", "", "/data/", "a.lum" },
        { "%REMOVABLE%\\d\\b.LUM", "", "/media/usb/d/", "b.LUM" },
        { "%LMIDIR%\\50%.lum", "", "%LMIDIR%\\", "50%.lum" },
        { "D:\\Survey\\img\\a.lum", "", "D:\\Survey\\img\\", "a.lum" },
        { "/nowhere/abs/a.lum", "", "/nowhere/abs/", "a.lum" },
        { "photo.bmp", "", "", "photo.bmp" },
    };
    for (const Case& c : cases) {
        std::string folder, name;
        ExpandMacroPath(data, c.stored, folder, name, Volumes(c.cdrom, "/media/usb"));
        EXPECT_EQ(folder, c.folder) << c.stored;
        EXPECT_EQ(name, c.name) << c.stored;
    }
}

TEST(MacroPathTest, NativePathsAreStoredWithTheMacroOfTheirPlace)
{
    struct Case {
        std::string folder;
        std::string name;
        std::string stored;
    };
    const std::string data = "/nowhere/survey/x.LMI";
    const std::vector<Case> cases = {
        { "/nowhere/survey/img/", "a.lum", "%LMIDIR%\\img\\a.lum" },
        { "/nowhere/survey/", "a.lum", "%LMIDIR%\\a.lum" },
        { "/nowhere/survey/img", "a.lum", "%LMIDIR%\\img\\a.lum" },
        { "/nowhere/Survey/img/", "a.lum", "/nowhere/Survey/img/a.lum" },
        { "/media/cd0/data/", "a.lum", "%CDROM%\\data\\a.lum" },
        { "/media/usb/d/", "b.LUM", "%REMOVABLE%\\d\\b.LUM" },
        { "/media/usb2/d/", "b.LUM", "/media/usb2/d/b.LUM" },
        { "D:\\Survey\\img\\", "a.lum", "D:\\Survey\\img\\a.lum" },
        { "/nowhere/survey/", "x.LMI", "/nowhere/survey/x.LMI" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        std::string stored;
        MakeMacroPath(data, stored, c.folder, c.name, Volumes("/media/cd0", "/media/usb"));
        EXPECT_EQ(stored, c.stored) << c.folder << c.name;
        if (c.folder.empty() || c.folder.back() != '/' || c.name == "x.LMI")
            continue;
        std::string folder, name;
        ExpandMacroPath(data, stored, folder, name, Volumes("/media/cd0", "/media/usb"));
        EXPECT_EQ(folder + name, c.folder + c.name);
    }
}

TEST(MacroPathTest, MissingNamesResolveToTheEntryThatMatchesWithoutCase)
{
    ScratchFolder dir;
    dir.Write("Survey/IMG/A.Lum", "x");
    dir.Write("Survey/exact.lum", "x");
    dir.Write("Survey/EXACT.lum", "x");
    const std::string data = dir.File("Survey/site.LMI");
    std::string folder, name;
    ExpandMacroPath(data, "%LMIDIR%\\img\\a.LUM", folder, name, nullptr);
    EXPECT_EQ(folder, dir.File("Survey/IMG/"));
    EXPECT_EQ(name, "A.Lum");
    ExpandMacroPath(data, "%LMIDIR%\\EXACT.lum", folder, name, nullptr);
    EXPECT_EQ(name, "EXACT.lum");
    ExpandMacroPath(data, "%LMIDIR%\\img\\none\\b.lum", folder, name, nullptr);
    EXPECT_EQ(folder, dir.File("Survey/IMG/none/"));
    EXPECT_EQ(name, "b.lum");
    EXPECT_EQ(ResolveNativePath(dir.File("survey/img/")), dir.File("Survey/IMG/"));
}

TEST(MacroPathTest, ComparePathPrefixIgnoresCase)
{
    EXPECT_EQ(ComparePathPrefix("D:\\Survey\\", "d:\\survey\\img\\a.lum"), 9);
    EXPECT_EQ(ComparePathPrefix("abc", "ABC"), 0);
    EXPECT_LT(ComparePathPrefix("abd", "abc"), 0);
    EXPECT_LT(ComparePathPrefix("abcd", "abc"), 0);
}
