#pragma once

#include "images/BitmapZoom.h"
#include "images/ImageWindows.h"
#include "images/KivWindowLayout.h"
#include "model/LumImageHeader.h"

#include <QImage>
#include <QWidget>

#include <string>

class QActionGroup;
class QMenu;
class QScrollBar;
class QToolButton;
class TImageWindowHost;

// The MDI child showing one KIV image (a header and its TIFF or BMP
// picture) with a depth scale on its left and an azimuth scale above, at
// four zoom steps. Created by the frame with the host, which must outlive
// it; destroyed by Release or a user close. It owns both bitmaps, the
// canvas the scales and picture are drawn on, and its menus.
class TImageWndKIV : public QWidget, public TKivImageWindow {
    Q_OBJECT
public:
    explicit TImageWndKIV(TImageWindowHost* host, QWidget* parent = nullptr);
    ~TImageWndKIV() override;

    void SetTag(int tag) override { tag_ = tag; }
    int Tag() const override { return tag_; }
    void Release() override;
    void Focus() override;
    int ZoomIndex() const override { return zoomIndex_; }
    // The frame's depth range, whatever the view.
    double DepthSpanFor(int, int) const override { return frame_.bottomDepth - frame_.topDepth; }
    bool ZoomInStep() override { return ZoomIn(); }
    bool ZoomOutStep() override { return ZoomOut(); }
    void SetImageNumber(int imageNumber) override { imageNumber_ = imageNumber; }
    // 1 opened; 0 when the header, the picture or memory fails.
    int OpenImage(const NativePath& path) override;
    void Refresh(double centreDepth, double centreAzimuth) override;

    bool ZoomIn();
    bool ZoomOut();
    void SelectZoom(int zoomIndex);
    // The frame tells the window it became the active child.
    void Activated();

    int ImageNumber() const { return imageNumber_; }
    const NativePath& ImagePath() const { return imagePath_; }
    const tagLumImageHeader& Header() const { return header_; }
    const tagKivFrame& Frame() const { return frame_; }
    const tagKivLayout& Layout() const { return layout_; }
    const QImage& Canvas() const { return canvas_; }
    const tagScrollBars& Bars() const { return bars_; }
    QMenu* EditMenu() const { return editMenu_; }
    QMenu* ViewMenu() const { return viewMenu_; }
    QToolButton* GoLumButton() const { return goLumBtn_; }
    QScrollBar* HorzScroll() const { return horzScroll_; }
    QScrollBar* VertScroll() const { return vertScroll_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ResetView();
    void LoadFrame();
    void Relayout();
    void DrawCanvas();
    void StepZoom(int direction);
    void ApplyZoom(tagExtent canvasBefore, bool zoomedOut);
    void LayoutBars();
    void ScrollChanged();
    void CheckZoomItem();
    void ResizeClient(tagExtent client);
    tagExtent CanvasExtent() const { return { layout_.canvasWidth, layout_.canvasHeight }; }

    TImageWindowHost* host_;
    QImage picture_;
    QImage canvas_;
    tagKivTextMetrics metrics_ {};
    tagKivLayout layout_ {};
    tagLumImageHeader header_ {};
    tagKivFrame frame_ {};
    NativePath imagePath_;
    int tag_ = 0;
    int imageNumber_ = 0;
    int zoomIndex_ = kKivZoomSteps.defaultIndex;
    tagScrollBars bars_;
    bool layingOut_ = false;
    QScrollBar* horzScroll_;
    QScrollBar* vertScroll_;
    QToolButton* goLumBtn_;
    QMenu* editMenu_;
    QMenu* viewMenu_;
    QActionGroup* zoomItems_;
};

// The frame's factory: a new untitled window for the host.
TImageWndKIV* CreateKivImageWindow(TImageWindowHost* host, QWidget* parent);
