#pragma once

#include "platform/Paths.h"

#include <string>

// What the image-window controls need of the windows they hold and of the
// program around them. The Qt forms and the main window implement these;
// the controls never see a widget.
//
// A window is created by the frame, owned by the main form, and ended by
// the control through Release (deferred destruction); after Release the
// control never touches it again.

class TImageWindow {
public:
    // The window number, kept equal to the window's place in its control.
    virtual void SetTag(int tag) = 0;
    virtual int Tag() const = 0;
    virtual void Release() = 0;
    virtual void Focus() = 0;
    // The zoom index the window shows now (its own zoom table).
    virtual int ZoomIndex() const = 0;
    // Metres of depth the window shows in a view this many pixels high at
    // that zoom index, by the window's own layout (pixel display included).
    virtual double DepthSpanFor(int viewHeight, int zoomIndex) const = 0;
    // One zoom step; true while both directions remain possible.
    virtual bool ZoomInStep() = 0;
    virtual bool ZoomOutStep() = 0;
    // The frame tells the window it became, or stopped being, the active child.
    virtual void ActivationChanged(bool active) { }

protected:
    ~TImageWindow() = default;
};

// A Lum image window.
class TLumImageWindow : public TImageWindow {
public:
    // linked: 1 for an image of the document's links, 2 otherwise; 1 opened.
    virtual int OpenImage(const NativePath& path, int linked) = 0;
    virtual bool SetEditMode(int mode) = 0;
    virtual bool SetViewMode(int mode) = 0;
    virtual bool ScrollToDepth(bool upward, double depth) = 0;
    // A record of the document changed in the shown range; command is what
    // the change means for this window (2 add, 4 update, 8 delete).
    virtual bool RecordChanged(int recordKind, int command, int numberBefore, int numberAfter) = 0;
    // Rebuild the marks from the document (links, unlinks, new adjusted depths).
    virtual bool RefreshMarks() = 0;
    // Re-read the hole direction, then rebuild.
    virtual bool DirectionChanged() = 0;
    virtual void SetColorOffsets(int red, int green, int blue) = 0;
    virtual int ShowDisplayOptions() = 0;
    virtual void RotateByCode(int direction) = 0;
    virtual void HideRangeMask() = 0;

protected:
    ~TLumImageWindow() = default;
};

// A KIV image window.
class TKivImageWindow : public TImageWindow {
public:
    virtual void SetImageNumber(int imageNumber) = 0;
    // The header path; 1 opened.
    virtual int OpenImage(const NativePath& path) = 0;
    // The frame's centre moved (already stored in the document).
    virtual void Refresh(double centreDepth, double centreAzimuth) = 0;

protected:
    ~TKivImageWindow() = default;
};

// A BMP or TIFF window.
class TBitmapImageWindow : public TImageWindow {
public:
    virtual int OpenImage(const NativePath& path) = 0;

protected:
    ~TBitmapImageWindow() = default;
};

// The MDI frame: creates the windows (owned by the main form) and knows
// the active child. Outlives every control.
class TImageWindowFrame {
public:
    virtual TLumImageWindow* CreateLumWindow() = 0;
    // applicationForm: the window becomes the program's current KIV form.
    virtual TKivImageWindow* CreateKivWindow(bool applicationForm) = 0;
    virtual TBitmapImageWindow* CreateBitmapWindow() = 0;
    virtual bool IsActiveChild(const TImageWindow& window) const = 0;
    // The active child as an identity, only to be handed back to Reactivate.
    virtual const void* ActiveChild() const = 0;
    // Tells that child it is active again (by the given window), so it keeps the focus.
    virtual void Reactivate(const void* child, const TImageWindow& by) = 0;

protected:
    ~TImageWindowFrame() = default;
};

// The document manager's services the controls call. Image numbers are the
// file manager's numbers of the document's image links.
class TImageWindowDocument {
public:
    // The linked image of that window kind whose depth range holds the depth, 0 when none.
    virtual int FindImageAtDepth(int windowKind, double depth) = 0;
    // Azimuth and inclination (degrees) of the hole at a recorded depth.
    virtual void GetDirectionAtDepth(double depth, int& azimuth, int& inclination) = 0;
    // Redraws the pole diagram when its window exists.
    virtual void RedrawPoleDiagram() = 0;

protected:
    ~TImageWindowDocument() = default;
};
