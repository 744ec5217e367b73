/*
 * Keeps the ordered list of open windows of one kind together with what each one shows. Callers
 * pass 1-based numbers, which Entry turns into list places or a null pointer that the public
 * methods answer with a refusal or nothing. Append and CloseWindow keep every form's tag equal to
 * its place. The setters for view size, zoom and top depth end in RecomputeBottom, so the stored
 * bottom depth follows from the other values and the form's own layout.
 */
#include "images/ImageWindowControl.h"

#include "images/ImageWindows.h"

TLumImageWindowControlBase::TLumImageWindowControlBase()
{
    entries_.reserve(10);
}

// Forms are released, not deleted; entries without a form are skipped.
TLumImageWindowControlBase::~TLumImageWindowControlBase()
{
    for (tagImageWindowInfo& entry : entries_)
        if (entry.Form)
            entry.Form->Release();
}

// The pointer leads into the vector, so it must not be kept across Append or CloseWindow, which
// may move entries.
tagImageWindowInfo* TLumImageWindowControlBase::Entry(int windowNumber)
{
    if (windowNumber < 1 || windowNumber > WindowCount())
        return nullptr;
    return &entries_[windowNumber - 1];
}

const tagImageWindowInfo* TLumImageWindowControlBase::Entry(int windowNumber) const
{
    if (windowNumber < 1 || windowNumber > WindowCount())
        return nullptr;
    return &entries_[windowNumber - 1];
}

// On an empty list 0 maps to 0 again, which Entry refuses, so the result is null.
tagImageWindowInfo* TLumImageWindowControlBase::EntryOrLast(int windowNumber)
{
    return Entry(windowNumber == 0 ? WindowCount() : windowNumber);
}

int TLumImageWindowControlBase::Append(const tagImageWindowInfo& entry)
{
    entries_.push_back(entry);
    const int number = WindowCount();
    if (entry.Form)
        entry.Form->SetTag(number);
    return number;
}

// Numbers below 0 are matched like others here; IsImageOpen filters them out before asking.
int TLumImageWindowControlBase::FindWindowOfImage(int imageNumber) const
{
    for (int i = 0; i < WindowCount(); ++i)
        if (entries_[i].ImageNumber == imageNumber)
            return i + 1;
    return 0;
}

bool TLumImageWindowControlBase::CloseWindow(int windowNumber)
{
    tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry)
        return false;
    // The form is released first, because erasing the entry drops the control's pointer to it.
    if (entry->Form)
        entry->Form->Release();
    entries_.erase(entries_.begin() + (windowNumber - 1));
    // Closing window 2 of 3 makes the former third window number 2, so its tag has to change with
    // it.
    for (int i = 0; i < WindowCount(); ++i)
        if (entries_[i].Form)
            entries_[i].Form->SetTag(i + 1);
    return true;
}

int TLumImageWindowControlBase::ImageNumberOf(int windowNumber)
{
    const tagImageWindowInfo* entry = Entry(windowNumber);
    return entry ? entry->ImageNumber : -1;
}

bool TLumImageWindowControlBase::IsImageOpen(int imageNumber)
{
    return imageNumber > 0 && FindWindowOfImage(imageNumber) != 0;
}

// On false the outputs keep the caller's values.
bool TLumImageWindowControlBase::GetDepthRange(int windowNumber, double& top, double& bottom) const
{
    const tagImageWindowInfo* entry = Entry(windowNumber == 0 ? WindowCount() : windowNumber);
    if (!entry)
        return false;
    top = entry->TopDepth;
    bottom = entry->BottomDepth;
    return true;
}

bool TLumImageWindowControlBase::GetColorOffsets(int windowNumber, int& red, int& green, int& blue) const
{
    const tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry)
        return false;
    red = entry->RedOffset;
    green = entry->GreenOffset;
    blue = entry->BlueOffset;
    return true;
}

// A top of 12.5 and a span of 0.8 give a bottom of 13.3. Without a form the span is unknown and
// the bottom equals the top.
void TLumImageWindowControlBase::RecomputeBottom(tagImageWindowInfo& entry) const
{
    entry.BottomDepth = entry.TopDepth;
    if (entry.Form)
        entry.BottomDepth += entry.Form->DepthSpanFor(entry.ViewHeight, entry.ZoomIndex);
}

// Only asks the form to step; the entry's stored zoom index is not changed here.
void TLumImageWindowControlBase::ZoomIn(int windowNumber)
{
    if (tagImageWindowInfo* entry = Entry(windowNumber); entry && entry->Form)
        entry->Form->ZoomInStep();
}

void TLumImageWindowControlBase::ZoomOut(int windowNumber)
{
    if (tagImageWindowInfo* entry = Entry(windowNumber); entry && entry->Form)
        entry->Form->ZoomOutStep();
}

// Stores the index alone; unlike SetZoom it does not recompute the bottom depth.
bool TLumImageWindowControlBase::SetZoomIndex(int windowNumber, int zoomIndex)
{
    tagImageWindowInfo* entry = EntryOrLast(windowNumber);
    if (!entry)
        return false;
    entry->ZoomIndex = zoomIndex;
    return true;
}

bool TLumImageWindowControlBase::ZoomButtonStates(
    int windowNumber, int mostZoomedOut, bool& zoomIn, bool& zoomOut) const
{
    const tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry)
        return false;
    // Tests for inequality, not order: with a limit of 2, a mostZoomedOut of 8 and an index of 2,
    // only zooming out is offered.
    zoomIn = entry->ZoomIndex != entry->ZoomLimit;
    zoomOut = entry->ZoomIndex != mostZoomedOut;
    return true;
}

// Height comes before width in the arguments. A refused size leaves the previous view and depths
// in place.
bool TLumImageWindowControlBase::SetViewSize(int windowNumber, int height, int width)
{
    tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry || height <= 0 || width <= 0)
        return false;
    entry->ViewHeight = height;
    entry->ViewWidth = width;
    RecomputeBottom(*entry);
    return true;
}

// The indexes are stored without being compared with the limits. Both have to be set before the
// bottom is recomputed from the new zoom.
bool TLumImageWindowControlBase::SetZoom(int windowNumber, int zoomIndex, int aspectIndex)
{
    tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry)
        return false;
    entry->ZoomIndex = zoomIndex;
    entry->AspectIndex = aspectIndex;
    RecomputeBottom(*entry);
    return true;
}

bool TLumImageWindowControlBase::SetZoomLimits(int windowNumber, int zoomLimit, int aspectLimit)
{
    tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry)
        return false;
    entry->ZoomLimit = zoomLimit;
    entry->AspectLimit = aspectLimit;
    return true;
}

bool TLumImageWindowControlBase::SetTopDepth(int windowNumber, double top)
{
    tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry)
        return false;
    entry->TopDepth = top;
    RecomputeBottom(*entry);
    return true;
}

// Works out the bottom for a proposed top without storing either, using the entry's current view
// height and zoom.
double TLumImageWindowControlBase::ViewBottomDepth(int windowNumber, double top) const
{
    const tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry || !entry->Form)
        return 0;
    return top + entry->Form->DepthSpanFor(entry->ViewHeight, entry->ZoomIndex);
}
