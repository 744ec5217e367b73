#include "files/MacroPath.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

VolumeRootLookup Volumes(std::string cdrom, std::string removable)
{
    return [=](MacroVolume kind) { return NativePath(kind == MacroVolume::CdRom ? cdrom : removable); };
}

// Shift-JIS as the Windows program writes it; the second bytes of ソ and 表 are 0x5C.
const std::string kChousa = "\x92\xB2\x8D\xB8"; // 調査
const std::string kHyouji = "\x95\x5C\x8E\xA6"; // 表示
const std::string kSo = "\x83\x5C"; // ソ

} // namespace

TEST(MacroPathTest, StoredPathsExpandToTheDocumentFormOfTheirPlace)
{
    struct Case {
        std::string data;
        std::string stored;
        std::string cdrom;
        std::string expanded;
    };
    const std::string data = "/nowhere/survey/x.LMI";
    const std::vector<Case> cases = {
        { data, "%LMIDIR%\\img\\a.lum", "", "\\nowhere\\survey\\img\\a.lum" },
        { data, "%LMIDIR%\\a.lum", "", "\\nowhere\\survey\\a.lum" },
        { data, "%CDROM%\\data\\a.lum", "/media/cd0", "\\media\\cd0\\data\\a.lum" },
        // No such volume: the path stays as stored and is written back so.
        { data, "%CDROM%\\data\\a.lum", "", "%CDROM%\\data\\a.lum" },
        { data, "%REMOVABLE%\\d\\b.LUM", "", "\\media\\usb\\d\\b.LUM" },
        { data, "%LMIDIR%\\50%.lum", "", "%LMIDIR%\\50%.lum" },
        { data, "D:\\Survey\\img\\a.lum", "", "D:\\Survey\\img\\a.lum" },
        { data, "/nowhere/abs/a.lum", "", "/nowhere/abs/a.lum" },
        { data, "photo.bmp", "", "photo.bmp" },
        { "/" + std::string("調査/ソ.LMI"), "%LMIDIR%\\" + kHyouji + "\\" + kSo + ".LUM", "",
            "\\" + kChousa + "\\" + kHyouji + "\\" + kSo + ".LUM" },
        // A folder that Shift-JIS cannot write keeps the macro.
        { "/zo\xC3\xAB/x.LMI", "%LMIDIR%\\a.lum", "", "%LMIDIR%\\a.lum" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ExpandMacroPath(NativePath(c.data), DocumentPath(c.stored), Volumes(c.cdrom, "/media/usb"))
                      .Bytes(),
            c.expanded);
    }
}

TEST(MacroPathTest, PathsAreStoredWithTheMacroOfTheirPlaceAndReadBackTheSame)
{
    struct Case {
        std::string data;
        std::string path;
        std::string stored;
    };
    const std::string data = "/nowhere/survey/x.LMI";
    const std::vector<Case> cases = {
        { data, "\\nowhere\\survey\\img\\a.lum", "%LMIDIR%\\img\\a.lum" },
        { data, "\\nowhere\\survey\\a.lum", "%LMIDIR%\\a.lum" },
        { data, "/nowhere/survey/img/a.lum", "%LMIDIR%\\img/a.lum" },
        { data, "\\nowhere\\Survey\\img\\a.lum", "\\nowhere\\Survey\\img\\a.lum" },
        { data, "\\nowhere\\surveys\\a.lum", "\\nowhere\\surveys\\a.lum" },
        { data, "\\media\\cd0\\data\\a.lum", "%CDROM%\\data\\a.lum" },
        { data, "\\media\\usb\\d\\b.LUM", "%REMOVABLE%\\d\\b.LUM" },
        { data, "\\media\\usb2\\d\\b.LUM", "\\media\\usb2\\d\\b.LUM" },
        { data, "D:\\Survey\\img\\a.lum", "D:\\Survey\\img\\a.lum" },
        { data, "\\nowhere\\survey\\x.LMI", "\\nowhere\\survey\\x.LMI" },
        { data, "%CDROM%\\data\\a.lum", "%CDROM%\\data\\a.lum" },
        { data, "", "" },
        { "/調査/ソ.LMI", "\\" + kChousa + "\\" + kHyouji + "\\" + kSo + ".LUM",
            "%LMIDIR%\\" + kHyouji + "\\" + kSo + ".LUM" },
        // The trail byte 0x5C of ソ is no separator: the folder ソ is not ソ\.
        { "/ソ/x.LMI", "\\" + kSo + "\\a.lum", "%LMIDIR%\\a.lum" },
        { "/ソ/x.LMI", "\\" + kSo + kSo + "\\a.lum", "\\" + kSo + kSo + "\\a.lum" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const VolumeRootLookup volumes = Volumes("/media/cd0", "/media/usb");
        const DocumentPath stored = MakeMacroPath(NativePath(c.data), DocumentPath(c.path), volumes);
        EXPECT_EQ(stored.Bytes(), c.stored);
        if (c.path.empty() || c.path.front() != '\\' || c.stored == c.path)
            continue;
        EXPECT_EQ(ExpandMacroPath(NativePath(c.data), stored, volumes).Bytes(), c.path);
    }
}

TEST(MacroPathTest, MissingNamesResolveToTheEntryThatMatchesWithoutCase)
{
    ScratchFolder dir;
    dir.Write("Survey/IMG/A.Lum", "x");
    dir.Write("Survey/exact.lum", "x");
    dir.Write("Survey/EXACT.lum", "x");
    const NativePath data = dir.Native("Survey/site.LMI");
    const auto opened = [&](const std::string& stored) {
        return ToNativePath(ExpandMacroPath(data, DocumentPath(stored), nullptr))->Text();
    };
    EXPECT_EQ(opened("%LMIDIR%\\img\\a.LUM"), dir.File("Survey/IMG/A.Lum"));
    EXPECT_EQ(opened("%LMIDIR%\\EXACT.lum"), dir.File("Survey/EXACT.lum"));
    EXPECT_EQ(opened("%LMIDIR%\\img\\none\\b.lum"), dir.File("Survey/IMG/none/b.lum"));
}

TEST(MacroPathTest, ComparePathPrefixIgnoresCase)
{
    EXPECT_EQ(ComparePathPrefix("D:\\Survey\\", "d:\\survey\\img\\a.lum"), 9);
    EXPECT_EQ(ComparePathPrefix("abc", "ABC"), 0);
    EXPECT_LT(ComparePathPrefix("abd", "abc"), 0);
    EXPECT_LT(ComparePathPrefix("abcd", "abc"), 0);
}
