/*
 * Builds a TAppMain whose services are replaced by recorders, so that a test can drive the window
 * and then check what it asked for. Make wires those services to the fixture's members; the
 * callbacks hold `this` and the factories go in by address, so a window must not outlive the
 * fixture. The logo, about and picker callbacks write into the same log that the fakes are given,
 * which lets a test compare the order of calls across them.
 */
#pragma once

#include "../ManagerFakes.h"

#include "core/ui/Main.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <QAction>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// A main window on fakes: the document side logs into `log`, further
// instances, opened documents and logos are recorded instead of run.
class MainFixture : public testing::Test {
protected:
    TempRegistry registry;
    CallLog log;
    FakeDocumentScript script;
    // Declared after `log` and `script`, because members are initialized in declaration order and
    // this one is handed both.
    FakeDataFactory<> dataFactory { log, script };
    FakeWindowFactory windowFactory { log };
    ScriptedPrompts prompts;
    std::vector<std::pair<QString, QStringList>> started;
    bool instanceStarts = true;
    std::vector<QString> opened;
    int logos = 0;

    std::unique_ptr<TAppMain> Make(std::vector<std::string> args, TOrinAddOnsSeam* addOns = nullptr)
    {
        // The program path goes in front, as in argv, so a test lists its options alone: { "/US" }
        // becomes { "/opt/orin/Orin", "/US" }.
        args.insert(args.begin(), "/opt/orin/Orin");
        TAppMainServices s;
        s.dataFactory = &dataFactory;
        s.windowFactory = &windowFactory;
        s.addOns = addOns;
        s.showStartupLogo = [this](int ms, int) {
            EXPECT_EQ(ms, 5000);
            log.push_back("logo");
            ++logos;
        };
        s.showAbout = [this](int language) { log.push_back("about " + std::to_string(language)); };
        s.startInstance = [this](const QString& program, const QStringList& arguments) {
            started.emplace_back(program, arguments);
            return instanceStarts;
        };
        s.openDocument = [this](const QString& path) { opened.push_back(path); };
        s.pickImageFile = [this](int language, std::string&) {
            log.push_back("pick " + std::to_string(language));
            return false;
        };
        return std::make_unique<TAppMain>(args, "/caller", s);
    }

    static QAction* Action(TAppMain& w, const char* name)
    {
        return w.findChild<QAction*>(QString::fromLatin1(name));
    }
    static QToolButton* Tool(TAppMain& w, const char* name)
    {
        return w.findChild<QToolButton*>(QString::fromLatin1(name));
    }
};
