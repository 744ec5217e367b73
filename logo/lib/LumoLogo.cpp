/*
 * Exports two C entry points: each one gives up without a QApplication, builds its dialog, runs it
 * modally with exec() and destroys it before returning. The result does not tell how the dialog
 * was closed; 1 only says that it ran.
 */
#include "logo/LumoLogo.h"

#include "logo/ui/AboutDialogInDll.h"
#include "logo/ui/LogoDialogInDll.h"

#include <QApplication>
#include <memory>

namespace {

// Widgets need the caller's application object; without one nothing shows.
bool CanShowDialogs()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

std::string PathText(const char* path)
{
    return path ? std::string(path) : std::string();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int vnShowLumoAboutDialog(
    const char* programPath, int, void* programInstance, void* ownerWindow, void* libraryModule)
{
    if (!CanShowDialogs())
        return 0;
    // No C++ exception leaves the C interface; a failure while building or running the dialog is
    // reported as 0.
    try {
        // The cast holds only for a pointer that became void* from a QWidget*.
        auto dialog = std::make_unique<TAboutDialogInDll>(
            programInstance, static_cast<QWidget*>(ownerWindow), PathText(programPath), libraryModule);
        dialog->exec();
    } catch (...) {
        return 0;
    }
    return 1;
}

extern "C" __attribute__((visibility("default"))) int vnShowLumoLogoDialog(int displayTime, int language,
    const char* programPath, void* programInstance, void* ownerWindow, void* libraryModule)
{
    if (!CanShowDialogs())
        return 0;
    try {
        auto dialog = std::make_unique<TLogoDialogInDll>(programInstance, static_cast<QWidget*>(ownerWindow),
            PathText(programPath), libraryModule, displayTime, language);
        dialog->exec();
    } catch (...) {
        return 0;
    }
    return 1;
}
