#pragma once

#include "images/CylinderView.h"
#include "images/DIBitmap.h"
#include "images/ImageWindows.h"
#include "images/LumImageFile.h"
#include "images/LumScrollMath.h"
#include "images/LumWindowLayout.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QPainter;
class QScrollBar;
class QToolButton;
class TDrawLines;
class TOverlayScenePainter;
class TImageWindowDocument;
class TImageWindowHost;
class TLum3DView;
class TLumTraceController;
class TLumTraceDocument;
class TLumTraceMenus;
struct tagDiscontinuityFixed;
class TMoveFrame;

// Fills a linked window's overlay with the document's marks of the shown
// range; the overlay has been cleared and has its geometry.
using TLumMarkFiller = std::function<void(TDrawLines&)>;
// The next discontinuity of the depth window the document was last told
// (SetViewDepth); false after the last one.
using TLumDiscontinuitySource = std::function<bool(int& number, tagDiscontinuityFixed& record)>;

// The MDI child that shows one Lum image file as the unrolled wall: the depth
// scale, the direction band, the image lines of the shown depth range and,
// for a linked window, the marks of its overlay.
//
// Created by the frame (the main form's MDI area owns it, usually through a
// QMdiSubWindow), ended by the Lum window control through Release, which
// defers the deletion. Owns the image file, its bitmaps, the picture and the
// overlay; reaches the document only through the optional document services
// and the host given at creation, which outlive the window; either may be
// null (a window shown without a document manager).
//
// Painting: the picture (background, image, direction band) is rendered
// when the layout, the load or the colours change; every paint composes the
// client image from the depth scale, the picture at the horizontal scroll
// position, the overlay's marks and, last, work in progress in inverted
// pixels.
class TImageWndLUM : public QWidget, public TLumImageWindow {
    Q_OBJECT

public:
    // The labels of the flat view's direction band, left to right.
    std::vector<TDirectionLabel> ShownDirectionLabels() const;
    // A range is drawn that Edit > Clip would take.
    bool HasClipRange() const { return clipRange_; }
    // language 17 shows the Japanese texts.
    TImageWndLUM(int language, TImageWindowDocument* document, TImageWindowHost* host = nullptr,
        QWidget* parent = nullptr);
    ~TImageWndLUM() override;

    void SetTag(int tag) override { tag_ = tag; }
    int Tag() const override { return tag_; }
    void Release() override;
    void Focus() override;
    int ZoomIndex() const override { return zoomIndex_; }
    double DepthSpanFor(int viewHeight, int zoomIndex) const override;
    bool ZoomInStep() override;
    bool ZoomOutStep() override;

    int OpenImage(const NativePath& path, int linked) override;
    bool SetEditMode(int mode) override;
    bool SetViewMode(int mode) override;
    bool ScrollToDepth(bool upward, double depth) override;
    bool RecordChanged(int recordKind, int command, int numberBefore, int numberAfter) override;
    bool RefreshMarks() override;
    bool DirectionChanged() override;
    void SetColorOffsets(int red, int green, int blue) override;
    int ShowDisplayOptions() override;
    void RotateByCode(int direction) override;
    void HideRangeMask() override;
    void ActivationChanged(bool active) override;

    // Becoming the active child reports the modes and zoom; losing it
    // cancels an edit in progress.
    void Activated();
    void Deactivated();
    void SetMarkFiller(TLumMarkFiller filler);
    // The discontinuities a linked 3-D view draws as traces on the wall.
    void SetVisibleDiscontinuities(TLumDiscontinuitySource source);
    // The adjusted depth (m) of a recorded one, for the depth scale's adjusted labels.
    void SetDepthConverter(std::function<double(double)> converter);
    // Shows the rubber band of a range in window pixels (width or height 0 hides it).
    void ShowRangeMask(const QRect& rect);
    // The rubber band over a range or a KIV frame being moved; hidden while none.
    QWidget* RangeMask() const { return rangeMask_; }

    // The menus merged into the main window: EditMenu, ViewMenu, CorrectMenu.
    QMenu* EditMenu() const { return editMenu_; }
    QMenu* ViewMenu() const { return viewMenu_; }
    QMenu* CorrectMenu() const { return correctMenu_; }
    QMenu* ImagePopupMenu() const { return popupMenu_; }

    // View commands: 0 step up, 1 step down, 2 page up, 3 page down, 6 start, 7 end.
    void ScrollByCommand(int command);
    // Read From: asks for a depth and shows it at the top.
    void AskReadDepth();
    // Clip to File: the drawn range saved as a picture, without its rubber band.
    void ClipToFile();
    // Property: the document's property dialog on this image's header; a
    // changed diameter is taken into the view.
    void ShowProperties();
    // Filtering: the image revision dialog on this window's file and colour offsets.
    void ReviseImage();
    void SelectZoom(int zoomIndex);
    void SelectAspect(int aspectIndex);

    int AspectIndex() const { return aspectIndex_; }
    std::int64_t TopDepth() const { return topDepth_; }
    std::int64_t DepthSpan() const { return depthSpan_; }
    bool PixelDisplay() const { return pixelDisplay_; }
    bool UpwardHole() const { return upwardHole_; }
    int RowsLoaded() const { return rowsLoaded_; }
    const TLumLayout& Layout() const { return layout_; }
    const TLineSampling& Sampling() const { return sampling_; }
    QScrollBar* VertScroll() const { return vertScroll_; }
    QScrollBar* HorzScroll() const { return horzScroll_; }
    QLineEdit* DepthBox() const { return depthBox_; }
    QToolButton* ShowTraceLineButton() const { return traceButton_; }
    TDrawLines* Overlay() const { return overlay_.get(); }
    // The document's mark edits; without them the marks are only shown.
    void SetTraceDocument(TLumTraceDocument* document);
    TLumTraceController* TraceController() const { return trace_.get(); }
    TLumTraceMenus* TraceMenus() const { return traceMenus_.get(); }
    TLum3DView* ThreeDView() const { return view3D_; }
    // The client as the next paint shows it.
    QImage RenderClient();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenus();
    QAction* AddItem(QMenu* menu, const char* name, const char* japanese, const char* english);
    void ResetViewState();
    void SetCaption();
    void MeasureLayoutUnits();
    void RelayoutWindow();
    void LoadImageRange();
    void ApplyColorOffsets();
    void RenderPicture();
    void RenderCylinder(QPainter& painter);
    int ViewAngle() const;
    void DrawTraces3D(QPainter& painter, int pictureX);
    // Not inside an MDI area, or its active child.
    bool ActiveChild() const;
    void AutoRotationChanged(bool running);
    void PaintClient(QImage& target);
    void VertScrolled(int position);
    void OnVertValue(int position);
    void OnVertReleased();
    void HorzScrolled(int position);
    void ApplyZoom(int zoomIndex);
    void UpdateZoomItems();
    void UpdateViewMenu();
    void UpdateEditMenu();
    void CreateOverlay();
    void PlaceOverlay();
    void RebuildMarks();
    void ReportModes();
    void ReportZoomLimits();
    void CancelEdit();
    QAction* CopyItem() const;
    // A drawn range makes Clip available; the submenu opens only onto an
    // item that works.
    void EnableClipMenu();
    void KeepTopDepth(double depthMetres);
    void DisableClipMenu();
    // Link number of the KIV frame whose button is under a window point, 0 none.
    int KivFrameAt(const QPoint& point) const;
    void MoveKivFrame(int linkNumber);
    // Columns of one turn shown right of the sideways scroll position.
    int VisibleImageWidth() const;
    // Row of the direction letters by the hole's inclination at the shown top
    // depth: the document's for a linked window, else the image header's.
    int LabelRow() const;
    void PlaceTraceController();
    // A 3-D view takes the mouse only to draw a range.
    bool MouseEdits() const;
    void SetBarValue(QScrollBar* bar, int value);
    TZoomRange ZoomRange() const;
    double ScaleStepMetres() const;
    int ImageStartDepth() const;

    int language_;
    TImageWindowDocument* document_;
    TImageWindowHost* host_;
    int tag_ = 0;
    int linked_ = 0;

    RLumImageFile imageFile_;
    RDIBitmap rawBitmap_;
    RDIBitmap shownBitmap_;
    QImage picture_;
    QImage client_;
    std::unique_ptr<TDrawLines> overlay_;
    // Keeps the overlay's paths ready between paints of one scene.
    std::unique_ptr<TOverlayScenePainter> scenePainter_;
    TLumMarkFiller markFiller_;
    TLumTraceDocument* traceDocument_ = nullptr;
    std::unique_ptr<TLumTraceController> trace_;
    std::unique_ptr<TLumTraceMenus> traceMenus_;
    TLum3DView* view3D_ = nullptr;
    TLumDiscontinuitySource discontinuities_;
    std::vector<std::vector<TFigurePoint>> tracePaths_;
    std::vector<QPoint> tracePoints_;
    bool vertScrollWasVisible_ = false;
    bool horzScrollWasVisible_ = false;
    std::function<double(double)> depthConverter_;

    bool pixelDisplay_ = false;
    bool clipRange_ = false;
    // The right press that moved a KIV frame also brings a context menu event.
    bool frameTookContextMenu_ = false;
    // The top depth the operator asked for; a new layout (a zoom) shows the
    // scale step that holds it, so repeated zooms never drift.
    std::int64_t keptTop_ = 0;
    bool upwardHole_ = false;
    bool upwardAtView_ = false;
    int orientationRef_ = 0;
    int editModeIndex_ = 0;
    int viewModeIndex_ = 0;
    int depthType_ = 0;
    int threeDType_ = 0;
    int rotationStep_ = 5;
    int rotationSpeed_ = 8;
    int zoomIndex_ = kDefaultZoomIndex;
    int aspectIndex_ = kDefaultAspectIndex;
    bool wideImage_ = false;
    int redOffset_ = 0;
    int greenOffset_ = 0;
    int blueOffset_ = 0;
    int textColour_ = 0x000000;
    int backgroundColour_ = 0xC0C0C0;
    int gridColour_ = 0x000000;

    TLumTextMetrics metrics_ {};
    TLumImageSizes sizes_ {};
    TLumLayout layout_ {};
    TVertScroll vertBar_ {};
    TLineSampling sampling_ { 1, 0 };
    std::int64_t depthSpan_ = 0;
    std::int64_t topDepth_ = 0;
    int rowsLoaded_ = 0;
    int lastVertPosition_ = -1;
    int lastHorzPosition_ = 0;
    bool loading_ = false;
    bool deactivating_ = false;
    bool settingBar_ = false;
    int kivPressed_ = 0;

    QScrollBar* vertScroll_;
    QScrollBar* horzScroll_;
    QLineEdit* depthBox_;
    QToolButton* traceButton_;
    QWidget* rangeMask_;
    TMoveFrame* moveFrame_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* correctMenu_ = nullptr;
    QMenu* popupMenu_ = nullptr;
};

// The frame's way to make a Lum window, in the host's language; the window
// is not yet opened.
TImageWndLUM* CreateLumImageWindow(TImageWindowHost* host, TImageWindowDocument* document, QWidget* parent);
