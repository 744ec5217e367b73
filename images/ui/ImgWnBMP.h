#pragma once

#include "images/BitmapZoom.h"
#include "images/ImageWindows.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QMenu;
class QScrollBar;
class RDIBitmap;
class TImageWindowHost;

// The picture of a bitmap as Qt paints it (24-bit, or 8-bit with its own
// colour table); a null image for a bitmap without pixels.
QImage BitmapToImage(RDIBitmap& bitmap);

// The colour depth pictures are loaded in: 8 on a 256-colour screen, else 24.
int ScreenBitCount(const QWidget& widget);

// The MDI child showing one BMP or TIFF picture at five zoom steps with
// scroll bars where the picture overflows the client area. Created by the
// frame (which owns it as a child of the MDI area) with the host, which
// must outlive it; destroyed by Release or a user close. It owns the
// picture, its screen copy and its menus.
class TImageWndBMP : public QWidget, public TBitmapImageWindow {
    Q_OBJECT
public:
    explicit TImageWndBMP(TImageWindowHost* host, QWidget* parent = nullptr);
    ~TImageWndBMP() override;

    void SetTag(int tag) override { tag_ = tag; }
    int Tag() const override { return tag_; }
    void Release() override;
    void Focus() override;
    int ZoomIndex() const override { return zoomIndex_; }
    // The picture carries no depth.
    double DepthSpanFor(int, int) const override { return 0; }
    bool ZoomInStep() override { return ZoomIn(); }
    bool ZoomOutStep() override { return ZoomOut(); }
    // 1 opened; 0 leaves the window as it was.
    int OpenImage(const NativePath& path) override;

    bool ZoomIn();
    bool ZoomOut();
    void SelectZoom(int zoomIndex);
    // The frame tells the window it became the active child.
    void Activated();

    const NativePath& ImagePath() const { return imagePath_; }
    tagExtent Shown() const { return shown_; }
    // The client area less the visible scroll bars.
    tagExtent Visible() const;
    const tagScrollBars& Bars() const { return bars_; }
    QMenu* EditMenu() const { return editMenu_; }
    QMenu* ViewMenu() const { return viewMenu_; }
    QScrollBar* HorzScroll() const { return horzScroll_; }
    QScrollBar* VertScroll() const { return vertScroll_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StepZoom(int direction);
    void ApplyZoom(tagExtent shownBefore, bool zoomedOut);
    void LayoutBars();
    void ScrollChanged();
    void CheckZoomItem();
    void ResizeClient(tagExtent client);

    TImageWindowHost* host_;
    std::unique_ptr<RDIBitmap> picture_;
    QImage screenCopy_;
    NativePath imagePath_;
    int tag_ = 0;
    int zoomIndex_ = kBitmapZoomSteps.defaultIndex;
    tagExtent shown_ { 0, 0 };
    tagScrollBars bars_;
    bool layingOut_ = false;
    QScrollBar* horzScroll_;
    QScrollBar* vertScroll_;
    QMenu* editMenu_;
    QMenu* viewMenu_;
    QActionGroup* zoomItems_;
};

// The frame's factory: a new untitled window for the host.
TImageWndBMP* CreateBitmapImageWindow(TImageWindowHost* host, QWidget* parent);
