/*
 * Turns the shown image lines of a Lum window into a cylinder picture and keeps the view kind, the
 * angle and the auto-rotation that decide how it looks. A rotation step, from a menu item or the
 * timer, changes the angle and calls the repaint callback. Render then projects the lines through
 * the shared cylinder object and makes the uncovered pixels transparent. PrepareTraces works from
 * the size and success of the last Render, so it has to follow it. The free function at the end
 * adds the rim and compass, or the direction band, over the picture.
 */
#include "images/ui/Lum3DView.h"

#include "images/ColourOrder.h"
#include "images/ui/ImageWindowCommon.h"
#include "images/ui/ImgWnBMP.h"
#include "images/ui/LumScalePainter.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdint>

TLum3DView::TLum3DView(std::function<void()> repaint, QObject* parent)
    : QObject(parent)
    , repaint_(std::move(repaint))
    , timer_(new QTimer(this))
{
    timer_->setInterval(0);
    // The direction is read at each timeout, so a change made while turning applies from the next
    // step.
    connect(timer_, &QTimer::timeout, this, [this] { Rotate(Direction()); });
}

void TLum3DView::SetImage(int lineWidth, int orientationReference)
{
    orientationReference_ = orientationReference;
    cylinder_.SetImage(lineWidth, orientationReference);
}

// Step, speed, the upright flag and the image stay as they are.
void TLum3DView::Reset()
{
    StopAutoRotation();
    kind_ = 0;
    angle_ = 0;
    left_ = false;
}

// Changing between kinds 1 and 2 keeps the angle and a running timer. Going flat sets the kind
// first, so the hook called by StopAutoRotation already finds ThreeD() false.
bool TLum3DView::ChangeView(int kind)
{
    if (kind < 0 || kind > 2 || kind == kind_)
        return false;
    kind_ = kind;
    if (kind_ == 0)
        StopAutoRotation();
    return true;
}

void TLum3DView::SetRotationStep(int step)
{
    step_ = ClampRotationStep(step);
}

void TLum3DView::SetRotationSpeed(int speed)
{
    speed_ = ClampRotationSpeed(speed);
    // Only a running timer is adjusted here; otherwise StartAutoRotation applies the stored speed.
    if (autoRotating_)
        timer_->setInterval(AutoRotateInterval(speed_));
}

bool TLum3DView::RotationEnabled() const
{
    return ThreeD() && orientationReference_ == 0 && cylinder_.HasImage();
}

void TLum3DView::Rotate(int direction)
{
    // A call arriving while the repaint callback still runs is dropped whole, angle included, so
    // steps neither nest nor pile up.
    if (rotating_)
        return;
    left_ = direction == 1;
    angle_ = RotateAngle(angle_, step_, left_);
    // In the flat view the new angle is kept without a repaint and shows when a 3-D view is next
    // rendered.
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
    const bool was = autoRotating_;
    autoRotating_ = true;
    timer_->setInterval(AutoRotateInterval(speed_));
    timer_->start();
    // Starting again while already turning restarts the timer but does not call the hook a second
    // time.
    if (!was && autoRotationHook_)
        autoRotationHook_(true);
}

void TLum3DView::StopAutoRotation()
{
    timer_->stop();
    timer_->setInterval(0);
    const bool was = autoRotating_;
    // Cleared before the hook runs, so a hook that asks AutoRotating() gets the new state.
    autoRotating_ = false;
    if (was && autoRotationHook_)
        autoRotationHook_(false);
}

TCylinderSize TLum3DView::PictureSize(int shownWidth, int height) const
{
    return cylinder_.Get3DSize(shownWidth, height, upright_);
}

const QImage* TLum3DView::Render(RDIBitmap& shown, int shownWidth, int height)
{
    // Cleared first, so that every early return leaves PrepareTraces with an empty picture rather
    // than the size of an older one.
    rendered_ = false;
    if (!ThreeD() || !cylinder_.HasImage() || !shown.HasPixels() || shownWidth <= 0 || height <= 0)
        return nullptr;
    // The cylinder is set up again only for a new size or when it has no quarters; a plain
    // rotation step reuses it.
    if (cylinder_.ShownWidth() != shownWidth || cylinder_.CylinderHeight() != height
        || cylinder_.QuarterCount() == 0)
        cylinder_.Setup3D(shownWidth, height);
    const TCylinderSize size = PictureSize(shownWidth, height);
    if (picture_.Width() != size.width || picture_.Height() != size.height
        || picture_.BitCount() != shown.BitCount()) {
        int status = 0;
        if (!picture_.Create(size.width, size.height, shown.BitCount(), 0, status))
            return nullptr;
    }
    // The bitmap is reused between steps, so the previous projection has to be wiped before the
    // next one is drawn.
    picture_.FillRows(0, size.height, 0, 0, 0);
    // Rotate changes the angle even when rotation is not enabled; an image with a nonzero
    // orientation reference is therefore pinned to 0 here, and likewise in PrepareTraces.
    const int angle = orientationReference_ != 0 ? 0 : angle_;
    cylinder_.Project3D(shown, picture_, angle, upright_, kind_ == 2);
    // What no column of the wall covers stays transparent, so the window's
    // background shows beside and beyond the cylinder.
    cylinder_.CoveredRows(size.width, size.height, upright_, kind_ == 2, coveredTop_, coveredBottom_);
    if (image_.width() != size.width || image_.height() != size.height
        || image_.format() != QImage::Format_ARGB32_Premultiplied)
        image_ = QImage(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    // A null image selects the direct 24-bit path below; other depths get their colours looked up
    // pixel by pixel.
    const QImage palette = picture_.BitCount() == 24 ? QImage() : BitmapToImage(picture_);
    if (palette.isNull()) {
        for (int row = 0; row < size.height; ++row)
            ExpandToOpaqueWords(reinterpret_cast<QRgb*>(image_.scanLine(row)), picture_.RowPointer(row),
                static_cast<std::size_t>(size.width));
        // Only the few pixels above and below each column's span are cleared.
        uchar* bits = image_.bits();
        const qsizetype line = image_.bytesPerLine();
        for (int x = 0; x < size.width; ++x) {
            // The covered span is half-open: with height 200, top 30 and bottom 180, rows 0 to 29
            // and 180 to 199 are cleared. The clamps keep the writes inside the image: top 250 and
            // bottom 0 both become 200, which clears the whole column once.
            const int top = std::min(coveredTop_[x], size.height);
            const int bottom = std::max(coveredBottom_[x], top);
            for (int row = 0; row < top; ++row)
                reinterpret_cast<QRgb*>(bits + row * line)[x] = 0;
            for (int row = bottom; row < size.height; ++row)
                reinterpret_cast<QRgb*>(bits + row * line)[x] = 0;
        }
    } else {
        for (int row = 0; row < size.height; ++row) {
            auto* to = reinterpret_cast<QRgb*>(image_.scanLine(row));
            for (int x = 0; x < size.width; ++x)
                to[x] = row < coveredTop_[x] || row >= coveredBottom_[x] ? 0 : palette.pixel(x, row);
        }
    }
    rendered_ = true;
    return &image_;
}

const TTrace3DGeometry& TLum3DView::PrepareTraces(const TShownWall& wall, int left, int top)
{
    // Only a picture of the current view has columns to draw on.
    const bool drawn = ThreeD() && rendered_;
    const int angle = orientationReference_ != 0 ? 0 : angle_;
    Prepare3DTraces(cylinder_,
        { wall, drawn ? picture_.Width() : 0, drawn ? picture_.Height() : 0, angle, upright_, kind_ == 2,
            left, top },
        traces_);
    return traces_;
}

// Call once per menu: a second call would connect the items again, and one click would then turn
// the view two steps. Items the menu lacks are skipped.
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

// Reads the direction that Rotate and SetDirection both set. Choosing left or right does not call
// this, so the check marks are brought up to date when the menu next opens.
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

void PaintCylinderFrame(QPainter& painter, const TLumLayout& layout, const TLum3DFrame& frame,
    TCylinderView& cylinder, int angle, const std::vector<TFrontLabel>& labels, int letterWidth,
    int letterHeight, const TFrameColours& colours)
{
    // The upright view needs only the band: each label's place is converted to an x position for
    // the current angle, and the flat view's band painter draws the result.
    if (!frame.tilted) {
        std::vector<TDirectionLabel> front;
        for (const TFrontLabel& label : labels) {
            const int x = FrontLabelX(
                label.place, layout.shownWidth, layout.shownWidth, cylinder.EllipsePointAt(angle).x);
            front.push_back({ x, label.text, label.boxLetters });
        }
        PaintDirectionBand(painter, layout, layout.shownWidth, front, letterWidth, letterHeight, colours.grid,
            colours.text, colours.background);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPointF top(frame.rimCentreX, frame.rimCentreY);
    const double rx = frame.radiusX;
    const double ry = frame.radiusY;
    // Without a brush the ellipses are outlines only and leave the projected wall inside them
    // visible.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(RgbColour(colours.background));
    painter.drawEllipse(top, rx, ry);
    // The arrow is built for this size and angle before it is fetched at its place in the frame;
    // if none is returned, only the rim is drawn.
    cylinder.BuildDirectionArrow(frame.arrowSize, angle);
    if (const auto arrow
        = cylinder.DirectionArrow(frame.arrowLeft, frame.arrowCentreY, frame.arrowWidth, frame.arrowHeight)) {
        painter.setPen(RgbColour(colours.grid));
        painter.drawEllipse(QPoint(arrow->centre.x, arrow->centre.y), arrow->radiusX, arrow->radiusY);
        for (const auto& line : arrow->lines)
            painter.drawLine(line[0].x, line[0].y, line[1].x, line[1].y);
    }
    painter.restore();
}
