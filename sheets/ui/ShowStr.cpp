/*
 * Shows the pole diagram in an MDI child that keeps itself square. The form draws into an
 * off-screen image when it is shown, resized or told to redraw, and paintEvent only copies that
 * image. TPoleDiagramWindow creates the form on the first Show, reuses it afterwards and drops it
 * in Release; closing the window reports to the current manager.
 */
#include "sheets/ui/ShowStr.h"

#include "core/OrinManager.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

TPaiDiagramFrm::TPaiDiagramFrm(QWidget* parent)
    : QWidget(parent)
    , image_(320, 320, QImage::Format_RGB32)
    , diagram_(drawing_)
{
    setObjectName(QStringLiteral("PaiDiagramFrm"));
    setWindowTitle(QStringLiteral("Pai-Diagram"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A form of tag below 0 prints data, not images: Print Data stays on while it is active.
    setProperty("Tag", -1);
    QFont shown(QStringLiteral("IPAPGothic"));
    shown.setPixelSize(12);
    setFont(shown);
    resize(320, 320);
    image_.fill(Qt::white);
}

TPaiDiagramFrm::~TPaiDiagramFrm() = default;

// Inside an MDI area it is the frame that gets minimised, so both are asked.
bool TPaiDiagramFrm::Minimised() const
{
    const QWidget* frame = parentWidget();
    return isMinimized() || (frame && frame->isMinimized());
}

void TPaiDiagramFrm::DrawDiagram()
{
    QPainter painter(&image_);
    painter.fillRect(image_.rect(), Qt::white);
    painter.setPen(Qt::black);
    drawing_.SetDC(&painter);
    diagram_.DrawFrame();
    // While minimised, only the diagram's frame is drawn, with no poles and no repaint.
    if (!Minimised()) {
        if (TOrinManager* manager = TOrinManager::Current())
            diagram_.PlotPoles(*manager);
        drawing_.SetPenColor(0x000000);
        update();
    }
    // The painter ends here; the drawing gives it back what it held.
    drawing_.SetDC(nullptr);
}

void TPaiDiagramFrm::FormResize()
{
    // The resize below sends a resizeEvent that comes back here, and the flag stops that inner
    // call.
    if (resizing_ || !isVisible())
        return;
    resizing_ = true;
    const int side = std::max(1, std::min(width(), height()));
    // The shorter side wins: a client of 400 x 300 makes the frame 100 narrower, leaving 300 x
    // 300.
    if (width() != side || height() != side) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !frame->isMinimized())
            frame->resize(frame->width() - (width() - side), frame->height() - (height() - side));
        else
            resize(side, side);
    }
    resizing_ = false;
    // Measured again, because the window may not have taken the size asked for.
    const int w = std::max(1, std::min(width(), height()));
    if (image_.width() != w || image_.height() != w)
        image_ = QImage(w, w, QImage::Format_RGB32);
    diagram_.SetGeometry(0, 0, DiagramRadiusForWidth(w), w, w);
    DrawDiagram();
}

void TPaiDiagramFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormResize();
}

void TPaiDiagramFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TPaiDiagramFrm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (OnClose)
        OnClose();
}

void TPaiDiagramFrm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The form is declared opaque, so Qt clears nothing beforehand and the area outside the image
    // must be filled here.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, image_);
}

TPoleDiagramWindow::TPoleDiagramWindow(QMdiArea& area)
    : area_(area)
{
}

TPoleDiagramWindow::~TPoleDiagramWindow() = default;

bool TPoleDiagramWindow::Show()
{
    TOrinManager* manager = TOrinManager::Current();
    if (!manager || !manager->HasDocument())
        return false;
    if (!form_) {
        auto* form = new TPaiDiagramFrm;
        // The manager is looked up at closing time, so the form holds no pointer to one that may
        // be gone by then.
        form->OnClose = [] {
            if (TOrinManager* current = TOrinManager::Current())
                current->ReleasePaiDiagramForm();
        };
        sub_ = area_.addSubWindow(form);
        sub_->setAttribute(Qt::WA_DeleteOnClose);
        sub_->setWindowTitle(QStringLiteral("Pai-Diagram"));
        form_ = form;
        // The design's frame around a 320 x 320 client.
        const QSize frame = sub_->size() - sub_->contentsRect().size();
        sub_->resize(frame + QSize(320, 320));
    }
    sub_->show();
    form_->show();
    area_.setActiveSubWindow(sub_);
    return true;
}

void TPoleDiagramWindow::Release()
{
    // The callback goes first, so that closing the form from here on no longer reaches the
    // manager. Deleting the subwindow takes the form with it; deleteLater puts this off until any
    // running event handler has returned.
    if (form_)
        form_->OnClose = nullptr;
    if (sub_)
        sub_->deleteLater();
    else if (form_)
        form_->deleteLater();
    form_ = nullptr;
    sub_ = nullptr;
}

void TPoleDiagramWindow::Redraw()
{
    if (form_)
        form_->DrawDiagram();
}
