#pragma once

#include <string>

class TImageWindow;
struct tagKivFrame;

// The program's display settings a Lum window starts with; colours are
// RGB values 0x00BBGGRR.
struct tagLumWindowOptions {
    int depthType; // 0 recorded, 1 both, 2 adjusted
    int threeDType;
    int rotationStep;
    int rotationSpeed;
    int textColour;
    int backgroundColour;
    int gridColour;
    // Taken by the mark overlay when the window makes it.
    bool showDrawLine = true;
    bool showCuttingLine = true;
    bool showKivFrame = true;
    int tipSize = 6; // px; below 5 the overlay keeps its own
    int widthDecimals = 2;
};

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
    // A Lum window's view mode (1, 17, 18) and edit mode (0 none, 16, 32,
    // 48, 64) for the main window's buttons.
    virtual void SetViewMode(int mode) { }
    virtual void SetEditMode(int mode) { }
    // A Lum window's zoom with its aspect; hosts that keep no aspect take the zoom.
    virtual void SetZoomAndAspect(int zoomIndex, int aspectIndex) { SetZoom(zoomIndex); }
    // The most zoomed-in index and the aspect limit of that Lum window.
    virtual void SetZoomLimits(TImageWindow& window, int zoomLimit, int aspectLimit) { }
    // The image capture's rectangle, client pixels.
    virtual void SetCaptureRect(int left, int top, int width, int height) { }
    // Whether SaveImageCapture saves the capture of the active window to a
    // file the user names; its result (0 failure).
    virtual bool OffersImageCapture() const { return false; }
    virtual int SaveImageCapture() { return 0; }
    // Opens the window of the document's image link (1-based).
    virtual void OpenImageWindow(int linkNumber) { }
    // Moves the frame of a linked KIV image; false when refused.
    virtual bool SetKivFrame(
        int linkNumber, double topDepth, double bottomDepth, double leftAzimuth, double rightAzimuth)
    {
        return false;
    }
    // The program's options for a Lum window; false keeps the window's own defaults.
    virtual bool GetLumWindowOptions(tagLumWindowOptions& options) { return false; }
    // A discontinuity's attitude (dip direction, dip) as the document writes
    // it in that notation; false leaves the text to the window.
    virtual bool FormatAttitudeText(std::string& text, int notation, int dipDirection, int dip)
    {
        return false;
    }

protected:
    ~TImageWindowHost() = default;
};
