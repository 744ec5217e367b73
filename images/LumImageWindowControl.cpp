/*
 * Keeps the list entries of the image windows in step with the windows themselves. Callers address
 * a window by number from 1; each method looks up its entry, changes the stored state first and
 * then passes the change to the form, if the entry has one. The notify methods walk the whole list
 * and call the linked windows with a form, each with its own rule for whom to leave out. An
 * unknown number changes no entry and is answered with 0 or false. Entries join the list only at
 * the end of OpenWindow, after the image was read.
 */
#include "images/LumImageWindowControl.h"

#include "images/ImageWindowControl.h"
#include "images/ImageWindows.h"
#include "model/MainCommandCodes.h"

namespace {

constexpr int kDepthAdjustChanged = 31;
constexpr int kDirectionAdjustChanged = 32;
// Indices into the table of ZoomFactor, where a higher index means a smaller picture: 13 is factor
// 0.1 and 7 is factor 1.
constexpr int kMostZoomedOut = 13;
constexpr int kHeldZoomIndex = 7;

// Both ends belong to the range, so an edit at a depth where two windows meet concerns both.
bool Holds(const tagImageWindowInfo& entry, double depth)
{
    return entry.TopDepth <= depth && depth <= entry.BottomDepth;
}

// What an edit means for a window with that range: 0 when it is not concerned.
int CommandFor(const tagImageWindowInfo& entry, int command, double oldDepth, double newDepth)
{
    const bool holdsOld = Holds(entry, oldDepth);
    const bool holdsNew = Holds(entry, newDepth);
    switch (command) {
    case rcAdd:
        return holdsNew ? rcAdd : 0;
    case rcDelete:
        return holdsOld ? rcDelete : 0;
    // A moved record may leave one window and enter another. With the depth going from 15 to 25, a
    // window over 10 to 20 is told rcDelete, one over 22 to 30 rcAdd, and one over 10 to 30
    // rcUpdate.
    case rcUpdate:
        if (holdsOld && holdsNew)
            return rcUpdate;
        if (holdsNew)
            return rcAdd;
        if (holdsOld)
            return rcDelete;
        return 0;
    default:
        return 0;
    }
}

} // namespace

TLumImageWindowControl::TLumImageWindowControl(TImageWindowFrame& frame, TImageWindowDocument& document)
    : frame_(frame)
    , document_(document)
{
}

// Every form in this control's list was made by CreateLumWindow.
TLumImageWindow* TLumImageWindowControl::Window(const tagImageWindowInfo& entry)
{
    return static_cast<TLumImageWindow*>(entry.Form);
}

TLumImageWindow* TLumImageWindowControl::Window(int windowNumber)
{
    // Null stands for an unknown number as well as for an entry without a form, so callers need
    // one test only.
    tagImageWindowInfo* entry = Entry(windowNumber);
    return entry ? Window(*entry) : nullptr;
}

int TLumImageWindowControl::OpenWindow(int imageNumber, const NativePath& path, double depth)
{
    // Checked before a window is created, so that a full list leaves nothing to release.
    if (WindowCount() >= MaxWindows)
        return 0;
    tagImageWindowInfo entry;
    if (imageNumber == 0) {
        entry.ImageNumber = document_.FindImageAtDepth(wkLumWindow, depth);
        entry.Linked = 1;
        entry.EditMode = 16;
    } else if (imageNumber < 0) {
        // The sign only marks the link and is taken off here: -5 opens image 5 as linked.
        entry.ImageNumber = -imageNumber;
        entry.Linked = 1;
        entry.EditMode = 16;
    } else {
        // Linked and EditMode are not touched here, so an unlinked window has the values a new
        // tagImageWindowInfo starts with.
        entry.ImageNumber = imageNumber;
    }
    // Zoom index 7 and aspect index 1 both mean factor 1 in ZoomFactor and AspectFactor.
    entry.ZoomIndex = 7;
    entry.AspectIndex = 1;
    entry.ZoomLimit = 0;
    entry.AspectLimit = 2;
    entry.ViewMode = 1;
    // The range starts as a single depth; Holds then accepts just that depth until the bottom is
    // worked out.
    entry.TopDepth = depth;
    entry.BottomDepth = depth;
    TLumImageWindow* window = frame_.CreateLumWindow();
    if (!window)
        return 0;
    entry.Form = window;
    // The entry is not in the list yet, so its number is one more than the present count.
    window->SetTag(WindowCount() + 1);
    // A file the window cannot read leaves no empty window behind.
    if (window->OpenImage(path, entry.Linked ? 1 : 2) != 1) {
        window->Release();
        return 0;
    }
    // Appending last keeps the list free of half-opened windows: while OpenImage runs, neither
    // Entry nor WindowCount knows this one.
    return Append(entry);
}

void TLumImageWindowControl::StoreColorOffsets(int windowNumber, int red, int green, int blue)
{
    if (tagImageWindowInfo* entry = Entry(windowNumber)) {
        entry->RedOffset = red;
        entry->GreenOffset = green;
        entry->BlueOffset = blue;
    }
}

bool TLumImageWindowControl::SetColorOffsets(int windowNumber, int red, int green, int blue)
{
    tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry)
        return false;
    StoreColorOffsets(windowNumber, red, green, blue);
    // An entry without a form still keeps the offsets, and that counts as success.
    if (entry->Form)
        Window(*entry)->SetColorOffsets(red, green, blue);
    return true;
}

bool TLumImageWindowControl::ShareColorOffsets(int windowNumber)
{
    const tagImageWindowInfo* source = Entry(windowNumber);
    if (!source)
        return false;
    // A copy, so that nothing SetColorOffsets does during the loop can alter the offsets being
    // handed out.
    const tagImageWindowInfo from = *source;
    for (int n = 1; n <= WindowCount(); ++n) {
        if (n != windowNumber && Entry(n)->ImageNumber == from.ImageNumber)
            SetColorOffsets(n, from.RedOffset, from.GreenOffset, from.BlueOffset);
    }
    return true;
}

bool TLumImageWindowControl::NotifyRecordChange(
    int recordKind, int command, int numberBefore, int numberAfter, double oldDepth, double newDepth)
{
    // The pole diagram is redrawn for every change, even when no window shows the depth.
    document_.RedrawPoleDiagram();
    bool answer = true;
    for (int n = 1; n <= WindowCount(); ++n) {
        const tagImageWindowInfo& entry = *Entry(n);
        if (!entry.Linked || !entry.Form)
            continue;
        const int windowCommand = CommandFor(entry, command, oldDepth, newDepth);
        if (windowCommand != 0)
            answer = Window(entry)->RecordChanged(recordKind, windowCommand, numberBefore, numberAfter);
    }
    return answer;
}

bool TLumImageWindowControl::SetEditMode(int windowNumber, int mode)
{
    tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry)
        return false;
    // Stored before the window is asked, so the entry holds the new mode even when the window
    // answers false.
    entry->EditMode = mode;
    return !entry->Form || Window(*entry)->SetEditMode(mode);
}

bool TLumImageWindowControl::SetViewMode(int windowNumber, int mode)
{
    tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry)
        return false;
    entry->ViewMode = mode;
    return !entry->Form || Window(*entry)->SetViewMode(mode);
}

int TLumImageWindowControl::EditModeOf(int windowNumber) const
{
    const tagImageWindowInfo* entry = Entry(windowNumber);
    // The 0 for an unknown number looks the same as a stored mode 0.
    return entry ? entry->EditMode : 0;
}

int TLumImageWindowControl::ViewModeOf(int windowNumber) const
{
    const tagImageWindowInfo* entry = Entry(windowNumber);
    return entry ? entry->ViewMode : 0;
}

bool TLumImageWindowControl::CenterOnDepth(int windowNumber, double depth)
{
    // Noted before the window is scrolled, because Reactivate needs the child that was active
    // beforehand.
    const void* activeChild = frame_.ActiveChild();
    tagImageWindowInfo* entry = Entry(windowNumber);
    if (!entry || !entry->Form)
        return false;
    // Brings the bottom up to date, so that half is taken from the current span. For a range of 10
    // to 14 and a depth of 20, half is 2 and the new top 18; the second call then sets the bottom
    // that belongs to this top.
    RecomputeBottom(*entry);
    const double half = (entry->BottomDepth - entry->TopDepth) / 2;
    entry->TopDepth = depth - half;
    RecomputeBottom(*entry);
    if (entry->Linked) {
        // A depth outside every linked image keeps the image the window shows.
        const int image = document_.FindImageAtDepth(wkLumWindow, depth);
        if (image != 0)
            entry->ImageNumber = image;
    }
    int azimuth = 0;
    // These values stand if the document leaves them alone; with -90 the window is then scrolled
    // as for a hole that is not upward.
    int inclination = -90;
    // The direction is taken at the new top, whereas the image was looked up at the centre depth.
    document_.GetDirectionAtDepth(entry->TopDepth, azimuth, inclination);
    TLumImageWindow* window = Window(*entry);
    // Only an inclination of exactly 90 counts as upward.
    window->ScrollToDepth(inclination == 90, entry->TopDepth);
    frame_.Reactivate(activeChild, *window);
    return true;
}

bool TLumImageWindowControl::NotifyLink(int discontinuity, int width, double widthValue, int skipWindow)
{
    bool all = true;
    // A window that fails does not end the loop; the others still rebuild their marks. As numbers
    // start at 1, a skipWindow of 0 leaves none out.
    for (int n = 1; n <= WindowCount(); ++n) {
        const tagImageWindowInfo& entry = *Entry(n);
        if (n != skipWindow && entry.Linked && entry.Form && !Window(entry)->RefreshMarks())
            all = false;
    }
    return all;
}

bool TLumImageWindowControl::NotifyUnlink(int discontinuity, int skipWindow)
{
    // Linking and unlinking need the same work, since a window rebuilds its marks as a whole.
    return NotifyLink(discontinuity, 0, 0, skipWindow);
}

bool TLumImageWindowControl::NotifyAdjustChangeToOthers(int reason, double fromDepth, double toDepth)
{
    // Any other reason is accepted with true and reaches no window.
    if (reason != kDepthAdjustChanged && reason != kDirectionAdjustChanged)
        return true;
    for (int n = 1; n <= WindowCount(); ++n) {
        const tagImageWindowInfo& entry = *Entry(n);
        if (!entry.Linked || !entry.Form || frame_.IsActiveChild(*entry.Form))
            continue;
        if (reason == kDirectionAdjustChanged)
            Window(entry)->DirectionChanged();
        else
            Window(entry)->RefreshMarks();
    }
    return true;
}

bool TLumImageWindowControl::NotifyAdjustChange(int reason)
{
    // Unlike NotifyAdjustChangeToOthers, this includes the active child and filters no reasons:
    // whatever is not a direction change refreshes the marks.
    for (int n = 1; n <= WindowCount(); ++n) {
        const tagImageWindowInfo& entry = *Entry(n);
        if (!entry.Linked || !entry.Form)
            continue;
        if (reason == kDirectionAdjustChanged)
            Window(entry)->DirectionChanged();
        else
            Window(entry)->RefreshMarks();
    }
    return true;
}

bool TLumImageWindowControl::RotateView(int windowNumber, int direction)
{
    TLumImageWindow* window = Window(windowNumber);
    if (!window)
        return false;
    window->RotateByCode(direction);
    return true;
}

bool TLumImageWindowControl::GetZoomButtonStates(int windowNumber, bool& zoomIn, bool& zoomOut) const
{
    // A window held at 1/1 (a wide image in pixel display) zooms neither way.
    const tagImageWindowInfo* entry = Entry(windowNumber);
    // The limit 7 is what ReportedZoomLimits gives for a wide image. Using 7 as the outer bound
    // too leaves no step in either direction.
    const bool heldAtOne = entry != nullptr && entry->ZoomLimit == kHeldZoomIndex;
    return ZoomButtonStates(windowNumber, heldAtOne ? kHeldZoomIndex : kMostZoomedOut, zoomIn, zoomOut);
}

bool TLumImageWindowControl::HideRangeMask(int windowNumber)
{
    TLumImageWindow* window = Window(windowNumber);
    if (!window)
        return false;
    window->HideRangeMask();
    return true;
}

int TLumImageWindowControl::ShowDisplayOptions(int windowNumber)
{
    TLumImageWindow* window = Window(windowNumber);
    return window ? window->ShowDisplayOptions() : 0;
}

bool TLumImageWindowControl::CloseDuplicateWindows()
{
    // After a close, n stays put because the next window moves down to that number. With linked
    // images 4, 5, 4, 4 the third window closes, the former fourth becomes the third and closes
    // too, and 4, 5 remain. The loop relies on CloseWindow removing the entry; one that stayed
    // would be found again without end.
    int n = 1;
    while (n <= WindowCount()) {
        const tagImageWindowInfo& entry = *Entry(n);
        bool duplicate = false;
        // Unlinked windows are never closed here, nor do they make a later linked window a
        // duplicate.
        if (entry.Linked) {
            for (int earlier = 1; earlier < n && !duplicate; ++earlier)
                duplicate = Entry(earlier)->Linked && Entry(earlier)->ImageNumber == entry.ImageNumber;
        }
        if (duplicate)
            CloseWindow(n);
        else
            ++n;
    }
    return true;
}
