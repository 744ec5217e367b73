/*
 * Checks that image paths in an LMI document survive reading and saving when they hold Shift-JIS
 * names, macros, commas or a foreign drive. Document builds the bytes of a document around a given
 * image list, and ScratchFolder puts them on disk. ReadAndSave then reads geometry and links with
 * one RLmiData and writes them with a second one, so the tests can compare the links in memory as
 * well as the bytes of the saved file. The middle test calls the reader directly, because it looks
 * at the warning for a refused line.
 */
#include "files/ImageLinkInfo.h"
#include "files/LmiData.h"
#include "tests/files/DocumentFixture.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Shift-JIS bytes as the Windows program writes them: the second bytes of
// 表 and ソ are 0x5C, the code of "\".
const std::string kHyouji = "\x95\x5C\x8E\xA6"; // 表示
const std::string kGazou = "\x89\xE6\x91\x9C"; // 画像
// Its last byte stands directly before ".LUM" in the names below, so a search for the last "\"
// byte by byte would take ".LUM" for the file name.
const std::string kSo = "\x83\x5C"; // ソ

std::string Lines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The image list of a document as another program wrote it: macros,
// double-byte names, a drive of another machine, commas in paths.
const std::vector<std::string> kImageLines = {
    "Lum, %LMIDIR%\\" + kHyouji + "\\" + kGazou + ".LUM, 0001, LUM, -LMS, 10, 12",
    "Lum, %LMIDIR%\\" + kHyouji + "\\a, b.LUM, V3.10, , , 1, 2",
    "Kiv, %LMIDIR%\\" + kHyouji + "\\k,1.HDR, 0002, 10.3, 120, 30",
    "Img, %LMIDIR%\\" + kHyouji + "\\p,q.bmp",
    "Lum, D:\\Survey\\" + kSo + ".LUM, 0003, LUM, +LMS, 2, 3",
    "Lum, %CDROM%\\data\\" + kSo + ".LUM, 0004, LUM, -LMS, 3, 4",
};

// The order is header, geometry, image list, end marker. The list block is written even for an
// empty imageLines, and an empty locImage leaves "Loc_img, " without a value.
std::string Document(const std::vector<std::string>& imageLines, const std::string& locImage)
{
    std::vector<std::string> lines = { "@BEGIN_LUMO_DATA@", ";", "[Header]", "Version, 405", "End", ";",
        "[Geometry]", "Loc_img, " + locImage, "End", ";", "[ImageList]" };
    lines.insert(lines.end(), imageLines.begin(), imageLines.end());
    lines.insert(lines.end(), { "End", ";", "@END_LUMO_DATA@", " " });
    return Lines(lines);
}

// Every volume macro resolves to an empty path, so the result does not depend on the drives of the
// machine that runs the test.
VolumeRootLookup NoVolumes()
{
    return [](MacroVolume) { return NativePath(); };
}

// Reads the image list and geometry and writes them to target again.
void ReadAndSave(const NativePath& source, const NativePath& target, int& count, tagImageLinkInfo* links,
    std::string& warnings)
{
    // A failed ASSERT leaves only this function and the caller runs on, so count and links may
    // then be unfilled.
    RLmiData in(NoVolumes());
    ASSERT_TRUE(in.ReadHeader(source)) << in.GetError();
    FileHandle handle;
    ASSERT_TRUE(in.OpenForRead(handle));
    tagGeometryInfo geometry {};
    ASSERT_TRUE(in.ReadGeometry(handle, geometry)) << in.GetError();
    // Closed before the list is read, which takes no handle, and before the save, whose target may
    // be this same file.
    handle.Close();
    ASSERT_TRUE(in.ReadImageList(count, links)) << in.GetError();
    warnings = in.GetWarnings();

    // A separate object writes, so only geometry, count and links are handed over from the reader;
    // the two other information blocks are passed zeroed.
    RLmiData out(NoVolumes());
    FileHandle* file = nullptr;
    // BeginSave sets file, so it comes first, and its ASSERT returns before the null pointer could
    // be dereferenced.
    ASSERT_TRUE(out.BeginSave(target, file)) << out.GetError();
    ASSERT_TRUE(out.WriteInformation(*file, tagBoringInfo {}, geometry, tagAnalysisInfo {}));
    ASSERT_TRUE(out.WriteImageList(*file, count, links));
    ASSERT_TRUE(out.WriteEndMarker(*file));
    ASSERT_TRUE(out.MergeForeignBlocks(*file)) << out.GetError();
}

} // namespace

// Source and target are the same path here, so the save replaces the very document it was read
// from.
TEST(LmiPathsTest, AWindowsMadeDocumentOpensItsImagesAndSavesItsPathsBackByteForByte)
{
    ScratchFolder dir;
    // The file on disk is named with the source's own characters while the document holds
    // Shift-JIS bytes, so links[0] matches only if the name is converted.
    dir.Write("調査/表示/画像.LUM", "x");
    dir.Write("調査/ソ.LMI", Document(kImageLines, "%LMIDIR%\\" + kHyouji + "\\" + kSo + ".bmp"));
    int count = 0;
    tagImageLinkInfo links[kMaxImageLinks];
    std::string warnings;
    ReadAndSave(dir.Native("調査/ソ.LMI"), dir.Native("調査/ソ.LMI"), count, links, warnings);
    ASSERT_EQ(count, 6);
    EXPECT_EQ(warnings, "");

    EXPECT_EQ(LinkNativePath(links[0]), dir.Native("調査/表示/画像.LUM"));
    EXPECT_STREQ(links[0].FileName, (kGazou + ".LUM").c_str());
    // The name itself holds a comma: split from the front, the path would end at "a". Counted from
    // the end, the five fields "V3.10, , , 1, 2" come off and "a, b.LUM" remains; V3.10 becomes
    // 310.
    EXPECT_EQ(LinkNativePath(links[1]), dir.Native("調査/表示/a, b.LUM")) << "read from the line's end";
    EXPECT_EQ(links[1].FileVersion, 310);
    EXPECT_EQ(links[1].Values[1], 2);
    EXPECT_EQ(LinkNativePath(links[2]).FileName(), "k,1.HDR");
    EXPECT_EQ(links[2].Values[2], 120);
    EXPECT_EQ(LinkNativePath(links[3]).FileName(), "p,q.bmp");
    EXPECT_TRUE(LinkNativePath(links[4]).Empty()) << "a drive of another machine opens nothing";
    EXPECT_EQ(LinkDisplayText(links[4]), "D:\\Survey\\ソ.LUM");
    EXPECT_STREQ(links[5].Folder, "%CDROM%\\data\\") << "no CD-ROM here: kept as stored";

    const std::string saved = dir.Read("調査/ソ.LMI");
    // Finding each line whole, with its line end, shows that the empty fields, "V3.10" and the
    // unresolved macro were written back unchanged.
    for (const std::string& line : kImageLines)
        EXPECT_NE(saved.find(line + "\r\n"), std::string::npos) << line;
    EXPECT_NE(saved.find("Loc_img, %LMIDIR%\\" + kHyouji + "\\" + kSo + ".bmp\r\n"), std::string::npos);
}

// The first line has BMP where the second has LUM and is refused. The read still succeeds, and the
// good line moves up to links[0].
TEST(LmiPathsTest, AnImageLineThatCannotBeTakenIsNamedNotDroppedSilently)
{
    ScratchFolder dir;
    dir.Write("d/x.LMI",
        Document(
            { "Lum, %LMIDIR%\\a.LUM, 0001, BMP, -LMS, 1, 2", "Lum, %LMIDIR%\\b.LUM, 0002, LUM, -LMS, 2, 3" },
            ""));
    RLmiData lmi(NoVolumes());
    ASSERT_TRUE(lmi.ReadHeader(dir.Native("d/x.LMI")));
    int count = 0;
    tagImageLinkInfo links[kMaxImageLinks];
    ASSERT_TRUE(lmi.ReadImageList(count, links));
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(links[0].FileName, "b.LUM");
    EXPECT_NE(lmi.GetWarnings().find("Lum, %LMIDIR%\\a.LUM, 0001, BMP"), std::string::npos)
        << lmi.GetWarnings();
}

TEST(LmiPathsTest, ADocumentReachedThroughARelativePathKeepsItsLinksBelowItsFolder)
{
    ScratchFolder dir;
    dir.Write("調査/表示/画像.LUM", "x");
    dir.Write("調査/ソ.LMI", Document(kImageLines, "%LMIDIR%\\" + kHyouji + "\\" + kSo + ".bmp"));
    // The current directory belongs to the whole process, so it is remembered and put back. A
    // failed ASSERT inside ReadAndSave returns here, so the line that restores it still runs.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    int count = 0;
    tagImageLinkInfo links[kMaxImageLinks];
    std::string warnings;
    ReadAndSave(NativePath("調査/ソ.LMI"), NativePath("./調査/コピー.LMI"), count, links, warnings);
    std::filesystem::current_path(here);

    EXPECT_EQ(LinkNativePath(links[0]), dir.Native("調査/表示/画像.LUM"));
    const std::string copy = dir.Read("調査/コピー.LMI");
    EXPECT_NE(copy.find(kImageLines[0] + "\r\n"), std::string::npos) << copy;
    EXPECT_NE(copy.find("Loc_img, %LMIDIR%\\" + kHyouji + "\\" + kSo + ".bmp\r\n"), std::string::npos)
        << copy;
    // The target was given as "./調査/コピー.LMI", yet the Filename line must hold the copy's path
    // below the scratch folder.
    EXPECT_NE(copy.find("Filename, " + Stored(dir.File("調査/コピー.LMI")) + "\r\n"), std::string::npos);
}
