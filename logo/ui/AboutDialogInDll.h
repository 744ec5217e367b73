#pragma once

#include "logo/ui/DialogPrototype.h"

#include <QIcon>
#include <string>

class QLabel;
class QPushButton;

// The about box: product name on two lines, version text and legal notice
// from the calling program's version block, the program's icon at the top
// left. Only OK (or Enter) closes it. Child widgets are owned by the dialog.
class TAboutDialogInDll : public TDialogPrototype {
public:
    static constexpr int kTemplate = 104;

    TAboutDialogInDll(void* programInstance, QWidget* parent, const std::string& programPath, void* module);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string programPath_;
    void* module_;
    QIcon icon_;
};
