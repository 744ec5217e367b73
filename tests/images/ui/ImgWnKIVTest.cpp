/*
 * Tests the window for KIV images, where a header file is opened and its picture is looked for
 * beside it under the same name. The window draws the picture on a canvas with a depth and an
 * azimuth scale, and Layout() tells where each part lies, so pixels are read relative to it. The
 * frame for the scales comes from the host by image number, which is why SetImageNumber precedes
 * OpenImage. Zoom index 0 is double size, 1 is one to one and 3, used on opening, is a quarter.
 */
#include "images/ui/ImgWnKIV.h"

#include "images/DIBitmap.h"
#include "platform/Paths.h"
#include "tests/images/TempDir.h"
#include "tests/images/ui/FakeImageWindowHost.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QImage>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace {
std::string WriteKiv(const TempDir& dir, const char* name, int width, int height, bool tiff)
{
    tagKivImageSpec spec;
    spec.width = width;
    spec.height = height;
    spec.topDepth = 12.0;
    spec.bottomDepth = 12.6;
    spec.tiff = tiff;
    const std::string path = dir.File(name);
    // WriteKivImage returns an error text, so empty means success there, while an empty result
    // here means failure.
    return WriteKivImage(path, spec).empty() ? path : std::string();
}

// A flat grey BMP beside a header, so that it is told apart from the
// generated picture.
bool WriteGreyBmp(const std::string& path, int width, int height)
{
    RDIBitmap b;
    int status = 0;
    if (b.Create(width, height, 24, 96, status) == 0)
        return false;
    // Equal channels of 128 leave room up and down, so a colour correction can be read straight
    // from the result.
    b.FillRows(0, height, 128, 128, 128);
    return b.WriteBmpFile(NativePath(path), status) != 0;
}

QColor CanvasPicturePixel(const TImageWndKIV& w, int x, int y)
{
    // The scales push the picture away from the canvas corner, so x and y are counted from the
    // picture's own corner.
    return w.Canvas().pixelColor(w.Layout().pictureLeft + x, w.Layout().pictureTop + y);
}
}

TEST(ImgWnKIV, OpensAtAQuarterWithScalesOfTheDocumentFrame)
{
    TempDir dir;
    const std::string path = WriteKiv(dir, "wall.HDR", 1200, 900, true);
    ASSERT_FALSE(path.empty());
    FakeImageWindowHost host;
    // The azimuths lie outside the circle on purpose and have to be brought into it: -60 becomes
    // 300 and 420 becomes 60, a range that runs through north.
    host.frame = { 12.0, 12.6, -60.0, 420.0 };
    TImageWndKIV w(&host);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("KIV Image - (UnTitled)"));
    EXPECT_EQ(w.minimumSize(), QSize(128, 116));
    w.SetImageNumber(3);
    ASSERT_EQ(w.OpenImage(NativePath(path)), 1);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("KIV Image - (wall.HDR)"));
    EXPECT_EQ(host.frameRequests, (std::vector<int> { 3 }));
    EXPECT_DOUBLE_EQ(w.Frame().azimuthFrom, 300.0);
    EXPECT_DOUBLE_EQ(w.Frame().azimuthTo, 60.0);
    EXPECT_EQ(w.ZoomIndex(), 3);
    // A quarter of 1200 by 900 is 300 by 225; the canvas is larger by the scales.
    EXPECT_EQ(w.Layout().shownWidth, 300);
    EXPECT_EQ(w.Layout().shownHeight, 225);
    EXPECT_EQ(w.Layout().tickCount, 3);
    EXPECT_EQ(w.size(), QSize(w.Layout().canvasWidth, w.Layout().canvasHeight));
    EXPECT_EQ(w.minimumSize(), QSize(300, 225));
    w.resize(100, 100);
    EXPECT_EQ(w.minimumSize(), QSize(300, 225));
    EXPECT_TRUE(w.GoLumButton()->isVisible());

    // The scale lines are drawn in the text colour beside the picture.
    const QColor ink = w.palette().color(QPalette::WindowText);
    const tagKivLayout& l = w.Layout();
    EXPECT_EQ(w.Canvas().pixelColor(l.scaleLineX, l.pictureTop + 40), ink);
    EXPECT_EQ(w.Canvas().pixelColor(l.pictureLeft + 40, l.azimuthLineY), ink);
    SaveScreen(w, "kiv-quarter");

    // Go to LUM shows the frame the document keeps now, moved or not, not the header's depths.
    w.GoLumButton()->click();
    // Changed without telling the window, so the second click is right only if the button asks the
    // host again instead of using the frame it got on opening.
    host.frame.topDepth = 11.0;
    host.frame.bottomDepth = 11.4;
    w.GoLumButton()->click();
    ASSERT_EQ(host.viewDepths.size(), 2u);
    // The depth sent is the middle of the frame: 12.0 and 12.6 give 12.3, then 11.0 and 11.4 give
    // 11.2.
    EXPECT_DOUBLE_EQ(host.viewDepths[0], 12.3);
    EXPECT_DOUBLE_EQ(host.viewDepths[1], 11.2);
}

TEST(ImgWnKIV, PrefersTheTiffAndFallsBackToTheBmp)
{
    TempDir dir;
    const std::string path = WriteKiv(dir, "pair.HDR", 400, 200, true);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(WriteGreyBmp(dir.File("pair.bmp"), 80, 40));
    TImageWndKIV w(nullptr);
    ASSERT_EQ(w.OpenImage(NativePath(path)), 1);
    // The width tells which file was read: 400 at a quarter is 100 from the TIFF, while the BMP's
    // 80 would give 20.
    EXPECT_EQ(w.Layout().shownWidth, 100);

    std::filesystem::remove(dir.File("pair.tif"));
    ASSERT_EQ(w.OpenImage(NativePath(path)), 1);
    EXPECT_EQ(w.Layout().shownWidth, 20);
    EXPECT_EQ(w.ZoomIndex(), 3);
    w.SelectZoom(1);
    EXPECT_EQ(CanvasPicturePixel(w, 10, 10), QColor(128, 128, 128));
    EXPECT_FALSE(w.GoLumButton()->isVisible());
}

TEST(ImgWnKIV, ShowsThePictureWithTheHeaderColourCorrection)
{
    TempDir dir;
    // No TIFF is asked for, as it would be taken before the grey BMP that the test measures.
    const std::string path = WriteKiv(dir, "tint.HDR", 64, 32, false);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(WriteGreyBmp(dir.File("tint.bmp"), 64, 32));
    tagLumImageHeader header {};
    ASSERT_EQ(ReadLumImageHeader(NativePath(path), &header), 8);
    header.colorRed = 99;
    header.colorGreen = -28;
    header.colorBlue = 10;
    ASSERT_EQ(WriteLumImageHeader(NativePath(path), &header), 2);
    TImageWndKIV w(nullptr);
    ASSERT_EQ(w.OpenImage(NativePath(path)), 1);
    w.SelectZoom(1);
    // The header's values are added to each channel: 128 + 99 = 227, 128 - 28 = 100 and 128 + 10 =
    // 138.
    EXPECT_EQ(CanvasPicturePixel(w, 5, 5), QColor(227, 100, 138));
}

TEST(ImgWnKIV, RefusesMissingHeadersAndPictures)
{
    TempDir dir;
    const std::string path = WriteKiv(dir, "lone.HDR", 40, 20, true);
    ASSERT_FALSE(path.empty());
    std::filesystem::remove(dir.File("lone.tif"));
    {
        std::ofstream(dir.File("short.HDR")) << "not a header";
    }
    TImageWndKIV w(nullptr);
    // Three ways to fail: a header whose picture is gone, a file too short for a header, and no
    // file at all.
    for (const std::string& bad : { path, dir.File("short.HDR"), dir.File("none.HDR") }) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(w.OpenImage(NativePath(bad)), 0);
        EXPECT_TRUE(w.ImagePath().Empty());
    }
    EXPECT_TRUE(w.grab().toImage().isNull() || w.ImagePath().Empty());
}

TEST(ImgWnKIV, FourZoomStepsRelayoutAndStopAtBothEnds)
{
    TempDir dir;
    const std::string path = WriteKiv(dir, "zoom.HDR", 200, 160, true);
    ASSERT_FALSE(path.empty());
    FakeImageWindowHost host;
    host.language = 17;
    TImageWndKIV w(&host);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("KIV画像 - (無題)"));
    ASSERT_EQ(w.OpenImage(NativePath(path)), 1);
    w.show();
    // A quarter is already the smallest step, so the call answers false and the host hears
    // nothing.
    EXPECT_FALSE(w.ZoomOut());
    EXPECT_TRUE(host.zooms.empty());
    EXPECT_TRUE(w.ZoomIn());
    EXPECT_TRUE(w.ZoomIn());
    EXPECT_FALSE(w.ZoomIn());
    EXPECT_FALSE(w.ZoomIn());
    // ZoomIn answers false on reaching index 0 as well as when called there, but only the real
    // steps 3 to 2, 1 and 0 are reported.
    EXPECT_EQ(host.zooms, (std::vector<int> { 2, 1, 0 }));
    EXPECT_EQ(w.Layout().shownWidth, 400);
    EXPECT_EQ(w.Layout().tickCount, 5);
    EXPECT_EQ(w.size(), QSize(w.Layout().canvasWidth, w.Layout().canvasHeight));
    SaveScreen(w, "kiv-double");

    w.resize(200, 150);
    EXPECT_TRUE(w.Bars().vertical.visible);
    EXPECT_TRUE(w.Bars().horizontal.visible);
    w.Refresh(0, 0);
    // One request came from opening and one from Refresh; zooming and resizing reuse the frame.
    EXPECT_EQ(host.frameRequests.size(), 2u);
}

TEST(ImgWnKIV, ClipIsOffAndPropertyAsksTheHost)
{
    FakeImageWindowHost host;
    TImageWndKIV w(&host);
    // The menu and its item are found by object name, so these names have to stay as they are.
    QMenu* edit = w.findChild<QMenu*>(QStringLiteral("EditMenu"));
    ASSERT_NE(edit, nullptr);
    QAction* property = edit->findChild<QAction*>(QStringLiteral("emProperty"));
    ASSERT_NE(property, nullptr);
    ASSERT_TRUE(property->isEnabled());
    property->trigger();
    EXPECT_EQ(host.propertyRequests, 1);
    // Property is the one item enabled; the others stay off.
    for (QAction* item : edit->actions())
        EXPECT_EQ(item->isEnabled(), item == property) << item->text().toStdString();
    TImageWndKIV alone(nullptr);
    EXPECT_FALSE(alone.findChild<QAction*>(QStringLiteral("emProperty"))->isEnabled())
        << "no host, nothing to ask";
}
