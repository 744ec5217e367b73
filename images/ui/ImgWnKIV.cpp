/*
 * Shows a picture with a depth scale and an azimuth scale drawn beside it. OpenImage reads the
 * file's header, loads the picture and converts it with colour offsets taken from that header;
 * Relayout then composes picture and scales into canvas_ at the current zoom, and paintEvent
 * merely copies the scrolled part of it. The scale ranges come from the frame the host keeps for
 * imageNumber_, and Refresh reads them again. An empty imagePath_ means no picture, and layout,
 * painting and client sizing all check it.
 */
#include "images/ui/ImgWnKIV.h"

#include "images/DIBitmap.h"
#include "images/ui/ImageWindowCommon.h"
#include "images/ui/ImageWindowHost.h"
#include "images/ui/ImgWnBMP.h"
#include "model/CommonHelpers.h"
#include "model/ValueText.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

namespace {
constexpr int kShownDpi = 96;
// The ReadLumImageHeader result that OpenImage accepts; any other value ends the open.
constexpr int kLumReadOk = 8;
}

TImageWndKIV::TImageWndKIV(TImageWindowHost* host, QWidget* parent)
    : QWidget(parent)
    , host_(host)
    , horzScroll_(new QScrollBar(Qt::Horizontal, this))
    , vertScroll_(new QScrollBar(Qt::Vertical, this))
    , goLumBtn_(new QToolButton(this))
{
    const int language = ImageWindowLanguage(host_);
    setWindowTitle(QString::fromUtf8(KivUntitledCaption(language)));
    setFocusPolicy(Qt::StrongFocus);
    horzScroll_->hide();
    vertScroll_->hide();
    connect(horzScroll_, &QScrollBar::valueChanged, this, &TImageWndKIV::ScrollChanged);
    connect(vertScroll_, &QScrollBar::valueChanged, this, &TImageWndKIV::ScrollChanged);

    goLumBtn_->setObjectName(QStringLiteral("GoLUMBtn"));
    goLumBtn_->setText(QStringLiteral("LUM"));
    goLumBtn_->hide();
    // The Lum window shows the frame the document keeps for this picture, or
    // the picture's own depths when the document keeps none.
    connect(goLumBtn_, &QToolButton::clicked, this, [this] {
        if (host_ == nullptr)
            return;
        tagKivFrame frame {};
        const bool kept = host_->GetKivFrame(imageNumber_, frame);
        // The view goes to the middle of the depth range: 100 and 120 give 110. A midpoint is the
        // same whichever end comes first, so the host's frame is used here without normalizing it.
        host_->SetViewDepth(
            kept ? (frame.topDepth + frame.bottomDepth) / 2 : (header_.topDepth + header_.bottomDepth) / 2);
    });

    editMenu_ = new QMenu(ImageWindowText(language, "編集(&E)", "&Edit"), this);
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    QAction* copy = editMenu_->addAction(ImageWindowText(language, "取り込み(&C)", "&Clip"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setEnabled(false);
    connect(editMenu_, &QMenu::aboutToShow, copy, [copy] { copy->setEnabled(false); });
    QAction* property = editMenu_->addAction(ImageWindowText(language, "ﾌﾟﾛﾊﾟﾃｨ(&R)...", "Property(&R)..."));
    property->setObjectName(QStringLiteral("emProperty"));
    property->setEnabled(host_ != nullptr);
    connect(property, &QAction::triggered, this, [this] {
        if (host_ != nullptr)
            host_->ShowImageProperties();
    });

    viewMenu_ = new QMenu(ImageWindowText(language, "表示(&V)", "&View"), this);
    viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
    QMenu* zoom = viewMenu_->addMenu(ImageWindowText(language, "ｽﾞｰﾑ(&Z)", "&Zoom"));
    zoomItems_ = new QActionGroup(this);
    // In zoom index order, with one label needed per step. Index 1 is 1/1 here but 2/1 in the
    // bitmap window, so an index has no meaning without its own step table.
    static const char* const kItems[] = { "&1 2/1", "&2 1/1", "&3 1/2", "&4 1/4" };
    for (int tag = 0; tag < kKivZoomSteps.count; ++tag) {
        QAction* item = zoom->addAction(QString::fromLatin1(kItems[tag]));
        item->setCheckable(true);
        item->setData(tag);
        zoomItems_->addAction(item);
        connect(item, &QAction::triggered, this, [this, tag] { SelectZoom(tag); });
    }
    connect(viewMenu_, &QMenu::aboutToShow, this, &TImageWndKIV::CheckZoomItem);

    // Comes after the menus are built, because it updates the check marks through zoomItems_.
    ResetView();
    // Sample texts reserve room for the scale labels: a sign, four digits and three decimals for
    // depth, three digits and one decimal for azimuth. DrawCanvas draws with the same widget font,
    // so these sizes fit what it paints.
    const QFontMetrics fm(font());
    metrics_.gapSmall = MmToDevicePixels(logicalDpiX(), kKivGapSmallMm);
    metrics_.gapLarge = MmToDevicePixels(logicalDpiX(), kKivGapLargeMm);
    metrics_.depthTextWidth = fm.horizontalAdvance(QStringLiteral("-8888.888"));
    metrics_.depthTextHeight = fm.height();
    metrics_.azimuthTextWidth = fm.horizontalAdvance(QStringLiteral("888.8"));
    metrics_.azimuthTextHeight = fm.height();
    metrics_.vertBarWidth = vertScroll_->sizeHint().width();
    metrics_.horzBarHeight = horzScroll_->sizeHint().height();
}

TImageWndKIV::~TImageWndKIV() = default;

void TImageWndKIV::Release()
{
    ReleaseImageWindow(*this);
}

void TImageWndKIV::Focus()
{
    FocusImageWindow(*this);
}

void TImageWndKIV::Activated()
{
    if (host_ != nullptr)
        host_->ChildActivated(*this);
    update();
}

// Changes only the zoom, the bars and the minimum size; the caller has to lay out and repaint. The
// minimum goes back to the default because Relayout sets one that belongs to a particular picture.
void TImageWndKIV::ResetView()
{
    zoomIndex_ = kKivZoomSteps.defaultIndex;
    bars_ = {};
    setMinimumSize(kKivDefaultMinTrackWidth, kKivDefaultMinTrackHeight);
    CheckZoomItem();
}

int TImageWndKIV::OpenImage(const NativePath& path)
{
    setWindowTitle(QString::fromUtf8(KivCaptionBase(ImageWindowLanguage(host_))) + " - ("
        + QString::fromUtf8(path.FileName()) + ")");
    tagLumImageHeader header {};
    // A failure here returns before header_ and imagePath_ are touched, so the previous picture
    // stays open.
    if (ReadLumImageHeader(path, &header) != kLumReadOk)
        return 0;
    header_ = header;
    // From here until the picture is ready the window counts as empty. If a later step fails,
    // paintEvent draws nothing and LayoutBars works with a size of 0 by 0, rather than showing the
    // old picture under the new header.
    imagePath_ = NativePath();
    ResetView();

    // The file that holds the pixels, its format and its resolution come from this choice.
    // imagePath_ still records the path the caller gave.
    const tagKivPicture choice = ChooseKivPicture(path);
    auto raw = std::make_unique<RDIBitmap>();
    int status = 0;
    // Loaded as 24-bit even on a 256-colour screen; the reduction to the screen's depth happens in
    // the converted copy below.
    const int loaded = choice.tiff ? raw->LoadTiff(nullptr, choice.path, 24, choice.dpi, status)
                                   : raw->LoadBmp(nullptr, choice.path, 24, choice.dpi, status);
    if (loaded == 0 || status != 4 || !raw->HasPixels())
        return 0;
    auto shown = std::make_unique<RDIBitmap>();
    if (shown->Create(raw->Width(), raw->Height(), ScreenBitCount(*this), kShownDpi, status) == 0)
        return 0;
    // Depends on header_ already being that of the new file.
    const tagColorOffsets offsets = KivColorOffsets(header_);
    shown->CopyConverted(*raw, raw->Height(), offsets.red, offsets.green, offsets.blue);
    QImage picture = BitmapToImage(*shown);
    if (picture.isNull())
        return 0;
    picture_ = std::move(picture);

    // Set before the calls below because Relayout returns at once, and LayoutBars sees no extent,
    // while the path is empty.
    imagePath_ = path;
    // Must precede Relayout, which draws the scale labels from frame_.
    LoadFrame();
    Relayout();
    ResizeClient(CanvasExtent());
    LayoutBars();
    update();
    return 1;
}

// Stores the host's frame in normalized form for the tick calculations. Without a host, or when
// the host has no frame for this picture, frame_ keeps its present value.
void TImageWndKIV::LoadFrame()
{
    tagKivFrame frame {};
    if (host_ != nullptr && host_->GetKivFrame(imageNumber_, frame))
        frame_ = NormalizeKivFrame(frame);
}

// Ignores its arguments and asks the host again. The layout depends on metrics, picture size and
// zoom but not on the frame, so the canvas keeps its size and the client and bars need no change.
void TImageWndKIV::Refresh(double, double)
{
    LoadFrame();
    Relayout();
    update();
}

// Must run after a change of picture, zoom or frame, since all three are baked into canvas_. The
// layout comes first because DrawCanvas takes every position from it.
void TImageWndKIV::Relayout()
{
    if (imagePath_.Empty())
        return;
    layout_ = ComputeKivLayout(metrics_, picture_.width(), picture_.height(), zoomIndex_);
    setMinimumSize(layout_.minTrackWidth, layout_.minTrackHeight);
    DrawCanvas();
    goLumBtn_->move(metrics_.gapLarge, metrics_.gapLarge);
}

void TImageWndKIV::DrawCanvas()
{
    // Drawn aside and moved into canvas_ at the end, so if the image cannot be allocated the
    // previous canvas stays.
    QImage canvas(layout_.canvasWidth, layout_.canvasHeight, QImage::Format_RGB32);
    if (canvas.isNull())
        return;
    const QColor formColour = palette().color(QPalette::Window);
    canvas.fill(formColour);
    QPainter p(&canvas);
    const QRect pictureRect(layout_.pictureLeft, layout_.pictureTop, layout_.shownWidth, layout_.shownHeight);
    p.drawImage(pictureRect, picture_);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());

    // A band holds left, top, right and bottom, with the last two exclusive, whereas a QRect built
    // from two points includes both corners. Hence the minus one: 10, 20, 50, 80 becomes a
    // rectangle 40 wide and 60 high.
    const auto band = [](const int b[4]) { return QRect(QPoint(b[0], b[1]), QPoint(b[2] - 1, b[3] - 1)); };
    // Filled after the picture is drawn, so the labels stand on the form colour even where the
    // band and the picture overlap.
    p.fillRect(band(layout_.depthBand), formColour);
    const int pictureBottom = layout_.pictureTop + layout_.shownHeight;
    p.drawLine(layout_.scaleLineX, layout_.pictureTop, layout_.scaleLineX, pictureBottom);
    for (const tagDepthTick& tick : KivDepthTicks(layout_, frame_.topDepth, frame_.bottomDepth)) {
        p.drawLine(layout_.depthTickLeft, tick.y, layout_.scaleLineX, tick.y);
        char text[64] = {};
        FormatDepthText(text, sizeof text, tick.depth, false);
        // Centres the label on its tick: with text 14 high and a tick at y 100, the cell runs from
        // 93 to 107.
        const QRect cell(layout_.depthLabelLeft, tick.y - metrics_.depthTextHeight / 2,
            layout_.depthLabelRight - layout_.depthLabelLeft, metrics_.depthTextHeight);
        // Trimmed so that padding blanks cannot shift the right-aligned number.
        p.drawText(
            cell, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, QString::fromUtf8(text).trimmed());
    }

    p.fillRect(band(layout_.azimuthBand), formColour);
    const int pictureRight = layout_.pictureLeft + layout_.shownWidth;
    p.drawLine(layout_.pictureLeft, layout_.azimuthLineY, pictureRight, layout_.azimuthLineY);
    for (const tagAzimuthTick& tick : KivAzimuthTicks(layout_, frame_.azimuthFrom, frame_.azimuthTo)) {
        p.drawLine(tick.x, layout_.azimuthTickTop, tick.x, layout_.azimuthLineY);
        // Twice the text width, so that the tick lies in the middle: a text width of 30 and a tick
        // at x 200 give a cell from 170 to 230.
        const QRect cell(tick.x - metrics_.azimuthTextWidth, layout_.azimuthLabelTop,
            2 * metrics_.azimuthTextWidth, layout_.azimuthLabelBottom - layout_.azimuthLabelTop);
        p.drawText(
            cell, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, QString::fromStdString(tick.label));
    }
    // The painter must let go of the image before it is moved.
    p.end();
    canvas_ = std::move(canvas);
}

// As in the bitmap window, the result tells about the index reached, not about whether a step was
// made.
bool TImageWndKIV::ZoomIn()
{
    StepZoom(1);
    return BothZoomStepsPossible(zoomIndex_, kKivZoomSteps);
}

bool TImageWndKIV::ZoomOut()
{
    StepZoom(-1);
    return BothZoomStepsPossible(zoomIndex_, kKivZoomSteps);
}

void TImageWndKIV::StepZoom(int direction)
{
    // Read before the index changes, because ApplyZoom replaces the layout and needs the old
    // canvas size for comparison.
    const tagExtent before = CanvasExtent();
    if (!StepZoomIndex(zoomIndex_, direction, kKivZoomSteps))
        return;
    ApplyZoom(before, direction <= 0);
}

void TImageWndKIV::SelectZoom(int zoomIndex)
{
    if (zoomIndex == zoomIndex_ || zoomIndex < 0 || zoomIndex >= kKivZoomSteps.count)
        return;
    const tagExtent before = CanvasExtent();
    const bool zoomedOut = zoomIndex > zoomIndex_;
    zoomIndex_ = zoomIndex;
    ApplyZoom(before, zoomedOut);
}

// Expects the new zoomIndex_ to be in place. Without a picture the host and the menu still learn
// the new step, while Relayout and the client resize are skipped.
void TImageWndKIV::ApplyZoom(tagExtent canvasBefore, bool zoomedOut)
{
    if (host_ != nullptr)
        host_->SetZoom(zoomIndex_);
    CheckZoomItem();
    // Must come before CanvasExtent is read below, so that the client is fitted to the canvas at
    // the new zoom.
    Relayout();
    if (!imagePath_.Empty())
        ResizeClient(ClientAfterZoom({ width(), height() }, canvasBefore, CanvasExtent(), zoomedOut));
    LayoutBars();
    update();
}

void TImageWndKIV::ResizeClient(tagExtent client)
{
    ResizeImageClient(*this, client);
}

void TImageWndKIV::LayoutBars()
{
    // layout_ may still describe an earlier picture after a failed open, so the empty path decides
    // that there is nothing to scroll.
    const tagExtent extent = imagePath_.Empty() ? tagExtent { 0, 0 } : CanvasExtent();
    LayoutImageBars(*this, *vertScroll_, *horzScroll_, extent, bars_, layingOut_);
}

void TImageWndKIV::ScrollChanged()
{
    // Ignores the signals raised while LayoutBars itself is moving the bars.
    if (!layingOut_ && TakeBarPositions(*vertScroll_, *horzScroll_, bars_))
        update();
}

void TImageWndKIV::CheckZoomItem()
{
    CheckZoomItems(*zoomItems_, zoomIndex_);
}

void TImageWndKIV::paintEvent(QPaintEvent*)
{
    if (imagePath_.Empty() || canvas_.isNull())
        return;
    const int visibleWidth = width() - (bars_.vertical.visible ? vertScroll_->width() : 0);
    const int visibleHeight = height() - (bars_.horizontal.visible ? horzScroll_->height() : 0);
    QPainter painter(this);
    // Copied pixel for pixel, since the zoom is already in the canvas; the bar positions are
    // therefore canvas pixels.
    painter.drawImage(QPoint(0, 0), canvas_,
        QRect(bars_.horizontal.position, bars_.vertical.position, visibleWidth, visibleHeight));
}

void TImageWndKIV::resizeEvent(QResizeEvent*)
{
    if (!imagePath_.Empty()) {
        // Fits against the whole canvas, scales included, not just the picture.
        const tagExtent fitted = FitClientToShown({ width(), height() }, CanvasExtent());
        if (fitted.width != width() || fitted.height != height()) {
            // Returns without a layout, counting on the resize event this call causes to do it at
            // the fitted size.
            ResizeClient(fitted);
            return;
        }
    }
    LayoutBars();
    update();
}

void TImageWndKIV::showEvent(QShowEvent*)
{
    // The button acts through the host alone, so without one it stays hidden as the constructor
    // left it.
    if (host_ != nullptr)
        goLumBtn_->show();
}

void TImageWndKIV::closeEvent(QCloseEvent* event)
{
    if (host_ != nullptr)
        host_->CloseActiveChild(*this);
    event->accept();
}

TImageWndKIV* CreateKivImageWindow(TImageWindowHost* host, QWidget* parent)
{
    return new TImageWndKIV(host, parent);
}
