#pragma once

#include "images/ImageWindowControl.h"

class TImageWindowFrame;
class TImageWindowDocument;
class TLumImageWindow;
struct tagImageWindowInfo;

// The Lum image windows of the open document: opens them (at most 20),
// keeps their depth ranges, modes and colour offsets, and fans the
// document's changes out to the linked ones whose shown range they touch.
// The frame and the document outlive the control.
class TLumImageWindowControl final : public TLumImageWindowControlSeam {
public:
    static constexpr int MaxWindows = 20;

    TLumImageWindowControl(TImageWindowFrame& frame, TImageWindowDocument& document);

    // 0: the linked image at the depth; -k: linked image k; k > 0: image k unlinked.
    int OpenWindow(int imageNumber, const NativePath& path, double depth) override;
    // Stores only: right after opening, with the header's colour correction.
    void StoreColorOffsets(int windowNumber, int red, int green, int blue) override;

    // Stores and has the window apply them.
    bool SetColorOffsets(int windowNumber, int red, int green, int blue);
    // Gives window n's offsets to every other window of the same image.
    bool ShareColorOffsets(int windowNumber);
    // Tells each linked window what an edit means for its shown range; the
    // last told window's answer, true when none was concerned.
    bool NotifyRecordChange(int recordKind, int command, int numberBefore, int numberAfter, double oldDepth,
        double newDepth) override;
    bool SetEditMode(int windowNumber, int mode);
    bool SetViewMode(int windowNumber, int mode);
    int EditModeOf(int windowNumber) const;
    int ViewModeOf(int windowNumber) const;
    // Puts the depth in the middle of window n; the active child keeps the focus.
    bool CenterOnDepth(int windowNumber, double depth);
    // A width was linked to (or unlinked from) a discontinuity in skipWindow;
    // true when every other linked window rebuilt its marks.
    bool NotifyLink(int discontinuity, int width, double widthValue, int skipWindow) override;
    bool NotifyUnlink(int discontinuity, int skipWindow) override;
    // Reason 31 depth adjustment, 32 direction adjustment; the active child is left out.
    bool NotifyAdjustChangeToOthers(int reason, double fromDepth, double toDepth) override;
    bool NotifyAdjustChange(int reason) override;
    bool RotateView(int windowNumber, int direction);
    bool GetZoomButtonStates(int windowNumber, bool& zoomIn, bool& zoomOut) const;
    bool HideRangeMask(int windowNumber);
    int ShowDisplayOptions(int windowNumber);
    // After the image links changed: of linked windows showing the same
    // image only the first stays open.
    bool CloseDuplicateWindows();

private:
    TLumImageWindow* Window(int windowNumber);
    static TLumImageWindow* Window(const tagImageWindowInfo& entry);

    TImageWindowFrame& frame_;
    TImageWindowDocument& document_;
};
