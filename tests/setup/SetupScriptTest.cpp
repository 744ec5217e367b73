/*
 * Checks how setup finds its script, picks install or uninstall mode and compares the script with
 * what is already installed. The tests go from the separate steps (base name, search beside the
 * program, version text, registry check) up to ReadSetupScript, which depends on all of them.
 * Tests that use the registry create a TSetupRoot before they open a key.
 */
#include "setup/SetupScript.h"
#include "platform/Registry.h"
#include "tests/setup/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

// A short script with empty install and uninstall sections. The CR LF line ends matter, since the
// last test cuts off the final pair and expects a refusal. In defdir the leading ~ stands for the
// home folder, so ~/Orin becomes home/Orin under the test root.
const char kScript[] = "[application]\r\n"
                       "application=Orin\r\n"
                       "version=1.5\r\n"
                       "defreg=HKEY_CURRENT_USER,Software\\Vorn\\OrinW\\2.0\r\n"
                       "defdir=~/Orin\r\n"
                       "shortcutj=ボーリング画像\r\n"
                       "shortcutu=Borehole Images\r\n"
                       "[install]\r\n"
                       "[uninstall]\r\n";

// A dot counts as the start of an extension when it is in the last path component and not its
// first character. SETUP.EXE becomes SETUP, while the dot in the folder v1.5 and the one that
// begins .setup stay.
TEST(SetupScript, TheBaseNameDropsOnlyAnExtension)
{
    const struct {
        const char* program;
        const char* base;
    } cases[] = {
        { "/media/disk/setup", "/media/disk/setup" },
        { "/media/disk/SETUP.EXE", "/media/disk/SETUP" },
        { "/home/u/.local/share/Vorn/VnUninst", "/home/u/.local/share/Vorn/VnUninst" },
        { "/opt/v1.5/setup", "/opt/v1.5/setup" },
        { "/opt/x/.setup", "/opt/x/.setup" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetupBasePath(c.program), c.base) << c.program;
}

TEST(SetupScript, TheScriptBesideTheProgramChoosesTheMode)
{
    // The extension selects the mode in any letter case: IN_ installs and INF uninstalls. The base
    // name must match exactly, so Setup.IN_ does not serve the program setup. Two matching scripts
    // are refused, even when both ask for the same mode, as with setup.INF and setup.inf.
    const struct {
        std::vector<const char*> files;
        bool found;
        TSetupMode mode;
        const char* script;
    } cases[] = {
        { { "setup.IN_" }, true, TSetupMode::Install, "setup.IN_" },
        { { "setup.in_", "setup.INX", "setup.IN_.bak", "other.INF" }, true, TSetupMode::Install,
            "setup.in_" },
        { { "setup.INF" }, true, TSetupMode::Uninstall, "setup.INF" },
        { { "setup.Inf" }, true, TSetupMode::Uninstall, "setup.Inf" },
        { { "setup.IN_", "setup.INF" }, false, TSetupMode::Install, "" },
        { { "setup.INF", "setup.inf" }, false, TSetupMode::Install, "" },
        { { "Setup.IN_", "setup.INX" }, false, TSetupMode::Install, "" },
        { {}, false, TSetupMode::Install, "" },
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the scripts of earlier cases out of the search.
        ScratchFolder folder;
        std::string names;
        for (const char* f : c.files) {
            folder.Write(f, "x");
            names += std::string(f) + " ";
        }
        std::string script;
        TSetupMode mode = TSetupMode::Install;
        EXPECT_EQ(FindSetupScript(folder.File("setup"), script, mode), c.found) << names;
        // The path comes back in the spelling found on disk, so setup.Inf is not turned into
        // setup.INF.
        if (c.found) {
            EXPECT_EQ(mode, c.mode) << names;
            EXPECT_EQ(script, folder.File(c.script));
        }
    }
}

TEST(SetupScript, VersionsAreWrittenWithTwoDecimalsWhateverTheLocale)
{
    EXPECT_EQ(FormatVersion(1.5), "1.50");
    EXPECT_EQ(FormatVersion(2), "2.00");
    EXPECT_EQ(FormatVersion(12.345), "12.35");
    // The value is rounded rather than cut, so the carry reaches the whole number.
    EXPECT_EQ(FormatVersion(0.999), "1.00");
}

TEST(SetupScript, UninstallGoesOnOnlyWhenTheInstalledVersionMatches)
{
    // Versions match when they agree to two decimals: 1.501 passes for 1.5 and 1.51 does not. The
    // path has to be absolute and must not be the root. A nullptr leaves the registry value
    // unwritten, which is a different case from an empty string.
    const struct {
        const char* what;
        const char* path;
        const char* version;
        bool ok;
    } cases[] = {
        { "written by install", "/opt/orin", "1.50", true },
        { "written by hand", "/opt/orin/", "1.5", true },
        { "same to two decimals", "/opt/orin", "1.501", true },
        { "another version", "/opt/orin", "1.51", false },
        { "not a number", "/opt/orin", "v1.5", false },
        { "relative path", "opt/orin", "1.50", false },
        { "empty path", "", "1.50", false },
        { "the root", "/", "1.50", false },
        { "no path", nullptr, "1.50", false },
        { "no version", "/opt/orin", nullptr, false },
    };
    for (const auto& c : cases) {
        // The root has to be new in each round: the "no path" case would otherwise still find the
        // Path written by the cases before it.
        TSetupRoot root;
        TRegistry registry(RegistryRoot::CurrentUser);
        ASSERT_TRUE(registry.OpenKey("Software\\Vorn\\OrinW\\2.0", true));
        if (c.path)
            registry.WriteString("Path", c.path);
        if (c.version)
            registry.WriteString("Version", c.version);
        TSetupRecord record;
        record.productKey = "Software\\Vorn\\OrinW\\2.0";
        record.version = 1.5;
        // A marker value. On success the registry's path replaces it, without a trailing slash; on
        // refusal the record must keep it.
        record.installFolder = "/from/the/script";
        EXPECT_EQ(CheckInstalledVersion(record), c.ok) << c.what;
        EXPECT_EQ(record.installFolder, c.ok ? "/opt/orin" : "/from/the/script") << c.what;
    }
}

TEST(SetupScript, ReadingChecksTheScriptAndInUninstallModeTheRegistry)
{
    TSetupRoot root;
    root.WriteScript("disk/setup.IN_", kScript);
    TSetupRecord install;
    ASSERT_TRUE(ReadSetupScript(install, root.Path("disk/setup")));
    EXPECT_EQ(install.mode, TSetupMode::Install);
    EXPECT_EQ(install.setupFolder, root.Path("disk/"));
    EXPECT_EQ(install.scriptPath, root.Path("disk/setup.IN_"));
    EXPECT_EQ(install.installFolder, root.Path("home/Orin"));

    root.WriteScript("orin/setup.INF", kScript);
    TSetupRecord uninstall;
    // The same call succeeds further down, once Path and Version are in the registry, so the
    // refusal here comes from the missing installation and not from the script.
    EXPECT_FALSE(ReadSetupScript(uninstall, root.Path("orin/setup"))) << "nothing installed";
    TRegistry registry(RegistryRoot::CurrentUser);
    ASSERT_TRUE(registry.OpenKey("Software\\Vorn\\OrinW\\2.0", true));
    registry.WriteString("Path", root.Path("orin"));
    registry.WriteString("Version", "1.50");
    ASSERT_TRUE(ReadSetupScript(uninstall, root.Path("orin/setup")));
    EXPECT_EQ(uninstall.mode, TSetupMode::Uninstall);
    // The folder comes from the registry's Path. Had defdir been used as in install mode, this
    // would be home/Orin.
    EXPECT_EQ(uninstall.installFolder, root.Path("orin"));

    // sizeof counts the terminating null as well, so minus 3 leaves out that null and the final CR
    // LF.
    root.WriteScript("bad/setup.IN_", std::string(kScript).substr(0, sizeof kScript - 3));
    TSetupRecord bad;
    EXPECT_FALSE(ReadSetupScript(bad, root.Path("bad/setup"))) << "last section line without CR LF";
    // Folder().Write stores the text as it is, whereas WriteScript stores it in the scrambled form
    // that the reader expects.
    root.Folder().Write("plain/setup.IN_", kScript);
    EXPECT_FALSE(ReadSetupScript(bad, root.Path("plain/setup"))) << "not scrambled";
}

}
