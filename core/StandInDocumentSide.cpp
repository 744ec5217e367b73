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

std::string NotAvailable(int language)
{
    return language == 17 ? "このプログラムではドキュメントファイルの読み書きはまだできません"
                          : "Document files cannot be read or written by this build of the program yet.";
}

// An empty document: no image links, no header, no file.
class EmptyDocument final : public TDocumentDataSeam {
public:
    bool RunLinkEditor() override { return true; }
    bool LoadStandardTemplate(int) override { return true; }
    int LoadLinks(bool) override { return 0; }
    std::string LinkPath(int) override { return {}; }
    bool ReadHeader(int) override { return false; }
    void TakeHeaderTexts(bool) override { }
    bool HeaderLacksDirection() override { return false; }
    void TakeHeaderDirectionForNew() override { }
    void TakeHeaderDirectionIfNone() override { }
    void HeaderColorOffsets(int& r, int& g, int& b) override { r = g = b = 0; }
    double TopDepth() override { return 0.0; }
    TDocumentRead OpenDataFile(const std::string&, int language, std::string& message) override
    {
        message = NotAvailable(language);
        return TDocumentRead::Failed;
    }
    bool SaveDataFile(const std::string&, int language, std::string& message) override
    {
        message = NotAvailable(language);
        return false;
    }
    int GetFileVersion() override { return 0; }
    void GetWidthSettings(int& decimals, int& step, int& method) override
    {
        decimals = decimals_;
        step = step_;
        method = method_;
    }
    void SetWidthSettings(int decimals, int step, int method) override
    {
        decimals_ = decimals;
        step_ = step;
        method_ = method;
    }
    int GetAzimuthEnabled() override { return azimuth_; }
    void SetAzimuthEnabled(int flag) override { azimuth_ = flag; }

private:
    int decimals_ = 0, step_ = 0, method_ = 0, azimuth_ = 1;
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

std::unique_ptr<TDocumentDataSeam> TStandInDataFactory::CreateDocumentData()
{
    return std::make_unique<EmptyDocument>();
}
