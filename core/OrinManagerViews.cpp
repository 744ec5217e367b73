/*
 * Serves the requests that tie image windows, data sheets and the document's image links together.
 * Three numberings meet here: a link's 1-based position in the data store, the file manager's
 * image number, and a control's window number. FileNumberOfLink turns the first into the second,
 * and a control's ImageNumberOf turns the third into the second. Operations on the current window
 * begin with ActiveKind, then pass its number to the matching control. SetViewDepth and
 * ShowRowInImage drive each other's windows, so they share sheetGuard_ and, for Kiv windows,
 * viewSync_ to keep one scroll from setting off another.
 */
#include "core/OrinManager.h"

#include "core/DataManager.h"
#include "core/DocumentSeams.h"
#include "core/FileManager.h"
#include "files/ImageLinkInfo.h"
#include "images/BitmapWindowControl.h"
#include "images/KivImageWindowControl.h"
#include "images/LumImageWindowControl.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumImageHeader.h"
#include "model/MainCommandCodes.h"
#include "model/WidthManager.h"
#include "platform/Prompts.h"

#include <cstring>
#include <vector>

namespace {

// Values takes no part in the comparison, so two links that name the same file with different
// Values count as one. Folder and FileName must be terminated strings, since strcmp reads up to
// the zero byte.
bool SameLink(const tagImageLinkInfo& a, const tagImageLinkInfo& b)
{
    return a.Kind == b.Kind && a.ImageNumber == b.ImageNumber && std::strcmp(a.Folder, b.Folder) == 0
        && std::strcmp(a.FileName, b.FileName) == 0;
}

// Moves `number` to the store's next visible record of `kind`; false when
// there is no store (number kept) or no further record.
bool NextVisibleIndex(TDataManager* store, int32_t kind, int& number)
{
    if (!store)
        return false;
    // The caller's number has no influence on the search: next starts at 0 on each call, so the
    // place in the iteration is the store's to keep. At the end number becomes 0, because the
    // answer is copied before it is tested.
    int32_t next = 0;
    store->NextRecordIndex(kind, next);
    number = next;
    return next != 0;
}

} // namespace

// Reads the link from the store and looks for an equal one in the file manager's slots, 1 to
// kSlots. Empty slots come back null and are passed over. The lowest match wins, so equal links
// share one image number, and 0 means that there is none.
int TOrinManager::FileNumberOfLink(int n) const
{
    TDataManager* store = Store();
    TFileManager* files = Files();
    tagImageLinkInfo link {};
    if (!store || !files || !store->GetImageLink(n, link))
        return 0;
    for (int number = 1; number <= TFileManager::kSlots; ++number) {
        const tagImageLinkInfo* held = files->Link(number);
        if (held && SameLink(*held, link))
            return number;
    }
    return 0;
}

bool TOrinManager::GetImageLink(int n, tagImageLinkInfo& record)
{
    TDataManager* store = Store();
    return store && store->GetImageLink(n, record);
}

int TOrinManager::GetImageLinkCount()
{
    TDataManager* store = Store();
    // A closed document counts as having no links, even while the store still exists.
    return documentOpen_ && store ? store->GetImageLinkCount() : 0;
}

// Returns the zero-based position of the chosen link, or -1 with path unchanged. The three lists
// grow together, so one row index fits them all. With links Bmp, Lum, Lum and lumOnly set,
// positions holds 1 and 2; choosing row 1 returns 2, which is link 3 in the store's counting.
int TOrinManager::ChooseLumImage(NativePath& path, bool lumOnly)
{
    TDataManager* store = Store();
    if (!store)
        return -1;
    std::vector<int> positions;
    std::vector<NativePath> paths;
    std::vector<TImageChoiceRow> rows;
    const int count = store->GetImageLinkCount();
    for (int n = 1; n <= count; ++n) {
        tagImageLinkInfo link {};
        if (!store->GetImageLink(n, link) || (lumOnly && link.Kind != kLumLink))
            continue;
        positions.push_back(n - 1);
        paths.push_back(LinkNativePath(link));
        rows.push_back({ LinkDisplayText(link), link.Values[0], link.Values[1] });
    }
    if (rows.empty())
        return -1;
    // A single candidate is taken without asking. A row outside the list, such as a negative one,
    // counts as no choice.
    const int row = rows.size() == 1 ? 0 : windowFactory_.ChooseImage(rows);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return -1;
    path = paths[row];
    return positions[row];
}

void TOrinManager::OpenImageWindow(int n)
{
    TDataManager* store = Store();
    TFileManager* files = Files();
    tagImageLinkInfo link {};
    if (!store || !files || !store->GetImageLink(n, link))
        return;
    const NativePath path = LinkNativePath(link);
    // The store knows the link, but windows are opened by the file manager's number. A link that
    // has no slot there opens nothing.
    const int image = FileNumberOfLink(n);
    if (image <= 0)
        return;
    if (link.Kind == kLumLink) {
        TLumImageWindowControl* lum = LumControl();
        if (!lum || !files->IsLinkTabled(image))
            return;
        tagLumImageHeader header {};
        const bool haveHeader = files->ReadHeader(image, header);
        // The image number goes in negated, image 3 as -3, just as in OpenWindowOfKind, while
        // OpenFileWindow passes an added file's number as it is. Keep the sign when changing
        // either call.
        const int window = lum->OpenWindow(-image, path, link.Values[0]);
        // Offsets need a window to belong to, so they are stored after opening, and only if the
        // header could be read. Otherwise the control keeps its own values.
        if (window > 0 && haveHeader)
            lum->StoreColorOffsets(window, header.colorRed, header.colorGreen, header.colorBlue);
    } else if (link.Kind == kKivLink) {
        TKivImageWindowControl* kiv = KivControl();
        if (!kiv)
            return;
        int number = 0;
        // With a Lum window in front, a Kiv image that is already open is just focused. In the
        // other cases the linked window is opened with its path and Values[0].
        if (ActiveKind(number) == wkLumWindow && kiv->IsImageOpen(image))
            kiv->FocusOrOpenWindow(image);
        else
            kiv->OpenLinkedWindow(image, path, link.Values[0]);
    } else if (link.Kind == kBmpLink || link.Kind == kTifLink) {
        if (BitmapControl())
            BitmapControl()->OpenWindow(image, path, link.Values[0]);
    }
}

// Answers for Lum, Bmp and Tif links only; another kind, Kiv included, gives false. Bmp and Tif
// share the bitmap control.
bool TOrinManager::IsImageWindowOpen(int linkKind, int imageNumber)
{
    if (linkKind == kLumLink)
        return lumWindows_ && lumWindows_->IsImageOpen(imageNumber);
    if (linkKind == kBmpLink || linkKind == kTifLink)
        return bitmapWindows_ && bitmapWindows_->IsImageOpen(imageNumber);
    return false;
}

bool TOrinManager::IsImageLinked(int lumWindowNumber)
{
    TFileManager* files = Files();
    return files && lumWindows_ && files->IsLinkTabled(lumWindows_->ImageNumberOf(lumWindowNumber));
}

int TOrinManager::FindImageAtDepth(int windowKind, double depth)
{
    TFileManager* files = Files();
    return files ? files->ImageAtDepth(windowKind, depth) : 0;
}

int TOrinManager::ImageAtWindowTop(int windowKind, int windowNumber)
{
    double top = 0;
    double bottom = 0;
    // When the range cannot be read the search uses depth 0, whatever the failed call may have
    // left in top.
    if (!lumWindows_ || !lumWindows_->GetDepthRange(windowNumber, top, bottom))
        top = 0;
    return ImageAtDepthForWindow(windowKind, windowNumber, top);
}

int TOrinManager::ImageAtDepthForWindow(int windowKind, int windowNumber, double depth)
{
    TFileManager* files = Files();
    if (!files || windowKind == wkKivWindow)
        return 0;
    TLumImageWindowControlBase* control = ImageControl(windowKind);
    if (!control)
        return 0;
    const int image = control->ImageNumberOf(windowNumber);
    // A linked image is one of several along the depth axis, so the file manager looks up which
    // one lies at this depth. An image outside the link table stands alone and is the answer at
    // any depth.
    return files->IsLinkTabled(image) ? files->ImageAtDepth(windowKind, depth) : image;
}

bool TOrinManager::GetWindowDepthRange(int lumWindowNumber, double& top, double& bottom)
{
    return lumWindows_ && lumWindows_->GetDepthRange(lumWindowNumber, top, bottom);
}

// Moves the Lum view to a depth on behalf of the active window. With a Kiv window in front only
// the Lum window follows; otherwise the sheets are scrolled to the first record in view too, if
// linking is on.
void TOrinManager::SetViewDepth(double top)
{
    TLumImageWindowControl* lum = LumControl();
    TDataManager* store = Store();
    if (!lum || !store)
        return;
    int number = 0;
    const int kind = ActiveKind(number);
    if (kind != wkKivWindow) {
        viewSync_ = 0;
        // Only a Lum window's own number addresses a Lum window; a sheet or
        // another control moves the Lum window that sheets scroll.
        const int window = kind == wkLumWindow ? number : lastLinkedLumNumber_;
        lum->SetTopDepth(window, top);
        const double bottom = lum->ViewBottomDepth(window, top);
        // While the guard is set ShowRowInImage returns 0 at once, so a sheet scrolled from here
        // cannot move the image again.
        if (linkImageAndSheet_ && !sheetGuard_ && dataWindows_) {
            sheetGuard_ = true;
            int first = 0;
            int last = 0;
            // The sheet that is itself active is left alone, or it would jump under the user's
            // hands. The other one goes to the first record between top and bottom, if there is
            // one.
            if (kind != wkDiscontinuitySheet
                && store->Discontinuities()->GetRangeIndexes(top, bottom, first, last) != 0 && first >= 1)
                dataWindows_->ShowRecordInSheet(1, first);
            // Cleared so that an index found for the discontinuities cannot pass as a width
            // record.
            first = last = 0;
            if (kind != wkWidthSheet && store->Widths()->GetRangeIndexes(top, bottom, first, last) != 0
                && first >= 1)
                dataWindows_->ShowRecordInSheet(2, first);
            sheetGuard_ = false;
        }
        // The bottom comes first in this call, the reverse of GetRangeIndexes.
        store->BeginIteration(bottom, top);
        return;
    }
    // viewSync_ tells how deeply calls are nested. A call from outside finds 0 and centres the Lum
    // window. If that leads back here, the inner call finds 1, sets the exact top and restarts the
    // iteration; a call from within that one finds 2 and does nothing. Each level puts back the
    // value it found.
    if (viewSync_ == 0) {
        viewSync_ = 1;
        lum->CenterOnDepth(lastLinkedLumNumber_, top);
        viewSync_ = 0;
    } else if (viewSync_ == 1) {
        viewSync_ = 2;
        lum->SetTopDepth(lastLinkedLumNumber_, top);
        const double bottom = lum->ViewBottomDepth(lastLinkedLumNumber_, top);
        store->BeginIteration(bottom, top);
        viewSync_ = 1;
    }
}

int TOrinManager::ShowRowInImage(int row)
{
    int number = 0;
    const int kind = ActiveKind(number);
    // Only the width and discontinuity sheets have rows to show. For other windows nothing moves
    // and the result is the active kind less 5.
    if (kind != wkWidthSheet && kind != wkDiscontinuitySheet)
        return kind - 5;
    TLumImageWindowControl* lum = LumControl();
    TDataManager* store = Store();
    if (!linkImageAndSheet_ || sheetGuard_ || !lum || !store)
        return 0;
    // Centring may come back through SetViewDepth, which leaves the sheets alone while this is
    // set. It must be cleared on the way out, or linking would stay off.
    sheetGuard_ = true;
    bool centred = false;
    if (kind == wkWidthSheet) {
        // Rows count from 1. One outside the records leaves centred false, so the result is 0 and
        // the image stays put.
        if (row >= 1 && row <= store->Widths()->GetCount())
            centred = lum->CenterOnDepth(lastLinkedLumNumber_, store->Widths()->GetMeanDepth(row));
    } else if (row >= 1 && row <= store->Discontinuities()->GetCount()) {
        centred = lum->CenterOnDepth(lastLinkedLumNumber_, store->Discontinuities()->GetRecordedDepth(row));
    }
    sheetGuard_ = false;
    return centred ? 1 : 0;
}

bool TOrinManager::SetImageViewSize(int height, int width)
{
    int number = 0;
    return ActiveKind(number) == wkLumWindow && lumWindows_
        && lumWindows_->SetViewSize(number, height, width);
}

// aspectIndex matters to a Lum window only. The zoom buttons are refreshed only after the control
// has accepted the change.
bool TOrinManager::SetZoom(int zoomIndex, int aspectIndex)
{
    int number = 0;
    const int kind = ActiveKind(number);
    bool accepted = false;
    if (kind == wkLumWindow && lumWindows_)
        accepted = lumWindows_->SetZoom(number, zoomIndex, aspectIndex);
    else if (kind == wkKivWindow && KivControl())
        accepted = KivControl()->SetZoomIndex(number, zoomIndex);
    else if (kind == wkBitmapWindow && BitmapControl())
        accepted = BitmapControl()->SetZoomIndex(number, zoomIndex);
    if (accepted)
        SendZoomStates(kind, activeChild_ ? activeChild_->Tag() : number, false);
    return accepted;
}

bool TOrinManager::SetZoomLimits(int zoomLimit, int aspectLimit)
{
    int number = 0;
    return ActiveKind(number) == wkLumWindow && lumWindows_
        && lumWindows_->SetZoomLimits(number, zoomLimit, aspectLimit);
}

// For a Lum window 1 or 0 tells whether the offsets were taken. With another window in front
// nothing is set and its kind comes back instead.
int TOrinManager::SetColorOffsets(int red, int green, int blue)
{
    int number = 0;
    const int kind = ActiveKind(number);
    if (kind == wkLumWindow && LumControl())
        return LumControl()->SetColorOffsets(number, red, green, blue) ? 1 : 0;
    return kind;
}

bool TOrinManager::SaveColorOffsets()
{
    int number = 0;
    const int kind = ActiveKind(number);
    // These windows have no offsets to save, so the request counts as done.
    if (kind == wkKivWindow || kind == wkBitmapWindow)
        return true;
    TLumImageWindowControl* lum = LumControl();
    TFileManager* files = Files();
    if (kind != wkLumWindow || !lum || !files)
        return false;
    int red = 0;
    int green = 0;
    int blue = 0;
    // The file is written first. Only when that succeeds are the offsets shared, so a failed save
    // changes no other window.
    if (!lum->GetColorOffsets(number, red, green, blue)
        || !files->SaveColorOffsets(lum->ImageNumberOf(number), red, green, blue))
        return false;
    lum->ShareColorOffsets(number);
    return true;
}

int TOrinManager::GetNextKivFrame(double& top, double& bottom, double& left, double& right)
{
    TDataManager* store = Store();
    return store ? store->GetNextKivFrame(top, bottom, left, right) : 0;
}

int TOrinManager::GetKivFrame(int n, double& top, double& bottom, double& left, double& right)
{
    TDataManager* store = Store();
    return store ? store->GetKivFrame(n, top, bottom, left, right) : 0;
}

// n is a link position, while the Kiv window is found by image number, hence the translation. A
// result of 0 from the store leaves the document unmodified and the window as it was.
int TOrinManager::SetKivFrame(int n, double top, double bottom, double left, double right)
{
    TDataManager* store = Store();
    if (!store)
        return 0;
    const int result = store->SetKivFrame(n, top, bottom, left, right);
    if (result == 0)
        return 0;
    SetModified();
    const int image = FileNumberOfLink(n);
    // The window is refreshed around the frame's middle: top 10, bottom 12, left 0 and right 90
    // give 11 and 45.
    if (KivControl() && image > 0)
        KivControl()->RefreshWindow(image, (top + bottom) / 2, (left + right) / 2);
    return result;
}

void TOrinManager::SetCaptureRect(int left, int top, int width, int height)
{
    // A left of -1 asks for the whole client area of the active child, and the other arguments are
    // ignored. With no active child the origin becomes 0, 0 but the former width and height stay.
    if (left != -1) {
        captureLeft_ = left;
        captureTop_ = top;
        captureWidth_ = width;
        captureHeight_ = height;
        return;
    }
    captureLeft_ = 0;
    captureTop_ = 0;
    if (TChildFormSeam* child = main_.ActiveMdiChild()) {
        captureWidth_ = child->ClientWidth();
        captureHeight_ = child->ClientHeight();
    }
}

void TOrinManager::GetCaptureRect(int& left, int& top, int& width, int& height) const
{
    left = captureLeft_;
    top = captureTop_;
    width = captureWidth_;
    height = captureHeight_;
}

bool TOrinManager::SetImageLinks(int count, const tagImageLinkInfo* records)
{
    TDataManager* store = Store();
    // The store decides first. If it refuses the links, neither the file manager nor the modified
    // state is touched.
    if (!store || !store->SetImageLinks(count, records))
        return false;
    // An add-on's links are a document change like the dialog's.
    TFileManager* files = Files();
    if (files && files->SyncLinks(count, records) && dataWindows_)
        dataWindows_->NotifyImageLinksChanged();
    SetModified();
    return true;
}

void TOrinManager::EditImageLinks()
{
    TDataManager* store = Store();
    TFileManager* files = Files();
    if (!data_ || !store || !files || !data_->RunLinkEditor())
        return;
    // GetImageLinks is given no buffer size, so the buffer must have room for the largest number
    // of links.
    std::vector<tagImageLinkInfo> links(TDataManager::kMaxLinks);
    int32_t count = 0;
    store->GetImageLinks(count, links.data());
    // True means that a Lum link is left after the file manager took over the new list. Without
    // one the data windows are not notified and the user gets a message, but the edit still
    // stands.
    const bool lumRemains = files->SyncLinks(count, links.data());
    SetModified();
    if (lumRemains) {
        if (dataWindows_)
            dataWindows_->NotifyImageLinksChanged();
    } else {
        Prompts::Current().Message("",
            IsJapanese(language_) ? "LUMﾌｧｲﾙが設定されていません" : "No LUM file selected.",
            PromptButtons::Ok, PromptIcon::None);
    }
}

// The header is cleared at the start and again after a failed read, so a caller that ignores the
// result sees zeros and not half a header.
bool TOrinManager::ReadActiveImageHeader(tagLumImageHeader& header)
{
    header = {};
    int number = 0;
    const int kind = ActiveKind(number);
    TLumImageWindowControlBase* control = ImageControl(kind);
    TFileManager* files = Files();
    if (!control || !files)
        return false;
    if (files->ReadHeader(control->ImageNumberOf(number), header))
        return true;
    header = {};
    return false;
}

bool TOrinManager::WriteImageHeader(tagLumImageHeader& header)
{
    int number = 0;
    TFileManager* files = Files();
    return ActiveKind(number) == wkLumWindow && lumWindows_ && files
        && files->WriteHeader(lumWindows_->ImageNumberOf(number), header);
}

// Returns 0 once an accepted header is written, and -1 when there is no header to show or the
// write fails. Other dialog results come back less 1, so 2 becomes 1 and 0 becomes -1.
int TOrinManager::ShowImageProperties()
{
    int number = 0;
    const int kind = ActiveKind(number);
    tagLumImageHeader header {};
    // Only a header that was read goes back: a bitmap file holds none, and
    // a Lum header written into it would destroy the picture.
    if ((kind != wkLumWindow && kind != wkKivWindow) || !ReadActiveImageHeader(header))
        return -1;
    const int result = windowFactory_.ShowImageProperties(header, language_);
    if (result != 1)
        return result - 1;
    TFileManager* files = Files();
    TLumImageWindowControlBase* control = ImageControl(kind);
    if (!files || !control || !files->WriteHeader(control->ImageNumberOf(number), header))
        return -1;
    // The store's copies of the texts follow only after the file was written, so the two do not
    // drift apart on a failed write.
    if (TDataManager* store = Store())
        store->SetOldHeaderTexts(header.locality, header.boreholeNo, header.date, header.time);
    return 0;
}

// Outside a Lum window the outputs are left alone, so callers must initialise them.
void TOrinManager::GetLumWindowFile(
    int windowKind, int windowNumber, NativePath& path, int& red, int& green, int& blue)
{
    TFileManager* files = Files();
    if (windowKind != wkLumWindow || !lumWindows_ || !files)
        return;
    lumWindows_->GetColorOffsets(windowNumber, red, green, blue);
    path = files->GetLinkPath(lumWindows_->ImageNumberOf(windowNumber));
}

// The index is fetched before the record, and number has already moved on if reading the record
// fails. The kind codes used for the store are 1 for discontinuities, 2 for widths and 4 for
// comments.
bool TOrinManager::GetNextVisibleDiscontinuity(int& number, tagDiscontinuityFixed& summary)
{
    TDataManager* store = Store();
    return NextVisibleIndex(store, 1, number) && store->Discontinuities()->GetFixed(number, summary) != 0;
}

bool TOrinManager::GetNextVisibleWidth(int& number, tagWidthRecord& record)
{
    TDataManager* store = Store();
    return NextVisibleIndex(store, 2, number) && store->Widths()->GetRecord(number, record) != 0;
}

bool TOrinManager::GetNextVisibleComment(int& number, tagCommentRecord& record)
{
    return NextVisibleIndex(Store(), 4, number) && GetComment(number, record);
}

bool TOrinManager::GetComment(int n, tagCommentRecord& record)
{
    TDataManager* store = Store();
    if (!store || store->Comments()->GetRecord(n, record) == 0)
        return false;
    // A record may fill the whole array. Ending it here lets callers treat text as a C string, at
    // the cost of the last byte.
    record.text[sizeof record.text - 1] = '\0';
    return true;
}

bool TOrinManager::GetCommentText(int n, std::string& text)
{
    tagCommentRecord record {};
    if (!GetComment(n, record))
        return false;
    text.assign(record.text, strnlen(record.text, sizeof record.text - 1));
    return true;
}

// Searches the links in order for the one held under this image number, since frames are stored by
// link position. When no link fits it returns 0 and leaves the outputs alone.
int TOrinManager::GetKivFrameOfImage(
    int imageNumber, double& top, double& bottom, double& left, double& right)
{
    const int count = GetImageLinkCount();
    for (int n = 1; n <= count; ++n)
        if (FileNumberOfLink(n) == imageNumber)
            return GetKivFrame(n, top, bottom, left, right);
    return 0;
}

void TOrinManager::PrintImageCapture()
{
    int number = 0;
    const int kind = ActiveKind(number);
    TChildFormSeam* form = nullptr;
    GetActiveWindow(form);
    if (!form || (kind != wkLumWindow && kind != wkKivWindow && kind != wkBitmapWindow))
        return;
    NativePath caption;
    if (kind == wkLumWindow) {
        // The mask is hidden before the capture so that it does not appear in the printed picture.
        if (LumControl())
            LumControl()->HideRangeMask(number);
        int red = 0;
        int green = 0;
        int blue = 0;
        // Only the path is wanted, as the caption; the colours are there to satisfy the call. Kiv
        // and bitmap windows print with an empty caption.
        GetLumWindowFile(kind, number, caption, red, green, blue);
    }
    windowFactory_.PrintImageCapture(
        *form, caption.Text(), captureLeft_, captureTop_, captureWidth_, captureHeight_);
}

int TOrinManager::SaveImageCapture()
{
    int number = 0;
    const int kind = ActiveKind(number);
    TChildFormSeam* form = nullptr;
    GetActiveWindow(form);
    // Without an image window nothing is saved and the result is the active kind less 36.
    if (!form || (kind != wkLumWindow && kind != wkKivWindow && kind != wkBitmapWindow))
        return kind - 36;
    return windowFactory_.SaveImageCapture(*form, captureLeft_, captureTop_, captureWidth_, captureHeight_);
}

// To be called before a form goes away. GetActiveWindow falls back on activeChild_, which would
// otherwise point at a destroyed form.
void TOrinManager::ForgetChild(const TChildFormSeam* form)
{
    if (form && form == activeChild_)
        activeChild_ = nullptr;
}
