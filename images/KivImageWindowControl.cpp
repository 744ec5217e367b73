/*
 * Opens the KIV image windows and keeps an entry for each in the base class's list, with its image
 * number, depths, zoom and form. New windows all go through Open, which asks the frame for a form,
 * loads the picture into it and appends the entry only if that worked. Later calls find an entry
 * by window number or image number and hand the work to its form.
 */
#include "images/KivImageWindowControl.h"

#include "images/ImageWindows.h"
#include "model/MainCommandCodes.h"

namespace {

constexpr int kKivMostZoomedOut = 3;

} // namespace

TKivImageWindowControl::TKivImageWindowControl(TImageWindowFrame& frame, TImageWindowDocument& document)
    : frame_(frame)
    , document_(document)
{
}

// Every form in this control's list was made by CreateKivWindow.
TKivImageWindow* TKivImageWindowControl::Window(int windowNumber)
{
    tagImageWindowInfo* entry = Entry(windowNumber);
    return entry ? static_cast<TKivImageWindow*>(entry->Form) : nullptr;
}

int TKivImageWindowControl::Open(
    int imageNumber, bool linked, bool applicationForm, const NativePath& path, double depth)
{
    // Checked before the frame makes a form, so a full list leaves nothing to release.
    if (WindowCount() >= MaxWindows)
        return 0;
    TKivImageWindow* window = frame_.CreateKivWindow(applicationForm);
    if (!window)
        return 0;
    tagImageWindowInfo entry;
    entry.ImageNumber = imageNumber;
    entry.Linked = linked ? 1 : 0;
    entry.AspectIndex = 1;
    entry.TopDepth = depth;
    entry.BottomDepth = depth;
    entry.Form = window;
    // The tag counts this window before it is in the list: with 4 windows listed it is 5.
    window->SetTag(WindowCount() + 1);
    window->SetImageNumber(entry.ImageNumber);
    // The entry is not in the list yet, so after a failed load only the form has to be released.
    if (window->OpenImage(path) != 1) {
        window->Release();
        return 0;
    }
    // The zoom buttons follow the zoom the window opened with.
    entry.ZoomIndex = window->ZoomIndex();
    return Append(entry);
}

int TKivImageWindowControl::OpenWindow(int imageNumber, const NativePath& path, double depth)
{
    if (imageNumber == 0)
        return Open(document_.FindImageAtDepth(wkKivWindow, depth), true, false, path, depth);
    return Open(imageNumber, false, false, path, depth);
}

int TKivImageWindowControl::OpenLinkedWindow(int imageNumber, const NativePath& path, double depth)
{
    return Open(imageNumber, true, true, path, depth);
}

void TKivImageWindowControl::FocusOrOpenWindow(int imageNumber)
{
    if (const int n = FindWindowOfImage(imageNumber))
        Entry(n)->Form->Focus();
    else
        OpenWindow(imageNumber, NativePath(), 0);
}

bool TKivImageWindowControl::GetZoomButtonStates(int windowNumber, bool& zoomIn, bool& zoomOut) const
{
    return ZoomButtonStates(windowNumber, kKivMostZoomedOut, zoomIn, zoomOut);
}

int TKivImageWindowControl::RefreshWindow(int imageNumber, double centreDepth, double centreAzimuth)
{
    const int n = FindWindowOfImage(imageNumber);
    if (n == 0)
        return 0;
    Window(n)->Refresh(centreDepth, centreAzimuth);
    return n;
}
