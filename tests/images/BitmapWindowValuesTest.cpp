/*
 * Checks which file reader a path selects and which caption texts are returned for the numbers 9
 * and 17.
 */
#include "images/BitmapWindowValues.h"

#include <gtest/gtest.h>

TEST(BitmapWindowValues, ReaderChosenByExtensionWithoutCase)
{
    // The extension has to match whole, so .tiff is not taken for .tif, and a dot in a directory
    // name, as in /data.bmp/photo, does not count.
    const struct {
        const char* path;
        TBitmapFileKind expect;
    } cases[] = {
        { "/data/photo.bmp", BitmapFileBmp },
        { "/data/photo.BMP", BitmapFileBmp },
        { "/data/photo.Tif", BitmapFileTiff },
        { "/data/photo.jpg", BitmapFileNone },
        { "/data/photo.tiff", BitmapFileNone },
        { "/data/photo", BitmapFileNone },
        { "/data.bmp/photo", BitmapFileNone },
        { "photo.", BitmapFileNone },
        { "", BitmapFileNone },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BitmapFileKindOf(c.path), c.expect) << c.path;
}

TEST(BitmapWindowValues, Captions)
{
    EXPECT_STREQ(BitmapCaptionBase(9), "Bitmap");
    EXPECT_STREQ(BitmapCaptionBase(17), "ﾋﾞｯﾄﾏｯﾌﾟ");
    EXPECT_STREQ(BitmapUntitledCaption(9), "Bitmap - (UnTitled)");
    EXPECT_STREQ(BitmapUntitledCaption(17), "ﾋﾞｯﾄﾏｯﾌﾟ - (無題)");
}
