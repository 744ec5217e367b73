#pragma once

#include "images/CylinderView.h"
#include "images/DIBitmap.h"

#include <QImage>
#include <QObject>

#include <functional>

class QMenu;
class QTimer;

// The 3-D cylinder display of a Lum window: the view kind (0 flat, 1 inner
// wall, 2 outer wall), the rotation angle turned by steps or on a timer, and
// the picture projected from the window's shown image lines. Owned by the
// window (a child QObject, so its timer dies with it); repaint asks the
// window for a paint after each step.
class TLum3DView : public QObject {
    Q_OBJECT

public:
    explicit TLum3DView(std::function<void()> repaint, QObject* parent = nullptr);

    // Line width and orientation reference of the open image; width 0 for none.
    void SetImage(int lineWidth, int orientationReference);
    // False when the kind is already shown or unknown; a change to flat stops rotation.
    bool ChangeView(int kind);
    int ViewKind() const { return kind_; }
    bool ThreeD() const { return kind_ != 0; }
    void SetUpright(bool upright) { upright_ = upright; }
    bool Upright() const { return upright_; }
    void SetRotationStep(int step);
    void SetRotationSpeed(int speed);
    int RotationStep() const { return step_; }
    int RotationSpeed() const { return speed_; }

    // direction 0 right, 1 left; in the flat view only the angle changes.
    void Rotate(int direction);
    void SetDirection(int direction) { left_ = direction == 1; }
    int Direction() const { return left_ ? 1 : 0; }
    int Angle() const { return angle_; }
    // Rotation is offered only in a 3-D view of an absolutely oriented image.
    bool RotationEnabled() const;

    void StartAutoRotation();
    void StopAutoRotation();
    bool AutoRotating() const { return autoRotating_; }
    const QTimer* Timer() const { return timer_; }

    // Size of the picture for one turn shown this wide and a cylinder this high.
    TCylinderSize PictureSize(int shownWidth, int height) const;
    // The picture of the shown image lines; null while flat or without an image.
    QImage Render(RDIBitmap& shown, int shownWidth, int height);
    const TCylinderView& Cylinder() const { return cylinder_; }

    // Connects the rotation items of the window's View menu (vmRotate,
    // vmRotateRight, vmRotateLeft, vmRotateAuto) and sets their state.
    void BindViewMenu(QMenu* viewMenu);
    void UpdateViewMenu(QMenu* viewMenu) const;

private:
    std::function<void()> repaint_;
    TCylinderView cylinder_;
    RDIBitmap picture_;
    QTimer* timer_;
    int kind_ = 0;
    int angle_ = 0;
    int step_ = 5;
    int speed_ = 8;
    int orientationReference_ = 0;
    bool left_ = false;
    bool upright_ = false;
    bool autoRotating_ = false;
    bool rotating_ = false;
};
