/*
 * Draws cell text and cell frames into small white in-memory images and judges the result by its
 * pixels alone, so no window is needed. White makes the canvas, a QPainter carries the drawing
 * onto it, and for text InkBox reduces the picture to the rectangle that the checks measure. The
 * painter is ended before the pixels are read. Text positions are allowed a few pixels of slack,
 * because the shape of the glyphs depends on the default font of the machine.
 */
#include "controls/ui/GridCells.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bounding box of the pixels that are not white.
QRect InkBox(const QImage& image)
{
    // The box starts inside out, so the first inked pixel sets all four edges.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // right is still -1 if no pixel differed from white, and the null rectangle tells that apart
    // from a box of one pixel. A QRect made from two points includes both of them, so right() is
    // the last inked column.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels; unfilled, they would count as ink.
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(GridCells, CellTextSitsInsideTheInsetByAlignment)
{
    // Columns 20 to 139 and rows 10 to 33, with white on every side so that misplaced ink is still
    // seen.
    const QRect cell(20, 10, 120, 24);
    struct Case {
        uint8_t alignment;
        const char* name;
    };
    for (const Case c :
        { Case { 0, "left" }, Case { 1, "right" }, Case { 2, "centre" }, Case { 7, "other" } }) {
        SCOPED_TRACE(c.name);
        QImage image = White(200, 50);
        QPainter canvas(&image);
        QFont font;
        // A size in pixels keeps the text height independent of the screen resolution.
        font.setPixelSize(12);
        canvas.setFont(font);
        canvas.setPen(Qt::black);
        // A painter left opaque draws no background behind the text.
        canvas.setBackgroundMode(Qt::OpaqueMode);
        // Red is used for nothing else here, so one red pixel would prove that a background was
        // filled.
        canvas.setBackground(Qt::red);
        DrawCellText(canvas, QStringLiteral("123.450"), cell, c.alignment);
        EXPECT_EQ(canvas.backgroundMode(), Qt::OpaqueMode);
        canvas.end();

        const QRect ink = InkBox(image);
        // Without ink the position checks below would measure a null rectangle.
        ASSERT_FALSE(ink.isNull());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_NE(image.pixelColor(x, y), QColor(Qt::red));
        // Vertically centred within a pixel or two.
        EXPECT_NEAR(ink.center().y(), cell.center().y(), 2);
        // The text area is the cell less 4 pixels at either side: it starts at column 24 and ends
        // before 136, so 135 is the last usable column.
        const int insetLeft = cell.left() + 4;
        const int insetRight = cell.left() + cell.width() - 4;
        EXPECT_GE(ink.left(), insetLeft);
        EXPECT_LE(ink.right(), insetRight - 1);
        // Left and right text may stand 2 pixels off its edge, for the blank margin inside a
        // glyph. Centred text has its two gaps compared with each other, and the unlisted
        // alignment 7 must come out centred as well.
        if (c.alignment == 0)
            EXPECT_LE(ink.left() - insetLeft, 2);
        else if (c.alignment == 1)
            EXPECT_LE(insetRight - 1 - ink.right(), 2);
        else
            EXPECT_NEAR(ink.left() - insetLeft, insetRight - 1 - ink.right(), 3);
    }
}

TEST(GridCells, CellTextIsNotClippedAndNumbersAlignRight)
{
    QImage image = White(200, 40);
    QPainter canvas(&image);
    QFont font;
    font.setPixelSize(12);
    canvas.setFont(font);
    canvas.setPen(Qt::black);
    // Columns 60 to 89 are too narrow for the text, so ink beyond them shows that the cell does
    // not clip.
    const QRect cell(60, 8, 30, 20);
    DrawCellText(canvas, QStringLiteral("a much longer text"), cell, 0);
    canvas.end();
    EXPECT_GT(InkBox(image).right(), cell.right());

    QImage numbers = White(200, 40);
    QPainter second(&numbers);
    second.setFont(font);
    second.setPen(Qt::black);
    DrawCellNumber(second, 16383, QRect(10, 8, 100, 20));
    second.end();
    // The cell ends before column 110; less the inset of 4 the last usable column is 105, and the
    // ink has to reach at least 103.
    EXPECT_LE(110 - 4 - 1 - InkBox(numbers).right(), 2);
}

TEST(GridCells, FixedCellFrameIsRaisedOrSunken)
{
    QPalette palette;
    const QColor face(200, 200, 200);
    const QColor light(255, 255, 240);
    const QColor shadow(100, 100, 100);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Dark, shadow);
    const QRect cell(5, 5, 40, 20);
    const int l = 5;
    const int t = 5;
    const int r = 45; // one past the last column
    const int b = 25; // one past the last row
    for (const int state : { 0, 1, 2 }) {
        SCOPED_TRACE(state);
        QImage image = White(60, 40);
        QPainter canvas(&image);
        // Colours the frame has no use for: finding them set afterwards shows that the painter got
        // its pen and brush back.
        canvas.setPen(Qt::green);
        canvas.setBrush(Qt::blue);
        DrawFixedCellFrame(canvas, palette, cell, state);
        EXPECT_EQ(canvas.pen().color(), QColor(Qt::green));
        EXPECT_EQ(canvas.brush().color(), QColor(Qt::blue));
        canvas.end();
        auto at = [&](int x, int y) { return image.pixelColor(x, y); };
        EXPECT_EQ(at(l + 5, t + 5), face);
        EXPECT_EQ(at(l - 1, t), QColor(Qt::white));
        EXPECT_EQ(at(r, t + 3), QColor(Qt::white));
        // In the sunken frame the shadow covers columns 5 to 43 of the top row and rows 5 to 23 of
        // the left column. The corners (44, 5) and (5, 24) belong to the light lines.
        if (state == 2) {
            for (int x = l; x <= r - 2; ++x)
                EXPECT_EQ(at(x, t), shadow) << x;
            for (int y = t; y <= b - 2; ++y)
                EXPECT_EQ(at(l, y), shadow) << y;
            EXPECT_EQ(at(r - 1, t), light);
            EXPECT_EQ(at(l, b - 1), light);
            EXPECT_EQ(at(r - 1, b - 1), light);
        } else {
            // In the raised frame, the same for states 0 and 1, the shadow starts one pixel in, at
            // column 6 and row 6, so those two corners are light here too.
            for (int x = l + 1; x <= r - 1; ++x)
                EXPECT_EQ(at(x, b - 1), shadow) << x;
            for (int y = t + 1; y <= b - 1; ++y)
                EXPECT_EQ(at(r - 1, y), shadow) << y;
            EXPECT_EQ(at(l, t), light);
            EXPECT_EQ(at(l, b - 1), light);
            EXPECT_EQ(at(r - 1, t), light);
        }
    }
}
