/*
 * Tests the reading of setup scripts from the bottom up: text is cut into lines, lines into
 * tokens, then roots, paths and names are checked, and finally whole sections fill a record. The
 * whole-script tests share one sample, kScript, and one helper, ReadAll, which hands the same text
 * and record to the three section readers. Failure cases are made by editing one spot of that
 * sample and stating which sections must then count as complete. The counts in the sample
 * therefore have to stay in step with its entries, or cases fail for the wrong reason.
 */
#include "setup/ScriptReader.h"
#include "platform/UserFolders.h"
#include "setup/SetupRecord.h"
#include "tests/fixtures/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Collects lines until ReadScriptLine returns false. That call moves pos forward itself, so pos
// starts at 0 and is left alone between calls. Text behind the last terminator gives no entry.
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    std::string line;
    while (ReadScriptLine(text, pos, line))
        lines.push_back(line);
    return lines;
}

TEST(ScriptReader, LinesEndAtCarriageReturnsAndLoseTheirComments)
{
    using L = std::vector<std::string>;
    const std::string ka(86, 'x');
    const struct {
        const char* what;
        // A std::string and not a char pointer, because one case holds a zero byte in its middle;
        // the explicit length of 10 keeps the bytes behind it.
        std::string text;
        L lines;
    } cases[] = {
        { "CR LF and CR", "a=1\r\nb=2\rc=3\r\n", L { "a=1", "b=2", "c=3" } },
        { "comment lines skipped", ";note\r\n;\r\nfiles=1\r\n", L { "files=1" } },
        { "comment after data", "links = 2 ; two links\r\n", L { "links = 2 " } },
        { "last line without CR LF is lost", "a=1\r\nb=2", L { "a=1" } },
        { "empty lines kept", "\r\n\r\nx\r\n", L { "", "", "x" } },
        { "a zero byte ends the line's data", std::string("a=1\0b\r\nc\r\n", 10), L { "a=1", "c" } },
        { "259 bytes at most", std::string(300, 'y') + "\r\nz\r\n", L { std::string(259, 'y'), "z" } },
        // 86 three-byte characters are 258 bytes; the 87th would pass 259.
        { "cut never splits a character",
            [] {
                // 90 characters of three bytes make 270 bytes, past the limit, so the cut has to
                // fall back from 259 to 258 bytes.
                std::string s;
                for (int i = 0; i < 90; ++i)
                    s += "孔";
                return s + "\r\n";
            }(),
            L { [] {
                std::string s;
                for (int i = 0; i < 86; ++i)
                    s += "孔";
                return s;
            }() } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text), c.lines) << c.what;
}

TEST(ScriptReader, TokensSplitAtCommasAndEqualsAndLoseTheirBlanks)
{
    // Blanks stand on both sides, on one side or on neither side of the separators, so trimming is
    // checked at both ends of a token.
    const std::string line = "file = a.ex_ , b.exe ,C, 2";
    std::vector<std::string> tokens;
    // next is where the following token starts, as returned by the previous call; a negative value
    // or one at the line's end stops the loop.
    for (int next = 0; next >= 0 && static_cast<std::size_t>(next) < line.size();) {
        std::string token;
        next = ReadScriptToken(line, next, token);
        tokens.push_back(token);
    }
    EXPECT_EQ(tokens, (std::vector<std::string> { "file", "a.ex_", "b.exe", "C", "2" }));
    // The old content shows that a start past the end, 261 in a line of 26 characters, empties the
    // token besides returning -1.
    std::string token = "old";
    EXPECT_EQ(ReadScriptToken(line, 261, token), -1);
    EXPECT_EQ(token, "");
    // Index 4 is the comma itself, so the field has no characters; the result 5 is the index
    // behind that comma, where x starts.
    EXPECT_EQ(ReadScriptToken("key=,x", 4, token), 5);
    EXPECT_EQ(token, "") << "an empty field";
}

TEST(ScriptReader, RegistryRootsAreKnownInAnyCase)
{
    EXPECT_EQ(RegistryRootOf("HKEY_CLASSES_ROOT"), RegistryRoot::ClassesRoot);
    EXPECT_EQ(RegistryRootOf("hkey_current_user"), RegistryRoot::CurrentUser);
    EXPECT_EQ(RegistryRootOf("Hkey_Local_Machine"), RegistryRoot::LocalMachine);
    EXPECT_EQ(RegistryRootOf("HKEY_USERS"), RegistryRoot::Users);
    // The name has to match in full: an abbreviation, another root or even a trailing blank gives
    // nullopt. Blanks have to be gone beforehand, as they are after token reading.
    for (const char* other : { "", "HKCU", "HKEY_CURRENT_CONFIG", "HKEY_USERS " })
        EXPECT_EQ(RegistryRootOf(other), std::nullopt) << other;
}

TEST(ScriptReader, PathsAndNamesMustStayInsideTheirFolders)
{
    // Both kinds of slash separate parts. Dots inside a name and a part that is a single dot are
    // accepted.
    for (const char* inside :
        { "Orin", "bin\\Orin", "bin/sub/Orin", "テンプレート\\標準.tpl", "a..b", "./x" })
        EXPECT_TRUE(IsInsidePath(inside)) << inside;
    // A part equal to .. is refused wherever it stands, even in a\.., which would not leave the
    // folder. An empty part is refused too, whether it comes from a leading, doubled or trailing
    // separator.
    for (const char* outside :
        { "", "/etc/passwd", "\\Windows\\x", "..", "a/../../b", "a\\..", "a//b", "a/" })
        EXPECT_FALSE(IsInsidePath(outside)) << outside;
    EXPECT_EQ(NativeScriptPath("bin\\sub/Orin"), "bin/sub/Orin");

    for (const char* name : { "Orin", "オリン 2.0", "Uninstall Orin" })
        EXPECT_TRUE(IsLinkName(name)) << name;
    // A link name is one part of a path, so either kind of slash is refused, as are . and ..,
    // which stand for folders.
    for (const char* name : { "", ".", "..", "a/b", "a\\b" })
        EXPECT_FALSE(IsLinkName(name)) << name;
    // One leading backslash is dropped from a group. An empty group is a valid result, distinct
    // from nullopt, which means refusal.
    EXPECT_EQ(GroupFolderName("\\ボーリング画像"), "ボーリング画像");
    EXPECT_EQ(GroupFolderName(""), "");
    EXPECT_EQ(GroupFolderName("..\\..\\x"), std::nullopt);
    EXPECT_EQ(GroupFolderName("a\\b"), std::nullopt);
}

// Each count matches the entries listed in its section, and the text ends in CR LF because an
// unfinished last line is lost. The cases further down find their lines here by pattern, so a
// change of wording has to be carried over to them.
const char kScript[] = "; Orin\r\n"
                       "[application]\r\n"
                       "application = Orin\r\n"
                       "version = 1.5\r\n"
                       "defreg = HKEY_CURRENT_USER, Software\\Vorn\\OrinW\\2.0\r\n"
                       "defdir = ~/VornApli\\Orin\\\r\n"
                       "shortcutj = \\ボーリング画像\r\n"
                       "shortcutu = Borehole Images\r\n"
                       "\r\n"
                       "[install]\r\n"
                       "files = 3\r\n"
                       "file = Orin_ , Orin , C , 1\r\n"
                       "file = tpl\\StandrdJ.tpl, StandrdJ.tpl, P, 2\r\n"
                       "file = 読んでね.txt, 読んでね.txt\r\n"
                       "regists = 1\r\n"
                       "regist = HKEY_CURRENT_USER, Software\\Vorn\\OrinW\\2.0, Language, 17\r\n"
                       "links = 2 ; two of them\r\n"
                       "link = 読んでね.txt, 読んでね\r\n"
                       "link = Orin, Orin (no logo)\r\n"
                       "[uninstall]\r\n"
                       "files = 3\r\n"
                       "file = Orin, C\r\n"
                       "file = StandrdJ.tpl\r\n"
                       "file = 読んでね.txt, P\r\n"
                       "regists = 1\r\n"
                       "regist = HKEY_CURRENT_USER, Software\\Vorn\\OrinW\\2.0, Language, -\r\n"
                       "links = 2\r\n"
                       "link = 読んでね, -\r\n"
                       "link = Orin (no logo)\r\n";

// Holds one result per section; the defaulted comparison lets a test check all three at once.
struct TSections {
    bool application;
    bool install;
    bool uninstall;
    bool operator==(const TSections&) const = default;
};

TSections ReadAll(const std::string& text, TSetupRecord& record)
{
    // Braced initializers run left to right, so the sections are read in this order into the same
    // record, and a false result does not stop the later reads.
    return { ReadApplicationSection(record, text), ReadInstallSection(record, text),
        ReadUninstallSection(record, text) };
}

TEST(ScriptReader, AWholeScriptFillsTheRecord)
{
    // HOME has to be set before reading, since the ~ in defdir is expected to become this folder.
    ScopedEnvironment home("HOME", "/home/テスト");
    TSetupRecord r;
    ASSERT_EQ(ReadAll(kScript, r), (TSections { true, true, true }));
    EXPECT_EQ(r.application, "Orin");
    EXPECT_DOUBLE_EQ(r.version, 1.5);
    EXPECT_EQ(r.productRoot, RegistryRoot::CurrentUser);
    EXPECT_EQ(r.productKey, "Software\\Vorn\\OrinW\\2.0");
    EXPECT_EQ(r.installFolder, "/home/テスト/VornApli/Orin");
    EXPECT_EQ(r.groupJapanese, "ボーリング画像");
    EXPECT_EQ(r.groupEnglish, "Borehole Images");

    ASSERT_EQ(r.installFiles.size(), 3u);
    EXPECT_EQ(r.installFiles[0].source, "Orin_");
    EXPECT_EQ(r.installFiles[0].target, "Orin");
    EXPECT_EQ(r.installFiles[0].compressed, 1);
    EXPECT_EQ(r.installFiles[0].disk, 1);
    EXPECT_EQ(r.installFiles[1].source, "tpl/StandrdJ.tpl");
    // The flag P gives 0, where C gave 1 for the first entry.
    EXPECT_EQ(r.installFiles[1].compressed, 0);
    EXPECT_EQ(r.installFiles[1].disk, 2);
    EXPECT_EQ(r.installFiles[2].disk, 0) << "no disk field";
    ASSERT_EQ(r.installRegistry.size(), 1u);
    EXPECT_EQ(r.installRegistry[0].valueName, "Language");
    EXPECT_EQ(r.installRegistry[0].data, "17");
    ASSERT_EQ(r.installLinks.size(), 2u);
    EXPECT_EQ(r.installLinks[1].file, "Orin");
    EXPECT_EQ(r.installLinks[1].linkName, "Orin (no logo)");

    ASSERT_EQ(r.uninstallFiles.size(), 3u);
    EXPECT_EQ(r.uninstallFiles[0].compressed, 1) << "each entry keeps its own flag";
    EXPECT_EQ(r.uninstallFiles[1].compressed, 0);
    EXPECT_EQ(r.installFiles[0].compressed, 1);
    // This entry names neither flag nor disk, and both come out as 0.
    EXPECT_EQ(r.installFiles[2].compressed, 0);
    // The - behind the first link is a field of its own and does not become part of the stored
    // name.
    EXPECT_EQ(r.uninstallLinks, (std::vector<std::string> { "読んでね", "Orin (no logo)" }));
}

// The script with one line replaced (a regular expression over one line),
// and which sections are then complete.
TEST(ScriptReader, SectionsAreCompleteOnlyWithEveryKeyAndAsManyEntriesAsCounted)
{
    // Count and list agree at 129, one above the largest number accepted, so the two do not
    // contradict each other.
    const std::string many = [] {
        std::string s = "[install]\r\nfiles = 129\r\n";
        for (int i = 0; i < 129; ++i)
            s += "file = a" + std::to_string(i) + ", b" + std::to_string(i) + ", P, 1\r\n";
        return s;
    }();
    const struct {
        const char* what;
        // A pattern in the default ECMAScript grammar: .* stops before a line break, while [^]*
        // runs across them. Brackets and parentheses of the script need escaping.
        const char* line;
        std::string replacement;
        // Sections are judged separately, so one bad line normally turns one flag false. Cutting
        // everything behind shortcutu turns all three false, because the later sections vanish
        // with it.
        TSections complete;
    } cases[] = {
        { "keys and sections in any case", "\\[install\\]", "[Install]\r\nFILES = 3\r\nFiles=3",
            { true, true, true } },
        { "unknown keys ignored", "version = 1.5", "version = 1.5\r\ncolour = blue", { true, true, true } },
        { "last line without CR LF", "link = Orin \\(no logo\\)\r\n", "link = Orin (no logo)",
            { true, true, false } },
        { "a required key on the lost last line", "shortcutu = Borehole Images[^]*",
            "shortcutu = Borehole Images", { false, false, false } },
        { "three files counted, two listed", "file = 読んでね.txt, 読んでね.txt\r\n", "",
            { true, false, true } },
        { "more lines than counted", "regists = 1", "regists = 0", { true, false, true } },
        { "unknown root in defreg", "defreg = HKEY_CURRENT_USER", "defreg = HKEY_LOCAL",
            { false, true, true } },
        { "defreg without a subkey", "defreg = HKEY_CURRENT_USER, Software.*", "defreg = HKEY_CURRENT_USER",
            { false, true, true } },
        { "no version", "version = 1.5\r\n", "", { false, true, true } },
        { "no English group", "shortcutu = Borehole Images\r\n", "", { false, true, true } },
        { "a group that climbs out", "shortcutu = Borehole Images", "shortcutu = ..\\..\\..\\bin",
            { false, true, true } },
        { "an application name with a separator", "application = Orin", "application = ../Orin",
            { false, true, true } },
        { "a file line without target", "file = 読んでね.txt, 読んでね.txt", "file = 読んでね.txt",
            { true, false, true } },
        { "an absolute source", "file = Orin_ ,", "file = /etc/passwd ,", { true, false, true } },
        { "a target that climbs out", "file = Orin_ , Orin ,", "file = Orin_ , ..\\..\\.bashrc ,",
            { true, false, true } },
        { "an uninstall name that climbs out", "file = StandrdJ.tpl", "file = ../../StandrdJ.tpl",
            { true, true, false } },
        { "an uninstall link that climbs out", "link = 読んでね, -", "link = ../../x, -",
            { true, true, false } },
        { "a link file with an empty part", "link = 読んでね.txt, 読んでね", "link = a\\\\b, 読んでね",
            { true, false, true } },
        { "a registry entry with an unknown root",
            "regist = HKEY_CURRENT_USER, Software\\\\Vorn\\\\OrinW\\\\2.0, Language, 17",
            "regist = HKCU, x, y, z", { true, false, true } },
        { "no uninstall section", "\\[uninstall\\][^]*", "", { true, true, false } },
        { "more than 128 file entries", "\\[install\\][^]*\\[uninstall\\]", many + "[uninstall]",
            { true, false, true } },
    };
    for (const auto& c : cases) {
        // Only the first match is replaced. Since regists = 1 stands in both later sections,
        // changing it to 0 affects the install section alone.
        const std::string text = std::regex_replace(
            kScript, std::regex(c.line), c.replacement, std::regex_constants::format_first_only);
        // Catches a pattern that no longer matches kScript; the case would otherwise run on the
        // unchanged script.
        ASSERT_NE(text, kScript) << c.what;
        // A new record per case keeps the entries of earlier cases out.
        TSetupRecord record;
        EXPECT_EQ(ReadAll(text, record), c.complete) << c.what;
    }
}

TEST(ScriptReader, ExactlyTheLimitsOfEntriesAreAccepted)
{
    std::string text = "[install]\r\nfiles = 128\r\nlinks = 128\r\nregists = 32\r\n";
    // File and link lines alternate here, so entries of one kind need not stand together.
    for (int i = 0; i < 128; ++i) {
        text += "file = s" + std::to_string(i) + ", t" + std::to_string(i) + "\r\n";
        text += "link = t" + std::to_string(i) + ", L" + std::to_string(i) + "\r\n";
    }
    for (int i = 0; i < 32; ++i)
        text += "regist = HKEY_USERS, k, v" + std::to_string(i) + ", d\r\n";
    TSetupRecord record;
    EXPECT_TRUE(ReadInstallSection(record, text));
    EXPECT_EQ(record.installLinks.size(), 128u);
    text += "regist = HKEY_USERS, k, v32, d\r\n";
    // The count rises along with the added entry, v32 being the 33rd, so a mismatch between the
    // two is not what gets refused. The searched text is 12 characters long.
    text.replace(text.find("regists = 32"), 12, "regists = 33");
    EXPECT_FALSE(ReadInstallSection(record, text));
}

}
