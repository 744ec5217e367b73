/*
 * Opens bitmap windows through the frame and lists each one as a tagImageWindowInfo, up to
 * MaxWindows. A window is listed only by the final Append, so every earlier return leaves the list
 * as it was. FocusOrOpenWindow searches that list first and falls back to OpenWindow, while
 * OpenUntitledWindow reads it to choose a free number.
 */
#include "images/BitmapWindowControl.h"

#include "images/ImageWindows.h"
#include "model/MainCommandCodes.h"

#include <algorithm>

namespace {

// The last index of kBitmapZoomSteps, whose count is 5; change both together.
constexpr int kBitmapMostZoomedOut = 4;

} // namespace

TBitmapWindowControl::TBitmapWindowControl(TImageWindowFrame& frame, TImageWindowDocument& document)
    : frame_(frame)
    , document_(document)
{
}

// Every form in this control's list was made by CreateBitmapWindow.
int TBitmapWindowControl::OpenWindow(int imageNumber, const NativePath& path, double depth)
{
    if (WindowCount() >= MaxWindows)
        return 0;
    TBitmapImageWindow* window = frame_.CreateBitmapWindow();
    if (!window)
        return 0;
    tagImageWindowInfo entry;
    if (imageNumber == 0) {
        entry.ImageNumber = document_.FindImageAtDepth(wkBitmapWindow, depth);
        entry.Linked = 1;
    } else {
        entry.ImageNumber = imageNumber;
    }
    entry.AspectIndex = 1;
    entry.TopDepth = depth;
    entry.BottomDepth = depth;
    entry.Form = window;
    window->SetTag(WindowCount() + 1);
    // A failed open releases the window before anything is listed, so no entry is left pointing at
    // it.
    if (window->OpenImage(path) != 1) {
        window->Release();
        return 0;
    }
    // The zoom buttons follow the zoom the window opened with.
    entry.ZoomIndex = window->ZoomIndex();
    return Append(entry);
}

void TBitmapWindowControl::FocusOrOpenWindow(int imageNumber)
{
    if (const int n = FindWindowOfImage(imageNumber))
        Entry(n)->Form->Focus();
    else
        OpenWindow(imageNumber, NativePath(), 0);
}

bool TBitmapWindowControl::OpenUntitledWindow()
{
    if (WindowCount() >= MaxWindows)
        return false;
    TBitmapImageWindow* window = frame_.CreateBitmapWindow();
    if (!window)
        return false;
    // Starting at 0 makes positive numbers irrelevant: an empty list or images 3 and 7 give -1,
    // while 3 and -1 give -2.
    int smallest = 0;
    for (int n = 1; n <= WindowCount(); ++n)
        smallest = std::min(smallest, Entry(n)->ImageNumber);
    tagImageWindowInfo entry;
    entry.ImageNumber = smallest - 1;
    entry.AspectIndex = 1;
    entry.Form = window;
    entry.ZoomIndex = window->ZoomIndex();
    Append(entry);
    return true;
}

bool TBitmapWindowControl::GetZoomButtonStates(int windowNumber, bool& zoomIn, bool& zoomOut) const
{
    return ZoomButtonStates(windowNumber, kBitmapMostZoomedOut, zoomIn, zoomOut);
}
