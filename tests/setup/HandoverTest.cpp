/*
 * Tests the step in which an installed setup program copies itself and its script to the
 * uninstaller folder and starts that copy, and the check of the installation folder a user types.
 * Tests that need files work below a TSetupRoot, a recording starter stands in for a real process,
 * and prompts are answered from a list. A failure is seen as a false result together with the
 * message shown.
 */
#include "setup/Handover.h"
#include "setup/InstallFolder.h"
#include "setup/SetupRecord.h"
#include "setup/SetupTexts.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tests/setup/SetupFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

TEST(Handover, OnlyAnUninstallerInItsOwnInstalledFolderHandsOver)
{
    TSetupRoot root;
    fs::create_directories(root.Path("home/Orin"));
    fs::create_directories(root.Path("data/Vorn"));
    // The third to fifth rows each break one condition: the mode is Install, the program runs from
    // the disk and not from the installed folder, or it already is the copy in the uninstaller
    // folder. Without the last rule the copy would hand over to itself again. A slash at the end
    // of the folder makes no difference.
    const struct {
        TSetupMode mode;
        const char* folder;
        const char* program;
        bool handOver;
    } cases[] = {
        { TSetupMode::Uninstall, "home/Orin", "home/Orin/setup", true },
        { TSetupMode::Uninstall, "home/Orin/", "home/Orin/setup", true },
        { TSetupMode::Install, "home/Orin", "home/Orin/setup", false },
        { TSetupMode::Uninstall, "home/Orin", "disk/setup", false },
        { TSetupMode::Uninstall, "data/Vorn", "data/Vorn/VnUninst", false },
    };
    for (const auto& c : cases) {
        TSetupRecord record;
        record.mode = c.mode;
        record.installFolder = root.Path(c.folder);
        EXPECT_EQ(ShouldHandOver(record, root.Path(c.program)), c.handOver) << c.program;
    }
    EXPECT_EQ(UninstallerFolder(), root.Path("data/Vorn"));
}

TEST(Handover, TheCopiesGoToTheUninstallerFolderAndTheCopyIsStartedThere)
{
    TSetupRoot root;
    // The literal is split because E is a hex digit: joined, the escape would be read as \x7fE.
    const std::string program = root.Folder().Write("home/Orin/setup",
        "\x7f"
        "ELF setup program");
    ::chmod(program.c_str(), 0755);
    TSetupRecord record;
    record.scriptPath = root.Folder().Write("home/Orin/setup.INF", "scrambled script");
    TRecordingStarter starter;
    {
        ScriptedPrompts prompts;
        ASSERT_TRUE(HandOverToUninstaller(record, program, starter));
    }
    EXPECT_EQ(root.Folder().List("data/Vorn"), "VnUninst VnUninst.INF");
    EXPECT_EQ(root.Folder().Read("data/Vorn/VnUninst"), root.Folder().Read("home/Orin/setup"));
    EXPECT_EQ(root.Folder().Read("data/Vorn/VnUninst.INF"), "scrambled script");
    struct stat info { };
    ::stat(root.Path("data/Vorn/VnUninst").c_str(), &info);
    // The copy has to keep its execute bits, or it could not be started.
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    EXPECT_EQ(starter.program, root.Path("data/Vorn/VnUninst"));
    EXPECT_EQ(starter.folder, root.Path("data/Vorn"));
    EXPECT_TRUE(starter.arguments.empty());
}

TEST(Handover, AFailedCopyOrStartIsShownWithItsNumber)
{
    TSetupRoot root;
    const std::string program = root.Folder().Write("home/Orin/setup", "program");
    TSetupRecord record;
    // The path is set but the file is not yet written, so the first attempt fails at copying the
    // script, with -1.
    record.scriptPath = root.Path("home/Orin/setup.INF");
    {
        TRecordingStarter starter;
        ScriptedPrompts prompts;
        prompts.ExpectMessage(
            PromptAnswer::Ok, record.scriptPath + " " + root.Path("data/Vorn/VnUninst.INF") + " -1");
        EXPECT_FALSE(HandOverToUninstaller(record, program, starter)) << "no script to copy";
        EXPECT_EQ(prompts.Asked()[0].caption, "Error");
        EXPECT_EQ(starter.program, "(not started)");
    }
    // With the script in place both copies succeed, so the next message comes from the refused
    // start and ends in 2.
    root.Folder().Write("home/Orin/setup.INF", "script");
    {
        TRecordingStarter starter(false);
        ScriptedPrompts prompts;
        prompts.ExpectMessage(PromptAnswer::Ok, program + " " + root.Path("data/Vorn/VnUninst") + " 2");
        EXPECT_FALSE(HandOverToUninstaller(record, program, starter));
    }
}

TEST(InstallFolder, TheFolderPageAcceptsFoldersAndCreatesMissingOnesOnYes)
{
    TSetupRoot root;
    root.Folder().Write("home/file.txt", "not a folder");
    fs::create_directories(root.Path("home/Existing"));
    const std::string invalid = LoadScriptText(20019, kSetupEnglish);
    // The text is trimmed, ~ becomes the home folder, and dot parts are resolved by text alone:
    // home/./sub/../Existing is accepted though home/sub does not exist. A file, a path below a
    // file, an empty text and the root itself are refused. /.. counts as the root too. A missing
    // folder is asked about, and is accepted after a Yes.
    const struct {
        std::string text;
        std::vector<std::pair<PromptAnswer, std::string>> answers;
        std::string accepted; // empty when refused
    } cases[] = {
        { root.Path("home/Existing"), {}, root.Path("home/Existing") },
        { " " + root.Path("home/Existing/") + " ", {}, root.Path("home/Existing") },
        { "~/Existing", {}, root.Path("home/Existing") },
        { root.Path("home/./sub/../Existing"), {}, root.Path("home/Existing") },
        { root.Path("home/file.txt"), { { PromptAnswer::Ok, invalid } }, "" },
        { root.Path("home/file.txt/sub"), { { PromptAnswer::Ok, invalid } }, "" },
        { "", { { PromptAnswer::Ok, invalid } }, "" },
        { "/", { { PromptAnswer::Ok, invalid } }, "" },
        { "/..", { { PromptAnswer::Ok, invalid } }, "" },
        { root.Path("home/New"), { { PromptAnswer::No, " does not exist. Do you create new directory?" } },
            "" },
        { "~/新しい/オリン", { { PromptAnswer::Yes, root.Path("home/新しい/オリン") + " does not exist." } },
            root.Path("home/新しい/オリン") },
        { root.Path("home/file.txt"), { { PromptAnswer::Ok, invalid } }, "" },
    };
    for (const auto& c : cases) {
        TSetupRecord record;
        record.application = "Orin";
        record.installFolder = "unchanged";
        ScriptedPrompts prompts;
        // The texts are parts of the message: the question for home/New is matched without its
        // path.
        for (const auto& [answer, text] : c.answers)
            prompts.ExpectMessage(answer, text);
        EXPECT_EQ(CheckInstallFolder(record, kSetupEnglish, c.text), !c.accepted.empty()) << c.text;
        // The record takes the cleaned path on acceptance; a refusal leaves the folder it had.
        EXPECT_EQ(record.installFolder, c.accepted.empty() ? "unchanged" : c.accepted) << c.text;
        for (const auto& q : prompts.Asked())
            EXPECT_EQ(q.caption, "Orin");
    }
    EXPECT_TRUE(fs::is_directory(root.Path("home/新しい/オリン")));
    EXPECT_FALSE(fs::exists(root.Path("home/New")));
}

TEST(InstallFolder, AFolderThatCannotBeCreatedIsSaid)
{
    TSetupRecord record;
    record.installFolder = "unchanged";
    ScriptedPrompts prompts;
    // Nothing can be made in /proc, not even by root.
    prompts.ExpectMessage(PromptAnswer::Yes, "/proc/orin-setup/新しいは存在しません。")
        .ExpectMessage(PromptAnswer::Ok, "ディレクトリの作成に失敗しました");
    // The blank at the end of the input is missing from the path in the question, so trimming
    // comes before the question is put.
    EXPECT_FALSE(CheckInstallFolder(record, kSetupJapanese, "/proc/orin-setup/新しい "));
    EXPECT_EQ(record.installFolder, "unchanged");
}

}
