#pragma once

class TImageWindow;
struct tagKivFrame;

// The document manager's services the bitmap and KIV windows call. The
// frame that creates a window passes one in; it outlives every window. A
// window made without a host (a preview, a test) still shows its picture.
class TImageWindowHost {
public:
    // 17 shows the Japanese texts.
    virtual int Language() const = 0;
    virtual void SetZoom(int zoomIndex) = 0;
    virtual void ChildActivated(TImageWindow& window) = 0;
    virtual void CloseActiveChild(TImageWindow& window) = 0;
    // The frame of a linked KIV image; false when the document has none.
    virtual bool GetKivFrame(int imageNumber, tagKivFrame& frame) = 0;
    virtual void SetViewDepth(double depth) = 0;
    virtual void ShowImageProperties() = 0;
    // The colour adjustment dialog for the active Lum window.
    virtual void ShowColorAdjust() { }
    // Whether the document holds azimuth information: direction labels are
    // then compass letters rather than degrees.
    virtual bool AzimuthEnabled() { return false; }
    // The visible image of a Lum window, in pixels.
    virtual void SetImageViewSize(TImageWindow& window, int height, int width) { }
    // The depth (m) at the top of a Lum window's view, after every scroll,
    // zoom or resize, so that record changes reach the windows showing them.
    virtual void SetViewTop(TImageWindow& window, double top) { }

protected:
    ~TImageWindowHost() = default;
};
