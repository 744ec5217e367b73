/*
 * Checks the drawing wrapper TVnDrawing by painting on small in-memory images and reading the
 * pixels back. WhiteImage gives a blank canvas, SetDC lends the wrapper a QPainter on it, and Ink
 * collects what was painted for comparison with exact pixel sets. The pixel tests detach with
 * SetDC(nullptr) before painter.end(), so that the wrapper lets go of the painter while it is
 * still active. The millimetre test needs no painter, since the resolution arithmetic works
 * without one.
 */
#include "sheets/ui/VnDrawing.h"
#include "platform/Sjis.h"
#include "sheets/StereoProjection.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A QImage built from a size alone has undefined contents, so without the fill Ink would
    // report random pixels.
    image.fill(Qt::white);
    return image;
}

// The pixels that are not white.
Pixels Ink(const QImage& image)
{
    Pixels ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink.insert({ x, y });
    return ink;
}

} // namespace

TEST(VnDrawingTest, LinesLeaveOutTheirEndPixel)
{
    QImage image = WhiteImage(20, 20);
    QPainter painter(&image);
    TVnDrawing drawing;
    drawing.SetDC(&painter);
    // From x = 2 to x = 7 the pixels 2 to 6 are painted and 7 stays white. The vertical line
    // likewise stops at y = 5, one short of its end.
    drawing.Line(2, 5, 7, 5);
    drawing.Line(10, 2, 10, 6);
    drawing.SetDC(nullptr);
    painter.end();
    EXPECT_EQ(Ink(image),
        (Pixels {
            { 2, 5 }, { 3, 5 }, { 4, 5 }, { 5, 5 }, { 6, 5 }, { 10, 2 }, { 10, 3 }, { 10, 4 }, { 10, 5 } }));
}

TEST(VnDrawingTest, EveryMarkerCoversItsTablePixels)
{
    // The pixels of each marker around (10, 10), end pixels left out.
    const Pixels expected[6] = {
        { { 8, 10 }, { 9, 10 }, { 10, 10 }, { 11, 10 }, { 12, 10 }, { 10, 8 }, { 10, 9 }, { 10, 11 },
            { 10, 12 } },
        { { 8, 10 }, { 9, 9 }, { 10, 8 }, { 11, 9 }, { 12, 10 }, { 11, 11 }, { 10, 12 }, { 9, 11 } },
        { { 8, 8 }, { 9, 9 }, { 10, 10 }, { 11, 11 }, { 12, 12 }, { 12, 8 }, { 11, 9 }, { 9, 11 },
            { 8, 12 } },
        { { 8, 9 }, { 9, 8 }, { 10, 8 }, { 11, 8 }, { 12, 9 }, { 12, 10 }, { 12, 11 }, { 11, 12 }, { 10, 12 },
            { 9, 12 }, { 8, 11 }, { 8, 10 } },
        { { 8, 8 }, { 8, 9 }, { 8, 10 }, { 8, 11 }, { 8, 12 }, { 9, 12 }, { 10, 12 }, { 11, 12 }, { 12, 12 },
            { 12, 11 }, { 12, 10 }, { 12, 9 }, { 12, 8 }, { 11, 8 }, { 10, 8 }, { 9, 8 } },
        { { 8, 8 }, { 9, 9 }, { 10, 10 }, { 11, 11 }, { 12, 12 }, { 12, 11 }, { 12, 10 }, { 12, 9 },
            { 12, 8 }, { 11, 9 }, { 9, 11 }, { 8, 12 }, { 8, 11 }, { 8, 10 }, { 8, 9 } },
    };
    for (int kind = 0; kind < 6; ++kind) {
        QImage image = WhiteImage(21, 21);
        QPainter painter(&image);
        TVnDrawing drawing;
        drawing.SetDC(&painter);
        TStereoProjection projection(drawing);
        // With this geometry the projection point (0, 0) falls on pixel (10, 10), the centre that
        // the expected sets are written around.
        projection.SetGeometry(0, 0, 5, 20, 20);
        projection.DrawMarker(0, 0, kind, PoleMarkerColour(kind));
        drawing.SetDC(nullptr);
        painter.end();
        EXPECT_EQ(Ink(image), expected[kind]) << kind;
        // A set of pairs is ordered by x and then y, so begin() is the leftmost pixel of the
        // marker, and the topmost of those. Any inked pixel would serve for the colour check.
        const QRgb colour = image.pixel(expected[kind].begin()->first, expected[kind].begin()->second);
        const uint32_t ref = PoleMarkerColour(kind);
        // Marker colours keep red in the low byte and blue in the third, the reverse of QRgb, so
        // they are taken apart before the comparison.
        EXPECT_EQ(colour, qRgb(ref & 0xFF, (ref >> 8) & 0xFF, ref >> 16)) << kind;
    }
}

TEST(VnDrawingTest, DetachGivesThePainterItsOwnPenAndBrushBack)
{
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    const QPen own(QColor(1, 2, 3), 4);
    painter.setPen(own);
    painter.setBrush(QColor(9, 8, 7));
    {
        TVnDrawing drawing;
        drawing.SetDC(&painter);
        // The low byte is red here too: 0x0000FF has to reach the painter as (255, 0, 0).
        drawing.SetPenColor(0x0000FF);
        drawing.SetBrushStyle(1);
        EXPECT_EQ(painter.pen().color(), QColor(255, 0, 0));
        EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
        // A recreated pen keeps the pen of the first attach as the one to give back.
        EXPECT_EQ(drawing.GetPen().SetWidth(3), 3);
        EXPECT_EQ(drawing.GetPen().GetPreviousPen(), own);
    }
    // SetDC(nullptr) was not called in the block above, so it is the end of the wrapper's life
    // that has to restore the pen and the brush.
    EXPECT_EQ(painter.pen(), own);
    EXPECT_EQ(painter.brush().color(), QColor(9, 8, 7));
    TVnDrawing detached;
    // Without a painter the drawing calls must return 0 and do nothing else.
    EXPECT_EQ(detached.Line(0, 0, 5, 5), 0);
    EXPECT_EQ(detached.TextOut(0, 0, "a"), 0);
}

TEST(VnDrawingTest, WideDashedPensDrawParallelLines)
{
    QImage image = WhiteImage(60, 40);
    QPainter painter(&image);
    TVnDrawing drawing;
    drawing.SetDC(&painter);
    drawing.GetPen().SetAll(0, 3, 1);
    // The pen was asked for width 3, yet its Qt handle stays 1 wide. The thickness has to come
    // from several one-pixel lines drawn side by side.
    EXPECT_EQ(drawing.GetPen().GetHandle().widthF(), 1.0);
    drawing.Line(5, 10, 50, 10);
    drawing.Line(5, 20, 5, 38);
    drawing.SetDC(nullptr);
    painter.end();
    // Three rows below each other for the horizontal line, three columns
    // side by side for the vertical one, each dashed.
    for (int row : { 10, 11, 12 }) {
        int ink = 0;
        for (int x = 5; x < 50; ++x)
            ink += image.pixel(x, row) != qRgb(255, 255, 255);
        // The row has 45 pixels from x = 5 to 49. More than 10 inked ones show that a line is
        // there, fewer than 45 that it has gaps.
        EXPECT_GT(ink, 10) << row;
        EXPECT_LT(ink, 45) << row;
    }
    // The row just past the third line must be white, so the width is exactly three lines, growing
    // downwards from y = 10.
    EXPECT_EQ(image.pixel(20, 13), qRgb(255, 255, 255));
    for (int column : { 5, 6, 7 })
        EXPECT_NE(image.pixel(column, 20), qRgb(255, 255, 255)) << column;
    EXPECT_EQ(image.pixel(8, 20), qRgb(255, 255, 255));
}

TEST(VnDrawingTest, WrappedShiftJisTextEndsEvenInANarrowColumn)
{
    QImage image = WhiteImage(200, 400);
    QPainter painter(&image);
    TVnDrawing drawing;
    drawing.SetDC(&painter);
    const std::string text = Sjis::FromUtf8("不連続面の幅 12.5mm、粘土を挟む");
    // One character a line, but the dot and the comma go up with the
    // character before them: 19 characters on 17 lines.
    EXPECT_EQ(drawing.CountWrappedLines(1, text), 17);
    EXPECT_LT(drawing.CountWrappedLines(1000, text), 2);
    EXPECT_EQ(drawing.DrawWrappedText(5, 5, 1, text), 1);
    int x = 0;
    int y = 0;
    drawing.GetPosition(x, y);
    // After the text the position is back at the left edge it was given, x = 5, and not behind the
    // last character.
    EXPECT_EQ(x, 5);
    drawing.SetDC(nullptr);
    painter.end();
    EXPECT_FALSE(Ink(image).empty());
}

TEST(VnDrawingTest, MillimetresFollowTheResolution)
{
    TVnDrawing drawing;
    EXPECT_DOUBLE_EQ(drawing.SetDpi(254), 254);
    EXPECT_NEAR(drawing.GetPixelsPerMm(), 10, 1e-6);
    // 254 dpi over 25.4 mm is about 10 pixels per mm. The expected 15 for 1.55 mm and 19 for 2 mm
    // fit a product that is cut down to an integer, with a factor a hair below 10; rounding to
    // nearest would give 20 for the second.
    drawing.SetOriginMm(1.55, 2);
    int x = 0;
    int y = 0;
    drawing.GetOrigin(x, y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 19);
    EXPECT_DOUBLE_EQ(drawing.SetPixelsPerMm(2), 2);
    // 2 pixels per mm times 25.4 mm per inch gives 50.8, so setting either value must update the
    // other.
    EXPECT_DOUBLE_EQ(drawing.GetDpi(), 50.8);
}
