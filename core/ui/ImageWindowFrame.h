#pragma once

#include "core/DocumentSeams.h"
#include "images/ImageWindows.h"
#include "images/ui/ImageWindowHost.h"

#include <QObject>

#include <functional>

class QMdiArea;
class QWidget;

// The main form's side of the image windows: makes them as children of the
// MDI area and answers which child is active. A window kind without a
// creator is refused, as a control refuses a window it cannot open. Owned by
// the main window; the area outlives it and owns the windows it makes.
class TMdiImageFrame final : public TImageWindowFrame {
public:
    // Each creator makes an unparented form and returns its window interface.
    using LumCreator = std::function<TLumImageWindow*()>;
    using KivCreator = std::function<TKivImageWindow*(bool applicationForm)>;
    using BitmapCreator = std::function<TBitmapImageWindow*()>;

    explicit TMdiImageFrame(QMdiArea& area);

    void SetLumCreator(LumCreator creator) { lum_ = std::move(creator); }
    void SetKivCreator(KivCreator creator) { kiv_ = std::move(creator); }
    void SetBitmapCreator(BitmapCreator creator) { bitmap_ = std::move(creator); }

    TLumImageWindow* CreateLumWindow() override;
    TKivImageWindow* CreateKivWindow(bool applicationForm) override;
    TBitmapImageWindow* CreateBitmapWindow() override;
    bool IsActiveChild(const TImageWindow& window) const override;
    const void* ActiveChild() const override;
    void Reactivate(const void* child, const TImageWindow& by) override;

private:
    // Puts the form into the area; null when the creator made none.
    template <class Window> Window* Adopt(Window* window);

    QMdiArea& area_;
    LumCreator lum_;
    KivCreator kiv_;
    BitmapCreator bitmap_;
};

// A form of the MDI area as the document manager sees it: its class chain,
// its tag (the window number of an image window, else its "Tag" property)
// and its client size. Made on the first ask and owned by the form, so it
// goes with it; going, it is forgotten by the manager.
class TQtChildForm final : public QObject, public TChildFormSeam {
public:
    static TQtChildForm* Of(QWidget& form);
    ~TQtChildForm() override;
    QWidget& Form() const { return form_; }

    bool InheritsFrom(const std::string& className) const override;
    int Tag() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;

private:
    explicit TQtChildForm(QWidget& form);
    QWidget& form_;
};

// What the image windows ask of the document, answered by the
// current document manager. The main window reports every child's
// activation itself, so the windows' own reports add nothing. Owned by the
// main window; outlives the windows.
class TManagerWindowHost final : public TImageWindowHost {
public:
    int Language() const override;
    void SetZoom(int zoomIndex) override;
    void ChildActivated(TImageWindow& window) override { }
    void CloseActiveChild(TImageWindow& window) override;
    bool GetKivFrame(int imageNumber, tagKivFrame& frame) override;
    void SetViewDepth(double depth) override;
    void ShowImageProperties() override;
    void ShowColorAdjust() override;
    bool AzimuthEnabled() override;
    bool GetLumWindowOptions(tagLumWindowOptions& options) override;
    bool FormatAttitudeText(std::string& text, int notation, int dipDirection, int dip) override;
    void SetImageViewSize(TImageWindow& window, int height, int width) override;
    void SetViewTop(TImageWindow& window, double top) override;
    void SetViewMode(int mode) override;
    void SetEditMode(int mode) override;
    void SetZoomAndAspect(int zoomIndex, int aspectIndex) override;
    void SetZoomLimits(TImageWindow& window, int zoomLimit, int aspectLimit) override;
    void SetCaptureRect(int left, int top, int width, int height) override;
    bool OffersImageCapture() const override { return true; }
    int SaveImageCapture() override;
    void OpenImageWindow(int linkNumber) override;
    bool SetKivFrame(int linkNumber, double topDepth, double bottomDepth, double leftAzimuth,
        double rightAzimuth) override;
};
