#pragma once

#include <string>

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

// The one place that asks the user: message boxes and file dialogs. Texts
// and paths are UTF-8. The program installs a Qt implementation at start-up,
// tests install a scripted one. Install does not take ownership; the caller
// keeps the object alive while it is installed and uninstalls it (Install
// with the previous one, or nullptr) before destroying it.
class Prompts {
public:
    virtual ~Prompts();

    // Enter takes the first of the buttons.
    virtual PromptAnswer Message(
        const std::string& caption, const std::string& text, PromptButtons buttons, PromptIcon icon)
        = 0;
    // Enter takes defaultButton, one of the buttons. Prompts that cannot
    // choose a default ask as the plain Message does.
    virtual PromptAnswer Message(const std::string& caption, const std::string& text, PromptButtons buttons,
        PromptIcon icon, PromptAnswer defaultButton);
    // filter like "LMI files (*.LMI *.lmi);;All files (*)". True with the
    // chosen path; false when the user cancels (path unchanged).
    virtual bool OpenFile(const std::string& caption, const std::string& filter,
        const std::string& initialPath, std::string& path)
        = 0;
    virtual bool SaveFile(const std::string& caption, const std::string& filter,
        const std::string& initialPath, std::string& path)
        = 0;
    virtual bool ChooseFolder(const std::string& caption, const std::string& initialPath, std::string& path)
        = 0;

    // The installed prompts. When none is installed, a silent stand-in
    // answers every question as cancelled: Cancel where the buttons offer it,
    // otherwise No, otherwise Ok; dialogs return false.
    static Prompts& Current();
    // Returns the previously installed one (nullptr for the stand-in).
    static Prompts* Install(Prompts* prompts);
    static Prompts* Installed();

    // The answer a box with these buttons gives when it is closed without a
    // choice.
    static PromptAnswer CancelAnswer(PromptButtons buttons);
    // The answer of the first of these buttons.
    static PromptAnswer FirstAnswer(PromptButtons buttons);
};
