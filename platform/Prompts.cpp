/*
 * Holds one process-wide pointer to the object that asks the user and hands that object to callers
 * through Current. While the pointer is null, callers get a built-in object that shows nothing and
 * answers as if the box had been closed. Install swaps the pointer and returns the old one, so a
 * caller can put it back later.
 */
#include "platform/Prompts.h"

#include <atomic>

namespace {

// The using-declaration keeps the five-argument Message visible in this class, since overriding
// the other overload would hide it.
class SilentPrompts final : public Prompts {
public:
    using Prompts::Message;
    PromptAnswer Message(const std::string&, const std::string&, PromptButtons buttons, PromptIcon) override
    {
        return CancelAnswer(buttons);
    }
    bool OpenFile(const std::string&, const std::string&, const std::string&, std::string&) override
    {
        return false;
    }
    bool SaveFile(const std::string&, const std::string&, const std::string&, std::string&) override
    {
        return false;
    }
    bool ChooseFolder(const std::string&, const std::string&, std::string&) override { return false; }
};

// The process-wide prompt slot is the user's one point of contact.
std::atomic<Prompts*> installed { nullptr };

}

Prompts::~Prompts() = default;

PromptAnswer Prompts::Message(
    const std::string& caption, const std::string& text, PromptButtons buttons, PromptIcon icon, PromptAnswer)
{
    return Message(caption, text, buttons, icon);
}

Prompts& Prompts::Current()
{
    static SilentPrompts silent;
    // A single load means the pointer tested is the pointer returned, even if another thread calls
    // Install in between.
    Prompts* p = installed.load();
    return p ? *p : silent;
}

Prompts* Prompts::Install(Prompts* prompts)
{
    return installed.exchange(prompts);
}

Prompts* Prompts::Installed()
{
    return installed.load();
}

PromptAnswer Prompts::CancelAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    case PromptButtons::OkCancel:
    case PromptButtons::YesNoCancel:
    case PromptButtons::RetryCancel:
        break;
    }
    return PromptAnswer::Cancel;
}

PromptAnswer Prompts::FirstAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
    case PromptButtons::OkCancel:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        return PromptAnswer::Yes;
    case PromptButtons::RetryCancel:
        return PromptAnswer::Retry;
    }
    return PromptAnswer::Ok;
}
