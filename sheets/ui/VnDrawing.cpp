/*
 * Puts lines, shapes and Shift-JIS text on a QPainter through one pen and one brush. TVnDrawing
 * shifts coordinates by its origin and hands lines to its pen, which walks them pixel by pixel;
 * ellipses, rectangles and text go straight to the painter, where the pen and brush are already
 * selected. SetDC has to come before drawing, since without a painter the drawing calls answer 0
 * and change nothing. Colours and styles may be set at any time, because they are kept and
 * selected on attach. SetDC(nullptr) or destruction gives the painter its former pen and brush
 * back, so the painter must still exist then.
 */
#include "sheets/ui/VnDrawing.h"

#include "images/ui/ImageWindowCommon.h"
#include "images/ui/OverlayPainter.h"
#include "platform/ui/SjisQt.h"
#include "sheets/TextWrap.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSize>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// On and off runs in pixels of the styled device pens.
const std::vector<int>& DashPattern(int style)
{
    // Even entries are runs that are drawn, odd ones are gaps. Each pattern has an even length, so
    // wrapping round goes from a gap to a drawn run. The empty pattern stands for an unbroken
    // line.
    static const std::vector<int> patterns[]
        = { {}, { 18, 6 }, { 3, 3 }, { 9, 6, 3, 6 }, { 9, 3, 3, 3, 3, 3 } };
    // Styles outside 1..4 get the empty pattern; for style 5 it is the point pen, made with
    // Qt::NoPen, that keeps the line invisible.
    return style >= 1 && style <= 4 ? patterns[style] : patterns[0];
}

// The record line types 0..4, and 5 for no line.
Qt::PenStyle QtPenStyle(int style)
{
    return style == 5 ? Qt::NoPen : OverlayPenStyle(style);
}

QColor Colour(uint32_t colour)
{
    return RgbColour(static_cast<int>(colour));
}

} // namespace

// Adds up the advances of single characters and stops before the first one that would pass the
// width. The result counts bytes of whole characters, so a double-byte character is not split:
// with advances 6, 12 and 6, lengths 1, 2 and 1 and a width of 20, the first two fit (18) and the
// answer is 3. It is 0 when even the first character is too wide or the text is empty.
long FitBytes(const QFontMetrics& metrics, std::string_view text, int width)
{
    long fit = 0;
    int used = 0;
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t n = SjisCharLength(text, p);
        const int advance = metrics.horizontalAdvance(SjisToQString(text.substr(p, n)));
        if (used + advance > width)
            break;
        used += advance;
        fit += static_cast<long>(n);
        p += n;
    }
    return fit;
}

// ---- Pen ----

TVnPen::TVnPen()
{
    Recreate();
}

TVnPen::~TVnPen()
{
    Detach();
}

// Builds two pens from one description. handle_ is the one left selected, which outlines ellipses
// and rectangles; pointPen_ sets the pixels that DrawLine has picked, so it carries no dashes of
// its own. Cosmetic pens keep their width in device pixels under any painter scaling.
void TVnPen::MakePens()
{
    handle_ = QPen(Colour(colour_), logicalWidth_, QtPenStyle(style_), Qt::FlatCap, Qt::MiterJoin);
    handle_.setCosmetic(true);
    pointPen_ = QPen(Colour(colour_), 1, style_ == 5 ? Qt::NoPen : Qt::SolidLine, Qt::SquareCap);
    pointPen_.setCosmetic(true);
}

// The painter holds its own copy of the pen, so changing handle_ alone would not reach it; the
// rebuilt pen has to be selected again.
int TVnPen::Recreate()
{
    if (dc_ && hasPrevious_)
        dc_->setPen(previous_);
    MakePens();
    if (dc_)
        dc_->setPen(handle_);
    return 1;
}

// Rebuilds the pens with MakePens and not Recreate, so that no painter is touched; dc_ and the
// drawing position stay as they were.
int TVnPen::Assign(const TVnPen& other)
{
    width_ = other.width_;
    style_ = other.style_;
    logicalWidth_ = other.logicalWidth_;
    colour_ = other.colour_;
    previous_ = other.previous_;
    hasPrevious_ = other.hasPrevious_;
    MakePens();
    return 1;
}

uint32_t TVnPen::SetColor(uint32_t colour)
{
    if (colour != colour_) {
        colour_ = colour;
        Recreate();
    }
    return colour_;
}

int TVnPen::SetWidth(int width)
{
    if (width != width_) {
        width_ = width;
        // Only a solid pen passes its width on to the QPen. Width 3 with style 1 gives a logical
        // width of 1, while LineTo still draws three parallel lines because it reads width_.
        logicalWidth_ = style_ == 0 ? width_ : 1;
        Recreate();
    }
    return width_;
}

int TVnPen::SetStyle(int style)
{
    if (style != style_) {
        style_ = style;
        logicalWidth_ = style_ == 0 ? width_ : 1;
        Recreate();
    }
    return style_;
}

int TVnPen::SetAll(uint32_t colour, int width, int style)
{
    // Compared before the fields are overwritten; a change of all three values then costs one
    // Recreate, and no change costs none.
    const bool changed = colour != colour_ || width != width_ || style != style_;
    colour_ = colour;
    width_ = width;
    style_ = style;
    logicalWidth_ = style_ == 0 ? width_ : 1;
    if (changed)
        Recreate();
    return 1;
}

// The painter being left gets its pen back before the new one's pen is remembered. That order also
// matters when the same painter is attached twice: otherwise previous_ would take over this
// object's own pen and the painter's original would be lost. A null painter detaches, and the
// position returns to 0, 0 either way.
QPainter* TVnPen::Attach(QPainter* dc)
{
    if (dc_ && hasPrevious_)
        dc_->setPen(previous_);
    dc_ = dc;
    hasPrevious_ = false;
    x_ = y_ = 0;
    if (dc_) {
        previous_ = dc_->pen();
        hasPrevious_ = true;
        dc_->setPen(handle_);
    }
    return dc_;
}

// A second call does nothing, since dc_ is already null. Unlike Attach(nullptr), it keeps the
// position.
int TVnPen::Detach()
{
    if (dc_) {
        if (hasPrevious_)
            dc_->setPen(previous_);
        dc_ = nullptr;
    }
    return 1;
}

int TVnPen::GetPosition(int& x, int& y) const
{
    x = x_;
    y = y_;
    return 1;
}

int TVnPen::MoveTo(int x, int y)
{
    if (!dc_)
        return 0;
    x_ = x;
    y_ = y;
    return 1;
}

void TVnPen::DrawLine(int x1, int y1, int x2, int y2)
{
    // Device lines step pixel by pixel and leave out the end point; the
    // raster engine's own lines leave out one end or the other by their
    // direction, so the pixels are walked here.
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    // One pixel is visited per step along the longer axis, so the end point is reached but not
    // drawn, and a line whose ends coincide draws nothing.
    const int steps = std::max(dx, dy);
    if (steps == 0)
        return;
    const std::vector<int>& pattern = DashPattern(style_);
    std::size_t dash = 0;
    int left = pattern.empty() ? 0 : pattern[0];
    points_.clear();
    int x = x1;
    int y = y1;
    // Integer error term of the line walk, started at half the longer axis. From (0, 0) to (4, 2)
    // it starts at 2 and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        if (pattern.empty() || dash % 2 == 0)
            points_.append(QPoint(x, y));
        // The dash run is counted in steps, not in length along the line, and starts afresh on
        // each call. With style 1, pixels 0 to 17 are drawn, 18 to 23 skipped, and 24 is drawn
        // again.
        if (!pattern.empty() && --left == 0) {
            dash = (dash + 1) % pattern.size();
            left = pattern[dash];
        }
        // Both tests need the error as it was at the start of the step, because the first branch
        // changes it. When both hold, the step is diagonal.
        const int e = error;
        if (e > -dx) {
            error -= dy;
            x += sx;
        }
        if (e < dy) {
            error += dx;
            y += sy;
        }
    }
    if (points_.isEmpty())
        return;
    // The shape pen goes back in afterwards, as Ellipse and Rectangle rely on handle_ being the
    // selected one.
    dc_->setPen(pointPen_);
    dc_->drawPoints(points_);
    dc_->setPen(handle_);
}

int TVnPen::LineTo(int x, int y)
{
    if (!dc_)
        return 0;
    // A solid pen of width 0 still draws one line here; the loops below run width_ times.
    if (width_ <= 1 && style_ == 0) {
        DrawLine(x_, y_, x, y);
    } else if (x == x_) {
        for (int j = 0; j < width_; ++j)
            DrawLine(x_ + j, y_, x + j, y);
    } else {
        // The width grows downwards from the given line and is not centred on it: width 3 from (0,
        // 10) to (50, 10) fills rows 10, 11 and 12.
        for (int i = 0; i < width_; ++i)
            DrawLine(x_, y_ + i, x, y + i);
    }
    // The position becomes the end point that was left out, so the next LineTo starts by drawing
    // it and a chain of lines has neither a gap nor a pixel drawn twice.
    x_ = x;
    y_ = y;
    return 1;
}

// ---- Brush ----

TVnBrush::TVnBrush()
{
    Recreate();
}

TVnBrush::~TVnBrush()
{
    Detach();
}

// Styles other than 1 and 2 fill solid. hatch_ starts at 0, which gives horizontal hatching; only
// 1 gives vertical.
int TVnBrush::Recreate()
{
    if (dc_ && hasPrevious_)
        dc_->setBrush(previous_);
    switch (style_) {
    case 1:
        handle_ = QBrush(Qt::NoBrush);
        break;
    case 2:
        handle_ = QBrush(Colour(colour_), hatch_ == 1 ? Qt::VerPattern : Qt::HorPattern);
        break;
    default:
        handle_ = QBrush(Colour(colour_));
        break;
    }
    if (dc_)
        dc_->setBrush(handle_);
    return 1;
}

int TVnBrush::Assign(const TVnBrush& other)
{
    style_ = other.style_;
    colour_ = other.colour_;
    hatch_ = other.hatch_;
    previous_ = other.previous_;
    hasPrevious_ = other.hasPrevious_;
    // The painter is set aside while the brush is rebuilt; otherwise Recreate would select both
    // the copied previous brush and the new one into it.
    QPainter* dc = dc_;
    dc_ = nullptr;
    Recreate();
    dc_ = dc;
    return 1;
}

uint32_t TVnBrush::SetColor(uint32_t colour)
{
    if (colour != colour_) {
        colour_ = colour;
        Recreate();
    }
    return colour_;
}

int TVnBrush::SetStyle(int style)
{
    if (style != style_) {
        style_ = style;
        Recreate();
    }
    return style_;
}

// Keeps the same order as the pen's Attach: give back first, then remember, then select.
QPainter* TVnBrush::Attach(QPainter* dc)
{
    if (dc_ && hasPrevious_)
        dc_->setBrush(previous_);
    dc_ = dc;
    hasPrevious_ = false;
    if (dc_) {
        previous_ = dc_->brush();
        hasPrevious_ = true;
        dc_->setBrush(handle_);
    }
    return dc_;
}

int TVnBrush::Detach()
{
    if (dc_) {
        if (hasPrevious_)
            dc_->setBrush(previous_);
        dc_ = nullptr;
    }
    return 1;
}

// ---- Drawing ----

TVnDrawing::TVnDrawing()
    : pen_(new TVnPen)
    , brush_(new TVnBrush)
{
}

TVnDrawing::~TVnDrawing()
{
    delete pen_;
    delete brush_;
}

// Passing the painter already set is a no-op that keeps the position. The test compares addresses
// only, so a painter has to be released with SetDC(nullptr) before it ends, or a new one at the
// same address would not be attached.
QPainter* TVnDrawing::SetDC(QPainter* dc)
{
    if (dc != dc_) {
        dc_ = dc;
        x_ = originX_;
        y_ = originY_;
        pen_->Attach(dc);
        brush_->Attach(dc);
    }
    return dc_;
}

double TVnDrawing::SetDpi(double dpi)
{
    dpi_ = dpi;
    // Inches per millimetre, so 96 dpi gives about 3.78 pixels per millimetre. SetPixelsPerMm goes
    // the other way, and both fields are updated together.
    pixelsPerMm_ = dpi * 0.039370078;
    return dpi_;
}

double TVnDrawing::SetPixelsPerMm(double pixelsPerMm)
{
    pixelsPerMm_ = pixelsPerMm;
    dpi_ = pixelsPerMm * 25.4;
    return pixelsPerMm_;
}

int TVnDrawing::GetOrigin(int& x, int& y) const
{
    x = originX_;
    y = originY_;
    return 1;
}

// Affects later calls only. The pen keeps its position with the old origin already added, so a
// LineTo straight after this starts from the old point; call MoveTo first.
int TVnDrawing::SetOrigin(int x, int y)
{
    originX_ = x;
    originY_ = y;
    return 1;
}

int TVnDrawing::GetPosition(int& x, int& y) const
{
    x = x_;
    y = y_;
    return 1;
}

int TVnDrawing::MoveTo(int x, int y)
{
    if (!dc_ || !pen_->MoveTo(x + originX_, y + originY_))
        return 0;
    x_ = x;
    y_ = y;
    return 1;
}

int TVnDrawing::LineTo(int x, int y)
{
    if (!dc_ || !pen_->LineTo(x + originX_, y + originY_))
        return 0;
    x_ = x;
    y_ = y;
    return 1;
}

int TVnDrawing::Line(int x1, int y1, int x2, int y2)
{
    if (!MoveTo(x1, y1))
        return 0;
    if (!LineTo(x2, y2)) {
        x_ = x1;
        y_ = y1;
        return 0;
    }
    return 1;
}

int TVnDrawing::TextOut(int x, int y, const std::string& text)
{
    if (!dc_)
        return 0;
    const QFontMetrics metrics(dc_->font());
    // QPainter places text by its baseline; adding the ascent makes y the top of the line.
    dc_->drawText(x + originX_, y + originY_ + metrics.ascent(), SjisToQString(text));
    x_ = x;
    y_ = y;
    return 1;
}

int TVnDrawing::DrawWrappedText(int x, int y, int width, const std::string& text)
{
    if (!dc_)
        return 0;
    const QFontMetrics metrics(dc_->font());
    const int lineHeight = metrics.height();
    // The wrapper asks the callback how many bytes of the remaining text fit, and the pieces come
    // back as byte ranges of the original string.
    const auto pieces
        = WrapDrawingText(text, [&](std::string_view rest) { return FitBytes(metrics, rest, width); });
    int k = 0;
    for (const TWrapPiece& piece : pieces) {
        dc_->drawText(x + originX_, y + originY_ + k * lineHeight + metrics.ascent(),
            SjisToQString(std::string_view(text).substr(piece.begin, piece.length)));
        ++k;
    }
    // The position is the start of the text block, not its end, and the pen's own position is not
    // moved.
    x_ = x;
    y_ = y;
    return 1;
}

// Measures with the same callback as DrawWrappedText, so the count agrees with the lines drawn at
// the same font and width.
int TVnDrawing::CountWrappedLines(int width, const std::string& text)
{
    if (!dc_)
        return 0;
    const QFontMetrics metrics(dc_->font());
    return static_cast<int>(
        WrapDrawingText(text, [&](std::string_view rest) { return FitBytes(metrics, rest, width); }).size());
}

int TVnDrawing::Ellipse(int left, int top, int right, int bottom)
{
    if (!dc_)
        return 0;
    // The box of a device ellipse leaves out its right and bottom edges.
    dc_->drawEllipse(QRect(left + originX_, top + originY_, right - left - 1, bottom - top - 1));
    return 1;
}

int TVnDrawing::Rectangle(int left, int top, int right, int bottom)
{
    if (!dc_)
        return 0;
    // Qt's one-pixel outline reaches one pixel beyond the rectangle's size: for left 0 and right
    // 10 the size is 9 and the outline covers columns 0 to 9.
    dc_->drawRect(QRect(left + originX_, top + originY_, right - left - 1, bottom - top - 1));
    return 1;
}

int TVnDrawing::GetTextExtent(const std::string& text, QSize& size)
{
    if (!dc_)
        return 0;
    const QFontMetrics metrics(dc_->font());
    size = QSize(metrics.horizontalAdvance(SjisToQString(text)), metrics.height());
    return 1;
}

// Needs a scale other than 0. The value is that of the truncated pixel: 10 mm at the default scale
// is stored as 37 pixels and reads back as about 9.79 mm.
int TVnDrawing::GetOriginMm(double& x, double& y) const
{
    x = originX_ / pixelsPerMm_;
    y = originY_ / pixelsPerMm_;
    return 1;
}

int TVnDrawing::SetOriginMm(double x, double y)
{
    return SetOrigin(Px(x), Px(y));
}

int TVnDrawing::GetPositionMm(double& x, double& y) const
{
    x = x_ / pixelsPerMm_;
    y = y_ / pixelsPerMm_;
    return 1;
}

int TVnDrawing::MoveToMm(double x, double y)
{
    return MoveTo(Px(x), Px(y));
}

int TVnDrawing::LineToMm(double x, double y)
{
    return LineTo(Px(x), Px(y));
}

int TVnDrawing::LineMm(double x1, double y1, double x2, double y2)
{
    return Line(Px(x1), Px(y1), Px(x2), Px(y2));
}

int TVnDrawing::TextOutMm(double x, double y, const std::string& text)
{
    return TextOut(Px(x), Px(y), text);
}

int TVnDrawing::DrawWrappedTextMm(double x, double y, double width, const std::string& text)
{
    return DrawWrappedText(Px(x), Px(y), Px(width), text);
}

int TVnDrawing::EllipseMm(double left, double top, double right, double bottom)
{
    // Each edge is truncated by itself, so equal sizes in millimetres can differ by a pixel: at
    // the default scale 0 to 1 mm spans 3 pixels and 1 to 2 mm spans 4.
    return Ellipse(Px(left), Px(top), Px(right), Px(bottom));
}

int TVnDrawing::RectangleMm(double left, double top, double right, double bottom)
{
    return Rectangle(Px(left), Px(top), Px(right), Px(bottom));
}

int TVnDrawing::CountWrappedLinesMm(double width, const std::string& text)
{
    return CountWrappedLines(Px(width), text);
}

int TVnDrawing::SetPenColor(uint32_t colour)
{
    pen_->SetColor(colour);
    return 1;
}

int TVnDrawing::SetBrushStyle(int style)
{
    brush_->SetStyle(style);
    return 1;
}

int TVnDrawing::SetBrushColor(uint32_t colour)
{
    brush_->SetColor(colour);
    return 1;
}
