#include "core/StandInDocumentSide.h"

namespace {

class NullImageControl final : public TLumImageWindowControlSeam {
public:
    int OpenWindow(int, const std::string&, double) override { return 0; }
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
    return std::make_unique<NullImageControl>();
}
std::unique_ptr<TLumImageWindowControlBase> TStandInWindowFactory::CreateKivControl()
{
    return std::make_unique<NullImageControl>();
}
std::unique_ptr<TLumImageWindowControlBase> TStandInWindowFactory::CreateBitmapControl()
{
    return std::make_unique<NullImageControl>();
}
