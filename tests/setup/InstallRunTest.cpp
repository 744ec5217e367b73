/*
 * Installs a small package into a scratch root, compares the files, registry values and shortcuts
 * with the script, and then uninstalls it. MakeDisk builds the package, Read turns its script into
 * a record, and a TSetupRun ties that record to a language and a fake progress window for the
 * install or uninstall steps. An install goes through files, registry and shortcuts in that order,
 * so what is left after a failure or a cancel shows how far it got. UninstallRun adds a finished
 * installation as the starting point.
 */
#include "platform/Registry.h"
#include "platform/ShellLink.h"
#include "setup/InstallSteps.h"
#include "setup/SetupScript.h"
#include "setup/SetupTexts.h"
#include "setup/UninstallSteps.h"
#include "tests/fixtures/RunProgram.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tests/setup/SetupFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const char kKey[] = "Software\\Vorn\\OrinW\\2.0";
const char kAddOnKey[] = "Software\\Vorn\\OrinW\\AddOn\\Sample";

// Builds the script of the package. The Japanese group name is the one part that varies, so that a
// test can give it with a leading backslash, without one, or empty. The uninstall section uses
// installed names, not source names: Orin_ is unpacked to Orin and deleted as Orin.
std::string Script(const std::string& groupJapanese = "\\ボーリング画像")
{
    // Each list starts with its count, as in files = 3 before three file lines. A new entry has to
    // raise the count, and it changes the 8 progress steps expected below. The last field of an
    // install file is the number of the disk it is on, so the text file is asked for on disk 2.
    return "[application]\r\n"
           "application = Orin\r\n"
           "version = 1.5\r\n"
           "defreg = HKEY_CURRENT_USER, Software\\Vorn\\OrinW\\2.0\r\n"
           "defdir = ~/Orin\r\n"
           "shortcutj = "
        + groupJapanese
        + "\r\n"
          "shortcutu = Borehole Images\r\n"
          "[install]\r\n"
          "files = 3\r\n"
          "file = Orin_, Orin, C, 1\r\n"
          "file = tpl\\StandrdJ.tpl, StandrdJ.tpl, P, 1\r\n"
          "file = 読んでね.txt, 読んでね.txt, P, 2\r\n"
          "regists = 2\r\n"
          "regist = HKEY_CURRENT_USER, Software\\Vorn\\OrinW\\2.0, Language, 17\r\n"
          "regist = HKEY_LOCAL_MACHINE, Software\\Vorn\\OrinW\\AddOn\\Sample, Execute, サンプル.so\r\n"
          "links = 3\r\n"
          "link = 読んでね.txt, 読んでね\r\n"
          "link = Orin, Orin (no logo)\r\n"
          "link = StandrdJ.tpl, Template\r\n"
          "[uninstall]\r\n"
          "files = 3\r\n"
          "file = Orin, C\r\n"
          "file = StandrdJ.tpl, P\r\n"
          "file = 読んでね.txt, P\r\n"
          "regists = 2\r\n"
          "regist = HKEY_CURRENT_USER, Software\\Vorn\\OrinW\\2.0, Language, 17\r\n"
          "regist = HKEY_LOCAL_MACHINE, Software\\Vorn\\OrinW\\AddOn\\Sample, Execute, -\r\n"
          "links = 3\r\n"
          "link = 読んでね, -\r\n"
          "link = Orin (no logo), -\r\n"
          "link = Template, -\r\n";
}

const std::string kProgram = [] {
    std::string bytes = "\x7f"
                        "ELF";
    // Five rounds add one raw byte and four times nine characters, 37 bytes in all, until the size
    // reaches 30000. The repeated words give the packer something to shrink. The first raw byte is
    // 0, so the content has to be handled by its length and not as a C string.
    for (int i = 0; bytes.size() < 30000; ++i)
        bytes += i % 5 ? std::string("borehole ") : std::string(1, static_cast<char>(i));
    return bytes;
}();
const std::string kTemplate = "[TEMPLATE]\r\nNAME=標準\r\n";
const std::string kReadme = "読んでね\n";

// Returns the nine permission bits, without the file type that st_mode also holds.
unsigned Mode(const std::string& path)
{
    struct stat info { };
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Sets access and modification time to the same whole second, so that comparisons of file times do
// not depend on when the test wrote the file. It returns void because ASSERT_EQ needs that.
void SetTime(const std::string& path, std::time_t when)
{
    const timespec times[2] = { { when, 0 }, { when, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string RegistryValue(RegistryRoot root, const char* key, const char* name)
{
    TRegistry registry(root);
    // Stays in place when the key is missing, which keeps that case apart from a value that is
    // empty.
    std::string value = "(none)";
    if (registry.OpenKeyReadOnly(key))
        registry.ReadString(name, value);
    return value;
}

// The disk of a package: the program packed by mscompress, the rest plain.
class InstallRun : public testing::Test {
protected:
    void SetUp() override { MakeDisk(Script()); }

    void MakeDisk(const std::string& script)
    {
        const ScratchFolder& f = root_.Folder();
        f.Write("disk/Orin", kProgram);
        ::chmod(root_.Path("disk/Orin").c_str(), 0755);
        std::string output;
        // mscompress writes its result beside the source, with an underscore at the end of the
        // name: Orin_.
        ASSERT_EQ(RunProgram({ "mscompress", root_.Path("disk/Orin") }, &output), 0) << output;
        ::chmod(root_.Path("disk/Orin_").c_str(), 0755);
        // With the plain file gone, the install has to unpack Orin_ to get the program.
        fs::remove(root_.Path("disk/Orin"));
        f.Write("disk/tpl/StandrdJ.tpl", kTemplate);
        // Given a mode of 0600 below, unlike the program's 0755, so the test can tell that modes
        // are taken from the source files.
        f.Write("disk/読んでね.txt", kReadme);
        ::chmod(root_.Path("disk/読んでね.txt").c_str(), 0600);
        root_.WriteScript("disk/setup.IN_", script);
    }

    TSetupRecord Read()
    {
        TSetupRecord record;
        // The path has no extension; the reader finds setup.IN_ from it.
        EXPECT_TRUE(ReadSetupScript(record, root_.Path("disk/setup")));
        return record;
    }

    std::string Installed() const { return root_.Path("home/Orin"); }

    TSetupRoot root_;
};

TEST_F(InstallRun, InstallsExactlyWhatIsListedAndUninstallLeavesNothing)
{
    // Both languages use the same root, so the second pass also depends on the first uninstall
    // having cleaned up.
    for (int language : { kSetupEnglish, kSetupJapanese }) {
        SCOPED_TRACE(language);
        const bool japanese = language == kSetupJapanese;
        TSetupRecord record = Read();
        // create_directory returns true just when it made the folder, so in the second pass this
        // also proves that the first one removed it.
        ASSERT_TRUE(fs::create_directory(Installed()));
        {
            ScriptedPrompts prompts;
            prompts.ExpectMessage(PromptAnswer::Ok, LoadScriptText(20039, language));
            TFakeProgress progress;
            TSetupRun run { record, language, progress };
            EXPECT_EQ(RunInstallSteps(run), TRunResult::Completed);
            EXPECT_EQ(prompts.Asked().back().caption, LoadScriptText(20015, language));
            // Copies are announced file by file, but the registry and the shortcuts once each: 5
            // texts for 8 steps.
            EXPECT_EQ(progress.statuses,
                (std::vector<std::string> { "Copy Orin", "Copy StandrdJ.tpl", "Copy 読んでね.txt",
                    "Update Registry", "Create Shortcut" }));
            EXPECT_EQ(progress.steps, ProgressRange(record));
            // 3 files + 2 registry entries + 3 links = 8.
            EXPECT_EQ(progress.steps, 8);
        }
        EXPECT_EQ(root_.Folder().List("home/Orin"), "Orin StandrdJ.tpl 読んでね.txt");
        EXPECT_EQ(root_.Folder().Read("home/Orin/Orin"), kProgram);
        EXPECT_EQ(root_.Folder().Read("home/Orin/StandrdJ.tpl"), kTemplate);
        EXPECT_EQ(root_.Folder().Read("home/Orin/読んでね.txt"), kReadme);
        EXPECT_EQ(Mode(Installed() + "/Orin"), 0755u);
        EXPECT_EQ(Mode(Installed() + "/読んでね.txt"), 0600u);
        // Path and Version are not among the script's regist lines. The install writes them by
        // itself under the defreg key, and the version 1.5 is stored with two decimals.
        EXPECT_EQ(RegistryValue(RegistryRoot::CurrentUser, kKey, "Path"), Installed());
        EXPECT_EQ(RegistryValue(RegistryRoot::CurrentUser, kKey, "Version"), "1.50");
        EXPECT_EQ(RegistryValue(RegistryRoot::CurrentUser, kKey, "Language"), "17");
        EXPECT_EQ(RegistryValue(RegistryRoot::LocalMachine, kAddOnKey, "Execute"), "サンプル.so");

        // The language picks the group name, and the leading backslash of the Japanese one does
        // not become part of the folder name.
        const std::string group = japanese ? "ボーリング画像" : "Borehole Images";
        const std::string groupFolder = root_.Programs() + "/" + group;
        EXPECT_EQ(root_.Folder().List("data/applications"), group);
        // The script lists three links; the fourth, Orin.desktop, is added for the application
        // itself.
        EXPECT_EQ(root_.Folder().List("data/applications/" + group),
            "Orin (no logo).desktop Orin.desktop Template.desktop 読んでね.desktop");
        const struct {
            const char* link;
            const char* target;
        } links[] = { { "Orin", "Orin" }, { "Orin (no logo)", "Orin" }, { "Template", "StandrdJ.tpl" },
            { "読んでね", "読んでね.txt" } };
        for (const auto& l : links) {
            const std::string file = groupFolder + "/" + l.link + ".desktop";
            std::string output;
            EXPECT_EQ(RunProgram({ "desktop-file-validate", file }, &output), 0) << output;
            // The target of a shortcut is the installed file, which can be named differently: Orin
            // (no logo) points to Orin.
            const std::string target = Installed() + "/" + l.target;
            EXPECT_EQ(root_.Folder().Read("data/applications/" + group + "/" + l.link + ".desktop"),
                DesktopEntryText({ l.link, target, Installed(), "Shortcut to " + target }));
        }

        // The record of the install is used again with its mode switched, and it has to pass the
        // check against the installed version before the uninstall is run.
        record.mode = TSetupMode::Uninstall;
        ASSERT_TRUE(CheckInstalledVersion(record));
        {
            ScriptedPrompts prompts;
            prompts.ExpectMessage(PromptAnswer::Yes, "Orin")
                .ExpectMessage(PromptAnswer::Ok, LoadScriptText(20040, language));
            ASSERT_TRUE(AskStartUninstall(record, language));
            // No is the default, so that pressing Enter by habit does not start the uninstall.
            EXPECT_EQ(prompts.Asked()[0].defaultButton, PromptAnswer::No);
            EXPECT_EQ(prompts.Asked()[0].icon, PromptIcon::Warning);
            TFakeProgress progress;
            TSetupRun run { record, language, progress };
            EXPECT_EQ(RunUninstallSteps(run), TRunResult::Completed);
            EXPECT_EQ(progress.steps, ProgressRange(record));
        }
        EXPECT_EQ(root_.Folder().List(), "data disk home registry")
            << "nothing outside the root's own folders";
        EXPECT_EQ(root_.Folder().List("home"), "");
        EXPECT_EQ(root_.Folder().List("data"), "applications");
        EXPECT_EQ(root_.Folder().List("data/applications"), "");
        for (const auto& [root, key] : { std::pair { RegistryRoot::CurrentUser, kKey },
                 std::pair { RegistryRoot::LocalMachine, kAddOnKey } }) {
            TRegistry registry(root);
            // The values are gone, including Path and Version, which the uninstall section does
            // not list, but their keys remain.
            ASSERT_TRUE(registry.OpenKeyReadOnly(key)) << "keys stay";
            EXPECT_TRUE(registry.GetValueNames().empty()) << key;
        }
    }
}

TEST_F(InstallRun, FailuresAndCancelsKeepOldTargetsAndShowNoCompletion)
{
    // Each case damages its own copy of the package through prepare, answers the listed prompts in
    // order and expects the result. copied is the same in each row because the three old files are
    // there beforehand; whether they were replaced is checked by content further down.
    const struct {
        const char* what;
        void (*prepare)(const TSetupRoot&);
        std::vector<std::pair<PromptAnswer, std::string>> answers;
        TRunResult result;
        const char* copied; // the files of the installation folder afterwards
    } cases[] = {
        { "Cancel at the disk prompt; No asks again, Yes looks again",
            [](const TSetupRoot& r) { fs::remove(r.Path("disk/読んでね.txt")); },
            { { PromptAnswer::No, "disk 2" }, { PromptAnswer::Yes, "/disk/読んでね.txt not found" },
                { PromptAnswer::Cancel, "Please insert disk 2." } },
            TRunResult::Stopped, "Orin StandrdJ.tpl 読んでね.txt" },
        { "a truncated packed file", [](const TSetupRoot& r) { fs::resize_file(r.Path("disk/Orin_"), 1000); },
            { { PromptAnswer::Ok, "Error -3: Failed to copy file." } }, TRunResult::Failed,
            "Orin StandrdJ.tpl 読んでね.txt" },
        { "a source that is no file",
            [](const TSetupRoot& r) {
                // A folder takes the name of the packed file, so opening it fails, which gives
                // another message than the truncated file does.
                fs::remove(r.Path("disk/Orin_"));
                fs::create_directory(r.Path("disk/Orin_"));
            },
            { { PromptAnswer::Ok, "Error : Failed to open LZ file." } }, TRunResult::Failed,
            "Orin StandrdJ.tpl 読んでね.txt" },
        { "a damaged registry file",
            [](const TSetupRoot& r) { r.Folder().Write("registry/user", "{ damaged"); },
            { { PromptAnswer::Ok, "damaged registry file" } }, TRunResult::Failed,
            "Orin StandrdJ.tpl 読んでね.txt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSetupRoot root;
        // A root of its own for each case keeps the damage of one from reaching the next.
        fs::copy(root_.Path("disk"), root.Path("disk"), fs::copy_options::recursive);
        const ScratchFolder& f = root.Folder();
        f.Write("home/Orin/Orin", "old program");
        f.Write("home/Orin/StandrdJ.tpl", "old template");
        f.Write("home/Orin/読んでね.txt", "old readme");
        // The old targets are dated far in the past, so the package files are newer and no
        // question about a newer target gets in between the scripted answers.
        for (const char* old : { "Orin", "StandrdJ.tpl", "読んでね.txt" })
            SetTime(root.Path("home/Orin/") + old, 946684800);
        c.prepare(root);
        // Empty unless prepare wrote a registry file, which just the damaged case does.
        const std::string registryBefore = f.Exists("registry/user") ? f.Read("registry/user") : "";
        TSetupRecord record;
        ASSERT_TRUE(ReadSetupScript(record, root.Path("disk/setup")));
        {
            ScriptedPrompts prompts;
            for (const auto& [answer, text] : c.answers)
                prompts.ExpectMessage(answer, text);
            TFakeProgress progress;
            TSetupRun run { record, kSetupEnglish, progress };
            EXPECT_EQ(RunInstallSteps(run), c.result);
        }
        EXPECT_EQ(f.List("home/Orin"), c.copied);
        // The damaged registry is left out because files are copied before the registry is opened,
        // so by then the old contents have been replaced. In the other two failures the first file
        // already fails: its old target must survive the broken unpacking, and the second file
        // must not be reached.
        if (c.result == TRunResult::Failed && std::string(c.what) != "a damaged registry file") {
            EXPECT_EQ(f.Read("home/Orin/Orin"), "old program");
            EXPECT_EQ(f.Read("home/Orin/StandrdJ.tpl"), "old template") << "nothing after the failure";
        }
        // The program and the template come from disk 1 and are copied before disk 2 is asked for,
        // so the cancel leaves a new program next to the old text file.
        if (std::string(c.what).starts_with("Cancel")) {
            EXPECT_EQ(f.Read("home/Orin/Orin"), kProgram);
            EXPECT_EQ(f.Read("home/Orin/読んでね.txt"), "old readme");
        }
        if (!registryBefore.empty()) {
            // A registry file that cannot be read must be left byte for byte as it was, not
            // replaced by a fresh one.
            EXPECT_EQ(f.Read("registry/user"), registryBefore);
        }
        // Shortcuts are made last, so a run that ends earlier does not even create their folder.
        EXPECT_FALSE(f.Exists("data/applications")) << "no shortcut after a stop";
    }
}

TEST_F(InstallRun, AnUncreatableTargetEndsTheInstall)
{
    TSetupRecord record = Read();
    ScriptedPrompts prompts;
    // The install steps do not create the installation folder, they expect it to be there. So the
    // first file cannot be written, and the message names it as it is called on the disk, Orin_.
    prompts.ExpectMessage(PromptAnswer::Ok, "File Orin_ cannot install. This program terminate.");
    TFakeProgress progress;
    TSetupRun run { record, kSetupEnglish, progress };
    EXPECT_EQ(RunInstallSteps(run), TRunResult::Failed) << "the installation folder does not exist";
    EXPECT_FALSE(root_.Folder().Exists("registry/user"));
}

TEST_F(InstallRun, ANewerTargetAsksWithBothTimes)
{
    // The message shows local times; a fixed zone makes the expected text the same on any machine.
    // tzset is needed for the C library to take up the change.
    ScopedEnvironment zone("TZ", "UTC");
    ::tzset();
    const std::string source = root_.Path("disk/tpl/StandrdJ.tpl");
    const std::string target = Installed() + "/StandrdJ.tpl";
    // The question comes up when the target is strictly newer than the source: equal times and an
    // older target are overwritten without asking. No keeps the target, yet the run goes on and
    // completes.
    const struct {
        std::time_t source;
        std::time_t target;
        std::optional<PromptAnswer> answer;
        std::string afterwards;
    } cases[] = {
        { 1577934245, 1609556645, PromptAnswer::No, "newer" },
        { 1577934245, 1609556645, PromptAnswer::Yes, kTemplate },
        { 1609556645, 1609556645, std::nullopt, kTemplate },
        { 1609556645, 1577934245, std::nullopt, kTemplate },
    };
    for (const auto& c : cases) {
        // Clears the files of the round before, so that the template is the one target that exists
        // and can raise the question.
        fs::remove_all(Installed());
        root_.Folder().Write("home/Orin/StandrdJ.tpl", "newer");
        SetTime(source, c.source);
        SetTime(target, c.target);
        TSetupRecord record = Read();
        ScriptedPrompts prompts;
        if (c.answer)
            prompts.ExpectMessage(*c.answer,
                "Destination path has newer file. Do you copy?\n\nCopy from :\n  " + source
                    + " 2020/01/02 03:04:05\nCopy to :\n  " + target + " 2021/01/02 03:04:05\n");
        prompts.ExpectMessage(PromptAnswer::Ok, "Installation is all of finish.");
        TFakeProgress progress;
        TSetupRun run { record, kSetupEnglish, progress };
        EXPECT_EQ(RunInstallSteps(run), TRunResult::Completed);
        EXPECT_EQ(root_.Folder().Read("home/Orin/StandrdJ.tpl"), c.afterwards);
        if (c.answer) {
            EXPECT_EQ(prompts.Asked()[0].buttons, PromptButtons::YesNo);
            EXPECT_EQ(prompts.Asked()[0].icon, PromptIcon::Question);
        }
    }
    ::tzset();
}

TEST_F(InstallRun, CancelInTheProgressWindowStopsAtTheNextEntry)
{
    TSetupRecord record = Read();
    fs::create_directory(Installed());
    ScriptedPrompts prompts;
    // The fake window cancels here after the first file: no status follows Copy Orin, that file
    // stays, and neither a message nor a registry file is produced.
    TFakeProgress progress(2);
    TSetupRun run { record, kSetupEnglish, progress };
    EXPECT_EQ(RunInstallSteps(run), TRunResult::Stopped);
    EXPECT_EQ(progress.statuses, std::vector<std::string> { "Copy Orin" });
    EXPECT_EQ(root_.Folder().List("home/Orin"), "Orin");
    EXPECT_FALSE(root_.Folder().Exists("registry/user"));
}

class UninstallRun : public InstallRun {
protected:
    // Installs in English and reads the record back as the uninstaller does.
    TSetupRecord Install(const std::string& script = Script())
    {
        // Replaces the script that SetUp wrote, so a test can install with another Japanese group
        // name.
        root_.WriteScript("disk/setup.IN_", script);
        TSetupRecord record = Read();
        fs::create_directories(Installed());
        ScriptedPrompts prompts;
        // Given without a text, as the wording of the final message does not matter here.
        prompts.ExpectMessage(PromptAnswer::Ok);
        TFakeProgress progress;
        TSetupRun run { record, kSetupEnglish, progress };
        EXPECT_EQ(RunInstallSteps(run), TRunResult::Completed);
        // Switched after the install, since the same record drives both directions.
        record.mode = TSetupMode::Uninstall;
        EXPECT_TRUE(CheckInstalledVersion(record));
        return record;
    }
};

TEST_F(UninstallRun, NoToTheQuestionDoesNothing)
{
    TSetupRecord record = Install();
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptAnswer::No, "Start to uninstall of Orin.");
    EXPECT_FALSE(AskStartUninstall(record, kSetupEnglish));
    EXPECT_EQ(prompts.Asked()[0].caption, "Orin");
    EXPECT_EQ(prompts.Asked()[0].buttons, PromptButtons::YesNo);
}

TEST_F(UninstallRun, AFailedDeletionIsReportedAndStopsTheRun)
{
    TSetupRecord record = Install();
    fs::remove(Installed() + "/StandrdJ.tpl");
    // A folder with something in it cannot be deleted as a file, and this works even for root,
    // whom file permissions would not stop.
    root_.Folder().Write("home/Orin/StandrdJ.tpl/inside", "a folder where the file was");
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptAnswer::Ok, "Error : Failed to delete " + Installed() + "/StandrdJ.tpl.");
    TFakeProgress progress;
    TSetupRun run { record, kSetupEnglish, progress };
    EXPECT_EQ(RunUninstallSteps(run), TRunResult::Failed);
    // Files are deleted before registry values and shortcuts. Stopping at the second file
    // therefore keeps the Path value, by which a later run can still find the installation.
    EXPECT_EQ(RegistryValue(RegistryRoot::CurrentUser, kKey, "Path"), Installed())
        << "a second run can go on";
    EXPECT_EQ(root_.Folder().List("data/applications/Borehole Images").empty(), false);
}

TEST_F(UninstallRun, MissingFilesAndValuesAreNoFailure)
{
    TSetupRecord record = Install();
    fs::remove(Installed() + "/読んでね.txt");
    fs::remove(root_.Programs() + "/Borehole Images/Template.desktop");
    // Removes the whole key and not just its value, so the uninstall has to cope with a key it
    // cannot open.
    TRegistry(RegistryRoot::LocalMachine).DeleteKey(kAddOnKey);
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptAnswer::Ok, "Uninstallation is all of finish.");
    TFakeProgress progress;
    TSetupRun run { record, kSetupEnglish, progress };
    EXPECT_EQ(RunUninstallSteps(run), TRunResult::Completed);
    // The folder goes once the remaining files are deleted, even though one of the listed files
    // was missing.
    EXPECT_FALSE(fs::exists(Installed()));
}

TEST_F(UninstallRun, FoldersGoOnlyWhenEmptyAndTheProgramsFolderStays)
{
    // In the first row a file that the script does not list is put into the installation folder
    // and another into the shortcut group. Both folders have to stay because of them, while the
    // installed files inside are removed.
    const struct {
        const char* what;
        std::string groupJapanese;
        bool foreignFiles;
        const char* programs; // the programs folder afterwards
        bool folderLeft;
    } cases[] = {
        { "others' files keep both folders", "\\ボーリング画像", true, "Borehole Images", true },
        { "an empty Japanese group still removes the English one", "", false, "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSetupRecord record = Install(Script(c.groupJapanese));
        if (c.foreignFiles) {
            root_.Folder().Write("home/Orin/data.LMI", "the user's document");
            root_.Folder().Write("data/applications/Borehole Images/Other.desktop", "[Desktop Entry]\n");
        }
        ScriptedPrompts prompts;
        prompts.ExpectMessage(PromptAnswer::Ok, "Uninstallation is all of finish.");
        TFakeProgress progress;
        TSetupRun run { record, kSetupEnglish, progress };
        EXPECT_EQ(RunUninstallSteps(run), TRunResult::Completed);
        EXPECT_EQ(root_.Folder().List("data/applications"), c.programs);
        EXPECT_EQ(fs::exists(Installed()), c.folderLeft);
        if (c.folderLeft) {
            // Just the added document is left, so the listed files were deleted although their
            // folder stays.
            EXPECT_EQ(root_.Folder().List("home/Orin"), "data.LMI");
        }
        // The folders kept because of added files would otherwise still be there in the next
        // round.
        fs::remove_all(Installed());
        fs::remove_all(root_.Programs());
    }
    // Installs in English, which creates the group Borehole Images, and then uninstalls in
    // Japanese. The group looked for is the Japanese one, which does not exist; that counts as no
    // failure, so the run completes and the English group stays. The name is given here without a
    // leading backslash.
    TSetupRecord record = Install(Script("ボーリング画像"));
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptAnswer::Ok);
    TFakeProgress progress;
    TSetupRun japanese { record, kSetupJapanese, progress };
    EXPECT_EQ(RunUninstallSteps(japanese), TRunResult::Completed);
    EXPECT_EQ(root_.Folder().List("data/applications"), "Borehole Images")
        << "the group of the language in use is the one removed";
}

}
