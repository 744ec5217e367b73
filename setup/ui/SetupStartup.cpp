/*
 * Takes a setup run from its command line to an exit code. RunSetupProgram reads the script into a
 * record, then either hands over to the uninstaller copy or shows the background window, whose
 * queued call enters Work. Wizard and uninstall run share that one record by reference.
 */
#include "setup/ui/SetupStartup.h"

#include "platform/Prompts.h"
#include "setup/SetupRecord.h"
#include "setup/SetupScript.h"
#include "setup/SetupTexts.h"
#include "setup/ui/InstallWnd.h"
#include "setup/ui/SetupWidgets.h"
#include "setup/ui/SetupWizard.h"

#include <QEventLoop>
#include <QProcess>

namespace {

// No result means that the user declined or left the wizard before Finish, which counts as
// success.
int ExitCodeOf(const std::optional<TRunResult>& result)
{
    return !result || *result == TRunResult::Completed ? 0 : 1;
}

int Work(TInstallWnd& window, TSetupRecord& record, int language)
{
    TPromptsParent parent(&window);
    if (record.mode == TSetupMode::Uninstall)
        return ExitCodeOf(RunUninstall(&window, record, language));
    TSetupWizard wizard(&window, record, language);
    wizard.exec();
    return ExitCodeOf(wizard.Result());
}

}

int RunSetupProgram(const std::string& programPath, const std::vector<std::string>& arguments,
    int defaultLanguage, TProgramStarter& starter)
{
    // The language first, so that a refused script is said in it too.
    const int language = ParseSetupCommandLine(arguments, defaultLanguage);
    TSetupRecord record;
    if (!ReadSetupScript(record, SetupBasePath(programPath))) {
        Prompts::Current().Message(LoadScriptText(20001, language), LoadScriptText(20023, language),
            PromptButtons::Ok, PromptIcon::Warning);
        return 1;
    }
    if (ShouldHandOver(record, programPath))
        return HandOverToUninstaller(record, programPath, starter) ? 0 : 1;

    // The lambda holds references to record and language, so both are declared before the window
    // and outlive it.
    TInstallWnd window(record, language, [&](TInstallWnd& w) { return Work(w, record, language); });
    QEventLoop loop;
    QObject::connect(&window, &TInstallWnd::finished, &loop, &QEventLoop::quit);
    window.show();
    // The show only queued the work, so it runs inside this loop and its finished signal has a
    // running loop to quit.
    loop.exec();
    return window.ExitCode();
}

bool TQtProgramStarter::StartDetached(const std::string& program, const std::vector<std::string>& arguments,
    const std::string& workingFolder, int& error)
{
    QProcess process;
    process.setProgram(ToQString(program));
    QStringList list;
    for (const std::string& a : arguments)
        list << ToQString(a);
    // Passed as a list, an argument with blanks stays one argument without quoting.
    process.setArguments(list);
    process.setWorkingDirectory(ToQString(workingFolder));
    if (process.startDetached())
        return true;
    error = static_cast<int>(process.error());
    return false;
}
