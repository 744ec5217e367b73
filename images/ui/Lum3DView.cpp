#include "images/ui/Lum3DView.h"

#include "images/ui/ImgWnBMP.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

TLum3DView::TLum3DView(std::function<void()> repaint, QObject* parent)
    : QObject(parent)
    , repaint_(std::move(repaint))
    , timer_(new QTimer(this))
{
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, [this] { Rotate(Direction()); });
}

void TLum3DView::SetImage(int lineWidth, int orientationReference)
{
    orientationReference_ = orientationReference;
    cylinder_.SetImage(lineWidth, orientationReference);
}

bool TLum3DView::ChangeView(int kind)
{
    if (kind < 0 || kind > 2 || kind == kind_)
        return false;
    kind_ = kind;
    if (kind_ == 0)
        StopAutoRotation();
    if (repaint_)
        repaint_();
    return true;
}

void TLum3DView::SetRotationStep(int step)
{
    step_ = ClampRotationStep(step);
}

void TLum3DView::SetRotationSpeed(int speed)
{
    speed_ = ClampRotationSpeed(speed);
    if (autoRotating_)
        timer_->setInterval(AutoRotateInterval(speed_));
}

bool TLum3DView::RotationEnabled() const
{
    return ThreeD() && orientationReference_ == 0 && cylinder_.HasImage();
}

void TLum3DView::Rotate(int direction)
{
    if (rotating_)
        return;
    left_ = direction == 1;
    angle_ = RotateAngle(angle_, step_, left_);
    if (!ThreeD())
        return;
    rotating_ = true;
    if (repaint_)
        repaint_();
    rotating_ = false;
}

void TLum3DView::StartAutoRotation()
{
    if (!RotationEnabled())
        return;
    autoRotating_ = true;
    timer_->setInterval(AutoRotateInterval(speed_));
    timer_->start();
}

void TLum3DView::StopAutoRotation()
{
    timer_->stop();
    timer_->setInterval(0);
    autoRotating_ = false;
}

TCylinderSize TLum3DView::PictureSize(int shownWidth, int height) const
{
    return cylinder_.Get3DSize(shownWidth, height, upright_);
}

QImage TLum3DView::Render(RDIBitmap& shown, int shownWidth, int height)
{
    if (!ThreeD() || !cylinder_.HasImage() || !shown.HasPixels() || shownWidth <= 0 || height <= 0)
        return {};
    cylinder_.Setup3D(shownWidth, height);
    const TCylinderSize size = PictureSize(shownWidth, height);
    if (picture_.Width() != size.width || picture_.Height() != size.height
        || picture_.BitCount() != shown.BitCount()) {
        int status = 0;
        if (!picture_.Create(size.width, size.height, shown.BitCount(), 0, status))
            return {};
    }
    picture_.FillRows(0, size.height, 0, 0, 0);
    const int angle = orientationReference_ != 0 ? 0 : angle_;
    cylinder_.Project3D(shown, picture_, angle, upright_, kind_ == 2);
    return BitmapToImage(picture_);
}

void TLum3DView::BindViewMenu(QMenu* viewMenu)
{
    auto bind = [&](const char* name, auto command) {
        if (QAction* item = viewMenu->findChild<QAction*>(QString::fromLatin1(name)))
            connect(item, &QAction::triggered, this, command);
    };
    bind("vmRotate", [this] { Rotate(Direction()); });
    bind("vmRotateRight", [this] { SetDirection(0); });
    bind("vmRotateLeft", [this] { SetDirection(1); });
    bind("vmRotateAuto", [this] { StartAutoRotation(); });
    // Opening a menu stops the turning.
    connect(viewMenu, &QMenu::aboutToShow, this, [this, viewMenu] {
        StopAutoRotation();
        UpdateViewMenu(viewMenu);
    });
    UpdateViewMenu(viewMenu);
}

void TLum3DView::UpdateViewMenu(QMenu* viewMenu) const
{
    const bool on = RotationEnabled();
    for (const char* name : { "vmRotate", "vmRotateAuto" }) {
        if (QAction* item = viewMenu->findChild<QAction*>(QString::fromLatin1(name)))
            item->setEnabled(on);
    }
    if (QMenu* dir = viewMenu->findChild<QMenu*>(QStringLiteral("vmRotateDir")))
        dir->setEnabled(on);
    if (QAction* right = viewMenu->findChild<QAction*>(QStringLiteral("vmRotateRight")))
        right->setChecked(!left_);
    if (QAction* left = viewMenu->findChild<QAction*>(QStringLiteral("vmRotateLeft")))
        left->setChecked(left_);
}
