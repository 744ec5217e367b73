/*
 * Loads a BMP or TIFF file, converts it once to a QImage and paints the part the scroll bars
 * select, scaled at paint time to the current zoom step. Opening and zooming follow one order:
 * zoomIndex_ is set, shown_ (the zoomed picture size) is worked out from it, the client is
 * resized, the bars are laid out and a repaint is requested. resizeEvent and paintEvent rely on
 * shown_ and bars_ as that order leaves them. An empty imagePath_ means no picture is open.
 */
#include "images/ui/ImgWnBMP.h"

#include "images/BitmapWindowValues.h"
#include "images/DIBitmap.h"
#include "images/ui/ImageWindowCommon.h"
#include "images/ui/ImageWindowHost.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <cstring>

namespace {
constexpr int kBitmapDpi = 96;
}

// Treats a bit count other than 8 as three bytes per pixel in blue, green, red order, so the
// bitmap passed in must be 8-bit or 24-bit.
QImage BitmapToImage(RDIBitmap& bitmap)
{
    if (!bitmap.HasPixels() || bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return {};
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const bool eight = bitmap.BitCount() == 8;
    QImage image(width, height, eight ? QImage::Format_Indexed8 : QImage::Format_BGR888);
    if (image.isNull())
        return {};
    if (eight) {
        QList<QRgb> table;
        // QRgb keeps alpha in its top byte, so each entry is made opaque: 0x00FF0000 becomes
        // 0xFFFF0000.
        for (std::uint32_t c : bitmap.MakePalette())
            table.append(c | 0xFF000000u);
        image.setColorTable(table);
    }
    // Pixel bytes without row padding. A 24-bit row 5 pixels wide copies 15 bytes, although QImage
    // aligns its scan lines to 16; copying row by row keeps the two row strides independent.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (eight ? 1 : 3);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bitmap.RowPointer(y), rowBytes);
    return image;
}

// A widget without a screen counts as 24-bit, and so do 16-bit and 32-bit screens.
int ScreenBitCount(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    return screen != nullptr && screen->depth() == 8 ? 8 : 24;
}

TImageWndBMP::TImageWndBMP(TImageWindowHost* host, QWidget* parent)
    : QWidget(parent)
    , host_(host)
    , picture_(std::make_unique<RDIBitmap>())
    , horzScroll_(new QScrollBar(Qt::Horizontal, this))
    , vertScroll_(new QScrollBar(Qt::Vertical, this))
{
    const int language = ImageWindowLanguage(host_);
    setWindowTitle(QString::fromUtf8(BitmapUntitledCaption(language)));
    setFocusPolicy(Qt::StrongFocus);
    horzScroll_->hide();
    vertScroll_->hide();
    connect(horzScroll_, &QScrollBar::valueChanged, this, &TImageWndBMP::ScrollChanged);
    connect(vertScroll_, &QScrollBar::valueChanged, this, &TImageWndBMP::ScrollChanged);

    editMenu_ = new QMenu(ImageWindowText(language, "編集(&E)", "&Edit"), this);
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    QAction* copy = editMenu_->addAction(ImageWindowText(language, "取り込み(&C)", "&Clip"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setEnabled(false);
    connect(editMenu_, &QMenu::aboutToShow, copy, [copy] { copy->setEnabled(false); });

    viewMenu_ = new QMenu(ImageWindowText(language, "表示(&V)", "&View"), this);
    viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
    QMenu* zoom = viewMenu_->addMenu(ImageWindowText(language, "ｽﾞｰﾑ(&Z)", "&Zoom"));
    zoomItems_ = new QActionGroup(this);
    // Listed in zoom index order, largest scale first, so a higher index means a smaller picture.
    // The loop below reads one label per zoom step, so the list needs at least
    // kBitmapZoomSteps.count entries.
    static const char* const kItems[] = { "&1 4/1", "&2 2/1", "&3 1/1", "&4 1/2", "&5 1/4" };
    for (int tag = 0; tag < kBitmapZoomSteps.count; ++tag) {
        QAction* item = zoom->addAction(QString::fromLatin1(kItems[tag]));
        item->setCheckable(true);
        item->setData(tag);
        zoomItems_->addAction(item);
        // triggered does not fire on setChecked, so a check mark set from code cannot start
        // another zoom.
        connect(item, &QAction::triggered, this, [this, tag] { SelectZoom(tag); });
    }
    // OpenImage resets zoomIndex_ without touching the menu, so the check mark is brought up to
    // date just before the menu shows.
    connect(viewMenu_, &QMenu::aboutToShow, this, &TImageWndBMP::CheckZoomItem);
    CheckZoomItem();
}

// Defaulted here because the header only forward-declares RDIBitmap, and unique_ptr needs the
// complete type to delete it.
TImageWndBMP::~TImageWndBMP() = default;

void TImageWndBMP::Release()
{
    ReleaseImageWindow(*this);
}

void TImageWndBMP::Focus()
{
    FocusImageWindow(*this);
}

void TImageWndBMP::Activated()
{
    if (host_ != nullptr)
        host_->ChildActivated(*this);
    update();
}

int TImageWndBMP::OpenImage(const NativePath& path)
{
    const int language = ImageWindowLanguage(host_);
    setWindowTitle(
        QString::fromUtf8(BitmapCaptionBase(language)) + " - (" + QString::fromUtf8(path.FileName()) + ")");
    const TBitmapFileKind kind = BitmapFileKindOf(path.Text());
    if (kind == BitmapFileNone)
        return 0;
    // Loaded into a separate bitmap so that picture_ and screenCopy_ stay usable if a later step
    // fails.
    auto fresh = std::make_unique<RDIBitmap>();
    int status = 0;
    const int bits = ScreenBitCount(*this);
    const int loaded = kind == BitmapFileBmp ? fresh->LoadBmp(nullptr, path, bits, kBitmapDpi, status)
                                             : fresh->LoadTiff(nullptr, path, bits, kBitmapDpi, status);
    // All three must hold for the load to count: a non-zero result, status 4 and pixels present.
    if (loaded == 0 || status != 4 || !fresh->HasPixels())
        return 0;
    QImage copy = BitmapToImage(*fresh);
    if (copy.isNull())
        return 0;

    // No failure return follows, so the picture, its screen copy, the zoom, the bars and the path
    // change together. Clearing bars_ keeps the old scroll position from carrying over.
    picture_ = std::move(fresh);
    screenCopy_ = std::move(copy);
    zoomIndex_ = kBitmapZoomSteps.defaultIndex;
    bars_ = {};
    imagePath_ = path;
    shown_ = { ZoomedExtent(picture_->Width(), zoomIndex_, kBitmapZoomSteps),
        ZoomedExtent(picture_->Height(), zoomIndex_, kBitmapZoomSteps) };
    // Needs imagePath_ and shown_ already set, because a resize event fits the client to shown_ as
    // soon as a path is present.
    ResizeClient(shown_);
    LayoutBars();
    update();
    return 1;
}

// The result describes the zoom index after the step, not whether the step took place. ZoomOut
// answers in the same way.
bool TImageWndBMP::ZoomIn()
{
    StepZoom(1);
    return BothZoomStepsPossible(zoomIndex_, kBitmapZoomSteps);
}

bool TImageWndBMP::ZoomOut()
{
    StepZoom(-1);
    return BothZoomStepsPossible(zoomIndex_, kBitmapZoomSteps);
}

void TImageWndBMP::StepZoom(int direction)
{
    // Kept because ApplyZoom overwrites shown_ but still needs the old size to choose the new
    // client size.
    const tagExtent before = shown_;
    if (!StepZoomIndex(zoomIndex_, direction, kBitmapZoomSteps))
        return;
    ApplyZoom(before, direction <= 0);
}

void TImageWndBMP::SelectZoom(int zoomIndex)
{
    if (zoomIndex == zoomIndex_ || zoomIndex < 0 || zoomIndex >= kBitmapZoomSteps.count)
        return;
    const tagExtent before = shown_;
    // Going from index 2 (1/1) to 3 (1/2) shrinks the picture, so a higher index is a zoom out.
    const bool zoomedOut = zoomIndex > zoomIndex_;
    zoomIndex_ = zoomIndex;
    ApplyZoom(before, zoomedOut);
}

// Expects zoomIndex_ to hold the new step already, and shownBefore the zoomed size from before the
// change.
void TImageWndBMP::ApplyZoom(tagExtent shownBefore, bool zoomedOut)
{
    if (host_ != nullptr)
        host_->SetZoom(zoomIndex_);
    CheckZoomItem();
    shown_ = { ZoomedExtent(picture_->Width(), zoomIndex_, kBitmapZoomSteps),
        ZoomedExtent(picture_->Height(), zoomIndex_, kBitmapZoomSteps) };
    ResizeClient(ClientAfterZoom({ width(), height() }, shownBefore, shown_, zoomedOut));
    LayoutBars();
    update();
}

void TImageWndBMP::ResizeClient(tagExtent client)
{
    ResizeImageClient(*this, client);
}

// Takes the bar thickness from the size hint, which does not depend on the bars having been laid
// out. With a 300 by 200 client and just a vertical bar 17 wide, the result is 283 by 200.
tagExtent TImageWndBMP::Visible() const
{
    return { width() - (bars_.vertical.visible ? vertScroll_->sizeHint().width() : 0),
        height() - (bars_.horizontal.visible ? horzScroll_->sizeHint().height() : 0) };
}

void TImageWndBMP::LayoutBars()
{
    LayoutImageBars(*this, *vertScroll_, *horzScroll_, shown_, bars_, layingOut_);
}

void TImageWndBMP::ScrollChanged()
{
    // Bars also emit valueChanged when code moves them, so signals arriving while layingOut_ is
    // set are ignored. Otherwise a repaint follows only if TakeBarPositions reports a change.
    if (!layingOut_ && TakeBarPositions(*vertScroll_, *horzScroll_, bars_))
        update();
}

void TImageWndBMP::CheckZoomItem()
{
    CheckZoomItems(*zoomItems_, zoomIndex_);
}

void TImageWndBMP::paintEvent(QPaintEvent*)
{
    if (imagePath_.Empty() || screenCopy_.isNull())
        return;
    const tagExtent visible = Visible();
    const tagSourceSpan sx = PaintSourceSpan(bars_.horizontal.position, visible.width, shown_.width,
        screenCopy_.width(), zoomIndex_, kBitmapZoomSteps);
    const tagSourceSpan sy = PaintSourceSpan(bars_.vertical.position, visible.height, shown_.height,
        screenCopy_.height(), zoomIndex_, kBitmapZoomSteps);
    // The smaller of the visible and zoomed sizes: 500 visible with 300 shown gives 300 and leaves
    // the rest as background, while 300 visible with 500 shown also gives 300 and scrolls.
    const int targetWidth = visible.width >= shown_.width ? shown_.width : visible.width;
    const int targetHeight = visible.height >= shown_.height ? shown_.height : visible.height;
    QPainter painter(this);
    painter.drawImage(QRect(0, 0, targetWidth, targetHeight), screenCopy_,
        QRect(sx.offset, sy.offset, sx.extent, sy.extent));
}

void TImageWndBMP::resizeEvent(QResizeEvent*)
{
    // Without a picture shown_ may still be 0 by 0, so there is nothing to fit the client to.
    if (!imagePath_.Empty()) {
        const tagExtent fitted = FitClientToShown({ width(), height() }, shown_);
        if (fitted.width != width() || fitted.height != height()) {
            // Relies on this resize bringing another resize event, which then lays out the bars at
            // the fitted size.
            ResizeClient(fitted);
            return;
        }
    }
    LayoutBars();
    update();
}

void TImageWndBMP::closeEvent(QCloseEvent* event)
{
    // The host is told first, while the window still exists.
    if (host_ != nullptr)
        host_->CloseActiveChild(*this);
    event->accept();
}

TImageWndBMP* CreateBitmapImageWindow(TImageWindowHost* host, QWidget* parent)
{
    return new TImageWndBMP(host, parent);
}
