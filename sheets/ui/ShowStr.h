#pragma once

#include "sheets/StereoProjection.h"
#include "sheets/ui/VnDrawing.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMdiArea;
class QMdiSubWindow;

// The pole diagram window: the poles of the open document's
// discontinuities in the equal-area net, on a square picture redrawn whole
// on every change. Reads the document through the current manager. Made by
// TPoleDiagramWindow as an MDI child; closing it asks for its release.
class TPaiDiagramFrm : public QWidget {
    Q_OBJECT
public:
    explicit TPaiDiagramFrm(QWidget* parent = nullptr);
    ~TPaiDiagramFrm() override;

    void DrawDiagram();
    // Squares the client, sizes the picture, sets the geometry, redraws.
    void FormResize();
    const QImage& Picture() const { return image_; }
    const TPaiDiagram& Diagram() const { return diagram_; }

    // The window's close asks for its release (ReleasePaiDiagramForm).
    std::function<void()> OnClose;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool Minimised() const;

    QImage image_;
    TVnDrawing drawing_;
    TPaiDiagram diagram_;
    bool resizing_ = false;
};

// The one pole diagram window of the main window's MDI area: made on the
// first Show, released (deferred) by Release, redrawn when it exists. The
// area outlives this object.
class TPoleDiagramWindow {
public:
    explicit TPoleDiagramWindow(QMdiArea& area);
    ~TPoleDiagramWindow();

    // Shows the window, made when there is none; false without a document.
    bool Show();
    void Release();
    void Redraw();
    TPaiDiagramFrm* Form() const { return form_.data(); }

private:
    QMdiArea& area_;
    QPointer<TPaiDiagramFrm> form_;
    QPointer<QMdiSubWindow> sub_;
};
