/*
 * Checks the text of desktop entries, the files written for them and the folders they belong in.
 * The first tests cover two layers of escaping: DesktopExecArgument quotes for the command line,
 * and DesktopStringValue then escapes the result for the file. Whole entries are written to a
 * scratch folder and judged by desktop-file-validate, which has to be installed. The last test
 * covers the base directories with their environment variables set, relative and unset.
 */
#include "platform/ShellLink.h"
#include "platform/UserFolders.h"
#include "tests/fixtures/RunProgram.h"
#include "tests/fixtures/ScopedEnvironment.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellLink, ExecArgumentsAreQuotedByTheDesktopEntryRules)
{
    // Blanks and reserved characters put the argument in double quotes; inside them the double
    // quote, backtick, dollar sign and backslash also get a backslash. A percent sign is doubled
    // because it starts a field code, but needs no quotes. Non-ASCII text stays as it is.
    const struct {
        const char* argument;
        const char* exec;
    } cases[] = {
        { "/opt/orin/Orin", "/opt/orin/Orin" },
        { "/opt/オリン/Orin", "/opt/オリン/Orin" },
        { "/home/u/my apps/Orin", "\"/home/u/my apps/Orin\"" },
        { "/a/$HOME/`x`", "\"/a/\\$HOME/\\`x\\`\"" },
        { "/a/say \"hi\"", "\"/a/say \\\"hi\\\"\"" },
        { "/a/b\\c", "\"/a/b\\\\c\"" },
        { "/a/it's", "\"/a/it's\"" },
        { "/a/100%", "/a/100%%" },
        { "/a/(1)#2", "\"/a/(1)#2\"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopExecArgument(c.argument), c.exec) << c.argument;
}

TEST(ShellLink, StringValuesEscapeBackslashesLineEndsAndALeadingBlank)
{
    EXPECT_EQ(DesktopStringValue("a\\b\nc\td\re"), "a\\\\b\\nc\\td\\re");
    // Only the leading blank becomes \s, since a reader would drop it; the inner and trailing ones
    // stay.
    EXPECT_EQ(DesktopStringValue(" lead and inner "), "\\slead and inner ");
    // A literal backslash in a quoted argument takes four.
    EXPECT_EQ(DesktopStringValue(DesktopExecArgument("/a/b\\c")), "\"/a/b\\\\\\\\c\"");
}

TEST(ShellLink, EntriesForAwkwardTargetsPassTheValidator)
{
    ScratchFolder folder;
    const struct {
        const char* file;
        TShellLink link;
    } cases[] = {
        { "Orin.desktop", { "Orin", "/opt/orin/Orin", "/opt/orin", "Shortcut to /opt/orin/Orin" } },
        { "オリン.desktop",
            { "孔壁画像 オリン", "/home/u/ボーリング 画像/Orin", "/home/u/ボーリング 画像",
                "Shortcut to /home/u/ボーリング 画像/Orin" } },
        { "odd.desktop",
            { " odd\\name", "/a/$x \"q\" 100% b\\c/Orin", "/a/$x \"q\" 100% b\\c", "Shortcut to it\nnext" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        ASSERT_TRUE(WriteShellLink(folder.File(c.file), c.link, error)) << error;
        const std::string text = folder.Read(c.file);
        // The file must hold exactly the generated text, so a fault found by the validator lies in
        // DesktopEntryText and not in the writing.
        EXPECT_EQ(text, DesktopEntryText(c.link));
        EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
        std::string output;
        EXPECT_EQ(RunProgram({ "desktop-file-validate", folder.File(c.file) }, &output), 0) << output;
        EXPECT_EQ(output.find("error"), std::string::npos) << output;
    }
    // The names are in byte order: "O" comes before "o", and the UTF-8 bytes of the Japanese name
    // follow both.
    EXPECT_EQ(folder.List(), "Orin.desktop odd.desktop オリン.desktop") << "no temporary file left";
}

TEST(ShellLink, WritingIntoAMissingFolderFailsWithAReason)
{
    ScratchFolder folder;
    std::string error;
    EXPECT_FALSE(WriteShellLink(folder.File("none/Orin.desktop"), { "Orin", "/a", "/", "c" }, error));
    // The reason names the file, so it can be shown to the user as it is.
    EXPECT_NE(error.find("none/Orin.desktop"), std::string::npos);
}

TEST(UserFolders, FollowTheBaseDirectoryRules)
{
    ScopedEnvironment home("HOME", "/home/tester");
    {
        ScopedEnvironment data("XDG_DATA_HOME", "/xdg/data");
        ScopedEnvironment config("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(DataHomeFolder(), "/xdg/data");
        EXPECT_EQ(ConfigHomeFolder(), "/xdg/config");
        EXPECT_EQ(ProgramsFolder(), "/xdg/data/applications");
    }
    {
        // The base directory rules demand absolute paths, so a relative value is ignored and the
        // default below HOME applies, just as for the unset variable.
        ScopedEnvironment data("XDG_DATA_HOME", "relative/data");
        ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(HomeFolder(), "/home/tester");
        EXPECT_EQ(DataHomeFolder(), "/home/tester/.local/share");
        EXPECT_EQ(ConfigHomeFolder(), "/home/tester/.config");
    }
}

}
