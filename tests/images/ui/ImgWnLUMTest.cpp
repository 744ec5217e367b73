/*
 * Writes small LUM images whose pixels encode their own line and column, opens them in a
 * TImageWndLUM, and checks the rendered picture by decoding its pixels. The fixture supplies the
 * temporary folder, the hole direction and the helpers that write and open an image. A typical
 * test opens a window, drives it through scroll bars, keys, menus or dialogs, calls RenderClient
 * and compares the decoded line with the one the window's top depth implies. Marks reach a linked
 * window through a filler callback, and stub hosts feed in options or record what the window
 * reports. The document and any host must outlive the windows that are given their addresses.
 */
#include "images/ui/ImgWnLUM.h"

#include "../TempDir.h"
#include "FakeHoleDirection.h"
#include "FakeImageWindowHost.h"
#include "controls/ui/NumEdit.h"
#include "images/DrawLines.h"
#include "images/ImageWindows.h"
#include "images/ui/DepthChoiceDlg.h"
#include "images/ui/ImageWindowHost.h"
#include "images/ui/Lum3DView.h"
#include "images/ui/LumTraceController.h"
#include "images/ui/LumWnDispOption.h"
#include "model/LumImageHeader.h"
#include "platform/Paths.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The window counts depth in whole units of 1/100000 m, while mark records and the depth dialog
// use metres. Hence the factor 100000.0 wherever the two meet: 1150000 units are 11.5 m.
constexpr int kStart = 1000000; // 10 m
constexpr int kStep = 100; // 1 mm a line
// Read as a coded pixel this would mean column 3840, since its green is 0 and the high half of its
// blue is 15. The coded images here are at most 800 wide, so a mark cannot be confused with the
// picture.
constexpr QRgb kMarkColour = 0xFF00FF;

class ImgWnLUMTest : public ::testing::Test {
protected:
    // Each call writes the same hole.LUM, so a second call in one test replaces the first image.
    // Use another file name, as the three-byte and four-byte test does, when two different images
    // must exist together. WriteLumImage reports success as an empty string.
    std::string Write(int lines, int depthStep = kStep, int width = 360)
    {
        tagLumImageSpec spec;
        spec.width = width;
        spec.lines = lines;
        spec.startDepth = kStart;
        spec.depthStep = depthStep;
        const std::string path = dir.File("hole.LUM");
        EXPECT_EQ(WriteLumImage(path, spec), "");
        return path;
    }

    // With linked at 1 the window has an overlay for marks; with the default 2 Overlay() is null.
    // Language 9 gives English texts and 17 Japanese. The size is set before opening, so layout
    // figures read afterwards belong to an 800 by 600 window unless a test resizes it again.
    std::unique_ptr<TImageWndLUM> Open(const std::string& path, int linked = 2, int language = 9)
    {
        auto window = std::make_unique<TImageWndLUM>(language, &document);
        window->resize(800, 600);
        EXPECT_EQ(window->OpenImage(NativePath(path), linked), 1);
        return window;
    }
    // A linked window whose picture (2/1 at 2:1) needs the sideways bar.
    std::unique_ptr<TImageWndLUM> OpenWiderThanItsWindow()
    {
        // At 2/1 the 360 columns alone need 720 px, more than the 600 px the window is given.
        auto window = Open(Write(3000), 1);
        window->resize(600, 600);
        window->SelectZoom(5);
        window->SelectAspect(0);
        return window;
    }

    TempDir dir;
    // Windows get a pointer to this object. Tests that need another inclination set it before
    // calling Open, because the opening position depends on it.
    FakeHoleDirection document;
};

// Image line a coded pixel came from; nothing for a pixel of no line.
std::optional<int> LineOf(QRgb pixel)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    if (r == 0 && g == 0 && b == 0)
        return std::nullopt;
    // Twelve bits give 0 to 4095, so a line from 4096 on would read back as its remainder. Tests
    // on longer images have to look at views within the first 4096 lines.
    return r | ((b & 0x0F) << 8);
}

// The column is an offset in window pixels. It equals the image column only at 1/1 on an upright
// picture that is not scrolled sideways.
int ImageX(const TImageWndLUM& w, int column)
{
    return w.Layout().pictureLeft + w.Layout().imageLeft + column;
}

// The image line drawn at window row y of a column.
std::optional<int> LineAt(const QImage& client, const TImageWndLUM& w, int y, int column = 3)
{
    return LineOf(client.pixel(ImageX(w, column), y));
}

// Gives the line by arithmetic from the window's depth figures alone, without looking at pixels,
// so it can be held against LineAt as an independent answer.
int ExpectedLine(const TImageWndLUM& w, int y)
{
    const double depth
        = w.TopDepth() + (y - w.Layout().imageTop + 0.5) * double(w.DepthSpan()) / w.Layout().imageHeight;
    return static_cast<int>((depth - kStart) / kStep);
}

TEST_F(ImgWnLUMTest, CaptionTellsPixelOrScaleDisplayInTheWindowLanguage)
{
    struct Case {
        int depthStep;
        int language;
        const char* caption;
    };
    // The steps 249 and 250 stand on either side of the limit: from 2.5 mm a line the window
    // chooses pixel display, below it scale display.
    const Case cases[] = {
        { 100, 9, "LUM Image[scale] - (hole.LUM)" },
        { 249, 9, "LUM Image[scale] - (hole.LUM)" },
        { 250, 9, "LUM Image[pixel] - (hole.LUM)" },
        { 250, 17, "LUM画像[pixel] - (hole.LUM)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depthStep);
        auto w = Open(Write(500, c.depthStep), 2, c.language);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->PixelDisplay(), c.depthStep >= 250);
    }
    // A failed open returns 0 and still puts the file name in the title, but without a display
    // kind, as no image was there to choose one from.
    TImageWndLUM failed(9, nullptr);
    EXPECT_EQ(failed.OpenImage(NativePath(dir.File("missing.LUM")), 2), 0);
    EXPECT_EQ(failed.windowTitle(), QStringLiteral("LUM Image - (missing.LUM)"));
}

TEST_F(ImgWnLUMTest, MenusCarryTheirItemNamesAndLanguage)
{
    TImageWndLUM english(9, nullptr);
    TImageWndLUM japanese(17, nullptr);
    struct Case {
        QMenu* menu;
        const char* item;
        const char* text;
    };
    // Items are looked up by object name, which is the same in both languages, so only the visible
    // text may differ between the windows.
    const Case cases[] = {
        { english.ViewMenu(), "vmImgBtm", "To End(&B)" },
        { japanese.ViewMenu(), "vmImgBtm", "終端へ(&B)" },
        { english.EditMenu(), "emMeasure", "&Measurement" },
        { japanese.CorrectMenu(), "cmColorAdjust", "色調補正(&C)" },
        { english.ImagePopupMenu(), "pmBottom", "To End(&B)" },
        { japanese.ImagePopupMenu(), "pmDepth", "指定深度(&F)" },
    };
    for (const Case& c : cases) {
        QAction* item = c.menu->findChild<QAction*>(QString::fromLatin1(c.item));
        // Stops the test on an unknown name, because the next line dereferences the item.
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->text(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(english.windowTitle(), QStringLiteral("LUM Image-(UnTitled)"));
    EXPECT_EQ(japanese.windowTitle(), QString::fromUtf8("LUM画像-(無題)"));
}

TEST_F(ImgWnLUMTest, OpensAtTheStartDepthAndDrawsTheFirstLinesAtTheTop)
{
    auto w = Open(Write(3000));
    EXPECT_EQ(w->TopDepth(), kStart);
    EXPECT_EQ(w->VertScroll()->value(), 0);
    const QImage client = w->RenderClient();
    EXPECT_EQ(LineAt(client, *w, w->Layout().imageTop), 0);
    // The 3000 lines are more than one view needs, so every row of the sampling is filled. The
    // short image test further down covers the other case.
    EXPECT_EQ(w->RowsLoaded(), w->Sampling().rows);
}

TEST_F(ImgWnLUMTest, AnImageOfFourBytesAPixelShowsAsItsThreeByteTwin)
{
    // The width is set here because the compared rectangle below relies on 360 columns. Both files
    // share one spec, so they differ only in version and pixel size.
    tagLumImageSpec spec;
    spec.width = 360;
    spec.lines = 3000;
    spec.startDepth = kStart;
    spec.depthStep = kStep;
    spec.textured = true;
    ASSERT_EQ(WriteLumImage(dir.File("three.LUM"), spec), "");
    spec.version = 4.1;
    spec.bytesPerPixel = 4;
    ASSERT_EQ(WriteLumImage(dir.File("four.LUM"), spec), "");
    auto three = Open(dir.File("three.LUM"));
    auto four = Open(dir.File("four.LUM"));
    // Without loaded rows both pictures could be equally black and the comparison would pass for
    // nothing.
    ASSERT_GT(four->RowsLoaded(), 0);
    const TLumLayout& l = four->Layout();
    // Only the picture is compared, leaving out the rest of the client area.
    const QRect picture(ImageX(*four, 0), l.imageTop, 360, l.imageHeight);
    EXPECT_EQ(four->RenderClient().copy(picture), three->RenderClient().copy(picture));
}

// The picture, the depth scale and the marks agree at every zoom: the row a
// depth is drawn at shows the image line of that depth.
TEST_F(ImgWnLUMTest, ImageRowsAndMarksFollowTheDepthAtEveryZoom)
{
    auto w = Open(Write(30000), 1);
    ASSERT_NE(w->Overlay(), nullptr);
    double markDepth = 0;
    // The filler captures markDepth by reference, so a new value takes effect at the next
    // RefreshMarks. The record's amplitude stays 0, which makes the trace a flat line at one depth
    // that can be found in a single column.
    w->SetMarkFiller([&](TDrawLines& overlay) {
        tagDiscontinuityRecord record {};
        record.recordedDepth = record.adjustedDepth = markDepth;
        record.markAzimuth = 90;
        record.colour = static_cast<int>(kMarkColour);
        record.lineWidth = 1;
        overlay.SetShowCuttingLine(true);
        overlay.AddCrackMark(1, record);
    });
    for (int zoom : { 5, 6, 7, 8, 9, 10, 11, 12, 13 }) {
        SCOPED_TRACE(zoom);
        w->SelectZoom(zoom);
        ASSERT_EQ(w->ZoomIndex(), zoom);
        const TLumLayout& l = w->Layout();
        // One row of the bitmap stands for this many image lines.
        const int tolerance = w->Sampling().lineStep + 1;
        // A depth of 0 m lies far above the image, which starts at 10 m, so the filler still adds
        // the mark but none of it shows.
        markDepth = 0; // no mark on the plain render
        w->RefreshMarks();
        const QImage plain = w->RenderClient();
        // Samples every seventeenth row, which is enough to notice a drift over the height of the
        // picture.
        for (int y = l.imageTop; y < l.imageTop + l.imageHeight; y += 17) {
            const auto line = LineAt(plain, *w, y);
            ASSERT_TRUE(line.has_value()) << y;
            EXPECT_NEAR(*line, ExpectedLine(*w, y), tolerance) << y;
        }
        markDepth = (w->TopDepth() + w->DepthSpan() * 0.6) / 100000.0;
        w->RefreshMarks();
        const QImage marked = w->RenderClient();
        int markY = -1;
        for (int y = l.imageTop; y < l.imageTop + l.imageHeight && markY < 0; ++y)
            if ((marked.pixel(ImageX(*w, 3), y) & 0xFFFFFF) == kMarkColour)
                markY = y;
        ASSERT_GE(markY, 0);
        // The line is read from the render without the mark, since in the marked one the mark's
        // colour has replaced the coded pixel.
        const auto line = LineAt(plain, *w, markY);
        ASSERT_TRUE(line.has_value());
        EXPECT_NEAR(*line, (markDepth * 100000.0 - kStart) / kStep, tolerance);
    }
}

TEST_F(ImgWnLUMTest, ZoomStepsStopAtTheLimitsAndTheZoomItemsFollow)
{
    auto w = Open(Write(3000));
    // The result tells whether a further step is possible, not whether this one moved. From 7 the
    // first call reaches 6 and returns true; the second reaches the limit 5 and returns false.
    EXPECT_TRUE(w->ZoomInStep());
    EXPECT_FALSE(w->ZoomInStep());
    EXPECT_EQ(w->ZoomIndex(), 5);
    EXPECT_FALSE(w->ZoomInStep());
    EXPECT_EQ(w->ZoomIndex(), 5);
    EXPECT_FALSE(w->findChild<QAction*>(QStringLiteral("ZoomUpDumm"))->isEnabled());
    // An index below the range leaves the window at its limit of 5.
    w->SelectZoom(2);
    EXPECT_EQ(w->ZoomIndex(), 5);
    // 13 is the other end of the range, so zooming out is refused and its item disabled, while the
    // item for zooming in is enabled again.
    w->SelectZoom(13);
    EXPECT_FALSE(w->ZoomOutStep());
    EXPECT_EQ(w->ZoomIndex(), 13);
    EXPECT_FALSE(w->findChild<QAction*>(QStringLiteral("ZoomDownDumm"))->isEnabled());
    EXPECT_TRUE(w->findChild<QAction*>(QStringLiteral("ZoomUpDumm"))->isEnabled());

    // A wide pixel-display image stays at 1/1 and 1:1.
    auto wide = Open(Write(200, 300, 800));
    EXPECT_FALSE(wide->ZoomOutStep());
    EXPECT_EQ(wide->ZoomIndex(), 7);
    wide->SelectAspect(2);
    EXPECT_EQ(wide->AspectIndex(), 1);
    EXPECT_FALSE(wide->ViewMenu()->findChild<QAction*>(QStringLiteral("vmZoom8"))->isEnabled());
}

TEST_F(ImgWnLUMTest, KeysAndWheelScrollPagesStepsAndEnds)
{
    auto w = Open(Write(3000));
    w->show();
    w->activateWindow();
    w->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QScrollBar* bar = w->VertScroll();
    const int page = bar->pageStep();
    // Makes sure a whole page fits on the bar; otherwise page down would stop at the end and the
    // exact positions below would not hold.
    ASSERT_GT(bar->maximum(), page);

    QTest::keyClick(w.get(), Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), page);
    EXPECT_EQ(w->TopDepth(), kStart + std::int64_t(page) * 2000);
    EXPECT_EQ(LineAt(w->RenderClient(), *w, w->Layout().imageTop), page * 20);

    // An angle delta of -120 is one notch of a common wheel towards the user, and it moves the bar
    // by one position.
    QWheelEvent down(QPointF(100, 100), w->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.get(), &down);
    EXPECT_EQ(bar->value(), page + 1);

    QTest::keyClick(w.get(), Qt::Key_PageUp);
    // The single wheel step is left over, which shows that page up takes back exactly what page
    // down added.
    EXPECT_EQ(bar->value(), 1);
    QTest::keyClick(w.get(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(w.get(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(w->TopDepth(), kStart);

    QTest::keyClick(w.get(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(w->ZoomIndex(), 8);
    QTest::keyClick(w.get(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w->ZoomIndex(), 7);
    // The same keys when the platform matched them to no shortcut; the main keyboard's do nothing.
    for (const auto& [key, modifiers, zoom] : { std::tuple { Qt::Key_Minus, Qt::KeypadModifier, 8 },
             std::tuple { Qt::Key_Plus, Qt::KeypadModifier, 7 },
             std::tuple { Qt::Key_Minus, Qt::NoModifier, 7 } }) {
        // Sending the event straight to the window passes by the shortcut matching that keyClick
        // tries first, so this reaches the window's own key handling.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(w.get(), &press);
        EXPECT_EQ(w->ZoomIndex(), zoom);
    }
}

TEST_F(ImgWnLUMTest, TheEndOfAShortImageShowsBlackRowsBelowItsLastLine)
{
    auto w = Open(Write(150));
    // Command 7 goes to the end of the bar, as command 6 goes to position 0.
    w->ScrollByCommand(7);
    const QImage client = w->RenderClient();
    const TLumLayout& l = w->Layout();
    EXPECT_LT(w->RowsLoaded(), w->Sampling().rows);
    const int lastY = l.imageTop + l.imageHeight - 1;
    EXPECT_EQ(client.pixel(ImageX(*w, 3), lastY) & 0xFFFFFF, 0u);
    EXPECT_EQ(LineAt(client, *w, l.imageTop), (w->TopDepth() - kStart) / kStep);
}

TEST_F(ImgWnLUMTest, DraggingTheThumbShowsTheDepthAndLoadsOnRelease)
{
    auto w = Open(Write(3000));
    QScrollBar* bar = w->VertScroll();
    // While the slider counts as held down, a changed value only previews the depth. The view
    // itself moves when the slider is released.
    bar->setSliderDown(true);
    bar->setValue(5);
    EXPECT_FALSE(w->DepthBox()->isHidden());
    // Position 5 is 1000000 + 5 * 2000 = 1010000 units, or 10.100 m, padded on the left to eight
    // characters.
    EXPECT_EQ(w->DepthBox()->text(), QStringLiteral("  10.100"));
    EXPECT_EQ(w->TopDepth(), kStart);
    bar->setSliderDown(false);
    EXPECT_TRUE(w->DepthBox()->isHidden());
    EXPECT_EQ(w->TopDepth(), kStart + 5 * 2000);
}

TEST_F(ImgWnLUMTest, CentringUsesTheScrollOriginAndIgnoresDepthsOffTheBar)
{
    auto w = Open(Write(3000));
    // 10.5 m is 50000 units past the start, which is exactly 25 bar positions, so no rounding
    // enters the expected top.
    EXPECT_TRUE(w->ScrollToDepth(false, 10.5));
    EXPECT_EQ(w->TopDepth(), 1050000);
    // The image runs from 10 m to 13 m. For 9 m, and for 50 m below, the call still returns true
    // while the view stays put, so the result does not tell whether it moved.
    EXPECT_TRUE(w->ScrollToDepth(false, 9.0));
    EXPECT_EQ(w->TopDepth(), 1050000);
    EXPECT_TRUE(w->ScrollToDepth(false, 50.0));
    EXPECT_EQ(w->TopDepth(), 1050000);
    // Centring on a depth near the start puts a top above the image: the view goes to the start.
    EXPECT_TRUE(w->ScrollToDepth(false, 9.97));
    EXPECT_EQ(w->TopDepth(), 1000000);
}

TEST_F(ImgWnLUMTest, AnUpwardHoleOpensAtTheMaximumTurnedBy180Degrees)
{
    document.inclination = 90;
    auto w = Open(Write(3000), 1);
    ASSERT_TRUE(w->UpwardHole());
    QScrollBar* bar = w->VertScroll();
    EXPECT_EQ(bar->value(), bar->maximum());
    // TopDepth is the smallest depth in view even when the picture is turned and that depth is
    // drawn at the bottom.
    EXPECT_EQ(w->TopDepth(), kStart);
    const TLumLayout& l = w->Layout();
    const QImage client = w->RenderClient();
    // The first line is at the bottom, and the columns run the other way.
    const int bottom = l.imageTop + l.imageHeight - 1;
    EXPECT_EQ(LineAt(client, *w, bottom), 0);
    // The left edge shows the last column, 359. Its low eight bits are 103, and green holds just
    // those.
    EXPECT_EQ(qGreen(client.pixel(ImageX(*w, 0), bottom)), 359 & 0xFF);

    // Position 0 shows the deepest view.
    w->ScrollByCommand(6);
    // The bar runs against the depth here: each position below the maximum goes 2000 units deeper.
    EXPECT_EQ(w->TopDepth(), kStart + std::int64_t(bar->maximum()) * 2000);
    EXPECT_EQ(LineAt(w->RenderClient(), *w, l.imageTop), 2999);
}

TEST_F(ImgWnLUMTest, ALinkedWindowWritesEachMarkLabelInTheLabelColumn)
{
    tagLumImageSpec spec;
    spec.lines = 3000;
    spec.startDepth = kStart;
    spec.depthStep = kStep;
    spec.textured = true;
    ASSERT_EQ(WriteLumImage(dir.File("wall.LUM"), spec), "");
    auto w = Open(dir.File("wall.LUM"), 1);
    // Rendered before any mark exists, to serve as the base that the label column is compared
    // with.
    const QImage unmarked = w->RenderClient();
    w->SetMarkFiller([](TDrawLines& overlay) {
        for (int i = 0; i < 3; ++i) {
            tagDiscontinuityRecord record {};
            // The three marks lie at 10.05, 10.10 and 10.15 m, so that their labels fall at
            // different heights.
            record.recordedDepth = record.adjustedDepth = 10.05 + 0.05 * i;
            record.traceAmplitude = 0.01;
            record.tracePhase = 60.0 * i;
            record.markAzimuth = 90;
            record.dipDirection = 120;
            record.dip = 30 + i;
            record.colour = static_cast<int>(kMarkColour);
            record.lineWidth = 1;
            overlay.SetShowCuttingLine(true);
            overlay.AddCrackMark(i + 1, record);
        }
    });
    // Setting the filler runs it at once, so the marks can be counted without a call to
    // RefreshMarks.
    ASSERT_EQ(w->Overlay()->MarkCount(), 3);
    const QImage client = w->RenderClient();
    const TLumLayout& l = w->Layout();
    const int left = l.pictureLeft + l.labelColumnLeft;
    // Ink: what the labels changed in the column, whatever the font's
    // antialiasing made of their edges.
    int inked = 0;
    for (int y = l.imageTop; y < l.imageTop + l.imageHeight; ++y)
        for (int x = left; x < left + 60 && x < client.width(); ++x)
            inked += client.pixel(x, y) != unmarked.pixel(x, y) ? 1 : 0;
    EXPECT_GT(inked, 30);

    // With this variable set the test also saves a picture of the window to look at; the checks do
    // not depend on it.
    if (const char* screens = std::getenv("ORIN_SCREENS_DIR")) {
        w->show();
        w->grab().save(QString::fromLocal8Bit(screens) + QStringLiteral("/lumwin-marks.png"));
    }
}

// Answers the next depth question with a depth, or cancels it.
void AnswerDepthQuestion(std::optional<double> metres)
{
    // Has to be called before the dialog is opened. The timer fires inside the dialog's own event
    // loop, where the dialog is the active modal widget. The depth is captured by value because
    // this function has returned by then.
    QTimer::singleShot(0, [metres] {
        auto* dialog = qobject_cast<TSpecifyDepthDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (metres) {
            dialog->EditDepth->SetReal(*metres);
            dialog->OKBtn->click();
        } else {
            dialog->CancelBtn->click();
        }
    });
}

TEST_F(ImgWnLUMTest, ReadFromShowsTheChosenDepthAtTheTopAlsoOnAnUpwardHole)
{
    for (int inclination : { -90, 90 }) {
        SCOPED_TRACE(inclination);
        document.inclination = inclination;
        auto w = Open(Write(3000), 1);
        AnswerDepthQuestion(11.5);
        w->ViewMenu()->findChild<QAction*>(QStringLiteral("vmReadFrom"))->trigger();
        // The chosen 11.5 m must come back as 1150000 for both inclinations, although the bar runs
        // the opposite way in an upward hole.
        EXPECT_EQ(w->TopDepth(), 1150000);
        // Cancelling leaves the view where the first answer put it.
        AnswerDepthQuestion(std::nullopt);
        w->AskReadDepth();
        EXPECT_EQ(w->TopDepth(), 1150000);
    }
}

TEST_F(ImgWnLUMTest, ZoomingKeepsTheShownTopDepth)
{
    for (int inclination : { -90, 90 }) {
        SCOPED_TRACE(inclination);
        document.inclination = inclination;
        auto w = Open(Write(30000), 1);
        // 11.18 m is 59 bar positions of 2000 units past the start, so it can be shown exactly at
        // the opening zoom.
        AnswerDepthQuestion(11.18);
        w->AskReadDepth();
        ASSERT_EQ(w->TopDepth(), 1118000);
        // Each step shows the scale step that holds the depth, and going
        // back shows the depth itself again: repeated zooms never drift.
        for (int step = 0; step < 6; ++step) {
            w->ZoomOutStep();
            // A coarser zoom can only stop at multiples of its own step. With a step of 10000
            // units the top would be 1110000, at or above the asked depth and less than one step
            // away.
            EXPECT_LE(w->TopDepth(), 1118000) << "zoom " << w->ZoomIndex();
            EXPECT_GT(w->TopDepth(), 1118000 - 25000) << "zoom " << w->ZoomIndex();
        }
        // Six steps lead from 7 to 13, so the same number of steps back must end at the opening
        // zoom.
        ASSERT_EQ(w->ZoomIndex(), 13);
        for (int step = 0; step < 6; ++step)
            w->ZoomInStep();
        EXPECT_EQ(w->TopDepth(), 1118000);
    }
}

TEST_F(ImgWnLUMTest, DisplayOptionsSwitchToPixelDisplayAndCancelKeepsTheSettings)
{
    auto w = Open(Write(3000));
    ASSERT_FALSE(w->PixelDisplay());
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TLumWnDispOption*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Button 1 of the group stands for pixel display. The image starts in scale display,
        // because its step of 100 is below 250.
        dialog->DispType->button(1)->click();
        dialog->OKButton->click();
    });
    EXPECT_EQ(w->ShowDisplayOptions(), 1);
    EXPECT_TRUE(w->PixelDisplay());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("LUM Image[pixel] - (hole.LUM)"));
    // One image line a pixel at 1/1.
    EXPECT_EQ(w->DepthSpan(), std::int64_t(w->Layout().imageHeight) * kStep);
    const QImage client = w->RenderClient();
    EXPECT_EQ(LineAt(client, *w, w->Layout().imageTop + 7), 7);

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TLumWnDispOption*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->CancelButton->click();
    });
    // The call returns 1 after cancelling as well as after OK, so the settings have to be checked
    // on the window itself.
    EXPECT_EQ(w->ShowDisplayOptions(), 1);
    EXPECT_TRUE(w->PixelDisplay());
}

// Notes zoom, activation and close calls as text in order of arrival, so a test can compare the
// whole sequence and also notice a call too many. The other calls leave no trace.
class TRecordingHost : public TImageWindowHost {
public:
    std::vector<std::string> calls;
    int Language() const override { return 17; }
    void SetZoom(int zoomIndex) override { calls.push_back("zoom " + std::to_string(zoomIndex)); }
    void ChildActivated(TImageWindow&) override { calls.push_back("activated"); }
    void CloseActiveChild(TImageWindow&) override { calls.push_back("close"); }
    bool GetKivFrame(int, tagKivFrame&) override { return false; }
    void SetViewDepth(double) override { }
    void ShowImageProperties() override { }
};

TEST_F(ImgWnLUMTest, TheHostHearsOfZoomActivationAndClosing)
{
    TRecordingHost host;
    // The factory takes no language; the Japanese title comes from the host's Language(). The test
    // owns the returned window, and the host is declared first so that it is destroyed last.
    std::unique_ptr<TImageWndLUM> w(CreateLumImageWindow(&host, nullptr, nullptr));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("LUM画像-(無題)"));
    w->resize(800, 600);
    ASSERT_EQ(w->OpenImage(NativePath(Write(3000)), 2), 1);
    w->Activated(); // reports the zoom it opened with
    w->ZoomOutStep();
    w->SelectZoom(8); // unchanged: nothing told
    w->close();
    // Opening reports nothing by itself. The first zoom is told on activation and the second by
    // the zoom step, and repeating index 8 adds no entry.
    EXPECT_EQ(host.calls, (std::vector<std::string> { "activated", "zoom 7", "zoom 8", "close" }));
}

TEST_F(ImgWnLUMTest, DraggingTheSidewaysThumbMovesThePictureOnRelease)
{
    auto w = OpenWiderThanItsWindow();
    QScrollBar* bar = w->HorzScroll();
    ASSERT_FALSE(bar->isHidden());
    const QImage atStart = w->RenderClient();
    // Changing the value without holding the slider moves the picture at once, and that render is
    // the reference for the drag.
    bar->setValue(300);
    const QImage scrolled = w->RenderClient();
    // Proves that the position matters; otherwise the last comparison would also hold for a
    // picture that never moved.
    ASSERT_NE(scrolled, atStart);
    bar->setValue(0);
    bar->setSliderDown(true);
    bar->setValue(300);
    bar->setSliderDown(false);
    EXPECT_EQ(w->RenderClient(), scrolled);
}

// A mark at an azimuth is drawn over the image column of that azimuth,
// wherever the horizontal bar stands.
TEST_F(ImgWnLUMTest, MarksFollowThePictureWhenScrolledSideways)
{
    auto w = OpenWiderThanItsWindow();
    QScrollBar* bar = w->HorzScroll();
    ASSERT_FALSE(bar->isHidden());
    const double top = w->TopDepth() / 100000.0;
    std::vector<double> azimuths;
    // Each mark joins two depths at one azimuth, which gives a vertical line from 1 mm to 10 mm
    // below the top. It crosses the sampled row 10, so its horizontal place can be read there.
    w->SetMarkFiller([&](TDrawLines& overlay) {
        overlay.SetShowDrawLine(false);
        overlay.SetShowCuttingLine(true);
        int number = 0;
        for (double az : azimuths) {
            tagWidthRecord record {};
            record.recordedDepth1 = record.adjustedDepth1 = top + 0.001;
            record.recordedDepth2 = record.adjustedDepth2 = top + 0.01;
            record.azimuth1 = record.azimuth2 = az;
            record.colour = static_cast<int>(kMarkColour);
            record.lineWidth = 1;
            overlay.AddWidthMark(++number, record);
        }
    });
    const int y = w->Layout().imageTop + 10;
    for (int position : { 0, 300, bar->maximum() }) {
        SCOPED_TRACE(position);
        bar->setValue(position);
        // With no azimuths the filler adds no marks, which gives a clean picture at this bar
        // position for decoding columns.
        azimuths.clear();
        w->RefreshMarks();
        const QImage plain = w->RenderClient();
        int found = 0;
        for (double az = -170; az <= 170; az += 20) {
            azimuths = { az };
            w->RefreshMarks();
            const QImage marked = w->RenderClient();
            for (int x = w->Layout().pictureLeft; x < marked.width(); ++x) {
                if ((marked.pixel(x, y) & 0xFFFFFF) != kMarkColour)
                    continue;
                const QRgb pixel = plain.pixel(x, y);
                // Column 350 is 0x15E, so green is 94 and the high half of blue is 1, which gives
                // 94 + 256 = 350.
                const int column = qGreen(pixel) | ((qBlue(pixel) >> 4) << 8);
                // The image has one column a degree and starts at azimuth -180, so -170 belongs to
                // column 10 and 170 to column 350.
                EXPECT_NEAR(column, az + 180, 1) << az;
                ++found;
                break;
            }
        }
        // Most azimuths may be out of sight at a given position. At least two have to be found, or
        // the check would pass without comparing enough.
        EXPECT_GE(found, 2);
    }
}

// The label and KIV frame buttons take their clicks where their leaders are painted.
TEST_F(ImgWnLUMTest, ButtonsSitOnTheirLeadersWhenScrolledSideways)
{
    auto w = OpenWiderThanItsWindow();
    QScrollBar* bar = w->HorzScroll();
    ASSERT_FALSE(bar->isHidden());
    w->SetMarkFiller([](TDrawLines& overlay) {
        // The overlay gives its top depth in metres, unlike the window, so no conversion is needed
        // here.
        const double top = overlay.TopDepth();
        tagWidthRecord record {};
        record.recordedDepth1 = record.adjustedDepth1 = top + 0.02;
        record.recordedDepth2 = record.adjustedDepth2 = top + 0.03;
        record.widthValue = 10.0;
        overlay.AddWidthMark(1, record);
        overlay.AddRangeBox(2, 60.0, 20.0, top + 0.04, top + 0.02);
    });
    for (int position : { 0, 300, bar->maximum() }) {
        SCOPED_TRACE(position);
        bar->setValue(position);
        // The image is dropped; the call only brings the window's drawing up to date with the new
        // bar position before the buttons are read.
        w->RenderClient();
        TDrawLines& overlay = *w->Overlay();
        const QPoint origin = w->TraceController()->Origin();
        const TOverlayScene scene = overlay.DrawMarks();
        // The width mark gives the only text, so texts[0] is its label.
        ASSERT_EQ(scene.texts.size(), 1u);
        // The width's label is written 6 px right of its button's left edge.
        EXPECT_EQ(overlay.GetMark(1)->button.x, origin.x() + scene.texts[0].x - 6);
        const TOverlayRangeBox& box = *overlay.GetRangeBox(1);
        const TOverlayPoint corner = overlay.AzDepthToPixel(box.topDepth, box.leftAzimuth);
        EXPECT_EQ(box.button.x, origin.x() + corner.x - 6);
    }
}

TEST_F(ImgWnLUMTest, TheTraceButtonShowsAndHidesTheTracesOfALinkedWindow)
{
    auto unlinked = Open(Write(3000));
    EXPECT_TRUE(unlinked->ShowTraceLineButton()->isHidden());
    EXPECT_EQ(unlinked->Overlay(), nullptr);

    auto w = Open(Write(3000), 1);
    QToolButton* button = w->ShowTraceLineButton();
    ASSERT_FALSE(button->isHidden());
    EXPECT_TRUE(button->isChecked());
    w->SetMarkFiller([top = w->TopDepth() / 100000.0](TDrawLines& overlay) {
        tagDiscontinuityRecord record {};
        record.recordedDepth = record.adjustedDepth = top + 0.05;
        record.markAzimuth = 150;
        record.colour = static_cast<int>(kMarkColour);
        record.lineWidth = 1;
        overlay.AddCrackMark(1, record);
    });
    // Renders anew at each call and looks down one column. The trace is flat and crosses the whole
    // picture, so one column is enough to tell whether it is drawn.
    auto traced = [&] {
        const QImage client = w->RenderClient();
        for (int y = w->Layout().imageTop; y < w->Layout().imageTop + w->Layout().imageHeight; ++y)
            if ((client.pixel(ImageX(*w, 5), y) & 0xFFFFFF) == kMarkColour)
                return true;
        return false;
    };
    EXPECT_TRUE(traced());
    button->click();
    // The button changes the overlay's own setting, and the next render follows it.
    EXPECT_FALSE(w->Overlay()->ShowCuttingLine());
    EXPECT_FALSE(traced());
    button->click();
    EXPECT_TRUE(traced());
}

TEST_F(ImgWnLUMTest, ColourOffsetsAreAddedAndClamped)
{
    auto w = Open(Write(3000));
    const int y = w->Layout().imageTop;
    const QRgb before = w->RenderClient().pixel(ImageX(*w, 250), y);
    w->SetColorOffsets(99, -99, 0);
    const QRgb after = w->RenderClient().pixel(ImageX(*w, 250), y);
    EXPECT_EQ(qRed(after), std::min(qRed(before) + 99, 255));
    EXPECT_EQ(qGreen(after), std::max(qGreen(before) - 99, 0));
    EXPECT_EQ(qBlue(after), qBlue(before));
}

TEST_F(ImgWnLUMTest, WorkInProgressIsDrawnInvertedOverThePicture)
{
    auto w = Open(Write(3000));
    const QImage before = w->RenderClient();
    // This point is the upper left corner of the mask and lies inside it. It codes column 10, so
    // its green goes from 10 to 245 while the mask is shown.
    const QPoint p(ImageX(*w, 10), w->Layout().imageTop + 10);
    w->ShowRangeMask(QRect(p, QSize(20, 20)));
    const QImage during = w->RenderClient();
    // The mask removes the alpha byte, which the complement would otherwise change as well.
    EXPECT_EQ(during.pixel(p) & 0xFFFFFF, ~before.pixel(p) & 0xFFFFFF);
    w->HideRangeMask();
    EXPECT_EQ(w->RenderClient().pixel(p), before.pixel(p));

    if (const char* screens = std::getenv("ORIN_SCREENS_DIR"))
        during.save(QString::fromLocal8Bit(screens) + QStringLiteral("/lumwin-flat.png"));
}

} // namespace

TEST_F(ImgWnLUMTest, AWindowStartsWithTheProgramsDisplayOptions)
{
    struct OptionsHost final : FakeImageWindowHost {
        bool GetLumWindowOptions(tagLumWindowOptions& o) override
        {
            // Values go in by position, so their order must match the struct: 30 and 16 become the
            // rotation step and speed, followed by the colours for grid, background and text.
            o = { 0, 1, 30, 16, 0x0000FF, 0x00FF00, 0xFF0000 };
            return true;
        }
    } host;
    TImageWndLUM w(9, &document, &host);
    w.resize(800, 600);
    ASSERT_EQ(w.OpenImage(NativePath(Write(400)), 2), 1);
    EXPECT_EQ(w.ThreeDView()->RotationStep(), 30);
    EXPECT_EQ(w.ThreeDView()->RotationSpeed(), 16);
    const QImage client = w.RenderClient();
    EXPECT_EQ(client.pixel(1, 1) & 0xFFFFFF, 0x00FF00u); // the background
    // The depth scale's line in the grid colour (blue), its labels in the text colour (red).
    const TLumLayout& l = w.Layout();
    // The line is drawn without antialiasing; a glyph's pixels are the text
    // colour over the background by their coverage, mostly red where inked.
    bool grid = false;
    bool text = false;
    for (int y = 0; y < l.pictureHeight; ++y)
        for (int x = 0; x < l.pictureLeft; ++x) {
            const QRgb p = client.pixel(x, y);
            grid = grid || (p & 0xFFFFFF) == 0x0000FFu;
            // Accepts glyph pixels that are more than half covered. Red over green at 60 percent
            // gives 153 and 102, which counts as text, while the blue limit keeps out the grid
            // line.
            text = text || (qRed(p) >= 128 && qRed(p) > qGreen(p) && qBlue(p) < 64);
        }
    EXPECT_TRUE(grid);
    EXPECT_TRUE(text);
}

TEST_F(ImgWnLUMTest, TheOverlaysLeftAzimuthFollowsTheOrientationReferenceAlsoTurned)
{
    // Left azimuth of the view at 1/1 by reference (a relative image shows half a turn in
    // 180 px), upright and turned by 180 degrees.
    struct Case {
        int reference;
        double upright;
        double turned;
    };
    // For references 1 to 3 the turned value is -180 minus the upright one: 90 becomes -270 and 0
    // becomes -180. References 0 and 4 stay at -180 both ways.
    for (const Case c : { Case { 0, -180, -180 }, Case { 1, -90, -90 }, Case { 2, 0, -180 },
             Case { 3, 90, -270 }, Case { 4, -180, -180 } }) {
        SCOPED_TRACE(c.reference);
        // Written afresh for each case, so a reference set in an earlier round does not carry
        // over.
        const std::string path = Write(400);
        tagLumImageHeader header {};
        // The header is read first and only one field is changed, so that writing it back keeps
        // the rest describing the image.
        ASSERT_EQ(ReadLumImageHeader(NativePath(path), &header), 8);
        header.orientationRef = c.reference;
        ASSERT_EQ(WriteLumImageHeader(NativePath(path), &header), 2);
        for (const int inclination : { -90, 90 }) {
            document.inclination = inclination;
            auto w = Open(path, 1);
            ASSERT_NE(w->Overlay(), nullptr);
            EXPECT_DOUBLE_EQ(w->Overlay()->LeftAzimuth(), inclination == 90 ? c.turned : c.upright);
        }
    }
}

TEST_F(ImgWnLUMTest, ALinkedWindowsMarksStartWithTheProgramsMarkOptions)
{
    struct OptionsHost final : FakeImageWindowHost {
        bool GetLumWindowOptions(tagLumWindowOptions& o) override
        {
            // The values after the colours are the mark options: three switches turned off, then
            // button size 9 and one decimal for widths. They differ from the defaults checked
            // below, so a window that ignored them would fail.
            o = { 0, 1, 30, 16, 0x0000FF, 0x00FF00, 0xFF0000, false, false, false, 9, 1 };
            return true;
        }
    } host;
    TImageWndLUM w(9, &document, &host);
    w.resize(800, 600);
    ASSERT_EQ(w.OpenImage(NativePath(Write(400)), 1), 1);
    ASSERT_NE(w.Overlay(), nullptr);
    EXPECT_FALSE(w.Overlay()->ShowDrawLine());
    EXPECT_FALSE(w.Overlay()->ShowCuttingLine());
    EXPECT_FALSE(w.Overlay()->ShowKivFrame());
    EXPECT_EQ(w.Overlay()->ButtonSize(), 9);
    EXPECT_EQ(w.Overlay()->WidthDecimals(), 1);
    // The button has to agree with the overlay from the start, or the first click would not change
    // what is shown.
    EXPECT_FALSE(w.ShowTraceLineButton()->isChecked());
    // A window on its own keeps the overlay's defaults without asking.
    FakeImageWindowHost plain;
    TImageWndLUM own(9, &document, &plain);
    own.resize(800, 600);
    ASSERT_EQ(own.OpenImage(NativePath(Write(400)), 1), 1);
    EXPECT_TRUE(own.Overlay()->ShowCuttingLine());
    EXPECT_EQ(own.Overlay()->ButtonSize(), 6);
    EXPECT_EQ(own.Overlay()->WidthDecimals(), 2);
}

TEST_F(ImgWnLUMTest, AttitudeLabelsAreWrittenByTheHostInTheOverlaysNotation)
{
    struct AttitudeHost final : FakeImageWindowHost {
        // Records what the window asks for and returns true with a fixed text, so the host's
        // wording is taken for the label.
        bool FormatAttitudeText(std::string& text, int notation, int dipDirection, int dip) override
        {
            asked.push_back({ notation, dipDirection, dip });
            text = "ATT";
            return true;
        }
        std::vector<std::array<int, 3>> asked;
    } host;
    TImageWndLUM w(9, &document, &host);
    w.resize(800, 600);
    ASSERT_EQ(w.OpenImage(NativePath(Write(3000)), 1), 1);
    w.SetMarkFiller([top = w.TopDepth() / 100000.0](TDrawLines& overlay) {
        overlay.SetNotation(7);
        tagDiscontinuityRecord record {};
        record.recordedDepth = top + 0.05;
        record.dipDirection = 120;
        record.dip = 45;
        record.lineWidth = 1;
        overlay.AddCrackMark(1, record);
    });
    w.RenderClient();
    ASSERT_FALSE(host.asked.empty());
    // Compares the last request and not their number, since rendering may ask more than once. The
    // 7 set on the overlay has to arrive unchanged, followed by dip direction and dip.
    EXPECT_EQ(host.asked.back(), (std::array<int, 3> { 7, 120, 45 }));
}
