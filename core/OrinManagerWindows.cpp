/*
 * Tracks which child window is active and sends commands to the control that owns it. Forms are
 * sorted into kinds by class name, and ActiveKind supplies the kind and number that window
 * commands start from. ChildActivated records the active child and the last Lum windows, which
 * depth linking relies on later, and reports button states through Tell. Opening and closing also
 * keep the file manager's links in step: a file opened on its own takes a slot that closing gives
 * back. Sheet printing, record refreshes and add-on calls are handled here too.
 */
#include "core/OrinManager.h"

#include "core/DataManager.h"
#include "core/DocumentSeams.h"
#include "core/FileManager.h"
#include "core/OrinAddOnInterface.h"
#include "images/BitmapWindowControl.h"
#include "images/KivImageWindowControl.h"
#include "images/LumImageWindowControl.h"
#include "model/AdjustManagers.h"
#include "model/DiscontinuityManager.h"
#include "model/LumImageHeader.h"
#include "model/MainCommandCodes.h"
#include "model/WidthManager.h"

namespace {

struct KindByClass {
    const char* className;
    int kind;
};

// The first row that fits wins, and InheritsFrom also accepts derived classes. A class derived
// from another one in the table must therefore stand above it.
constexpr KindByClass kKinds[] = {
    { "TImageWndLUM", wkLumWindow },
    { "TImageWndKIV", wkKivWindow },
    { "TImageWndBMP", wkBitmapWindow },
    { "TSheetCorrectDepth", wkDepthSheet },
    { "TSheetCorrectDirDip", wkDirectionSheet },
    { "TSheetMesCrack", wkDiscontinuitySheet },
    { "TSheetMesWidth", wkWidthSheet },
    { "TDocInformation", wkAnalysisInfo },
    { "TAppMain", wkMainWindow },
};

bool IsImageKind(int kind)
{
    return kind == wkLumWindow || kind == wkKivWindow || kind == wkBitmapWindow;
}

// Depends on the data window kinds being consecutive, from wkAnalysisInfo to wkDiscontinuitySheet.
// A kind added between them also needs a case in MemberOfKind, or it maps to dwNone.
bool IsDataKind(int kind)
{
    return kind >= wkAnalysisInfo && kind <= wkDiscontinuitySheet;
}

// The data-window control's member for a data window kind.
int MemberOfKind(int kind)
{
    switch (kind) {
    case wkAnalysisInfo:
        return dwAnalysisInfo;
    case wkDepthSheet:
        return dwDepthSheet;
    case wkDirectionSheet:
        return dwDirectionSheet;
    case wkWidthSheet:
        return dwWidthSheet;
    case wkDiscontinuitySheet:
        return dwDiscontinuitySheet;
    default:
        return dwNone;
    }
}

bool IsThreeD(int viewMode)
{
    return viewMode == 17 || viewMode == 18;
}

} // namespace

// The factories of the program make the real controls; a factory that
// makes other ones leaves these operations without a window to act on.
TLumImageWindowControl* TOrinManager::LumControl() const
{
    // The cast of a null pointer is null as well, so one test by the caller covers both a missing
    // control and one of another type.
    return dynamic_cast<TLumImageWindowControl*>(lumWindows_.get());
}
TKivImageWindowControl* TOrinManager::KivControl() const
{
    return dynamic_cast<TKivImageWindowControl*>(kivWindows_.get());
}
TBitmapWindowControl* TOrinManager::BitmapControl() const
{
    return dynamic_cast<TBitmapWindowControl*>(bitmapWindows_.get());
}
// Gives the base class without a cast, so it works with whatever control the factory made. Data
// windows and unknown kinds give null.
TLumImageWindowControlBase* TOrinManager::ImageControl(int kind) const
{
    return kind == wkLumWindow   ? lumWindows_.get()
        : kind == wkKivWindow    ? kivWindows_.get()
        : kind == wkBitmapWindow ? bitmapWindows_.get()
                                 : nullptr;
}
// Null until data_ exists, and possibly after, so callers test the result each time.
TDataManager* TOrinManager::Store() const
{
    return data_ ? data_->DataStore() : nullptr;
}
TFileManager* TOrinManager::Files() const
{
    return data_ ? data_->FileStore() : nullptr;
}

// Forgets window numbers and the child pointer together, since they refer to the same set of
// windows. Resetting both guards lets linking start afresh.
void TOrinManager::ClearWindowState()
{
    activeChild_ = nullptr;
    lastLumNumber_ = 0;
    lastLinkedLumNumber_ = 0;
    viewSync_ = 0;
    sheetGuard_ = false;
}

int TOrinManager::GetWindowKind(const TChildFormSeam* form, int* windowNumber) const
{
    if (!form)
        return wkOther;
    for (const KindByClass& entry : kKinds) {
        if (form->InheritsFrom(entry.className)) {
            // Only image windows have their Tag reported as a number. For other forms windowNumber
            // stays as it was, so callers set it to 0 beforehand.
            if (windowNumber && IsImageKind(entry.kind))
                *windowNumber = form->Tag();
            return entry.kind;
        }
    }
    return wkOther;
}

int TOrinManager::GetActiveWindow(TChildFormSeam*& form)
{
    TChildFormSeam* active = main_.ActiveMdiChild();
    // When the main window reports no active child, the remembered one stands in. ForgetChild
    // keeps that pointer from outliving its form.
    form = active ? active : activeChild_;
    return GetWindowKind(form);
}

// The usual first step of a window command. The number is 0 unless an image window is active.
int TOrinManager::ActiveKind(int& windowNumber)
{
    windowNumber = 0;
    TChildFormSeam* form = nullptr;
    GetActiveWindow(form);
    const int kind = GetWindowKind(form, &windowNumber);
    return kind;
}

void TOrinManager::SetActiveChild(TChildFormSeam* form)
{
    activeChild_ = form;
    Tell(mccChildActivated, 0);
    // The sign of the tag selects the print commands: negative for data windows, 0 or more for
    // images. Without a form only the activation is reported.
    if (form)
        Tell(form->Tag() >= 0 ? mccPrintImageOnly : mccPrintDataOnly, 0);
}

// Asks the control that owns the window which zoom directions are still possible. Both states stay
// off if there is no such control. outFirst changes only the order of the two messages.
void TOrinManager::SendZoomStates(int kind, int windowNumber, bool outFirst)
{
    bool zoomIn = false;
    bool zoomOut = false;
    if (kind == wkLumWindow && LumControl())
        LumControl()->GetZoomButtonStates(windowNumber, zoomIn, zoomOut);
    else if (kind == wkKivWindow && KivControl())
        KivControl()->GetZoomButtonStates(windowNumber, zoomIn, zoomOut);
    else if (kind == wkBitmapWindow && BitmapControl())
        BitmapControl()->GetZoomButtonStates(windowNumber, zoomIn, zoomOut);
    if (outFirst) {
        Tell(mccZoomOutButton, zoomOut ? 1 : 0);
        Tell(mccZoomInButton, zoomIn ? 1 : 0);
    } else {
        Tell(mccZoomInButton, zoomIn ? 1 : 0);
        Tell(mccZoomOutButton, zoomOut ? 1 : 0);
    }
}

void TOrinManager::ChildActivated()
{
    if (main_.MdiChildCount() == 0 || !documentOpen_)
        return;
    TChildFormSeam* child = main_.ActiveMdiChild();
    int number = 0;
    const int kind = GetWindowKind(child, &number);
    // The colour dialog is touched only when the child really changes, not when the same one is
    // activated again.
    if (child != activeChild_) {
        activeChild_ = child;
        if (kind == wkLumWindow && colorDialogShown_)
            ShowColorAdjust();
        else if (kind != wkLumWindow)
            windowFactory_.HideColorAdjustDialog();
    }

    if (IsDataKind(kind)) {
        Tell(mccChildActivated, 0);
        Tell(mccPrintDataOnly, 0);
    } else if (kind == wkLumWindow) {
        Tell(mccPrintImageOnly, 0);
        lastLumNumber_ = number;
        TLumImageWindowControl* lum = LumControl();
        TFileManager* files = Files();
        // A Lum window outside the link table updates lastLumNumber_ only. The sheets thus go on
        // moving the last linked window, whose depths match their records.
        if (lum && files && files->IsLinkTabled(lum->ImageNumberOf(number))) {
            lastLinkedLumNumber_ = number;
            Tell(mccLinkedLumWindow, 1);
            Tell(mccEditMode, lum->EditModeOf(number));
        }
        Tell(mccShowImageOption, 0);
        Tell(mccViewButtons, 1);
        Tell(mccRotation, lum && lastLumNumber_ != 0 && IsThreeD(lum->ViewModeOf(number)) ? 1 : 0);
        SendZoomStates(kind, number, false);
    } else if (kind == wkKivWindow || kind == wkBitmapWindow) {
        Tell(mccPrintImageOnly, 0);
        Tell(mccChildActivated, 0);
        SendZoomStates(kind, number, false);
    } else {
        Tell(mccChildActivated, 0);
        if (activeChild_)
            Tell(activeChild_->Tag() < 0 ? mccPrintDataOnly : mccPrintImageOnly, 0);
    }
}

// Works in two directions. A mode reported by a window is shown in the main window, while one
// chosen in the main window goes to the active Lum window. Keeping the two apart stops a mode from
// being echoed back to its source.
void TOrinManager::SetEditMode(int sourceKind, int mode)
{
    if (sourceKind != wkMainWindow) {
        Tell(mccEditMode, mode);
        return;
    }
    int number = 0;
    if (ActiveKind(number) == wkLumWindow && LumControl())
        LumControl()->SetEditMode(number, mode);
}

void TOrinManager::SetViewMode(int sourceKind, int mode)
{
    if (sourceKind != wkMainWindow) {
        Tell(mccViewMode, mode);
    } else {
        int number = 0;
        // Leaves before the rotation message, so the buttons do not change when no window took the
        // mode.
        if (ActiveKind(number) != wkLumWindow || !LumControl())
            return;
        LumControl()->SetViewMode(number, mode);
    }
    // Mode 1 switches rotation off, and other modes switch it on, whichever side the change came
    // from.
    Tell(mccRotation, mode != 1 ? 1 : 0);
}

bool TOrinManager::CloseWindow(int kind, int windowNumber)
{
    if (IsDataKind(kind))
        return dataWindows_ && dataWindows_->CloseDataWindow(MemberOfKind(kind));
    TLumImageWindowControlBase* control = ImageControl(kind);
    if (!control)
        return false;
    // The image number has to be read while the window still exists. A file outside the link table
    // belongs to this window alone, so its slot is freed; a linked image keeps its slot for later.
    const int image = control->ImageNumberOf(windowNumber);
    TFileManager* files = Files();
    if (files && image > 0 && !files->IsLinkTabled(image))
        files->RemoveLink(image);
    return control->CloseWindow(windowNumber);
}

// The kind comes from the caller but the number from the active child, and it is 0 if that child
// is not an image window. CloseActiveChild passes the child's own kind, so there the two agree.
bool TOrinManager::CloseActiveChildOfKind(int kind)
{
    int number = 0;
    TChildFormSeam* active = main_.ActiveMdiChild();
    GetWindowKind(active, &number);
    return CloseWindow(kind, number);
}

bool TOrinManager::CloseActiveChild()
{
    TChildFormSeam* active = main_.ActiveMdiChild();
    return CloseActiveChildOfKind(GetWindowKind(active));
}

bool TOrinManager::OpenWindowOfKind(int kind)
{
    if (IsDataKind(kind)) {
        if (!dataWindows_)
            return false;
        // A data window that is already open is left as it is and counts as success.
        if (!dataWindows_->IsDataWindowOpen(MemberOfKind(kind)))
            dataWindows_->OpenDataWindow(MemberOfKind(kind), documentPath_.Text());
        return true;
    }
    if (kind == wkLumWindow) {
        TLumImageWindowControl* lum = LumControl();
        TDataManager* store = Store();
        TFileManager* files = Files();
        if (!lum || !store || !files)
            return false;
        NativePath path;
        const int position = ChooseLumImage(path, true);
        if (position < 0)
            return false;
        // The window shows the file manager's image of the chosen link.
        const int image = FileNumberOfLink(position + 1);
        if (image <= 0)
            return false;
        // The window starts at the document's top depth here, whereas OpenImageWindow uses the
        // link's own Values[0].
        const int window = lum->OpenWindow(-image, path, store->GetTopDepth());
        if (window <= 0)
            return false;
        tagLumImageHeader header {};
        if (files->ReadHeader(image, header))
            lum->StoreColorOffsets(window, header.colorRed, header.colorGreen, header.colorBlue);
        return true;
    }
    if (kind == wkBitmapWindow) {
        // An untitled bitmap window needs pixels, so SetBitmapSource must have succeeded first.
        if (bitmapSource_.empty() || !BitmapControl())
            return false;
        return BitmapControl()->OpenUntitledWindow();
    }
    return false;
}

bool TOrinManager::OpenFileWindow(int kind, const NativePath& path)
{
    // Data windows show the document itself, so path is ignored for them. An unknown kind gives
    // false.
    if (!IsImageKind(kind))
        return IsDataKind(kind) && OpenWindowOfKind(kind);
    TFileManager* files = Files();
    TLumImageWindowControlBase* control = ImageControl(kind);
    if (!files || !control)
        return false;
    // The file needs a slot before the window opens, because the window is opened with that
    // number. If opening fails the slot is given back below, or it would stay taken with no window
    // to free it.
    const int link = files->AddLink(path);
    if (link <= 0)
        return false;
    const double top = Store() ? Store()->GetTopDepth() : 0;
    if (control->OpenWindow(link, path, top) > 0)
        return true;
    files->RemoveLink(link);
    return false;
}

void TOrinManager::ShowBitmapWindow(int imageNumber)
{
    if (BitmapControl())
        BitmapControl()->FocusOrOpenWindow(imageNumber);
}

bool TOrinManager::SetBitmapSource(const void* bitmap, int width, int height)
{
    using namespace OrinAddOn;
    // The limits are checked before anything is stored, so a refused bitmap leaves the former one
    // in place.
    if (!bitmap || width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return false;
    // The caller's memory may go as soon as it returns.
    const auto* bytes = static_cast<const unsigned char*>(bitmap);
    // The sides are widened to size_t before multiplying, so the product is not formed in int. A
    // bitmap of 100 by 50 takes 5000 times kBitmapBytesPerPixel bytes, and the caller must supply
    // that many.
    bitmapSource_.assign(bytes, bytes + std::size_t(width) * std::size_t(height) * kBitmapBytesPerPixel);
    bitmapWidth_ = width;
    bitmapHeight_ = height;
    return true;
}

// Takes the zoom step as a member pointer of the base class, so ZoomIn and ZoomOut share one path
// for all three image kinds. The buttons are refreshed afterwards, since the step may have reached
// a limit.
void TOrinManager::ZoomActive(void (TLumImageWindowControlBase::*zoom)(int windowNumber))
{
    int number = 0;
    const int kind = ActiveKind(number);
    TLumImageWindowControlBase* control = ImageControl(kind);
    if (!control)
        return;
    (control->*zoom)(number);
    SendZoomStates(kind, activeChild_ ? activeChild_->Tag() : number, true);
}

void TOrinManager::ZoomIn()
{
    ZoomActive(&TLumImageWindowControlBase::ZoomIn);
}

void TOrinManager::ZoomOut()
{
    ZoomActive(&TLumImageWindowControlBase::ZoomOut);
}

void TOrinManager::RotateRight()
{
    int number = 0;
    // Direction 2 turns right and 1 turns left.
    if (ActiveKind(number) == wkLumWindow && LumControl())
        LumControl()->RotateView(number, 2);
}

void TOrinManager::RotateLeft()
{
    int number = 0;
    if (ActiveKind(number) == wkLumWindow && LumControl())
        LumControl()->RotateView(number, 1);
}

// The dialog opens even without an active Lum window and then shows offsets of 0. The flag makes
// ChildActivated show it again for the next Lum window.
void TOrinManager::ShowColorAdjust()
{
    int number = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    if (ActiveKind(number) == wkLumWindow && LumControl())
        LumControl()->GetColorOffsets(number, red, green, blue);
    colorDialogShown_ = true;
    windowFactory_.ShowColorAdjustDialog(red, green, blue, number);
}

void TOrinManager::ShowImageDisplayOptions()
{
    int number = 0;
    if (ActiveKind(number) == wkLumWindow && LumControl())
        LumControl()->ShowDisplayOptions(number);
}

void TOrinManager::PrintSheet(int sheetType, const std::string& title, const std::string& subtitle,
    int firstRow, int lastRow, bool shortNames, bool collate, int startPage, int rowsPerPage)
{
    if (sheetType < 1 || sheetType > 5)
        return;
    // Sheet types 2 to 5 have rows to count. Type 1 has none, so its count stays 0.
    int count = 0;
    if (TDataManager* store = Store()) {
        switch (sheetType) {
        case 2:
            count = store->DepthAdjust()->GetCount();
            break;
        case 3:
            count = store->DirectionAdjust()->GetCount();
            break;
        case 4:
            count = store->Widths()->GetCount();
            break;
        case 5:
            count = store->Discontinuities()->GetCount();
            break;
        default:
            break;
        }
    }
    // A lastRow of 0 or less asks for the whole sheet. With 20 records that gives rows 1 to 20,
    // and a request for rows 5 to 50 is cut to 5 to 20.
    if (lastRow <= 0) {
        firstRow = 1;
        lastRow = count;
    } else {
        // Only the document's own rows print.
        firstRow = std::max(firstRow, 1);
        lastRow = std::min(lastRow, count);
    }
    // The printer goes (ending a job still open) and then the cursor
    // comes back, also when the printing throws.
    struct BusyCursor {
        TMainWindowSeam& main;
        explicit BusyCursor(TMainWindowSeam& m)
            : main(m)
        {
            main.SetBusy(true);
        }
        ~BusyCursor() { main.SetBusy(false); }
    } busy(main_);
    // Declared after busy because locals are destroyed in reverse order, which gives the sequence
    // described above.
    std::unique_ptr<TSheetPrintSeam> printer = windowFactory_.CreateSheetPrinter(sheetType);
    if (!printer)
        return;
    // The settings go in before the job begins. Short names are passed on for type 5 alone, the
    // discontinuity sheet.
    printer->SetCollate(collate);
    printer->SetRowsPerPage(rowsPerPage);
    if (sheetType == 5)
        printer->SetShortNames(shortNames);
    printer->BeginSheetPrint();
    printer->Setup(title, subtitle, startPage, firstRow, lastRow);
    printer->PrintBody();
    printer->EndSheetPrint();
}

// Tells the sheets that rows 1 to the record count have changed, so they are redrawn whole, then
// the Lum windows and the pole diagram. Without a store the count is 0 and the range is empty.
void TOrinManager::RefreshRecordViews()
{
    main_.SetBusy(true);
    if (dataWindows_) {
        TDataManager* data = Store();
        dataWindows_->NotifyAdjustmentChanged(
            dwDiscontinuitySheet, 31, 1, data ? data->Discontinuities()->GetCount() : 0);
        dataWindows_->NotifyAdjustmentChanged(dwWidthSheet, 31, 1, data ? data->Widths()->GetCount() : 0);
    }
    if (lumWindows_)
        lumWindows_->NotifyAdjustChange(31);
    windowFactory_.RedrawPoleDiagram();
    main_.SetBusy(false);
}

bool TOrinManager::ShowPaiDiagram()
{
    return documentOpen_ && windowFactory_.ShowPaiDiagram();
}

void TOrinManager::ReleasePaiDiagramForm()
{
    windowFactory_.ReleasePaiDiagram();
}

intptr_t TOrinManager::PassActiveFormToAddOns()
{
    // Add-ons get the remembered child, which may be null, and not the main window's current one.
    // Without add-ons the result is 0.
    return addOns_ ? addOns_->PassActiveForm(activeChild_) : 0;
}

intptr_t TOrinManager::PrintAddOnForm()
{
    return addOns_ ? addOns_->PrintForm(activeChild_) : 0;
}
