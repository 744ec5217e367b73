#include "core/OrinManager.h"

#include "core/DataManager.h"
#include "core/DiscontinuityManager.h"
#include "core/DocumentSeams.h"
#include "core/FileManager.h"
#include "core/MainCommandCodes.h"
#include "core/WidthManager.h"
#include "files/ImageLinkInfo.h"
#include "images/BitmapWindowControl.h"
#include "images/KivImageWindowControl.h"
#include "images/LumImageHeader.h"
#include "images/LumImageWindowControl.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kLumLink = 0;
constexpr int kKivLink = 1;
constexpr int kBmpLink = 5;
constexpr int kTifLink = 6;

std::string FullPath(const tagImageLinkInfo& link)
{
    return std::string(link.Folder) + link.FileName;
}

bool SameLink(const tagImageLinkInfo& a, const tagImageLinkInfo& b)
{
    return a.Kind == b.Kind && a.ImageNumber == b.ImageNumber && std::strcmp(a.Folder, b.Folder) == 0
        && std::strcmp(a.FileName, b.FileName) == 0;
}

} // namespace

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
    return documentOpen_ && store ? store->GetImageLinkCount() : 0;
}

int TOrinManager::ChooseLumImage(std::string& path, bool lumOnly)
{
    TDataManager* store = Store();
    if (!store)
        return -1;
    std::vector<int> positions;
    std::vector<TImageChoiceRow> rows;
    const int count = store->GetImageLinkCount();
    for (int n = 1; n <= count; ++n) {
        tagImageLinkInfo link {};
        if (!store->GetImageLink(n, link) || (lumOnly && link.Kind != kLumLink))
            continue;
        positions.push_back(n - 1);
        rows.push_back({ FullPath(link), link.Values[0], link.Values[1] });
    }
    if (rows.empty())
        return -1;
    if (rows.size() == 1) {
        path = rows.front().path.substr(0, 511);
        return positions.front();
    }
    const int row = windowFactory_.ChooseImage(rows);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return -1;
    path = rows[row].path.substr(0, 511);
    return positions[row];
}

void TOrinManager::OpenImageWindow(int n)
{
    TDataManager* store = Store();
    TFileManager* files = Files();
    tagImageLinkInfo link {};
    if (!store || !files || !store->GetImageLink(n, link))
        return;
    const std::string path = FullPath(link);
    const int image = FileNumberOfLink(n);
    if (image <= 0)
        return;
    if (link.Kind == kLumLink) {
        TLumImageWindowControl* lum = LumControl();
        if (!lum || !files->IsLinkTabled(image))
            return;
        tagLumImageHeader header {};
        const bool haveHeader = files->ReadHeader(image, header);
        const int window = lum->OpenWindow(-image, path, link.Values[0]);
        if (window > 0 && haveHeader)
            lum->StoreColorOffsets(window, header.colorRed, header.colorGreen, header.colorBlue);
    } else if (link.Kind == kKivLink) {
        TKivImageWindowControl* kiv = KivControl();
        if (!kiv)
            return;
        int number = 0;
        if (ActiveKind(number) == wkLumWindow && kiv->IsImageOpen(image))
            kiv->FocusOrOpenWindow(image);
        else
            kiv->OpenLinkedWindow(image, path, link.Values[0]);
    } else if (link.Kind == kBmpLink || link.Kind == kTifLink) {
        if (BitmapControl())
            BitmapControl()->OpenWindow(image, path, link.Values[0]);
    }
}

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
    TFileManager* files = Files();
    if (!files || windowKind == wkKivWindow)
        return 0;
    TLumImageWindowControlBase* control = windowKind == wkLumWindow ? lumWindows_.get()
        : windowKind == wkBitmapWindow                              ? bitmapWindows_.get()
                                                                    : nullptr;
    if (!control)
        return 0;
    const int image = control->ImageNumberOf(windowNumber);
    if (!files->IsLinkTabled(image))
        return image;
    double top = 0;
    double bottom = 0;
    if (!lumWindows_ || !lumWindows_->GetDepthRange(windowNumber, top, bottom))
        top = 0;
    return files->ImageAtDepth(windowKind, top);
}

int TOrinManager::ImageAtDepthForWindow(int windowKind, int windowNumber, double depth)
{
    TFileManager* files = Files();
    if (!files || windowKind == wkKivWindow)
        return 0;
    TLumImageWindowControlBase* control = windowKind == wkLumWindow ? lumWindows_.get()
        : windowKind == wkBitmapWindow                              ? bitmapWindows_.get()
                                                                    : nullptr;
    if (!control)
        return 0;
    const int image = control->ImageNumberOf(windowNumber);
    return files->IsLinkTabled(image) ? files->ImageAtDepth(windowKind, depth) : image;
}

bool TOrinManager::GetWindowDepthRange(int lumWindowNumber, double& top, double& bottom)
{
    return lumWindows_ && lumWindows_->GetDepthRange(lumWindowNumber, top, bottom);
}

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
        if (linkImageAndSheet_ && !sheetGuard_ && dataWindows_) {
            sheetGuard_ = true;
            int first = 0;
            int last = 0;
            if (kind != wkDiscontinuitySheet
                && store->Discontinuities()->GetRangeIndexes(top, bottom, first, last) != 0 && first >= 1)
                dataWindows_->ShowRecordInSheet(1, first);
            first = last = 0;
            if (kind != wkWidthSheet && store->Widths()->GetRangeIndexes(top, bottom, first, last) != 0
                && first >= 1)
                dataWindows_->ShowRecordInSheet(2, first);
            sheetGuard_ = false;
        }
        store->BeginIteration(bottom, top);
        return;
    }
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
    if (kind != wkWidthSheet && kind != wkDiscontinuitySheet)
        return kind - 5;
    TLumImageWindowControl* lum = LumControl();
    TDataManager* store = Store();
    if (!linkImageAndSheet_ || sheetGuard_ || !lum || !store)
        return 0;
    sheetGuard_ = true;
    bool centred = false;
    if (kind == wkWidthSheet) {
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
    if (kind == wkKivWindow || kind == wkBitmapWindow)
        return true;
    TLumImageWindowControl* lum = LumControl();
    TFileManager* files = Files();
    if (kind != wkLumWindow || !lum || !files)
        return false;
    int red = 0;
    int green = 0;
    int blue = 0;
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
    if (KivControl() && image > 0)
        KivControl()->RefreshWindow(image, (top + bottom) / 2, (left + right) / 2);
    return result;
}

void TOrinManager::SetCaptureRect(int left, int top, int width, int height)
{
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
