/*
 * Tests the bitmap window on pictures written by the test itself, whose colours tell which part of
 * the picture a pixel came from. A window is opened on a file, zoomed or resized, and then asked
 * for its zoom index, shown size and scroll bars, while a grab proves what was painted. Zoom index
 * 0 is four times the size, 2 is one to one and 4 is a quarter. The fake host logs what the window
 * reports, and a window with a null host has to work as well.
 */
#include "images/ui/ImgWnBMP.h"

#include "images/DIBitmap.h"
#include "platform/Paths.h"
#include "tests/images/TempDir.h"
#include "tests/images/ui/FakeImageWindowHost.h"

#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {
// Left half red, right half blue, a green top row.
std::string WritePicture(const TempDir& dir, const std::string& name, int width, int height)
{
    RDIBitmap b;
    int status = 0;
    if (b.Create(width, height, 24, 96, status) == 0)
        return {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A pixel is three bytes in the order blue, green, red.
            std::uint8_t* p = b.RowPointer(y) + 3 * x;
            p[0] = x >= width / 2 ? 255 : 0;
            // Green is added to the colour of the half, so the top row is yellow on the left and
            // cyan on the right, where the test reads 0, 255, 255.
            p[1] = y == 0 ? 255 : 0;
            p[2] = x < width / 2 ? 255 : 0;
        }
    const std::string path = dir.File(name);
    // The length is checked first because size() - 4 would wrap round for a shorter name and make
    // substr throw.
    const bool tiff = name.size() > 4
        && (name.substr(name.size() - 4) == ".tif" || name.substr(name.size() - 4) == ".TIF");
    const int written
        = tiff ? b.WriteTiffFile(NativePath(path), status) : b.WriteBmpFile(NativePath(path), status);
    // An empty string stands for failure, so callers assert on it before using the path.
    return written != 0 ? path : std::string();
}

QString ZoomCheck(const TImageWndBMP& w)
{
    // The texts of all checked items are joined, so a comparison with one text also proves that no
    // second item is checked.
    QString checked;
    for (QAction* a : w.ViewMenu()->actions().front()->menu()->actions())
        if (a->isChecked())
            checked += a->text();
    return checked;
}
}

TEST(ImgWnBMP, OpensBmpAndTiffAtOneToOneWithClientOfThePicture)
{
    TempDir dir;
    // The upper-case extension shows that the kind of file is told without regard to case.
    for (const char* name : { "photo.bmp", "photo.TIF" }) {
        SCOPED_TRACE(name);
        const std::string path = WritePicture(dir, name, 64, 48);
        ASSERT_FALSE(path.empty());
        FakeImageWindowHost host;
        TImageWndBMP w(&host);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Bitmap - (UnTitled)"));
        ASSERT_EQ(w.OpenImage(NativePath(path)), 1);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Bitmap - (") + QString::fromLatin1(name) + ")");
        EXPECT_EQ(w.ZoomIndex(), 2);
        EXPECT_EQ(w.size(), QSize(64, 48));
        EXPECT_FALSE(w.Bars().vertical.visible);
        EXPECT_FALSE(w.Bars().horizontal.visible);
        const QImage shot = w.grab().toImage();
        EXPECT_EQ(shot.pixelColor(5, 10), QColor(255, 0, 0));
        EXPECT_EQ(shot.pixelColor(50, 10), QColor(0, 0, 255));
        EXPECT_EQ(shot.pixelColor(50, 0), QColor(0, 255, 255));
        SaveScreen(w, name[6] == 'b' ? "bitmap-bmp" : "bitmap-tiff");
    }
}

TEST(ImgWnBMP, RefusesOtherKindsAndUnreadableFilesAndKeepsItsPicture)
{
    TempDir dir;
    const std::string good = WritePicture(dir, "a.bmp", 20, 10);
    ASSERT_FALSE(good.empty());
    {
        // The file starts with the letters of a real bitmap, so it has to be refused for its
        // content and not for its name.
        std::ofstream(dir.File("junk.bmp")) << "BMnot really";
        std::ofstream(dir.File("shot.jpg")) << "x";
    }
    TImageWndBMP w(nullptr);
    ASSERT_EQ(w.OpenImage(NativePath(good)), 1);
    for (const std::string& bad : { dir.File("shot.jpg"), dir.File("junk.bmp"), dir.File("missing.tif") }) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(w.OpenImage(NativePath(bad)), 0);
        // A refused file leaves the window as it was, with the old path and the old picture.
        EXPECT_EQ(w.ImagePath().Text(), good);
        EXPECT_EQ(w.Shown().width, 20);
    }
}

TEST(ImgWnBMP, ZoomStepsFollowTheClientAndStopAtBothEnds)
{
    TempDir dir;
    const std::string path = WritePicture(dir, "big.bmp", 640, 480);
    ASSERT_FALSE(path.empty());
    FakeImageWindowHost host;
    TImageWndBMP w(&host);
    ASSERT_EQ(w.OpenImage(NativePath(path)), 1);
    w.show();

    // The result says whether another step is left: 2 to 3 answers true, 3 to 4 already answers
    // false. A further call changes nothing and is not reported, so the host sees just 3 and 4.
    EXPECT_TRUE(w.ZoomOut());
    EXPECT_FALSE(w.ZoomOut());
    EXPECT_EQ(w.ZoomIndex(), 4);
    EXPECT_EQ(w.Shown().width, 160);
    EXPECT_EQ(w.Shown().height, 120);
    EXPECT_EQ(w.size(), QSize(160, 120));
    EXPECT_FALSE(w.ZoomOut());
    EXPECT_EQ(host.zooms, (std::vector<int> { 3, 4 }));
    EXPECT_EQ(ZoomCheck(w), QStringLiteral("&5 1/4"));

    w.SelectZoom(0);
    EXPECT_EQ(w.Shown().width, 2560);
    EXPECT_EQ(w.Shown().height, 1920);
    EXPECT_FALSE(w.ZoomIn());
    EXPECT_EQ(w.ZoomIndex(), 0);
    EXPECT_EQ(host.zooms.back(), 0);
    // ZoomIn at index 0 told the host nothing; the third entry is from SelectZoom.
    EXPECT_EQ(host.zooms.size(), 3u);

    // A window smaller than the picture scrolls over it.
    w.resize(300, 200);
    EXPECT_TRUE(w.Bars().vertical.visible);
    EXPECT_TRUE(w.Bars().horizontal.visible);
    EXPECT_TRUE(w.VertScroll()->isVisibleTo(&w));
    // The bar's range is the shown height less the part in view, so its last position puts the
    // lower edge of the picture at the lower edge of the view.
    EXPECT_EQ(w.VertScroll()->maximum(), 1920 - w.Bars().vertical.length);
    w.HorzScroll()->setValue(w.HorzScroll()->maximum());
    const QImage shot = w.grab().toImage();
    // Unscrolled, this point would be red; at the far right it lies in the blue half.
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(0, 0, 255));
    SaveScreen(w, "bitmap-scrolled");
}

TEST(ImgWnBMP, ClientNeverOutgrowsThePicture)
{
    TempDir dir;
    const std::string path = WritePicture(dir, "small.bmp", 100, 80);
    ASSERT_FALSE(path.empty());
    TImageWndBMP w(nullptr);
    ASSERT_EQ(w.OpenImage(NativePath(path)), 1);
    w.show();
    // The width is cut from 400 to the picture's 100, while 60 is below its 80 and stays.
    w.resize(400, 60);
    EXPECT_EQ(w.size(), QSize(100, 60));
    // The vertical bar takes width from the picture, so both bars show.
    EXPECT_TRUE(w.Bars().vertical.visible);
    EXPECT_TRUE(w.Bars().horizontal.visible);
    w.resize(100, 100);
    EXPECT_EQ(w.size(), QSize(100, 80));
    EXPECT_FALSE(w.Bars().vertical.visible);
    EXPECT_FALSE(w.Bars().horizontal.visible);
}

TEST(ImgWnBMP, UntitledWindowPaintsNothingAndTellsItsHost)
{
    FakeImageWindowHost host;
    host.language = 17;
    TImageWndBMP w(&host);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("ﾋﾞｯﾄﾏｯﾌﾟ - (無題)"));
    EXPECT_EQ(w.EditMenu()->title(), QString::fromUtf8("編集(&E)"));
    EXPECT_FALSE(w.EditMenu()->actions().front()->isEnabled());
    w.show();
    w.resize(50, 40);
    // With no picture there is nothing to hold the size to.
    EXPECT_EQ(w.size(), QSize(50, 40));
    w.SelectZoom(1);
    EXPECT_EQ(host.zooms, (std::vector<int> { 1 }));
    w.Activated();
    w.close();
    EXPECT_EQ(host.activations, 1);
    EXPECT_EQ(host.closes, 1);
}

TEST(ImgWnBMP, EightBitPictureShowsItsOwnColourTable)
{
    TempDir dir;
    QImage indexed(16, 8, QImage::Format_Indexed8);
    // A full table, so that the file keeps 8 bits a pixel.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    // Red, green and blue differ in both entries, so swapped channels or a grey table would show.
    table[0] = qRgb(12, 200, 77);
    table[1] = qRgb(250, 3, 140);
    indexed.setColorTable(table);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            indexed.setPixel(x, y, x < 8 ? 0 : 1);
    const std::string path = dir.File("palette.bmp");
    ASSERT_TRUE(indexed.save(QString::fromStdString(path), "BMP"));
    TImageWndBMP w(nullptr);
    ASSERT_EQ(w.OpenImage(NativePath(path)), 1);
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(12, 200, 77));
    EXPECT_EQ(shot.pixelColor(12, 5), QColor(250, 3, 140));
}
