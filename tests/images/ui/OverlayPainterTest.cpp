#include "images/ui/OverlayPainter.h"
#include "images/DrawLines.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>

namespace {
constexpr double D(double y)
{
    return 10.0 + y / 2048.0;
}
constexpr int kOriginX = 10;
constexpr int kOriginY = 20;

QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(kOriginX + x, kOriginY + y) & 0xFFFFFF;
}

bool AnyPixel(const QImage& image, QRect area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(kOriginX + x, kOriginY + y) & 0xFFFFFF) == colour)
                return true;
    return false;
}
}

TEST(OverlayPainter, PaintsTracesFramesAndLabels)
{
    TDrawLines overlay;
    overlay.SetFontHeight(12);
    overlay.SetViewGeometry(kOriginX, kOriginY, 360, 280, 90, 20, 10.0, 2048.0, 1.0);
    tagDiscontinuityRecord crack {};
    crack.recordedDepth = D(100);
    crack.dipDirection = 45;
    crack.dip = 30;
    crack.lineWidth = 1;
    crack.colour = 0x00FF00; // green
    overlay.AddCrackMark(1, crack);
    overlay.AddRangeBox(1, 60, 30, D(200), D(150));
    tagCommentRecord comment {};
    comment.type = 0;
    comment.recordedDepth1 = D(250);
    comment.azimuth1 = -100;
    std::strcpy(comment.text, "MMMM");
    overlay.AddCommentMark(1, comment);
    overlay.SetTextColour(0xFF0000); // blue

    QImage image(520, 330, QImage::Format_RGB32);
    image.fill(Qt::white);
    const TOverlayScene scene = overlay.DrawMarks();
    int formatted = 0;
    {
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(12);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        PaintOverlayScene(
            painter, scene, kOriginX, kOriginY, overlay.TextColour(), [&](const TOverlayText& t) {
                ++formatted;
                return t.kind == TOverlayTextKind::Attitude ? QString("%1/%2").arg(t.dipDirection).arg(t.dip)
                                                            : QString();
            });
        PaintOverlayButtons(painter, overlay);
    }
    EXPECT_EQ(formatted, 1);
    EXPECT_EQ(At(image, 50, 100), 0x00FF00u); // the flat trace
    EXPECT_EQ(At(image, 300, 100), 0x00FF00u);
    EXPECT_EQ(At(image, 50, 101), 0xFFFFFFu);
    EXPECT_EQ(At(image, 210, 170), 0xFF0000u); // frame sides in red
    EXPECT_EQ(At(image, 240, 170), 0xFF0000u);
    EXPECT_EQ(At(image, 225, 150), 0xFF0000u);
    EXPECT_EQ(At(image, 225, 170), 0xFFFFFFu);
    // The attitude and the comment text in the text colour, in their rows.
    const int crackRow = overlay.GetMark(1)->labelRow;
    EXPECT_TRUE(AnyPixel(image, QRect(386, crackRow * 14, 60, 14), 0x0000FF));
    const int commentRow = overlay.GetMark(2)->labelRow;
    EXPECT_TRUE(AnyPixel(image, QRect(380, commentRow * 14, 60, 14), 0x0000FF));
    EXPECT_FALSE(AnyPixel(image, QRect(380, 14 * 19, 60, 14), 0x0000FF));
    // Handle buttons where the scene placed them: the label's and the frame's top left one.
    for (const TOverlayButton& b : { overlay.GetMark(1)->button, overlay.GetRangeBox(1)->button }) {
        ASSERT_TRUE(b.exists && b.visible);
        EXPECT_EQ(image.pixel(b.x + b.size / 2, b.y + b.size / 2) & 0xFFFFFF, 0xC0C0C0u);
        EXPECT_EQ(image.pixel(b.x, b.y) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(image.pixel(b.x + b.size - 1, b.y + b.size - 1) & 0xFFFFFF, 0x404040u);
    }
    EXPECT_EQ(overlay.GetRangeBox(1)->button.x, kOriginX + 210 - 6);
}

TEST(OverlayPainter, FontMeasureWrapsAsPainted)
{
    QFont font;
    font.setPixelSize(12);
    const TTextWidth width = FontTextWidth(font);
    EXPECT_GT(width("MMMM"), width("M"));
    EXPECT_EQ(width(""), 0);
    for (const auto& line : WrapCommentText("a fairly long comment about the wall near the crack", 78, width))
        EXPECT_LE(width(line), 78);
}
