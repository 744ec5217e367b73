/*
 * Supplies the window controls a document asks for and answers depth queries through the current
 * TOrinManager. With a frame_ the three image controls are the working ones; without it
 * NullImageControl takes their place, so callers need no null checks. Data windows come from
 * NullDataWindows in both cases.
 */
#include "core/StandInDocumentSide.h"

#include "core/DataManager.h"
#include "core/OrinManager.h"
#include "images/BitmapWindowControl.h"
#include "images/KivImageWindowControl.h"
#include "images/LumImageWindowControl.h"
#include "model/AdjustManagers.h"

namespace {

// Serves all three image factories, since the seam it implements also converts to
// TLumImageWindowControlBase. It reports that nothing opened: 0 from OpenWindow, -1 as image
// number.
class NullImageControl final : public TLumImageWindowControlSeam {
public:
    int OpenWindow(int, const NativePath&, double) override { return 0; }
    bool CloseWindow(int) override { return false; }
    int ImageNumberOf(int) override { return -1; }
    bool IsImageOpen(int) override { return false; }
    void ZoomIn(int) override { }
    void ZoomOut(int) override { }
    void StoreColorOffsets(int, int, int, int) override { }
};

class NullDataWindows final : public TLumDataWindowControlSeam {
public:
    int OpenDataWindow(int, const std::string&) override { return 0; }
    // True although no window was open, unlike CloseWindow above.
    bool CloseDataWindow(int) override { return true; }
    bool IsDataWindowOpen(int) override { return false; }
    void CommitInformationWindow() override { }
    void RefreshInformationOptions() override { }
};

} // namespace

std::unique_ptr<TLumDataWindowControlSeam> TStandInWindowFactory::CreateDataWindowControl()
{
    return std::make_unique<NullDataWindows>();
}
std::unique_ptr<TLumImageWindowControlSeam> TStandInWindowFactory::CreateLumControl()
{
    // Decided at creation; a later change of frame_ does not affect a control already handed out.
    if (frame_)
        return std::make_unique<TLumImageWindowControl>(*frame_, AsDocument());
    return std::make_unique<NullImageControl>();
}
std::unique_ptr<TLumImageWindowControlBase> TStandInWindowFactory::CreateKivControl()
{
    if (frame_)
        return std::make_unique<TKivImageWindowControl>(*frame_, AsDocument());
    return std::make_unique<NullImageControl>();
}
std::unique_ptr<TLumImageWindowControlBase> TStandInWindowFactory::CreateBitmapControl()
{
    if (frame_)
        return std::make_unique<TBitmapWindowControl>(*frame_, AsDocument());
    return std::make_unique<NullImageControl>();
}

int TStandInWindowFactory::FindImageAtDepth(int windowKind, double depth)
{
    TOrinManager* manager = TOrinManager::Current();
    return manager ? manager->FindImageAtDepth(windowKind, depth) : 0;
}

// When the manager, its data side or the store is absent, both outputs keep what the caller put
// in, so they must be initialised before the call.
void TStandInWindowFactory::GetDirectionAtDepth(double depth, int& azimuth, int& inclination)
{
    TOrinManager* manager = TOrinManager::Current();
    TDocumentDataSeam* side = manager ? manager->DataSide() : nullptr;
    TDataManager* store = side ? side->DataStore() : nullptr;
    if (!store)
        return;
    int32_t a = azimuth;
    int32_t i = inclination;
    store->DirectionAdjust()->DirectionAtDepth(depth, a, i);
    azimuth = a;
    inclination = i;
}
