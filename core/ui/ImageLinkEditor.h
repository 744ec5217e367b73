#pragma once

#include "core/DocumentDataSide.h"
#include "core/FileManager.h"

#include <string>
#include <vector>

class TImageLinkDlg;

// The image link dialog as the document side and the main window run it:
// link mode edits a document's links, pick mode chooses one image file to
// open. The dialog belongs to the program's start-up and outlives this.
class TImageLinkDialogEditor final : public IImageLinkEditor {
public:
    explicit TImageLinkDialogEditor(TImageLinkDlg& dialog);

    bool EditLinks(std::vector<tagImageLinkInfo>& links) override;
    // True with the chosen file's native path.
    bool PickImageFile(int language, std::string& path);

private:
    void Prepare(int mode, int language);

    TImageLinkDlg& dialog_;
};

// Whether an image window of the current document manager shows a link.
class TCurrentImageWindows final : public IImageWindowQuery {
public:
    bool IsImageWindowOpen(int32_t kind, int32_t link) override;
};
