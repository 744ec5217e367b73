/*
 * Builds and paints the start-up logo. The constructor fixes the window size from the font's
 * dialog units, derives font heights and layout from that size, fills the text items, then lays a
 * clickable frame over the window and starts the timer. Each paint event composes the whole
 * picture afresh in an image and copies it to the window. The timer, a click and Enter all end in
 * Finish(), which ends exec().
 */
#include "logo/ui/LogoDialogInDll.h"

#include "logo/ui/LogoPictures.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <functional>
#include <utility>

namespace {

// The fixed two-line notice of the software's legal protection.
const char* const kLegalLines[2][2] = {
    { "This software is protected by copyright law", "and international treaties. Do not copy it." },
    { "本ソフトウェアは著作権法および国際条約により保護されています。",
        "本ソフトウェアの一部または全部を無断で複製・配布することを禁じます。" },
};

// The black frame that covers the logo and closes it on a click.
class TClickFrame : public QWidget {
public:
    TClickFrame(QWidget* parent, std::function<void()> clicked)
        : QWidget(parent)
        , clicked_(std::move(clicked))
    {
        setObjectName(QStringLiteral("stcLogoFrame"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the rectangle's width and height; without the
        // -1 its right and bottom sides would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Letting the button go outside the frame cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            clicked_();
    }

private:
    std::function<void()> clicked_;
};

QRect Inner(const TLogoRect& r)
{
    // The layout's right and bottom are exclusive, QRect's corner points inclusive: left 10 and
    // right 20 give columns 10 to 19.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

} // namespace

TLogoDialogInDll::TLogoDialogInDll(void* programInstance, QWidget* parent, const std::string& programPath,
    void* module, int displayTime, int language)
    : TDialogPrototype(programInstance, parent, kTemplate, Qt::Dialog | Qt::FramelessWindowHint)
    , programPath_(programPath)
    , module_(module)
    , displayTime_(displayTime)
    , bandBrush_(QColor(18, 142, 142))
    , patternBrush_(LogoBackgroundPattern())
    , emblem_(LogoEmblem())
    , mark_(LogoMark())
    , markMask_(LogoMarkMask())
{
    const bool japanese = language == kJapanese;
    QFont dialogFont;
    dialogFont.setFamilies(LatinFamilies());
    dialogFont.setPointSize(9);
    const QFontMetrics dialogMetrics(dialogFont);
    const int baseX = DialogBaseUnitX(dialogMetrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")));
    const int baseY = dialogMetrics.height();
    const int w = DialogUnitsToPixelsX(319, baseX);
    const int h = DialogUnitsToPixelsY(116, baseY);
    setFixedSize(w, h);

    const TVersionTexts texts = LoadVersionTexts(programPath_);
    const TLogoFontHeights heights = LogoFontHeights(h, japanese);
    const QFont fontA = CellFont(LatinFamilies(), heights.a, 800);
    const QFont fontB = CellFont(LatinFamilies(), heights.b, 800);
    const QFont fontC = CellFont(japanese ? JapaneseFamilies() : LatinFamilies(), heights.c, 800);
    // The product font is sized from the width its text takes in font A, so font A must exist
    // first.
    const int productWidth = QFontMetrics(fontA).horizontalAdvance(texts.product);
    const QFont fontD
        = CellFont(LatinFamilies(), ProductFontHeight(w, h, texts.productBytes, productWidth), 700, true);

    layout_ = ComputeLogoLayout(w, h);
    const char* const* legal = kLegalLines[japanese ? 1 : 0];
    texts_[Product].Set(texts.product, fontD, TTextAlign::LeftTop, true, Qt::white, layout_.product);
    texts_[ProductRest].Set(
        texts.productRest, fontD, TTextAlign::Right, true, Qt::white, layout_.productRest);
    texts_[Version].Set(texts.version, fontA, TTextAlign::Centre, false, Qt::black, layout_.version);
    texts_[LegalLine1].Set(
        QString::fromUtf8(legal[0]), fontC, TTextAlign::LeftTop, false, Qt::black, layout_.legalLine1);
    texts_[LegalLine2].Set(
        QString::fromUtf8(legal[1]), fontC, TTextAlign::LeftTop, false, Qt::black, layout_.legalLine2);
    texts_[Notice].Set(texts.legalNotice, fontB, TTextAlign::Centre, false, Qt::black, layout_.notice);

    auto* frame = new TClickFrame(this, [this] { Finish(); });
    frame->setGeometry(DialogUnitsToPixelsX(1, baseX), DialogUnitsToPixelsY(1, baseY),
        DialogUnitsToPixelsX(317, baseX), DialogUnitsToPixelsY(115, baseY));

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // Centred on the full screen, panels included: a 600 pixel window on a 1920 pixel screen
        // starts at x 660.
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2);
    }

    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Finish(); });
    // The time runs from here, not from the first paint; 0 closes the logo as soon as the event
    // loop runs.
    if (displayTime_ >= 0)
        timer_.start(displayTime_);
}

QImage TLogoDialogInDll::Render() const
{
    const TLogoLayout& l = layout_;
    // The raster operations below need Qt's raster engine, which painting into an image ensures
    // whatever device the window uses.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    QPainter p(&image);

    p.setPen(Qt::black);
    p.setBrush(patternBrush_);
    p.drawRect(Inner(l.background).adjusted(0, 0, -1, -1));
    p.fillRect(Inner(l.upperBand), bandBrush_);
    p.fillRect(Inner(l.lowerBand), bandBrush_);
    p.setBrush(Qt::black);
    p.drawEllipse(Inner(l.ellipse).adjusted(0, 0, -1, -1));

    // OR over black gives the emblem's own colours, and the emblem's black leaves the background
    // alone, so it needs no mask where it lies on the black ellipse.
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(l.emblem.left, l.emblem.top,
        emblem_.scaled(l.emblem.right - l.emblem.left, l.emblem.bottom - l.emblem.top, Qt::IgnoreAspectRatio,
            Qt::FastTransformation));
    // AND with the mask blackens what lies under the mark, then OR adds the mark. With a
    // background byte of 238 and a mark byte of 250, 238 AND 0 OR 250 is 250 under the mark;
    // beside it 238 AND 255 OR 0 stays 238.
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(l.mark.left, l.mark.top, markMask_);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(l.mark.left, l.mark.top, mark_);
    // Back to normal painting before the lines: black combined by OR would leave no trace.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    p.setPen(Qt::black);
    p.drawLine(l.separatorLeft, l.separatorY1, l.separatorRight - 1, l.separatorY1);
    p.drawLine(l.separatorLeft, l.separatorY2, l.separatorRight - 1, l.separatorY2);

    p.setRenderHint(QPainter::TextAntialiasing);
    for (TextItem item : { LegalLine1, LegalLine2, Notice, Version, Product, ProductRest })
        texts_[item].Draw(p);
    return image;
}

void TLogoDialogInDll::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

void TLogoDialogInDll::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Finish();
    event->accept();
}

void TLogoDialogInDll::Finish()
{
    // Stopped so that a timeout cannot call in again after a click or Enter has closed the dialog.
    timer_.stop();
    accept();
}
