#pragma once

#include "platform/Paths.h"
#include <cstdint>

#include <string>
#include <vector>

class TImageWindow;

// One open image window as its control sees it.
struct tagImageWindowInfo {
    // 1 when the window shows an image of the document's links.
    std::uint8_t Linked = 0;
    // Owned by the main form; the control only releases it.
    TImageWindow* Form = nullptr;
    double TopDepth = 0;
    double BottomDepth = 0;
    int ViewHeight = 0;
    int ViewWidth = 0;
    // The smallest zoom index the window may zoom in to.
    int ZoomLimit = 0;
    int AspectLimit = 0;
    int ZoomIndex = 0;
    int AspectIndex = 0;
    int RedOffset = 0;
    int GreenOffset = 0;
    int BlueOffset = 0;
    // The file manager's number; bitmaps opened outside the links carry -1 and below.
    int ImageNumber = 0;
    int EditMode = 0;
    int ViewMode = 0;
};

// The windows of one kind (Lum, KIV or bitmap) of the open document.
//
// Created by the document's window factory and owned by the document
// manager; deleting a control releases every window it holds. A window's
// number is its 1-based place in the list and equals its form's tag;
// closing a window renumbers the later ones, so callers find windows by
// tag each time.
class TLumImageWindowControlBase {
public:
    TLumImageWindowControlBase();
    virtual ~TLumImageWindowControlBase();
    TLumImageWindowControlBase(const TLumImageWindowControlBase&) = delete;
    TLumImageWindowControlBase& operator=(const TLumImageWindowControlBase&) = delete;

    // Window number (1-based), 0 when refused. For the Lum control an image
    // number of 0 takes the linked image at the depth.
    virtual int OpenWindow(int imageNumber, const NativePath& path, double depth) = 0;
    virtual bool CloseWindow(int windowNumber);
    // -1 for a bad window number.
    virtual int ImageNumberOf(int windowNumber);
    // Never for numbers of 0 and below.
    virtual bool IsImageOpen(int imageNumber);
    // One zoom step of the window; nothing for a bad number.
    virtual void ZoomIn(int windowNumber);
    virtual void ZoomOut(int windowNumber);

    int WindowCount() const { return static_cast<int>(entries_.size()); }
    // 0 means the last window.
    bool GetDepthRange(int windowNumber, double& top, double& bottom) const;
    bool GetColorOffsets(int windowNumber, int& red, int& green, int& blue) const;
    // Both above 0; recomputes the bottom depth.
    bool SetViewSize(int windowNumber, int height, int width);
    bool SetZoom(int windowNumber, int zoomIndex, int aspectIndex);
    bool SetZoomLimits(int windowNumber, int zoomLimit, int aspectLimit);
    bool SetTopDepth(int windowNumber, double top);
    // The bottom the window shows for that top; 0 without such a window.
    double ViewBottomDepth(int windowNumber, double top) const;

protected:
    // nullptr for a bad number.
    tagImageWindowInfo* Entry(int windowNumber);
    const tagImageWindowInfo* Entry(int windowNumber) const;
    // 0 means the last window.
    tagImageWindowInfo* EntryOrLast(int windowNumber);
    // Appends a built entry, tags its form and returns its number.
    int Append(const tagImageWindowInfo& entry);
    // The 1-based number of the first window showing that image, 0 when none.
    int FindWindowOfImage(int imageNumber) const;
    void RecomputeBottom(tagImageWindowInfo& entry) const;
    // 0 means the last window.
    bool SetZoomIndex(int windowNumber, int zoomIndex);
    // Zoom in stops at the window's limit, zoom out at mostZoomedOut.
    bool ZoomButtonStates(int windowNumber, int mostZoomedOut, bool& zoomIn, bool& zoomOut) const;

private:
    std::vector<tagImageWindowInfo> entries_;
};

// The Lum control adds what the lifecycle gives a freshly opened window.
class TLumImageWindowControlSeam : public TLumImageWindowControlBase {
public:
    virtual void StoreColorOffsets(int windowNumber, int red, int green, int blue) = 0;

    // Record changes told by the document manager; kind 1 discontinuity,
    // 2 width, 4 comment; command 2 add, 4 update, 8 delete.
    virtual bool NotifyRecordChange(
        int recordKind, int command, int numberBefore, int numberAfter, double oldDepth, double newDepth)
    {
        return true;
    }
    virtual bool NotifyLink(int discontinuity, int width, double widthValue, int skipWindow) { return true; }
    virtual bool NotifyUnlink(int discontinuity, int skipWindow) { return true; }
    virtual bool NotifyAdjustChangeToOthers(int reason, double fromDepth, double toDepth) { return true; }
    virtual bool NotifyAdjustChange(int reason) { return true; }
};
