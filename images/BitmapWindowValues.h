#pragma once

#include <string>

// What the bitmap window decides before it touches a file: which reader
// takes the path, and its captions. Plain functions.

enum TBitmapFileKind { BitmapFileNone = 0, BitmapFileBmp = 1, BitmapFileTiff = 2 };

// By the extension of the last path component, compared without case:
// "BMP" and "TIF"; any other (or none) is not opened.
TBitmapFileKind BitmapFileKindOf(const std::string& path);

// "ﾋﾞｯﾄﾏｯﾌﾟ" (language 17) or "Bitmap", to be joined with the file name.
const char* BitmapCaptionBase(int language);
// "ﾋﾞｯﾄﾏｯﾌﾟ - (無題)" or "Bitmap - (UnTitled)".
const char* BitmapUntitledCaption(int language);
