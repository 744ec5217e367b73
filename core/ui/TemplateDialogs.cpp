/*
 * Answers the template and depth questions of the data side by showing dialogs, and passes the
 * template dialogs' requests on to the current document manager. The manager is looked up afresh
 * when needed and never stored here.
 */
#include "core/ui/TemplateDialogs.h"

#include "core/OrinManager.h"
#include "files/ui/SelTempl.h"
#include "files/ui/SvDphDlg.h"

#include <QRadioButton>

std::string TDataDialogs::ChooseTemplate(int32_t language)
{
    // The leading :: reaches the free function, which this method's own name would otherwise hide.
    // owner_ reads null once its widget is destroyed.
    return ::ChooseTemplate(language, owner_.data());
}

bool TDataDialogs::AskRecordDepth()
{
    const TOrinManager* manager = TOrinManager::Current();
    TLmdDepthCheckDlg dialog(manager ? manager->GetLanguage() : 9);
    dialog.exec();
    // How the dialog was closed plays no part; the answer is the button's state at that moment.
    return dialog.RecordDepth()->isChecked();
}

bool TTemplateDialogHost::GetTemplate(TLumTemplate& target)
{
    TOrinManager* manager = TOrinManager::Current();
    return manager && manager->GetTemplate(target);
}

bool TTemplateDialogHost::ApplyTemplate(const TLumTemplate& source, int mode)
{
    TOrinManager* manager = TOrinManager::Current();
    return manager && manager->ApplyTemplate(source, mode);
}

bool TTemplateDialogHost::HasDocument()
{
    const TOrinManager* manager = TOrinManager::Current();
    return manager && manager->HasDocument();
}

int TTemplateDialogHost::GetLanguage()
{
    const TOrinManager* manager = TOrinManager::Current();
    return manager ? manager->GetLanguage() : 9;
}

void TTemplateDialogHost::AssignFormFont(QFont& font)
{
    if (const TOrinManager* manager = TOrinManager::Current())
        manager->AssignFormFont(font);
}

void TTemplateDialogHost::AssignGridFont(QFont& font)
{
    if (const TOrinManager* manager = TOrinManager::Current())
        manager->AssignGridFont(font);
}
