/*
 * Writes images with the generator under tools/make-lum into a temporary directory and reads them
 * back through the image loaders, so writer and readers are checked against each other. One test
 * samples pixels of a textured image to find its trace; the other reads header and picture pairs
 * by separate routes. Writing, opening and loading are asserted first because the later checks
 * need their results.
 */
#include "images/DIBitmap.h"
#include "images/LumImageFile.h"
#include "model/LumImageHeader.h"
#include "platform/Paths.h"
#include "tests/images/TempDir.h"
#include "tools/make-lum/LumImageMaker.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

TEST(SampleImage, TracesRunDarkAcrossTheTexturedWall)
{
    TempDir dir;
    tagLumImageSpec spec;
    spec.width = 360;
    spec.lines = 200;
    spec.depthStep = 100;
    spec.textured = true;
    spec.traces = { { 100, 30, 90 } }; // deepest at 90 degrees: line 130, column 90
    const std::string path = dir.File("sample.lum");
    ASSERT_EQ(WriteLumImage(path, spec), "");
    RLumImageFile lum;
    ASSERT_EQ(lum.Open(NativePath(path), 0), 8);
    ASSERT_EQ(lum.OpenHandle(), 8);
    RDIBitmap bitmap;
    int status = 0;
    ASSERT_EQ(bitmap.Create(360, 200, 24, 400, status), 1);
    ASSERT_EQ(lum.ReadRange(0, bitmap), 200);
    // Pixels are three bytes with red last, hence the 2.
    auto red = [&](int line, int column) { return bitmap.RowPointer(line)[3 * column + 2]; };
    for (auto [line, column] : { std::pair { 130, 90 }, { 70, 270 }, { 100, 0 }, { 100, 180 } }) {
        EXPECT_LT(red(line, column), 80) << line << ", " << column;
        // Twenty lines further down the wall must be bright again, so an image that is dark all
        // over fails.
        EXPECT_GT(red(line + 20, column), 100) << line << ", " << column;
    }
}

TEST(SampleImage, KivPairsReadThroughTheHeaderLibraryAndTheBitmapLoaders)
{
    TempDir dir;
    for (bool tiff : { true, false }) {
        SCOPED_TRACE(tiff ? "TIFF" : "BMP");
        tagKivImageSpec spec;
        spec.width = 64;
        spec.height = 48;
        spec.topDepth = 12.25;
        spec.bottomDepth = 12.5;
        spec.azimuthOffset = 30;
        spec.tiff = tiff;
        const std::string header = dir.File(tiff ? "a.HDR" : "b.HDR");
        ASSERT_EQ(WriteKivImage(header, spec), "");
        tagLumImageHeader h {};
        ASSERT_EQ(ReadLumImageHeader(NativePath(header), &h), 8);
        EXPECT_DOUBLE_EQ(h.topDepth, 12.25);
        EXPECT_DOUBLE_EQ(h.bottomDepth, 12.5);
        EXPECT_EQ(h.kivAzimuthOffset, 30);
        EXPECT_EQ(h.fileSize, 512);

        // The picture shares the header's base name: a.HDR goes with a.tif, b.HDR with b.bmp.
        const std::string picture = dir.File(tiff ? "a.tif" : "b.bmp");
        ASSERT_EQ(access(picture.c_str(), F_OK), 0);
        RDIBitmap b;
        int status = 0;
        const int loaded = tiff ? b.LoadTiff(nullptr, NativePath(picture), 24, 400, status)
                                : b.LoadBmp(nullptr, NativePath(picture), 24, 96, status);
        ASSERT_EQ(loaded, 1);
        EXPECT_EQ(b.Width(), 64);
        EXPECT_EQ(b.Height(), 48);
    }
}
