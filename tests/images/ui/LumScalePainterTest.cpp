/*
 * Paints the depth scale and the direction band into in-memory images and reads pixels back, so
 * the checks need neither a window nor reference pictures. Positions come from a layout computed
 * with fixed text metrics, not from the font in use. PaintScale works out the ticks, then the
 * labels from the ticks, then paints both and hands the labels back, so a test can look for text
 * inside the very boxes that were painted.
 */
#include "images/ui/LumScalePainter.h"
#include "images/LumWindowLayout.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

namespace {
constexpr QRgb kGrid = 0x00FF00; // as QRgb and as 0x00BBGGRR
// Unlike green, red differs between the two colour orders: this value is only compared with
// pixels, as passed to a painter in 0x00BBGGRR it would mean blue.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlack = 0x000000;

TLumTextMetrics Metrics()
{
    return TLumTextMetrics { 6, 11, 54, 11, 12, 60, 16, 16 };
}

bool AnyPixel(const QImage& image, QRect area, QRgb colour)
{
    // QImage::pixel() is only valid inside the image, so the box is clipped first; an empty clip
    // runs no loop and gives false. QRect's right and bottom are inclusive, hence the <=.
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == colour)
                return true;
    return false;
}

QImage PaintScale(int depthType, const TLumLayout& layout, std::vector<TDepthLabel>& labels)
{
    const auto ticks = DepthScaleTicks(layout.imageTop, layout.imageHeight, 1000000, 20000, false);
    labels = DepthScaleLabels(ticks, depthType, layout.labelRight, 54, 12);
    QImage image(200, 500, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(11);
    // Exact colours are compared, and smoothed glyph edges would blend the text with its
    // background.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    PaintDepthScale(painter, layout, 500, ticks, labels, int(kGrid), 0, 0xFFFFFF,
        [](const TDepthLabel& l) { return QString::number(l.depth / 100000.0, 'f', 3); });
    return image;
}
}

TEST(LumScalePainter, DepthScaleTicksLabelsAndAdjustedInRed)
{
    const TLumLayout layout
        = ComputeLayout(Metrics(), TLumImageSizes { 360, 400, 360, 400, 0, TLumViewMode::Flat, true }, false);
    std::vector<TDepthLabel> labels;
    const QImage recorded = PaintScale(0, layout, labels);
    EXPECT_EQ(recorded.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu); // column cleared
    EXPECT_EQ(recorded.pixel(layout.tickRight, layout.imageTop + 20) & 0xFFFFFF, kGrid);
    EXPECT_EQ(recorded.pixel(layout.tickLeft + 1, layout.imageTop + 40) & 0xFFFFFF, kGrid);
    EXPECT_EQ(recorded.pixel(layout.tickLeft + 1, layout.imageTop + 20) & 0xFFFFFF, 0xFFFFFFu);
    // One label for each long tick: 400 rows with one every 40, both ends counted, give 400 / 40 +
    // 1 = 11. Showing both depths doubles that to 22 below.
    ASSERT_EQ(labels.size(), 11u);
    // Label boxes exclude their right and bottom edges while QRect corners are inclusive, hence
    // the - 1.
    const QRect first(
        QPoint(labels[1].left, labels[1].top), QPoint(labels[1].right - 1, labels[1].bottom - 1));
    EXPECT_TRUE(AnyPixel(recorded, first, kBlack));
    EXPECT_FALSE(AnyPixel(recorded, recorded.rect(), kRed));

    const QImage both = PaintScale(1, layout, labels);
    ASSERT_EQ(labels.size(), 22u);
    for (const TDepthLabel& l : labels) {
        const QRect box(QPoint(l.left, l.top), QPoint(l.right - 1, l.bottom - 1));
        EXPECT_TRUE(AnyPixel(both, box, l.adjusted ? kRed : kBlack)) << l.top;
    }
    const QImage adjusted = PaintScale(2, layout, labels);
    EXPECT_TRUE(AnyPixel(adjusted, adjusted.rect(), kRed));
    EXPECT_FALSE(AnyPixel(adjusted, QRect(0, 0, layout.tickLeft, 500), kBlack));
}

TEST(LumScalePainter, DirectionBandLineTicksAndLabels)
{
    const TLumLayout layout
        = ComputeLayout(Metrics(), TLumImageSizes { 360, 400, 360, 400, 0, TLumViewMode::Flat, true }, false);
    QImage picture(layout.pictureWidth, layout.pictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        PaintDirectionBand(
            painter, layout, 360, DirectionLabels(360, true, 0, 0), 11, 12, int(kGrid), 0, 0xFFFFFF);
    }
    const int left = layout.imageLeft;
    EXPECT_EQ(picture.pixel(left + 45, layout.directionLineY) & 0xFFFFFF, kGrid);
    EXPECT_EQ(picture.pixel(left + 90, layout.directionTickTop + 1) & 0xFFFFFF, kGrid);
    EXPECT_EQ(picture.pixel(left + 45, layout.directionTickTop + 1) & 0xFFFFFF, 0xFFFFFFu);
    // 360 columns for a full turn make a column a degree, and the turn's start and end are both
    // labelled.
    for (int x : { 0, 90, 180, 270, 360 })
        EXPECT_TRUE(AnyPixel(picture, QRect(left + x - 6, layout.directionTickTop - 12, 12, 12), kBlack))
            << x;
    EXPECT_FALSE(AnyPixel(picture, QRect(left + 40, layout.directionTickTop - 12, 10, 12), kBlack));
    // Below the band the picture is left alone.
    EXPECT_EQ(picture.pixel(left + 45, layout.imageTop + 5) & 0xFFFFFF, QColor(Qt::gray).rgb() & 0xFFFFFF);
}
