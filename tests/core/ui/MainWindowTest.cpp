#include "../ManagerFakes.h"

#include "core/ui/Main.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public testing::Test {
protected:
    TempRegistry registry;
    CallLog log;
    FakeDocumentScript script;
    FakeDataFactory dataFactory { log, script };
    FakeWindowFactory windowFactory { log };
    ScriptedPrompts prompts;
    std::vector<std::pair<QString, QStringList>> started;
    std::vector<QString> opened;
    int logos = 0;

    std::unique_ptr<TAppMain> Make(std::vector<std::string> args, TOrinAddOnsSeam* addOns = nullptr)
    {
        args.insert(args.begin(), "/opt/orin/Orin");
        TAppMainServices s;
        s.dataFactory = &dataFactory;
        s.windowFactory = &windowFactory;
        s.addOns = addOns;
        s.showStartupLogo = [this](int ms, int) {
            EXPECT_EQ(ms, 5000);
            ++logos;
        };
        s.showAbout = [this](int) { log.push_back("about"); };
        s.startInstance = [this](const QString& program, const QStringList& arguments) {
            started.emplace_back(program, arguments);
            return true;
        };
        s.openDocument = [this](const QString& path) { opened.push_back(path); };
        return std::make_unique<TAppMain>(args, "/caller", s);
    }
};

TEST_F(MainWindowTest, LanguageOptionChoosesTheInstalledMenu)
{
    for (const auto& [option, bar, file] :
        { std::tuple { "/US", "MainMenuUS", "&File" }, std::tuple { "/JP", "MainMenuJP", "ﾌｧｲﾙ(&F)" } }) {
        SCOPED_TRACE(option);
        auto w = Make({ option });
        EXPECT_EQ(w->menuBar()->objectName(), QString::fromLatin1(bar));
        EXPECT_EQ(w->menuBar()->actions().front()->text(), QString::fromUtf8(file));
        EXPECT_EQ(w->windowTitle(), "LUMO Image Processing");
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    }
}

TEST_F(MainWindowTest, UnknownCommandCodesAreIgnored)
{
    auto w = Make({ "/US" });
    for (int code : { 0, 20105, 20115, 20122, 20203, -1 })
        EXPECT_EQ(w->WndProc(OrinMessageNumber(), code, 1), 0);
}

TEST_F(MainWindowTest, WindowMenuCheckFollowsCode20118)
{
    auto w = Make({ "/US" });
    w->OnManagerCommand(20118, 11);
    EXPECT_TRUE(w->findChild<QAction*>("wmnCrackSheet1")->isChecked());
    EXPECT_FALSE(w->findChild<QAction*>("wmnCrackSheet")->isChecked());
    w->OnManagerCommand(20118, 10);
    EXPECT_FALSE(w->findChild<QAction*>("wmnCrackSheet1")->isChecked());
    w->OnManagerCommand(20118, 9);
    EXPECT_TRUE(w->findChild<QAction*>("wmnWidthSheet1")->isChecked());
    for (int value : { 14, 13, 1, 0, 12, 100 }) {
        w->OnManagerCommand(20118, value);
    }
    for (const char* name : { "wmnAnalyzInfo1", "wmnDepthSheet1", "wmnDirecSheet1" })
        EXPECT_FALSE(w->findChild<QAction*>(name)->isChecked()) << name;
}

} // namespace
