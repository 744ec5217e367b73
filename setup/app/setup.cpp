/*
 * Starts the Qt setup program. The message box provider is installed before RunSetupProgram and
 * removed after it, because prompts lives in this stack frame and the global pointer must not
 * outlast it.
 */
#include "platform/Prompts.h"
#include "platform/VersionBlock.h"
#include "platform/ui/QtPrompts.h"
#include "setup/SetupTexts.h"
#include "setup/ui/SetupStartup.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QtPrompts prompts;
    Prompts::Install(&prompts);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const int language = QLocale::system().language() == QLocale::Japanese ? kSetupJapanese : kSetupEnglish;
    TQtProgramStarter starter;
    const int code = RunSetupProgram(CurrentProgramPath(), arguments, language, starter);
    Prompts::Install(nullptr);
    return code;
}
