/*
 * Compares overlay painting with known pixels and with a plain reference painter. A TDrawLines
 * turns marks into a scene of paths and texts, and the scene is painted onto an image at a fixed
 * origin. TOverlayScenePainter keeps painted paths from one call to the next, so the later tests
 * paint through one such object again and again and require each result to equal the reference
 * pixel by pixel. Random scenes and a changing overlay look for cases where the kept paths go
 * stale.
 */
#include "images/ui/OverlayPainter.h"
#include "images/DrawLines.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {
// The depth that falls on image row y, matching the views below that start at 10 m with 2048 rows
// a metre. As 2048 is a power of two, whole rows convert without rounding.
constexpr double D(double y)
{
    return 10.0 + y / 2048.0;
}
constexpr int kOriginX = 10;
constexpr int kOriginY = 20;

// Takes positions relative to the image area and drops the alpha byte, so results compare with
// plain RGB values.
QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(kOriginX + x, kOriginY + y) & 0xFFFFFF;
}

// The painting every overlay went through before its paths were kept: a
// pen and a polyline for each path.
void PaintPathByPath(QPainter& painter, const TOverlayScene& scene, int originX, int originY, int textColour)
{
    painter.save();
    painter.translate(originX, originY);
    painter.setBrush(Qt::NoBrush);
    for (const TOverlayPath& path : scene.paths) {
        // Fewer than two points make no line. The random scenes do contain such paths.
        if (path.points.size() < 2)
            continue;
        // Scene colours hold red in the low byte, the reverse of QRgb, so the channels are taken
        // apart one by one.
        QPen pen(
            QColor(path.pen.colour & 0xFF, (path.pen.colour >> 8) & 0xFF, (path.pen.colour >> 16) & 0xFF));
        // Scenes may carry width 0, which is painted one pixel wide.
        pen.setWidth(std::max(path.pen.width, 1));
        pen.setStyle(OverlayPenStyle(path.pen.style));
        painter.setPen(pen);
        QPolygon polygon;
        for (const TOverlayPoint& p : path.points)
            polygon << QPoint(p.x, p.y);
        painter.drawPolyline(polygon);
    }
    painter.setPen(QColor(textColour & 0xFF, (textColour >> 8) & 0xFF, (textColour >> 16) & 0xFF));
    painter.setBackgroundMode(Qt::TransparentMode);
    // A text's y is the top of its row, while drawText() expects the baseline; the ascent makes up
    // the difference.
    const int ascent = painter.fontMetrics().ascent();
    for (const TOverlayText& text : scene.texts)
        if (text.kind == TOverlayTextKind::Plain)
            painter.drawText(QPoint(text.x, text.y + ascent), QString::fromLatin1(text.text.c_str()));
    painter.restore();
}

// Paints onto a fresh white image, through the kept painter if there is one and otherwise with the
// reference. Font, clip and origin are the same for both, so any difference in pixels comes from
// the paths or texts.
QImage Painted(const TOverlayScene& scene, TOverlayScenePainter* kept)
{
    QImage image(560, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    // The clip is narrower than the image, so paths that run over its left and right edges are
    // compared too.
    painter.setClipRect(5, 0, 540, 400);
    if (kept != nullptr)
        kept->Paint(painter, scene, kOriginX, kOriginY, 0x0000FF, {});
    else
        PaintPathByPath(painter, scene, kOriginX, kOriginY, 0x0000FF);
    return image;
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
    // Zeroed, so the trace has no amplitude and lies flat on row 100.
    tagDiscontinuityRecord crack {};
    crack.recordedDepth = D(100);
    crack.dipDirection = 45;
    crack.dip = 30;
    crack.lineWidth = 1;
    crack.colour = 0x00FF00; // green
    overlay.AddCrackMark(1, crack);
    // The lower depth comes first: the frame reaches from row 150 down to row 200. Sideways, 60
    // lands on column 210 and the width of 30 puts the other side on 240.
    overlay.AddRangeBox(1, 60, 30, D(200), D(150));
    tagCommentRecord comment {};
    comment.type = 0;
    comment.recordedDepth1 = D(250);
    comment.azimuth1 = -100;
    std::strcpy(comment.text, "MMMM");
    overlay.AddCommentMark(1, comment);
    // Blue in the scene's byte order. In the image the same colour reads 0x0000FF, whereas the
    // frame's red reads 0xFF0000.
    overlay.SetTextColour(0xFF0000); // blue

    QImage image(520, 330, QImage::Format_RGB32);
    image.fill(Qt::white);
    const TOverlayScene scene = overlay.DrawMarks();
    int formatted = 0;
    {
        // The painter lives in its own block so that it has finished with the image before pixels
        // are read.
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(12);
        // Smoothed letters would consist of blends, and the search for the exact text colour could
        // miss them.
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        PaintOverlayScene(
            painter, scene, kOriginX, kOriginY, overlay.TextColour(), [&](const TOverlayText& t) {
                // Counts each call, not just attitudes: the plain comment text has to be painted
                // without asking this function.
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
    // A row without a label stays free of the text colour, which shows that the two searches above
    // do not succeed just anywhere.
    EXPECT_FALSE(AnyPixel(image, QRect(380, 14 * 19, 60, 14), 0x0000FF));
    // Handle buttons where the scene placed them: the label's and the frame's top left one.
    for (const TOverlayButton& b : { overlay.GetMark(1)->button, overlay.GetRangeBox(1)->button }) {
        ASSERT_TRUE(b.exists && b.visible);
        // Button positions already include the origin, so pixel() is used directly and not At().
        // The middle is grey, the top left corner light and the bottom right one dark, as on a
        // raised button.
        EXPECT_EQ(image.pixel(b.x + b.size / 2, b.y + b.size / 2) & 0xFFFFFF, 0xC0C0C0u);
        EXPECT_EQ(image.pixel(b.x, b.y) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(image.pixel(b.x + b.size - 1, b.y + b.size - 1) & 0xFFFFFF, 0x404040u);
    }
    // The button starts 6 pixels left of the frame's left side: 10 + 210 - 6 = 214.
    EXPECT_EQ(overlay.GetRangeBox(1)->button.x, kOriginX + 210 - 6);
}

TEST(OverlayPainter, FontMeasureWrapsAsPainted)
{
    QFont font;
    font.setPixelSize(12);
    const TTextWidth width = FontTextWidth(font);
    EXPECT_GT(width("MMMM"), width("M"));
    EXPECT_EQ(width(""), 0);
    // Wrapping with the painter's own font measure must leave no line wider than the limit of 78
    // pixels.
    for (const auto& line : WrapCommentText("a fairly long comment about the wall near the crack", 78, width))
        EXPECT_LE(width(line), 78);
}

TEST(OverlayPainter, KeptPathsPaintWhatPathByPathPainted)
{
    // Random paths in every style and width, short and long, crossing,
    // closed, partly outside, in runs of one pen and alternating.
    std::mt19937 random(17);
    TOverlayScenePainter kept;
    for (int round = 0; round < 150; ++round) {
        TOverlayScene scene;
        // One painter serves all rounds, so each scene gets a revision number that was not used
        // before.
        scene.revision = static_cast<std::uint64_t>(round + 1);
        const int paths = 1 + static_cast<int>(random() % 400);
        TOverlayPen pen { 0x00FF00, 1, 0 };
        for (int i = 0; i < paths; ++i) {
            // The pen changes for about one path in three and otherwise carries over, which gives
            // runs of paths with equal pens. Widths go from 0 to 3 and styles from 0 to 4.
            if (random() % 3 == 0)
                pen = { static_cast<int>(random() % 0xFFFFFF), static_cast<int>(random() % 4),
                    static_cast<int>(random() % 5) };
            TOverlayPath path { pen, {} };
            if (random() % 3 == 0) {
                // A trace: a point a column, in level runs and steps.
                const double amplitude = static_cast<double>(random() % 120);
                const double phase = static_cast<double>(random() % 360);
                const int top = static_cast<int>(random() % 400);
                const int from = static_cast<int>(random() % 100) - 30;
                // Exchanges x and y, so that steep traces are covered as well as level ones.
                const bool upright = random() % 3 == 0;
                // The end is drawn anew on each pass, so the loop stops at the first draw that x
                // has reached. A trace gets at least 20 points, and its first column may lie up to
                // 30 left of the area.
                for (int x = from; x < from + 20 + static_cast<int>(random() % 560); ++x) {
                    const int y = top + static_cast<int>(amplitude * std::sin((x * 0.5 - phase) * 0.0174533));
                    path.points.push_back(upright ? TOverlayPoint { y, x } : TOverlayPoint { x, y });
                }
                // Drawn either way along.
                if (random() % 2 == 0)
                    std::reverse(path.points.begin(), path.points.end());
                scene.paths.push_back(std::move(path));
                continue;
            }
            // From 0 to 11 points, so empty and single point paths turn up too.
            const int points = static_cast<int>(random() % 12);
            TOverlayPoint at { static_cast<int>(random() % 600) - 20, static_cast<int>(random() % 420) - 10 };
            for (int k = 0; k < points; ++k) {
                path.points.push_back(at);
                const int step = random() % 4 == 0 ? 80 : 3;
                // The cast comes before the subtraction because the generator's numbers are
                // unsigned and could not go below zero. With step 3, the remainder of 7 is 0 to 6
                // and the move -3 to 3.
                at = { at.x + static_cast<int>(random() % (2 * step + 1)) - step,
                    at.y + static_cast<int>(random() % (2 * step + 1)) - step };
            }
            // Returns to the first point, which closes the outline.
            if (points > 2 && random() % 5 == 0)
                path.points.push_back(path.points.front());
            scene.paths.push_back(std::move(path));
        }
        scene.texts.push_back(
            { 370, 14 * static_cast<int>(random() % 20), TOverlayTextKind::Plain, "label", 0, 0, 0 });
        const QImage byPath = Painted(scene, nullptr);
        // Painted once directly, then from the layer kept.
        for (int paint = 0; paint < 3; ++paint)
            ASSERT_EQ(Painted(scene, &kept), byPath) << "round " << round << ", paint " << paint;
    }
}

TEST(OverlayPainter, KeptPathsFollowTheOverlayAsItChanges)
{
    TDrawLines overlay;
    overlay.SetFontHeight(12);
    overlay.SetViewGeometry(kOriginX, kOriginY, 360, 280, 90, 20, 10.0, 2048.0, 1.0);
    // Lives through all rounds, so whatever it kept from one state of the overlay meets the next
    // one.
    TOverlayScenePainter kept;
    std::mt19937 random(5);
    for (int round = 0; round < 40; ++round) {
        tagDiscontinuityRecord crack {};
        crack.recordedDepth = D(static_cast<double>(random() % 280));
        crack.traceAmplitude = 0.001 * static_cast<double>(random() % 100);
        crack.tracePhase = static_cast<double>(random() % 360);
        crack.lineType = static_cast<int>(random() % 5);
        crack.lineWidth = 1 + static_cast<int>(random() % 2);
        crack.colour = static_cast<int>(random() % 0xFFFFFF);
        overlay.AddCrackMark(round + 1, crack);
        tagWidthRecord width {};
        width.recordedDepth1 = D(static_cast<double>(random() % 280));
        width.recordedDepth2 = width.recordedDepth1 + 0.01;
        width.azimuth1 = static_cast<double>(random() % 360) - 180;
        width.azimuth2 = width.azimuth1 + 20;
        width.lineType = static_cast<int>(random() % 5);
        width.lineWidth = 1;
        overlay.AddWidthMark(round + 1, width);
        // Every seventh round, beginning with round 3, the view also scrolls by a millimetre,
        // about two rows, so the marks already there move as well.
        if (round % 7 == 3)
            overlay.SetTopDepth(overlay.TopDepth() + 0.001);
        const TOverlayScene& scene = overlay.DrawMarks();
        const QImage byPath = Painted(scene, nullptr);
        // One to three paintings a round, so a change arrives both right after a first painting
        // and after repeated ones. The scene is fetched again each time, though nothing was
        // changed in between.
        for (int paint = 0; paint < 1 + round % 3; ++paint)
            ASSERT_EQ(Painted(overlay.DrawMarks(), &kept), byPath)
                << "round " << round << ", paint " << paint;
    }
}
