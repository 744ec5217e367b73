/*
 * Maps a path to a file kind by its text alone, and a language number to a caption, with English
 * for every number but 17.
 */
#include "images/BitmapWindowValues.h"

#include <strings.h>

namespace {

constexpr int kJapanese = 17;

} // namespace

TBitmapFileKind BitmapFileKindOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last separator belongs to a folder name: "v1.2/page" has no extension,
    // while "v1/page.2.tif" gives "tif".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return BitmapFileNone;
    const char* extension = path.c_str() + dot + 1;
    if (strcasecmp(extension, "bmp") == 0)
        return BitmapFileBmp;
    if (strcasecmp(extension, "tif") == 0)
        return BitmapFileTiff;
    return BitmapFileNone;
}

const char* BitmapCaptionBase(int language)
{
    return language == kJapanese ? "ﾋﾞｯﾄﾏｯﾌﾟ" : "Bitmap";
}

const char* BitmapUntitledCaption(int language)
{
    return language == kJapanese ? "ﾋﾞｯﾄﾏｯﾌﾟ - (無題)" : "Bitmap - (UnTitled)";
}
