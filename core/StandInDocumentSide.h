#pragma once

#include "core/DocumentSeams.h"

// What the program uses while the image and sheet windows are not built in:
// controls that open nothing (they refuse, as a full control does when it
// cannot). Made and owned by the main window, for the program's lifetime.
class TStandInWindowFactory final : public TDocumentWindowFactory {
public:
    std::unique_ptr<TLumDataWindowControlSeam> CreateDataWindowControl() override;
    std::unique_ptr<TLumImageWindowControlSeam> CreateLumControl() override;
    std::unique_ptr<TLumImageWindowControlBase> CreateKivControl() override;
    std::unique_ptr<TLumImageWindowControlBase> CreateBitmapControl() override;
    void HideColorAdjustDialog() override { }
    void ReleasePaiDiagram() override { }
};
