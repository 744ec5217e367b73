#pragma once

#include "core/DataSideSeams.h"
#include "files/ui/TemplateDialogHost.h"

#include <QPointer>
#include <QWidget>

// The template choice and the depth choice of the data side, asked with
// the two small dialogs: the template choice over the owner (the main
// window, set once it exists), the depth choice centred on the screen in
// the current document manager's language. Owned by the program's start-up;
// outlives every data manager it is handed to.
class TDataDialogs final : public IDataDialogs {
public:
    void SetOwner(QWidget* owner) { owner_ = owner; }

    std::string ChooseTemplate(int32_t language) override;
    bool AskRecordDepth() override;

private:
    QPointer<QWidget> owner_;
};

// The template dialogs' view of the program: the current document
// manager's template, language and fonts; without a manager no document,
// English and the fonts as they are. Owned by the program's start-up.
class TTemplateDialogHost final : public ITemplateDialogHost {
public:
    bool GetTemplate(TLumTemplate& target) override;
    bool ApplyTemplate(const TLumTemplate& source, int mode) override;
    bool HasDocument() override;
    int GetLanguage() override;
    void AssignFormFont(QFont& font) override;
    void AssignGridFont(QFont& font) override;
};
