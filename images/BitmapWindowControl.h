#pragma once

#include "images/ImageWindowControl.h"

class TImageWindowFrame;
class TImageWindowDocument;

// The BMP and TIFF windows of the open document (at most 20). The frame
// and the document outlive the control.
class TBitmapWindowControl final : public TLumImageWindowControlBase {
public:
    static constexpr int MaxWindows = 20;

    TBitmapWindowControl(TImageWindowFrame& frame, TImageWindowDocument& document);

    // Image number 0: the linked image found from the depth; any other is kept, unlinked.
    int OpenWindow(int imageNumber, const NativePath& path, double depth) override;

    // Focuses the window of that image, else opens one with no file.
    void FocusOrOpenWindow(int imageNumber);
    // An "Untitled" window numbered one below the smallest number in use
    // (at most -1); true when it opened.
    bool OpenUntitledWindow();
    // 0 means the last window.
    using TLumImageWindowControlBase::SetZoomIndex;
    bool GetZoomButtonStates(int windowNumber, bool& zoomIn, bool& zoomOut) const;

private:
    TImageWindowFrame& frame_;
    TImageWindowDocument& document_;
};
