#pragma once

#include "images/CylinderView.h"
#include "images/DIBitmap.h"
#include "images/LumWindowLayout.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <vector>

class QMenu;
class QPainter;
class QTimer;

// The 3-D cylinder display of a Lum window: the view kind (0 flat, 1 inner
// wall, 2 outer wall), the rotation angle turned by steps or on a timer, and
// the picture projected from the window's shown image lines. Owned by the
// window (a child QObject, so its timer dies with it); repaint asks the
// window to redraw its picture after each step. The projection's bitmap and
// picture are kept between steps, so a step allocates nothing.
class TLum3DView : public QObject {
    Q_OBJECT

public:
    explicit TLum3DView(std::function<void()> repaint, QObject* parent = nullptr);

    // Line width and orientation reference of the open image; width 0 for none.
    void SetImage(int lineWidth, int orientationReference);
    // Back to the flat view at angle 0 turning right, the timer stopped.
    void Reset();
    // False when the kind is already shown or unknown; a change to flat stops
    // rotation. The window lays itself out for the new kind.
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
    // The picture of the shown image lines, transparent where no column of
    // the wall reaches; null while flat or without an image. Owned by the
    // view, valid until the next Render.
    const QImage* Render(RDIBitmap& shown, int shownWidth, int height);
    // The trace geometry of the last picture rendered from lines lying on
    // the wall as `wall` says, its top left corner at a client point.
    const TTrace3DGeometry& PrepareTraces(const TShownWall& wall, int left, int top);
    const TCylinderView& Cylinder() const { return cylinder_; }
    TCylinderView& Cylinder() { return cylinder_; }
    // Told true when auto-rotation starts and false when it stops.
    void SetAutoRotationHook(std::function<void(bool)> hook) { autoRotationHook_ = std::move(hook); }

    // Connects the rotation items of the window's View menu (vmRotate,
    // vmRotateRight, vmRotateLeft, vmRotateAuto) and sets their state.
    void BindViewMenu(QMenu* viewMenu);
    void UpdateViewMenu(QMenu* viewMenu) const;

private:
    std::function<void()> repaint_;
    std::function<void(bool)> autoRotationHook_;
    TCylinderView cylinder_;
    RDIBitmap picture_;
    QImage image_;
    std::vector<int> coveredTop_;
    std::vector<int> coveredBottom_;
    TTrace3DGeometry traces_ {};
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
    bool rendered_ = false;
};

// Colours of the 3-D furniture, RGB 0x00BBGGRR.
struct TFrameColours {
    int grid;
    int text;
    int background;
};

// The furniture of a 3-D view in the picture: for the tilted view the rim
// outline in the background colour, then the compass turned to the view's
// angle; for the upright view the direction line with the front labels.
void PaintCylinderFrame(QPainter& painter, const TLumLayout& layout, const TLum3DFrame& frame,
    TCylinderView& cylinder, int angle, const std::vector<TFrontLabel>& labels, int letterWidth,
    int letterHeight, const TFrameColours& colours);
