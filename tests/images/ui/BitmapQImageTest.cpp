/*
 * Uses Qt and the tiffinfo tool as outside judges of the bitmap code's files. A small computed
 * pattern is written by our code and read by Qt, then written by Qt and read by our code, with
 * pixels compared after both legs. Further tests cover a BMP with a colour table and the tags of a
 * written TIFF. Where the TIFF plugin or the tool is absent, the test that needs it is skipped
 * rather than failed.
 */
#include "images/DIBitmap.h"
#include "platform/Paths.h"
#include "tests/images/TempDir.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// The three channels follow different formulas in x and y, so swapped channels, flipped rows or
// shifted columns give wrong colours. A failed assertion returns from this helper, not from the
// test that called it.
void Pattern(RDIBitmap& b, int width, int height)
{
    int status = 0;
    ASSERT_EQ(b.Create(width, height, 24, 400, status), 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = b.RowPointer(y) + 3 * x;
            p[0] = static_cast<std::uint8_t>(x * 5 + y);
            p[1] = static_cast<std::uint8_t>(y * 11);
            p[2] = static_cast<std::uint8_t>(x * 3);
        }
}

// The bitmap stores blue, green, red, while qRgb takes red first and sets alpha to 255.
QRgb At(RDIBitmap& b, int x, int y)
{
    const std::uint8_t* p = b.RowPointer(y) + 3 * x;
    return qRgb(p[2], p[1], p[0]);
}
}

// Files we write open in Qt's readers with the same pixels, and files Qt
// writes open in ours.
TEST(BitmapQImage, FilesAgreeWithAnIndependentReaderAndWriter)
{
    if (!QImageReader::supportedImageFormats().contains("tiff"))
        GTEST_SKIP() << "no TIFF plugin";
    TempDir dir;
    for (const char* format : { "bmp", "tiff" }) {
        SCOPED_TRACE(format);
        RDIBitmap ours;
        // At 13 pixels a row has 39 bytes of colour, which BMP pads to 40, so a reader or writer
        // that ignores row padding is caught.
        Pattern(ours, 13, 7);
        int status = 0;
        const std::string path = dir.File(std::string("ours.") + format);
        ASSERT_EQ(format == std::string("bmp") ? ours.WriteBmpFile(NativePath(path), status)
                                               : ours.WriteTiffFile(NativePath(path), status),
            1);
        QImage theirs(QString::fromStdString(path));
        ASSERT_FALSE(theirs.isNull());
        ASSERT_EQ(theirs.width(), 13);
        ASSERT_EQ(theirs.height(), 7);
        // Forcing the alpha bits on matches the opaque value that At returns, leaving just the
        // colours to compare.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(theirs.pixel(x, y) | 0xFF000000u, At(ours, x, y)) << x << ", " << y;
        if (format == std::string("tiff")) {
            // 400 dots per inch is 400 / 0.0254 = 15748.03 dots per metre.
            EXPECT_EQ(theirs.dotsPerMeterX(), 15748);
        }

        const std::string back = dir.File(std::string("qt.") + format);
        QImageWriter writer(QString::fromStdString(back), format);
        // RGB888 has no alpha channel, so Qt writes plain colour and the loaded rows fit the three
        // bytes a pixel that At expects.
        ASSERT_TRUE(writer.write(theirs.convertToFormat(QImage::Format_RGB888)))
            << writer.errorString().toStdString();
        RDIBitmap read;
        ASSERT_EQ(format == std::string("bmp") ? read.LoadBmp(nullptr, NativePath(back), 24, 400, status)
                                               : read.LoadTiff(nullptr, NativePath(back), 24, 400, status),
            1)
            << status;
        // Comparing with the first bitmap rather than Qt's copy covers both conversions at once.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(At(read, x, y), At(ours, x, y)) << x << ", " << y;
    }
}

TEST(BitmapQImage, EightBitBmpFromQtKeepsItsColourTable)
{
    TempDir dir;
    QImage indexed(9, 4, QImage::Format_Indexed8);
    QList<QRgb> table;
    // Red equals the index, so no two entries are alike and a wrong index cannot pass as the right
    // colour.
    for (int i = 0; i < 256; ++i)
        table.push_back(qRgb(i, 255 - i, (i * 7) & 0xFF));
    indexed.setColorTable(table);
    // Indices run from 0 to 8 * 20 + 3 = 163, and nine-byte rows need padding to 12.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            indexed.setPixel(x, y, static_cast<uint>(x * 20 + y));
    const std::string path = dir.File("indexed.bmp");
    ASSERT_TRUE(indexed.save(QString::fromStdString(path), "bmp"));
    RDIBitmap b;
    int status = 0;
    ASSERT_EQ(b.LoadBmp(nullptr, NativePath(path), 24, 400, status), 1);
    // The bitmap stays at 8 bits although 24 was passed to the loader, so rows hold one index a
    // pixel.
    ASSERT_EQ(b.BitCount(), 8);
    // Entries are four bytes, in the order blue, green, red and one unused, hence the factor 4
    // below.
    const std::uint8_t* colours = b.ColorTable();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x) {
            const int index = b.RowPointer(y)[x];
            EXPECT_EQ(index, x * 20 + y);
            EXPECT_EQ(qRgb(colours[4 * index + 2], colours[4 * index + 1], colours[4 * index]), table[index]);
        }
}

// libtiff's own tool sees a plain baseline RGB image and no complaint.
TEST(BitmapQImage, TiffInfoAcceptsOurTiff)
{
    TempDir dir;
    RDIBitmap ours;
    Pattern(ours, 13, 7);
    int status = 0;
    const std::string path = dir.File("ours.tif");
    ASSERT_EQ(ours.WriteTiffFile(NativePath(path), status), 1);
    QProcess info;
    info.start("tiffinfo", { QString::fromStdString(path) });
    if (!info.waitForStarted())
        GTEST_SKIP() << "tiffinfo is not installed";
    // The exit code and the complete output are available once the process has ended.
    ASSERT_TRUE(info.waitForFinished());
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    EXPECT_EQ(info.exitCode(), 0);
    // libtiff's warnings go to standard error and need not change the exit code, so both are
    // checked.
    EXPECT_TRUE(info.readAllStandardError().isEmpty());
    for (const char* line : { "Image Width: 13 Image Length: 7", "Resolution: 400, 400 pixels/inch",
             "Bits/Sample: 8", "Compression Scheme: None", "Photometric Interpretation: RGB color",
             "Samples/Pixel: 3", "Planar Configuration: single image plane" })
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
