#pragma once

#include "platform/Prompts.h"

#include <QPointer>

class QWidget;

// Prompts shown as real Qt dialogs, modal to the parent when one is set.
// The parent is not owned; it is watched and forgotten when deleted.
class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr);
    ~QtPrompts() override;

    void SetParent(QWidget* parent);
    QWidget* Parent() const;

    PromptAnswer Message(
        const std::string& caption, const std::string& text, PromptButtons buttons, PromptIcon icon) override;
    PromptAnswer Message(const std::string& caption, const std::string& text, PromptButtons buttons,
        PromptIcon icon, PromptAnswer defaultButton) override;
    bool OpenFile(const std::string& caption, const std::string& filter, const std::string& initialPath,
        std::string& path) override;
    bool SaveFile(const std::string& caption, const std::string& filter, const std::string& initialPath,
        std::string& path) override;
    bool ChooseFolder(const std::string& caption, const std::string& initialPath, std::string& path) override;

private:
    QPointer<QWidget> parent_;
};
