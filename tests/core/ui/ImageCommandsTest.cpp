/*
 * Runs the property, print and copy-to-file commands of a Lum window inside the whole program and
 * checks what they leave on disk. SetUp writes A.LUM to a scratch folder, lets an editor stand in
 * for the link dialog and keeps the window that the new document opens. The tests trigger the real
 * menu actions, answer the dialogs through scripted prompts queued beforehand, and then compare
 * file bytes, header fields or pixels.
 */
#include "ProgramFixture.h"
#include "controls/ui/NumEdit.h"
#include "images/DIBitmap.h"
#include "images/ui/Capture.h"
#include "images/ui/PropDlg.h"
#include "platform/Heap.h"
#include "platform/ui/ProgramPrinter.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

class OneLumEditor final : public IImageLinkEditor {
public:
    bool EditLinks(std::vector<tagImageLinkInfo>& links) override
    {
        links = { LumLink(folder, "A.LUM") };
        return true;
    }
    std::string folder;
};

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Inked(const QImage& page, int x, int y)
{
    // Greys from 250 up count as paper, so faint rendering noise is not ink. The pixel must lie on
    // the page; the callers keep to its bounds.
    return qGray(page.pixel(x, y)) < 250;
}

// The bounding box of what is not white on a rendered page.
QRect InkBox(const QImage& page)
{
    // An empty rectangle united with a pixel gives that pixel, so the first ink starts the box; a
    // blank page returns the empty rectangle.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (Inked(page, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The inked run through the page's centre, across and down.
QRect CentreBlock(const QImage& page)
{
    // Walks out from the centre pixel along one row and one column and stops at the first white
    // pixel on each side, so it measures the printed image as long as that row and column run
    // through unbroken ink. Both corner points belong to the result: left 10 and right 19 make a
    // width of 10.
    const QPoint c(page.width() / 2, page.height() / 2);
    int left = c.x();
    int right = c.x();
    int top = c.y();
    int bottom = c.y();
    while (left > 0 && Inked(page, left - 1, c.y()))
        --left;
    while (right + 1 < page.width() && Inked(page, right + 1, c.y()))
        ++right;
    while (top > 0 && Inked(page, c.x(), top - 1))
        --top;
    while (bottom + 1 < page.height() && Inked(page, c.x(), bottom + 1))
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The program with a document on one linked Lum image, its window active.
class ImageCommandsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The image must be on disk before NewDocument(), which links it through the editor.
        ASSERT_EQ(WriteLumImage(images.File("A.LUM"), LinkedLumSpec()), "");
        editor.folder = images.Path() + "/";
        MakeMain(editor);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        ASSERT_NO_FATAL_FAILURE(NewDocument());
        ASSERT_EQ(Children().size(), 1);
        lum = qobject_cast<TImageWndLUM*>(Children()[0]->widget());
        ASSERT_NE(lum, nullptr);
    }
    QAction* EditItem(const char* name)
    {
        return lum->EditMenu()->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Runs the Property item with the dialog driven by `drive`.
    void RunProperty(const std::function<void(TPropertyDlg&)>& drive)
    {
        // trigger() does not return while the modal dialog is open, so the driver is queued first
        // and runs from the dialog's own event loop. `drive` must close the dialog, or the call
        // never comes back; `shown` stays false when no property dialog appeared.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<TPropertyDlg*>(QApplication::activeModalWidget())) {
                shown = true;
                drive(*d);
            }
        });
        EditItem("emProperty")->trigger();
        EXPECT_TRUE(shown);
    }

    ScratchFolder images;
    OneLumEditor editor;
    TImageWndLUM* lum = nullptr;
};

TEST_F(ImageCommandsTest, PropertyWritesOnlyTheEditedFieldAndNothingWithoutAnEdit)
{
    const std::string path = images.File("A.LUM");
    const std::string before = Bytes(path);
    ASSERT_TRUE(EditItem("emProperty")->isEnabled());
    RunProperty([](TPropertyDlg& d) { d.OKBtn->click(); });
    EXPECT_EQ(Bytes(path), before) << "OK without an edit writes nothing";

    RunProperty([this](TPropertyDlg& d) {
        d.Shown().place->setText(QString::fromUtf8("北海道 site"));
        // Queued before the click because the question is asked while the click is still being
        // handled.
        prompts.ExpectMessage(PromptAnswer::Yes, "Property is changed.");
        d.OKBtn->click();
    });
    const std::string after = Bytes(path);
    ASSERT_EQ(after.size(), before.size());
    // The place field may change bytes 256 to 383, a block of 128; a difference anywhere else in
    // the file ends the test at that byte.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i < 256 || i >= 384) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    tagLumImageHeader header {};
    ASSERT_EQ(ReadLumImageHeader(NativePath(path), &header), 8);
    // The header holds the three kanji as two Shift-JIS bytes each, not in the UTF-8 the field was
    // filled from.
    EXPECT_EQ(std::string(header.locality), "\x96\x6B\x8A\x43\x93\xB9 site");
}

TEST_F(ImageCommandsTest, PropertyTakesANewDiameterIntoTheWindow)
{
    RunProperty([this](TPropertyDlg& d) {
        d.Shown().diameter->SetReal(120);
        prompts.ExpectMessage(PromptAnswer::Yes, "Property is changed.");
        d.OKBtn->click();
    });
    tagLumImageHeader header {};
    ASSERT_EQ(ReadLumImageHeader(NativePath(images.File("A.LUM")), &header), 8);
    EXPECT_DOUBLE_EQ(header.diameter, 120);
}

TEST_F(ImageCommandsTest, PrintGraphicPrintsASmallCaptureAtItsSizeAndALargeOneWithinTheMargins)
{
    // The checks below need a PDF file to render, which a real printer would not produce.
    if (!TProgramPrinter::Instance().IsPdf())
        GTEST_SKIP() << "a system printer is set up";
    const std::string pdf = images.File("capture.pdf");
    // Prints the given window rectangle to a PDF and returns its first page as an image. At 72
    // dots per inch one pixel of that image is one point. The PNG is removed after loading, so a
    // later call cannot pick up an old page; pdftoppm must be on the path.
    const auto render = [&](int left, int top, int width, int height) {
        main->Manager()->SetCaptureRect(left, top, width, height);
        prompts.ExpectSaveFile(pdf);
        main->Item("fmPrintImage")->trigger();
        EXPECT_EQ(std::system(
                      ("pdftoppm -r 72 -f 1 -l 1 -png '" + pdf + "' '" + images.File("page") + "'").c_str()),
            0);
        QImage page(QString::fromStdString(images.File("page-1.png")));
        std::remove(images.File("page-1.png").c_str());
        return page;
    };
    // 96 x 48 window pixels: 1 x 0.5 inch at the window's dots per inch.
    const double inches = 96.0 / lum->logicalDpiX();
    QImage page = render(100, 60, 96, 48);
    ASSERT_FALSE(page.isNull());
    const QRect image = CentreBlock(page);
    // With 96 dots per inch, `inches` is 1, so the image should be 72 pixels wide and, at half the
    // height, 36 high.
    EXPECT_NEAR(image.width(), inches * 72, 2);
    EXPECT_NEAR(image.height(), inches * 36, 2);
    EXPECT_NEAR(image.center().x(), page.width() / 2, 2) << "centred";
    EXPECT_NEAR(image.center().y(), page.height() / 2, 2) << "centred";
    const QRect all = InkBox(page);
    EXPECT_LT(all.top(), image.top() - 4) << "the caption stands above the image";
    EXPECT_EQ(all.bottom(), image.bottom()) << "and nothing below";
    EXPECT_GT(all.width(), image.width()) << "the caption is the image's path";

    // Larger than the page: scaled down to fit 20 mm inside each edge.
    Children()[0]->resize(2400, 1400);
    QApplication::processEvents();
    page = render(0, 0, lum->width(), lum->height());
    // 20 mm is 56.7 points, cut to 56 by the conversion to int; the checks allow for the rounding.
    const int margin = 20 * 72 / 25.4;
    const QRect large = InkBox(page);
    EXPECT_GE(large.left(), margin - 1);
    EXPECT_LE(large.right(), page.width() - margin + 1);
    // The margins lie inside the printable area, which the printer's own margins bound.
    const int printable = TProgramPrinter::Instance().Printer().pageLayout().paintRectPoints().width();
    EXPECT_NEAR(large.width(), printable - 2 * margin, 3) << "as wide as the margins let it";
}

TEST_F(ImageCommandsTest, ClipToFileSavesTheRangeAsTiffOrBitmap)
{
    const QRect range(20, 30, 50, 40);
    main->Manager()->SetCaptureRect(range.left(), range.top(), range.width(), range.height());
    QAction* toFile = EditItem("emCopyToFile");
    ASSERT_TRUE(toFile->isEnabled());
    const QImage grabbed = TImgCaptureWnd::Grab(*lum, range);
    // Loads the saved file as 24-bit pixels and counts those that differ from the grab. Rows hold
    // blue, green, red, hence p[2] first; `loaded` in the loop condition keeps a failed load from
    // being read.
    const auto readBack = [&](const std::string& path, bool tiff) {
        Heap heap;
        RDIBitmap bitmap;
        int status = 0;
        const int loaded = tiff ? bitmap.LoadTiff(&heap, NativePath(path), 24, 400, status)
                                : bitmap.LoadBmp(&heap, NativePath(path), 24, 400, status);
        EXPECT_EQ(loaded, 1) << path;
        EXPECT_EQ(bitmap.Width(), range.width());
        EXPECT_EQ(bitmap.Height(), range.height());
        int differing = 0;
        for (int y = 0; loaded && y < range.height(); ++y)
            for (int x = 0; x < range.width(); ++x) {
                const std::uint8_t* p = bitmap.RowPointer(y) + 3 * x;
                differing += qRgb(p[2], p[1], p[0]) != grabbed.pixel(x, y);
            }
        EXPECT_EQ(differing, 0) << path;
    };
    prompts.ExpectSaveFile(images.File("clip.TIF"));
    toFile->trigger();
    readBack(images.File("clip.TIF"), true);
    prompts.ExpectSaveFile(images.File("clip.bmp"));
    toFile->trigger();
    readBack(images.File("clip.bmp"), false);

    // Another extension becomes .BMP, asking first when that file exists.
    prompts.ExpectSaveFile(images.File("view.jpg"));
    toFile->trigger();
    EXPECT_FALSE(images.Exists("view.jpg"));
    readBack(images.File("view.BMP"), false);
    // Marks the existing file with known text, so that a No which still overwrote it would show.
    images.Write("view.BMP", "older");
    prompts.ExpectSaveFile(images.File("view.jpg"))
        .ExpectMessage(PromptAnswer::No, "view.BMP already exists");
    toFile->trigger();
    EXPECT_EQ(images.Read("view.BMP"), "older");
    // The whole folder is listed, so a stray view.jpg would fail here.
    EXPECT_EQ(images.List(), "A.LUM clip.TIF clip.bmp view.BMP");
}

} // namespace
