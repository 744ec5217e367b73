/*
 * Takes the built program through packaging, installing, handing over to the uninstaller copy and
 * removal, all under one temporary root. Each stage works on the files the previous one left, so
 * the order is fixed. The copy is not launched by setup here: the recording starter notes the
 * program and folder it was given, and the test then runs that program path through
 * RunSetupProgram itself.
 */
#include "platform/Registry.h"
#include "platform/VersionBlock.h"
#include "setup/SetupTexts.h"
#include "setup/ui/SetupStartup.h"
#include "setup/ui/SetupWizard.h"
#include "tests/fixtures/RunProgram.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tests/setup/SetupFixture.h"
#include "tests/setup/ui/SetupDriver.h"

#include <QAbstractButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Orin's package, made from this build by the project's own tool, installed
// and uninstalled as a user would: the wizard, then the installed setup
// started from its folder, whose copy uninstalls.
TEST(SetupPackage, InstallsTheBuiltOrinAndItsUninstallerCopyRemovesIt)
{
    TSetupRoot root;
    std::string output;
    // An ASSERT, because all later stages need the package. The tool takes the build folder and
    // then the target folder, and its output is shown if it fails.
    ASSERT_EQ(RunProgram({ ORIN_SOURCE_DIR "/tools/make-setup-package/make-setup-package", ORIN_BINARY_DIR,
                             root.Path("package") },
                  &output),
        0)
        << output;
    // Libraries lie in the package under names ending in so_ and the script as setup.IN_. After
    // installing they are .so files and setup.INF, and that INF is what makes the installed setup
    // uninstall.
    EXPECT_EQ(root.Folder().List("package"),
        "Orin StandrdE.tpl StandrdJ.tpl libLumImgHd.so_ libLumoLogo.so_ setup setup.IN_");

    const std::string installed = root.Path("home/Orin");
    TRecordingStarter starter;
    {
        // Each run has a block of its own, so the prompts of one run are gone before the next run
        // sets up its own.
        ScriptedPrompts prompts;
        prompts.ExpectMessage(PromptAnswer::Yes, installed + " does not exist.")
            .ExpectMessage(PromptAnswer::Ok, "Installation is all of finish.");
        // Queued before RunSetupProgram because the timer fires inside the event loop which that
        // call runs. The first next() leaves the welcome page, and the second leaves the folder
        // page after the question about the missing folder is answered Yes.
        WhenVisible<TSetupWizard>([](TSetupWizard* wizard) {
            wizard->next();
            wizard->next();
            wizard->button(QWizard::FinishButton)->click();
        });
        ASSERT_EQ(RunSetupProgram(root.Path("package/setup"), { "-US" }, kSetupEnglish, starter), 0);
    }
    EXPECT_EQ(root.Folder().List("home/Orin"),
        "Orin StandrdE.tpl StandrdJ.tpl libLumImgHd.so libLumoLogo.so setup setup.INF");
    // cmp ends with 0 only when both files are equal byte for byte.
    const auto same = [](const std::string& a, const std::string& b) {
        std::string out;
        return RunProgram({ "cmp", a, b }, &out) == 0;
    };
    for (const char* file :
        { "Orin", "libLumoLogo.so", "libLumImgHd.so", "StandrdJ.tpl", "StandrdE.tpl", "setup" })
        EXPECT_TRUE(same(installed + "/" + file, std::string(ORIN_BINARY_DIR) + "/" + file)) << file;
    // Equal contents do not prove the execute permission, so it is checked separately.
    EXPECT_EQ(::access((installed + "/Orin").c_str(), X_OK), 0);
    TVersionBlock block;
    ASSERT_TRUE(ReadVersionBlock(installed + "/Orin", block));
    EXPECT_EQ(block.productName, "LUMO Image Processing");
    EXPECT_EQ(root.Folder().List("data/applications/Vorn Orin"), "Orin.desktop Uninstall Orin.desktop");
    for (const char* link : { "Orin.desktop", "Uninstall Orin.desktop" })
        EXPECT_EQ(RunProgram(
                      { "desktop-file-validate", root.Path("data/applications/Vorn Orin/") + link }, &output),
            0)
            << output;

    // The installed setup hands over to its copy and ends.
    {
        // No answers are scripted, as this run is expected to ask nothing.
        ScriptedPrompts prompts;
        ASSERT_EQ(RunSetupProgram(installed + "/setup", {}, kSetupEnglish, starter), 0);
    }
    // Program and script are renamed together, because the script is looked up by the program's
    // base name: VnUninst finds VnUninst.INF and so runs in uninstall mode.
    EXPECT_EQ(root.Folder().List("data/Vorn"), "VnUninst VnUninst.INF");
    EXPECT_TRUE(same(root.Path("data/Vorn/VnUninst"), installed + "/setup"));
    EXPECT_TRUE(same(root.Path("data/Vorn/VnUninst.INF"), installed + "/setup.INF"));
    EXPECT_EQ(starter.program, root.Path("data/Vorn/VnUninst"));
    EXPECT_EQ(starter.folder, root.Path("data/Vorn"));
    EXPECT_TRUE(starter.arguments.empty());

    // The copy, as started there, uninstalls.
    {
        ScriptedPrompts prompts;
        prompts.ExpectMessage(PromptAnswer::Yes, "Start to uninstall of Orin.")
            .ExpectMessage(PromptAnswer::Ok, "Uninstallation is all of finish.");
        ASSERT_EQ(RunSetupProgram(starter.program, {}, kSetupEnglish, starter), 0);
    }
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_EQ(root.Folder().List("data/applications"), "");
    EXPECT_EQ(root.Folder().List("home"), "");
    TRegistry registry;
    // The key itself remains after uninstalling; its values are gone.
    ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\Vorn\\OrinW\\2.0"));
    EXPECT_TRUE(registry.GetValueNames().empty());
    EXPECT_EQ(root.Folder().List(), "data home package registry");
}

}
