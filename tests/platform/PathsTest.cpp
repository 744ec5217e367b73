/*
 * Checks the conversion between stored document paths, which are Shift-JIS bytes with backslashes,
 * and native paths in UTF-8 with slashes. The conversion must go by characters, since some
 * two-byte characters contain the backslash code. Paths with no counterpart are refused with a
 * reason. The other tests cover matching names without regard to case, splitting and joining
 * paths, and making relative ones absolute.
 */
#include "platform/Paths.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Shift-JIS bytes as the Windows program writes them. The second byte of
// 表, ソ, 十, 能, 予 and 構 is 0x5C, the code of "\".
const std::string kHyou = "\x95\x5C"; // 表
const std::string kSo = "\x83\x5C"; // ソ
const std::string kJuu = "\x8F\x5C"; // 十
const std::string kNou = "\x94\x5C"; // 能
const std::string kYo = "\x97\x5C"; // 予
const std::string kKou = "\x8D\x5C"; // 構
const std::string kChousa = "\x92\xB2\x8D\xB8"; // 調査
const std::string kJi = "\x8E\xA6"; // 示
const std::string kGazou = "\x89\xE6\x91\x9C"; // 画像
const std::string kKatakana = "\xB6\xC0\xB6\xC5"; // ｶﾀｶﾅ, half-width

} // namespace

TEST(PathsTest, StoredPathsTurnNativeOnCharactersAndBackByteForByte)
{
    struct Case {
        std::string stored;
        std::string native;
    };
    // These names put the 0x5C byte before a separator, before the extension and twice in a row.
    // Splitting on bytes would break them into extra folders.
    const std::vector<Case> cases = {
        { "\\data\\survey\\a.LUM", "/data/survey/a.LUM" },
        { "\\" + kChousa + "\\" + kHyou + kJi + "\\" + kGazou + ".LUM", "/調査/表示/画像.LUM" },
        { "\\x\\" + kHyou + "\\" + kSo + "\\" + kJuu + "\\" + kNou + "\\" + kYo + "\\" + kKou + ".LUM",
            "/x/表/ソ/十/能/予/構.LUM" },
        { "\\x\\" + kSo + kSo + "\\" + kSo + ".LMI", "/x/ソソ/ソ.LMI" },
        { "\\" + kKatakana + "\\" + kKatakana + ".BMP", "/ｶﾀｶﾅ/ｶﾀｶﾅ.BMP" },
        { "img\\" + kKou + ".lum", "img/構.lum" },
        { "\\a b\\50%.lum", "/a b/50%.lum" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.native);
        std::string error;
        const std::optional<NativePath> native = ToNativePath(DocumentPath(c.stored), &error);
        ASSERT_TRUE(native) << error;
        EXPECT_EQ(native->Text(), c.native);
        const std::optional<DocumentPath> back = ToDocumentPath(*native, &error);
        ASSERT_TRUE(back) << error;
        // Compares bytes, not displayed text, so a stored path must survive the round trip
        // exactly.
        EXPECT_EQ(back->Bytes(), c.stored);
    }
}

TEST(PathsTest, PathsWithoutAFormOfTheOtherKindAreRefusedWithTheReason)
{
    struct Stored {
        std::string bytes;
        std::string reason;
    };
    // A drive, a network share and a %NAME% prefix are well-formed but have no native place of
    // their own, so the reason names them.
    for (const Stored& c : std::vector<Stored> {
             { "", "empty" },
             { "\\x\\\x81", "Shift-JIS" }, // a lead byte that ends the path
             { "\\x\\\x81\x20.LUM", "Shift-JIS" }, // a lead byte before a blank
             { "\\x\\\x80.LUM", "Shift-JIS" },
             { "\\x\\\xFD\xFE.LUM", "Shift-JIS" },
             { "D:\\Survey\\a.LUM", "drive D:" },
             { "\\\\server\\share\\a.LUM", "network" },
             { "%CDROM%\\data\\a.LUM", "%CDROM%" },
         }) {
        std::string error;
        EXPECT_FALSE(ToNativePath(DocumentPath(c.bytes), &error)) << c.bytes;
        // Looks for a fragment of the message, which leaves the rest of its wording free to
        // change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    struct Native {
        std::string text;
        std::string reason;
    };
    for (const Native& c : std::vector<Native> {
             { "/home/zo\xC3\xAB/a.LUM", "Shift-JIS cannot write" }, // ë
             { "/data/\xFF.LUM", "Shift-JIS cannot write" }, // not UTF-8
             { "/data/a\\b.LUM", "separator" },
         }) {
        std::string error;
        EXPECT_FALSE(ToDocumentPath(NativePath(c.text), &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(PathsTest, MissingComponentsTakeTheEntryThatMatchesWithoutCase)
{
    ScratchFolder dir;
    dir.Write("Survey/IMG/Wall.LUM", "x");
    const std::optional<DocumentPath> root = ToDocumentPath(NativePath(dir.Path()));
    ASSERT_TRUE(root);
    const auto native
        = [&](const std::string& tail) { return ToNativePath(DocumentPath(root->Bytes() + tail))->Text(); };
    EXPECT_EQ(native("\\survey\\img\\WALL.lum"), dir.File("Survey/IMG/Wall.LUM"));
    EXPECT_EQ(native("\\Survey\\IMG\\Wall.LUM"), dir.File("Survey/IMG/Wall.LUM"));
    // Matching goes component by component: "survey" takes the name on disk, while "none" has no
    // match, so it and what follows keep their spelling.
    EXPECT_EQ(native("\\survey\\none\\wall.lum"), dir.File("Survey/none/wall.lum"));
    // The closing slash of a folder survives the matching.
    EXPECT_EQ(MatchNativeCase(dir.Native("SURVEY/")).Text(), dir.File("Survey/"));
}

TEST(PathsTest, PathPiecesOfBothForms)
{
    const NativePath native("/調査/表示/ソ.LMI");
    EXPECT_EQ(native.Folder().Text(), "/調査/表示/");
    EXPECT_EQ(native.FileName(), "ソ.LMI");
    EXPECT_EQ(native.WithoutExtension().Text(), "/調査/表示/ソ");
    // The dot belongs to the folder name, so there is no extension to remove.
    EXPECT_EQ(NativePath("/a.b/c").WithoutExtension().Text(), "/a.b/c");
    EXPECT_EQ(native.Folder().Join("画像.LUM").Text(), "/調査/表示/画像.LUM");
    // Join adds a slash when the folder lacks one, and does not double the one that Folder keeps.
    EXPECT_EQ(NativePath("/data").Join("a.LUM").Text(), "/data/a.LUM");
    EXPECT_EQ(NativePath("a.LUM").Folder().Text(), "");

    const DocumentPath stored("%LMIDIR%\\" + kHyou + kJi + "\\" + kSo + ".LUM");
    EXPECT_EQ(stored.Folder().Bytes(), "%LMIDIR%\\" + kHyou + kJi + "\\");
    EXPECT_EQ(stored.FileName(), kSo + ".LUM");
    // The last byte of this name is 0x5C; taken for a separator, it would leave an empty file
    // name.
    EXPECT_EQ(DocumentPath(kHyou).FileName(), kHyou);
    // Without a backslash, the drive's colon ends the folder part.
    EXPECT_EQ(DocumentPath("D:a.LUM").Folder().Bytes(), "D:");
    EXPECT_EQ(DisplayText(stored), "%LMIDIR%\\表示\\ソ.LUM");
}

TEST(PathsTest, RelativeNativePathsAreMadeAbsoluteAgainstTheWorkingFolder)
{
    ScratchFolder dir;
    dir.Write("調査/表示/ソ.LMI", "x");
    // The working folder belongs to the whole process, so it is saved here and put back before the
    // remaining checks.
    const std::string here = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.Path());
    EXPECT_EQ(AbsoluteNativePath(NativePath("調査/表示/ソ.LMI")).Text(), dir.File("調査/表示/ソ.LMI"));
    // The folder x does not exist, so "x/.." has to be resolved on the text rather than on disk.
    EXPECT_EQ(AbsoluteNativePath(NativePath("./調査/x/../表示/ソ.LMI")).Text(), dir.File("調査/表示/ソ.LMI"));
    std::filesystem::current_path(here);
    EXPECT_EQ(AbsoluteNativePath(NativePath("/a/b")).Text(), "/a/b");
    EXPECT_EQ(AbsoluteNativePath(NativePath("/a/other/../b/./c.LMI")).Text(), "/a/b/c.LMI");
    // An empty path stays empty instead of turning into the working folder.
    EXPECT_TRUE(AbsoluteNativePath(NativePath()).Empty());
}
