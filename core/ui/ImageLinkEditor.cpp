/*
 * Runs the one shared link dialog in two modes, either editing a list of links or picking a file,
 * and answers whether a link is open in the current manager. Prepare must precede each run, as the
 * dialog keeps the mode of the last one.
 */
#include "core/ui/ImageLinkEditor.h"

#include "core/OrinManager.h"
#include "files/ImageLinkInfo.h"
#include "images/ui/ImgLink.h"

#include <QFont>

TImageLinkDialogEditor::TImageLinkDialogEditor(TImageLinkDlg& dialog)
    : dialog_(dialog)
{
}

void TImageLinkDialogEditor::Prepare(int mode, int language)
{
    if (const TOrinManager* manager = TOrinManager::Current()) {
        // Starts from the dialog's present font, which the manager then adjusts.
        QFont font = dialog_.font();
        manager->AssignFormFont(font);
        dialog_.setFont(font);
    }
    dialog_.SetLanguage(language);
    dialog_.SetLinkDialogMode(mode);
}

bool TImageLinkDialogEditor::EditLinks(std::vector<tagImageLinkInfo>& links)
{
    const TOrinManager* manager = TOrinManager::Current();
    Prepare(1, manager ? manager->GetLanguage() : dialog_.Language());
    dialog_.SetDocumentLinks(links);
    if (dialog_.exec() != 1)
        return false;
    // The caller's list is replaced only after acceptance. Links are numbered from 1, and those
    // GetLink refuses are left out.
    links.clear();
    for (int n = 1; n <= dialog_.GetLinkCount(); ++n) {
        tagImageLinkInfo link {};
        if (dialog_.GetLink(n, link))
            links.push_back(link);
    }
    return true;
}

bool TImageLinkDialogEditor::PickImageFile(int language, std::string& path)
{
    Prepare(0, language);
    // An empty file name counts as a cancel and leaves `path` unchanged.
    if (dialog_.exec() != 1 || dialog_.SelectedFileName().Empty())
        return false;
    path = dialog_.SelectedFileName().Text();
    return true;
}

bool TCurrentImageWindows::IsImageWindowOpen(int32_t kind, int32_t link)
{
    TOrinManager* manager = TOrinManager::Current();
    return manager != nullptr && manager->IsImageWindowOpen(kind, link);
}
