/*
 * Checks how a linked image is scaled, read and described in the dialog's small preview. The size
 * and text helpers are tested with plain numbers and strings. The preview itself is run on image
 * files written to a temporary folder, and the tests then compare its picture, its display size
 * and its header texts, which can stay visible when the picture fails.
 */
#include "images/ImageLinkPreview.h"

#include "platform/Paths.h"
#include "tests/images/TempDir.h"
#include "tools/make-lum/LumImageMaker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(ImageLinkPreview, SizesKeepThePicturesProportionsInTheArea)
{
    // The result is width times 89 / 97, rounded down: 89000 / 97 is 917.5 and gives 917. A zero
    // area width gives 0 instead of a division by zero.
    EXPECT_EQ(LumPreviewLines(97, 89, 1000), 917);
    EXPECT_EQ(LumPreviewLines(97, 89, 97), 89);
    EXPECT_EQ(LumPreviewLines(0, 89, 1000), 0);
    struct Case {
        int w, h, width, height;
    };
    // The tall 100x200 picture is limited by the height: 100 * 89 / 200 is 44.5, cut to 44. The
    // wide 200x100 one is limited by the width and gets 48 lines.
    for (const Case& c : { Case { 100, 200, 44, 89 }, Case { 200, 100, 97, 48 }, Case { 97, 89, 97, 89 },
             Case { 50, 50, 97, 97 } }) {
        const tagPreviewSize size = BitmapPreviewSize(c.w, c.h, 97, 89);
        EXPECT_EQ(size.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(size.height, c.height) << c.w << "x" << c.h;
    }
}

TEST(ImageLinkPreview, LongHeaderTextsAreCutWithoutSplittingACharacter)
{
    EXPECT_EQ(ShortenHeaderText(std::string(30, 'a')), std::string(30, 'a'));
    // The limit is 30 bytes including the dots, so 31 bytes are cut to 28 plus "..".
    EXPECT_EQ(ShortenHeaderText(std::string(31, 'a')), std::string(28, 'a') + "..");
    // Byte 28 leads a double-byte character (Shift-JIS 表 is 95 5C).
    const std::string lead = std::string(27, 'a') + "\x95\x5C" + "bb";
    EXPECT_EQ(ShortenHeaderText(lead), std::string(27, 'a') + "..");
    // The "bbb" has to be a literal of its own: b is a hex digit, and joined to \x5C it would be
    // read as part of the escape.
    const std::string after = std::string(26, 'a') + "\x95\x5C" + "bbb";
    EXPECT_EQ(ShortenHeaderText(after), std::string(26, 'a') + "\x95\x5C" + "..");
}

TEST(ImageLinkPreview, AWideLumImageFillsItsLinesAndShowsBlackBelowTheLastOne)
{
    TempDir dir;
    tagLumImageSpec spec;
    spec.width = 1000;
    spec.lines = 500;
    spec.startDepth = 1000000;
    ASSERT_EQ(WriteLumImage(dir.File("wide.LUM"), spec), "");
    TImageLinkPreview preview;
    ASSERT_TRUE(preview.Preview(0, NativePath(dir.File("wide.LUM")), 97, 89, 24));
    EXPECT_TRUE(preview.Shown());
    EXPECT_EQ(preview.Picture().Width(), 1000);
    // The picture keeps the image's full width and gets 917 lines, of which the file fills 500.
    // Row 700 is therefore in the black part.
    EXPECT_EQ(preview.Picture().Height(), 917);
    EXPECT_EQ(preview.Width(), 97);
    EXPECT_EQ(preview.Height(), 89);
    const tagRgb top = CodedPixel(0, 10);
    const std::uint8_t* row0 = preview.Picture().RowPointer(0);
    // Column 10 starts at byte 30, with three bytes to a pixel in the order blue, green, red.
    EXPECT_EQ(row0[30], top.b);
    EXPECT_EQ(row0[31], top.g);
    EXPECT_EQ(row0[32], top.r);
    const std::uint8_t* below = preview.Picture().RowPointer(700);
    EXPECT_EQ(below[30] + below[31] + below[32], 0);
    EXPECT_TRUE(preview.Texts().shown);
    EXPECT_TRUE(preview.Texts().lowerShown);
    EXPECT_EQ(preview.Texts().upperDepth, "10.000 m");
    // Both bitmaps keep their pixels in the preview's heap.
    EXPECT_TRUE(preview.PixelHeap().Owns(preview.Picture().Header()));
    EXPECT_EQ(preview.LumReader().Path(), NativePath(dir.File("wide.LUM")));
}

TEST(ImageLinkPreview, AKivHeaderShowsItsBitmapWhenTheTiffIsMissing)
{
    TempDir dir;
    tagKivImageSpec kiv;
    kiv.tiff = false;
    kiv.width = 100;
    kiv.height = 200;
    ASSERT_EQ(WriteKivImage(dir.File("K.HDR"), kiv), "");
    TImageLinkPreview preview;
    ASSERT_TRUE(preview.Preview(1, NativePath(dir.File("K.HDR")), 97, 89, 24));
    EXPECT_EQ(preview.Width(), 44);
    EXPECT_EQ(preview.Height(), 89);
    EXPECT_TRUE(preview.Texts().shown);
    EXPECT_FALSE(preview.Texts().lowerShown);

    // Without its picture the preview fails, and the header's texts stay.
    std::remove(dir.File("K.bmp").c_str());
    // The same object showed a picture a moment ago, so this also checks that a failure clears the
    // old state.
    EXPECT_FALSE(preview.Preview(1, NativePath(dir.File("K.HDR")), 97, 89, 24));
    EXPECT_FALSE(preview.Shown());
    EXPECT_TRUE(preview.Texts().shown);
    // A file that is no picture fails with the texts hidden.
    EXPECT_FALSE(preview.Preview(2, NativePath(dir.File("K.HDR")), 97, 89, 24));
    EXPECT_FALSE(preview.Texts().shown);
}
