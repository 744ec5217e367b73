/*
 * Runs the setup program inside the test process and operates its wizard from within its own event
 * loop. A test first scripts the answers to the message boxes, then queues its actions with
 * WhenVisible and calls Run last, because Run does not return until setup has ended. A finished or
 * cancelled setup returns 0; a refused script or a failed install returns 1. The answers are used
 * up in the order they were scripted, so that order must follow the actions.
 */
#include "setup/ui/SetupWizard.h"
#include "platform/Registry.h"
#include "setup/SetupTexts.h"
#include "setup/ui/InstallWnd.h"
#include "setup/ui/ProgressWnd.h"
#include "setup/ui/SetupStartup.h"
#include "setup/ui/SetupWidgets.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tests/setup/SetupFixture.h"
#include "tests/setup/ui/SetupDriver.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The counts under files and links announce how many lines follow. Two files and one link make the
// three steps that the progress window shows. Spaces around the equals signs and after the commas
// are accepted, and the backslash in bin\Orin is a folder separator.
const char kScript[] = "[application]\r\n"
                       "application = Orin\r\n"
                       "version = 1.5\r\n"
                       "defreg = HKEY_CURRENT_USER, Software\\Vorn\\OrinW\\2.0\r\n"
                       "defdir = ~/オリン\r\n"
                       "shortcutj = ボーリング画像\r\n"
                       "shortcutu = Borehole Images\r\n"
                       "[install]\r\n"
                       "files = 2\r\n"
                       "file = bin\\Orin, Orin, P, 1\r\n"
                       "file = 読んでね.txt, 読んでね.txt, P, 1\r\n"
                       "links = 1\r\n"
                       "link = 読んでね.txt, 読んでね\r\n"
                       "[uninstall]\r\n"
                       "files = 2\r\n"
                       "file = Orin\r\n"
                       "file = 読んでね.txt\r\n"
                       "links = 1\r\n"
                       "link = 読んでね\r\n";

// Stands in for the starter in tests where setup has no copy to hand over to, so a call is itself
// a failure.
class TNoStarter final : public TProgramStarter {
public:
    bool StartDetached(const std::string&, const std::vector<std::string>&, const std::string&, int&) override
    {
        ADD_FAILURE() << "nothing is to be started";
        return false;
    }
};

// The setup program on a small disk in a temporary root, driven from its
// event loop.
class SetupProgram : public testing::Test {
protected:
    // Runs before each test, on a new fixture object with its own root, so nothing installed by
    // one test is seen by another. The program lies in disk/bin because the script names it
    // bin\Orin.
    void SetUp() override
    {
        root_.Folder().Write("disk/bin/Orin", "program");
        root_.Folder().Write("disk/読んでね.txt", "読んでね");
        root_.WriteScript("disk/setup.IN_", kScript);
    }
    // The default language counts when the arguments name none.
    int Run(const std::vector<std::string>& arguments, int defaultLanguage = kSetupEnglish)
    {
        return RunSetupProgram(root_.Path("disk/setup"), arguments, defaultLanguage, starter_);
    }
    // Where defdir ~/オリン ends up, with ~ being the home folder of the test root.
    std::string Installed() const { return root_.Path("home/オリン"); }

    TSetupRoot root_;
    TNoStarter starter_;
};

TEST_F(SetupProgram, TheCommandLineChoosesThePagesLanguage)
{
    const struct {
        std::vector<std::string> arguments;
        int defaultLanguage;
        int language;
    } cases[] = {
        { { "/JP" }, kSetupEnglish, kSetupJapanese },
        { { "-US", "/JP", "-US" }, kSetupEnglish, kSetupEnglish },
        { {}, kSetupJapanese, kSetupJapanese },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const int l = c.language;
        ScriptedPrompts prompts;
        // Belongs to the reject() at the end of the actions: cancelling the wizard asks first, and
        // Ok lets the run end.
        prompts.ExpectMessage(PromptAnswer::Ok, LoadScriptText(20002, l));
        WhenVisible<TSetupWizard>([l](TSetupWizard* wizard) {
            auto* background = VisibleWindow<TInstallWnd>();
            // A failed ASSERT leaves just this lambda, not the test. The wizard is then still
            // open, and WhenVisible closes it so that Run can return.
            ASSERT_NE(background, nullptr);
            EXPECT_EQ(background->Title(), QStringLiteral("Orin v1.50"));
            EXPECT_EQ(wizard->parentWidget(), background);
            EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Orin"));
            EXPECT_EQ(wizard->buttonText(QWizard::NextButton), SetupText(20013, l));
            EXPECT_EQ(wizard->buttonText(QWizard::CancelButton), SetupText(20014, l));
            EXPECT_FALSE(wizard->button(QWizard::BackButton)->isVisible())
                << "the welcome page has Next only";
            auto* welcome = static_cast<TWelcomePage*>(wizard->page(TSetupWizard::kWelcome));
            // The welcome text is put together from two messages with the application's name
            // between them.
            EXPECT_TRUE(
                welcome->Text()->text().startsWith(SetupText(20003, l) + "Orin" + SetupText(20004, l)));
            wizard->next();
            auto* folder = static_cast<TFolderPage*>(wizard->currentPage());
            EXPECT_EQ(folder->Refer()->text(), SetupText(20010, l));
            EXPECT_EQ(wizard->buttonText(QWizard::BackButton), SetupText(20012, l));
            wizard->reject();
        });
        EXPECT_EQ(Run(c.arguments, c.defaultLanguage), 0);
        EXPECT_EQ(prompts.Asked().at(0).caption, LoadScriptText(20001, l));
        // Cancelling on the folder page must not have created the folder, although its path was
        // already filled in.
        EXPECT_FALSE(fs::exists(Installed()));
    }
}

TEST_F(SetupProgram, TheFolderPageRefusesWhatIsNoFolderAndCreatesAMissingOne)
{
    root_.Folder().Write("home/file.txt", "a file");
    const std::string invalid = LoadScriptText(20019, kSetupEnglish);
    ScriptedPrompts prompts;
    // The answers match the steps below: three refusals for the file, the empty text and the root,
    // then No and Yes for the missing folder, then the folder chooser, then the question on
    // cancelling. Counted from 0, the chooser is entry 5, which the last two checks read.
    prompts.ExpectMessage(PromptAnswer::Ok, invalid)
        .ExpectMessage(PromptAnswer::Ok, invalid)
        .ExpectMessage(PromptAnswer::Ok, invalid)
        .ExpectMessage(PromptAnswer::No, Installed() + " does not exist. Do you create new directory?")
        .ExpectMessage(PromptAnswer::Yes, Installed() + " does not exist.")
        .ExpectChooseFolder(root_.Path("home"))
        .ExpectMessage(PromptAnswer::Ok, LoadScriptText(20002, kSetupEnglish));
    const std::string file = root_.Path("home/file.txt");
    const std::string installed = Installed();
    const std::string home = root_.Path("home");
    // Capturing by reference holds because the lambda runs during Run, while these locals still
    // exist.
    WhenVisible<TSetupWizard>([&](TSetupWizard* wizard) {
        wizard->next();
        auto* page = static_cast<TFolderPage*>(wizard->currentPage());
        EXPECT_EQ(page->Edit()->text().toStdString(), installed)
            << "the script's folder under the home folder";
        // The last entry is a usable path, but the question about creating it is answered No, so
        // the page stays just as for the bad ones.
        for (const std::string& refused : { file, std::string(), std::string("/"), installed }) {
            page->Edit()->setText(QString::fromStdString(refused));
            wizard->next();
            EXPECT_EQ(wizard->currentId(), TSetupWizard::kFolder) << refused;
        }
        // Same path as in the last round, now answered Yes: the folder is created and the wizard
        // moves on.
        wizard->next();
        ASSERT_EQ(wizard->currentId(), TSetupWizard::kFinish);
        auto* finish = static_cast<TFinishPage*>(wizard->currentPage());
        EXPECT_EQ(finish->Settings()->toPlainText().toStdString(), "Install to:   " + installed + "\n");
        EXPECT_TRUE(finish->Settings()->isReadOnly());
        EXPECT_EQ(wizard->button(QWizard::FinishButton)->text(), SetupText(20015, kSetupEnglish));
        wizard->back();
        EXPECT_EQ(page->Edit()->text().toStdString(), installed);
        // Opens the folder chooser, which starts at the folder in the edit field; the chosen one
        // replaces it there.
        page->Refer()->click();
        EXPECT_EQ(page->Edit()->text().toStdString(), home);
        wizard->reject();
    });
    EXPECT_EQ(Run({}), 0);
    // The folder made on the way is not taken back when setup is cancelled afterwards.
    EXPECT_TRUE(fs::is_directory(Installed()));
    EXPECT_EQ(prompts.Asked().at(5).caption, LoadScriptText(20017, kSetupEnglish));
    EXPECT_EQ(prompts.Asked().at(5).initialPath, installed);
}

// Answers as the scripted prompts do and looks at the progress window
// whenever a message box would show.
class TWatchingPrompts final : public Prompts {
public:
    // Takes the place of the prompts installed before it and remembers them for the destructor.
    // Neither pointer nor reference is owned, so the ScriptedPrompts must be created first and
    // destroyed last, as the order of the locals in the test below ensures.
    explicit TWatchingPrompts(ScriptedPrompts& script)
        : script_(script)
        , previous_(Prompts::Install(this))
    {
    }
    ~TWatchingPrompts() override { Prompts::Install(previous_); }
    using Prompts::Message;
    PromptAnswer Message(
        const std::string& caption, const std::string& text, PromptButtons buttons, PromptIcon icon) override
    {
        // Recorded before the question is passed on, so the entry shows the window as the user
        // would see it behind the message box, for example "Create Shortcut 3/3".
        if (auto* progress = VisibleWindow<TSetupProgressWnd>())
            seen.push_back(progress->Status()->text().toStdString() + " "
                + std::to_string(progress->Bar()->value()) + "/"
                + std::to_string(progress->Bar()->maximum()));
        else
            seen.push_back("no progress window");
        return script_.Message(caption, text, buttons, icon);
    }
    bool OpenFile(const std::string& c, const std::string& f, const std::string& i, std::string& p) override
    {
        return script_.OpenFile(c, f, i, p);
    }
    bool SaveFile(const std::string& c, const std::string& f, const std::string& i, std::string& p) override
    {
        return script_.SaveFile(c, f, i, p);
    }
    bool ChooseFolder(const std::string& c, const std::string& i, std::string& p) override
    {
        return script_.ChooseFolder(c, i, p);
    }
    std::vector<std::string> seen;

private:
    ScriptedPrompts& script_;
    Prompts* previous_;
};

TEST_F(SetupProgram, FinishInstallsWithTheProgressWindowAndCancelAsksFirst)
{
    // With the folder already there, the folder page has nothing to ask, so two messages are all
    // that is scripted.
    fs::create_directories(Installed());
    ScriptedPrompts script;
    script.ExpectMessage(PromptAnswer::Cancel, LoadScriptText(20002, kSetupJapanese))
        .ExpectMessage(PromptAnswer::Ok, LoadScriptText(20039, kSetupJapanese));
    TWatchingPrompts prompts(script);
    WhenVisible<TSetupWizard>([](TSetupWizard* wizard) {
        // Uses up the first answer, Cancel, which means not to quit; the wizard must remain usable
        // for the steps that follow.
        wizard->reject();
        EXPECT_TRUE(wizard->isVisible()) << "Cancel to the question stays";
        wizard->next();
        wizard->next();
        wizard->button(QWizard::FinishButton)->click();
    });
    EXPECT_EQ(Run({ "/JP" }), 0);
    // The first message comes before copying starts, so there is no progress window yet. The
    // second comes with the window still showing and all steps done: two files and one shortcut.
    EXPECT_EQ(prompts.seen, (std::vector<std::string> { "no progress window", "Create Shortcut 3/3" }));
    EXPECT_EQ(root_.Folder().List("home/オリン"), "Orin 読んでね.txt");
    // In a Japanese run the menu folder takes the name given by shortcutj.
    EXPECT_TRUE(root_.Folder().Exists("data/applications/ボーリング画像/読んでね.desktop"));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\Vorn\\OrinW\\2.0"));
    std::string version;
    registry.ReadString("Version", version);
    // The script's 1.5 is stored with two decimals, the form that FormatVersion gives.
    EXPECT_EQ(version, "1.50");
}

TEST_F(SetupProgram, AFailedInstallEndsWithAnErrorExit)
{
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptAnswer::Ok, "File bin/Orin cannot install.");
    WhenVisible<TSetupWizard>([this](TSetupWizard* wizard) {
        wizard->next();
        // Created between the two pages so that the folder page accepts it without a question.
        fs::create_directories(Installed());
        wizard->next();
        // Removed again after the page has checked it, so that copying the first file fails. This
        // works because the folder is still empty: fs::remove does not delete a filled one.
        fs::remove(Installed());
        wizard->button(QWizard::FinishButton)->click();
    });
    EXPECT_EQ(Run({}), 1);
}

TEST_F(SetupProgram, ARefusedScriptIsSaidInTheChosenLanguage)
{
    // The fixture has already written setup.IN_, so this second script makes the search refuse
    // both. No wizard appears, which is why no actions are queued. The option must take effect
    // even though no script could be read.
    root_.WriteScript("disk/setup.INF", kScript);
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptAnswer::Ok, LoadScriptText(20023, kSetupJapanese));
    EXPECT_EQ(Run({ "-JP" }), 1) << "an install and an uninstall script side by side";
    EXPECT_EQ(prompts.Asked().at(0).caption, "警告");
    EXPECT_EQ(prompts.Asked().at(0).icon, PromptIcon::Warning);
}

}
