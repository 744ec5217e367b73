#pragma once

#include "images/ImageWindowControl.h"

class TImageWindowFrame;
class TImageWindowDocument;
class TKivImageWindow;

// The KIV image windows of the open document (at most 50). The frame and
// the document outlive the control.
class TKivImageWindowControl final : public TLumImageWindowControlBase {
public:
    static constexpr int MaxWindows = 50;

    TKivImageWindowControl(TImageWindowFrame& frame, TImageWindowDocument& document);

    // Image number 0: the linked image found from the depth; any other is kept, unlinked.
    int OpenWindow(int imageNumber, const NativePath& path, double depth) override;

    // Always linked; the window becomes the program's current KIV form.
    int OpenLinkedWindow(int imageNumber, const NativePath& path, double depth);
    // Focuses the window of that image, else opens one with no file.
    void FocusOrOpenWindow(int imageNumber);
    // 0 means the last window.
    using TLumImageWindowControlBase::SetZoomIndex;
    bool GetZoomButtonStates(int windowNumber, bool& zoomIn, bool& zoomOut) const;
    // The window of that image follows its frame's new centre; its number, 0 when none shows it.
    int RefreshWindow(int imageNumber, double centreDepth, double centreAzimuth);

private:
    int Open(int imageNumber, bool linked, bool applicationForm, const NativePath& path, double depth);
    TKivImageWindow* Window(int windowNumber);

    TImageWindowFrame& frame_;
    TImageWindowDocument& document_;
};
