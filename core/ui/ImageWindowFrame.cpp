/*
 * Connects the image windows with the MDI area on one side and the current manager on the other.
 * The frame has a creator make a window, and Adopt wraps it in a sub window; TQtChildForm presents
 * a form to the manager as one of its children. TManagerWindowHost carries the windows' requests
 * to the manager, which it looks up for each call, so none needs to exist. Without one, requests
 * do nothing and queries return false, 0 or, for the language, 9.
 */
#include "core/ui/ImageWindowFrame.h"

#include "core/DocumentSeams.h"
#include "core/OrinManager.h"
#include "images/KivWindowLayout.h"
#include "model/MainCommandCodes.h"
#include "model/Orientation.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

TMdiImageFrame::TMdiImageFrame(QMdiArea& area)
    : area_(area)
{
}

template <class Window> Window* TMdiImageFrame::Adopt(Window* window)
{
    // Also catches a null window from a creator, since the cast of null is null.
    auto* form = dynamic_cast<QWidget*>(window);
    if (!form)
        return nullptr;
    // A form with a design size keeps it; the others fit themselves later.
    const bool designed = form->testAttribute(Qt::WA_Resized);
    // Read before the form is embedded, because the sub window may resize it.
    const QSize design = form->size();
    QMdiSubWindow* sub = area_.addSubWindow(form);
    // The form becomes a child of the sub window, so closing the sub window deletes both.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // After the area's own handler, so the manager has taken the new active
    // child before the window reports to it.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, form,
        [window](Qt::WindowStates before, Qt::WindowStates now) {
            // The signal also reports minimising and maximising; only a change of the active flag
            // is passed on. With the form as context, the connection ends when the form goes.
            const bool active = now.testFlag(Qt::WindowActive);
            if (before.testFlag(Qt::WindowActive) != active)
                window->ActivationChanged(active);
        });
    // Windows that fit themselves to their picture grow the frame by the
    // change of their own size, so the two must agree before the first fit.
    sub->ensurePolished();
    sub->adjustSize();
    // Adds the sub window's border to the design size. With a design of 400x300, a sub window of
    // 200x150 and contents of 190x120, the new size is 410x330, which leaves 400x300 for the form.
    if (designed)
        sub->resize(sub->size() + design - sub->contentsRect().size());
    form->resize(sub->contentsRect().size());
    // Shown (and so activated) once its control has numbered it; a window
    // the control refuses goes before that.
    QTimer::singleShot(0, sub, [sub] { sub->show(); });
    return window;
}

TLumImageWindow* TMdiImageFrame::CreateLumWindow()
{
    return lum_ ? Adopt(lum_()) : nullptr;
}

TKivImageWindow* TMdiImageFrame::CreateKivWindow(bool applicationForm)
{
    return kiv_ ? Adopt(kiv_(applicationForm)) : nullptr;
}

TBitmapImageWindow* TMdiImageFrame::CreateBitmapWindow()
{
    return bitmap_ ? Adopt(bitmap_()) : nullptr;
}

bool TMdiImageFrame::IsActiveChild(const TImageWindow& window) const
{
    const void* active = ActiveChild();
    // The window is cast to QWidget first because ActiveChild returns a QWidget address, and with
    // several bases the TImageWindow part may lie at a different one.
    return active && active == dynamic_cast<const QWidget*>(&window);
}

// Returns the form inside the sub window, not the sub window itself; null when none is active.
const void* TMdiImageFrame::ActiveChild() const
{
    QMdiSubWindow* sub = area_.activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

// The pointer may belong to a form that has since closed, so it is only compared with the forms
// still present and never followed. Without a match nothing happens.
void TMdiImageFrame::Reactivate(const void* child, const TImageWindow&)
{
    for (QMdiSubWindow* sub : area_.subWindowList())
        if (sub->widget() == child) {
            area_.setActiveSubWindow(sub);
            return;
        }
}

// The form is the QObject parent and so deletes this adapter along with itself.
TQtChildForm::TQtChildForm(QWidget& form)
    : QObject(&form)
    , form_(form)
{
}

TQtChildForm* TQtChildForm::Of(QWidget& form)
{
    // Looks for an existing adapter first, so a form has one adapter and keeps the same address in
    // the manager's eyes on every call.
    for (QObject* child : form.children())
        if (auto* known = dynamic_cast<TQtChildForm*>(child))
            return known;
    return new TQtChildForm(form);
}

TQtChildForm::~TQtChildForm()
{
    // This runs while the form is being destroyed, so the manager gets only this address to forget
    // and the form is not touched.
    if (TOrinManager* manager = TOrinManager::Current())
        manager->ForgetChild(this);
}

bool TQtChildForm::InheritsFrom(const std::string& className) const
{
    // Asks Qt's meta-object, so base classes match too, but a class is known by its own name only
    // if it declares Q_OBJECT.
    return form_.inherits(className.c_str());
}

int TQtChildForm::Tag() const
{
    // Image windows hold their own number; other forms carry it in the dynamic property "Tag", and
    // a form without that property yields 0.
    if (const auto* window = dynamic_cast<const TImageWindow*>(&form_))
        return window->Tag();
    return form_.property("Tag").toInt();
}

int TQtChildForm::ClientWidth() const
{
    return form_.width();
}

int TQtChildForm::ClientHeight() const
{
    return form_.height();
}

int TManagerWindowHost::Language() const
{
    const TOrinManager* manager = TOrinManager::Current();
    return manager ? manager->GetLanguage() : 9;
}

void TManagerWindowHost::SetZoom(int zoomIndex)
{
    if (TOrinManager* manager = TOrinManager::Current())
        manager->SetZoom(zoomIndex, 0);
}

void TManagerWindowHost::CloseActiveChild(TImageWindow&)
{
    if (TOrinManager* manager = TOrinManager::Current())
        manager->CloseActiveChild();
}

bool TManagerWindowHost::GetKivFrame(int imageNumber, tagKivFrame& frame)
{
    // The manager writes straight into the members of `frame`; its integer result becomes true
    // when it is not 0.
    TOrinManager* manager = TOrinManager::Current();
    return manager
        && manager->GetKivFrameOfImage(
               imageNumber, frame.topDepth, frame.bottomDepth, frame.azimuthFrom, frame.azimuthTo)
        != 0;
}

void TManagerWindowHost::SetViewDepth(double depth)
{
    if (TOrinManager* manager = TOrinManager::Current())
        manager->SetViewDepth(depth);
}

bool TManagerWindowHost::AzimuthEnabled()
{
    TOrinManager* manager = TOrinManager::Current();
    return manager != nullptr && manager->GetAzimuthEnabled() != 0;
}

bool TManagerWindowHost::GetLumWindowOptions(tagLumWindowOptions& options)
{
    TOrinManager* manager = TOrinManager::Current();
    if (manager == nullptr)
        return false;
    tagOrinOptions o {};
    manager->GetOptions(o);
    // The values are matched by position, so their order must follow the members of
    // tagLumWindowOptions; swapping two integers would still compile.
    options = { o.DepthType, o.ThreeDType, o.ThreeDStep, o.RotationSpeed, o.TextColor, o.BackGroundColor,
        o.GridColor, o.ShowDrawLine != 0, o.ShowCuttingLine != 0, o.ShowKivFrame != 0, o.TipSize,
        o.WidthDecimals };
    return true;
}

bool TManagerWindowHost::FormatAttitudeText(std::string& text, int notation, int dipDirection, int dip)
{
    TOrinManager* manager = TOrinManager::Current();
    if (manager == nullptr)
        return false;
    // The order, dip direction before dip, has to agree with the notation named in the call below.
    const int pair[2] = { dipDirection, dip };
    manager->FormatOrientationText(text, notation, pair, kNotationDipDirection, 1);
    return true;
}

void TManagerWindowHost::ShowColorAdjust()
{
    if (TOrinManager* manager = TOrinManager::Current())
        manager->ShowColorAdjust();
}

// Kept for the window that laid out, active or not, so that centring a
// window from a KIV or sheet knows its depth span.
void TManagerWindowHost::SetImageViewSize(TImageWindow& window, int height, int width)
{
    TOrinManager* manager = TOrinManager::Current();
    // The window is addressed by its tag, so it needs its number before it reports. The manager
    // may have no Lum windows object, hence the second test.
    if (manager && manager->LumWindows())
        manager->LumWindows()->SetViewSize(window.Tag(), height, width);
}

// Like the view size, for the window that scrolled, active or not.
void TManagerWindowHost::SetViewTop(TImageWindow& window, double top)
{
    TOrinManager* manager = TOrinManager::Current();
    if (manager && manager->LumWindows())
        manager->LumWindows()->SetTopDepth(window.Tag(), top);
}

void TManagerWindowHost::SetViewMode(int mode)
{
    // The kind is fixed to the Lum windows here, as it is for the edit mode, so a caller passes
    // only the mode.
    if (TOrinManager* manager = TOrinManager::Current())
        manager->SetViewMode(wkLumWindow, mode);
}

void TManagerWindowHost::SetEditMode(int mode)
{
    if (TOrinManager* manager = TOrinManager::Current())
        manager->SetEditMode(wkLumWindow, mode);
}

void TManagerWindowHost::SetZoomAndAspect(int zoomIndex, int aspectIndex)
{
    // Passes both indices on, whereas SetZoom above sends 0 for the aspect.
    if (TOrinManager* manager = TOrinManager::Current())
        manager->SetZoom(zoomIndex, aspectIndex);
}

// Addressed to the reporting window rather than the active one: a window
// reports while it opens, before the frame shows and activates it.
void TManagerWindowHost::SetZoomLimits(TImageWindow& window, int zoomLimit, int aspectLimit)
{
    TOrinManager* manager = TOrinManager::Current();
    if (manager && manager->LumWindows())
        manager->LumWindows()->SetZoomLimits(window.Tag(), zoomLimit, aspectLimit);
}

void TManagerWindowHost::ShowImageProperties()
{
    if (TOrinManager* manager = TOrinManager::Current())
        manager->ShowImageProperties();
}

void TManagerWindowHost::SetCaptureRect(int left, int top, int width, int height)
{
    if (TOrinManager* manager = TOrinManager::Current())
        manager->SetCaptureRect(left, top, width, height);
}

int TManagerWindowHost::SaveImageCapture()
{
    TOrinManager* manager = TOrinManager::Current();
    return manager ? manager->SaveImageCapture() : 0;
}

void TManagerWindowHost::OpenImageWindow(int linkNumber)
{
    if (TOrinManager* manager = TOrinManager::Current())
        manager->OpenImageWindow(linkNumber);
}

bool TManagerWindowHost::SetKivFrame(
    int linkNumber, double topDepth, double bottomDepth, double leftAzimuth, double rightAzimuth)
{
    TOrinManager* manager = TOrinManager::Current();
    // The manager's integer answer becomes a bool; having no manager counts as a refusal.
    return manager && manager->SetKivFrame(linkNumber, topDepth, bottomDepth, leftAzimuth, rightAzimuth) != 0;
}
