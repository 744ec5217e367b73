/*
 * Fits an image between a page's margins in whole pixels and converts millimetres to pixels; an
 * image or printable area without extent gives an all-zero placement.
 */
#include "images/CapturePlacement.h"

#include <algorithm>

TCapturePlacement PlaceCaptureOnPage(
    int pageWidth, int pageHeight, int margin, int imageWidth, int imageHeight)
{
    TCapturePlacement p;
    const int across = pageWidth - 2 * margin;
    const int down = pageHeight - 2 * margin;
    if (imageWidth <= 0 || imageHeight <= 0 || across <= 0 || down <= 0)
        return p;
    p.width = imageWidth;
    p.height = imageHeight;
    if (imageWidth > across || imageHeight > down) {
        // A 2000 by 1000 image on a 1000 by 1400 page with margin 100 has ratios 0.4 and 1.2, so
        // it becomes 800 by 400 at (100, 500). The lower clamp keeps a very thin image one pixel
        // wide or high.
        const double scale = std::min(double(across) / imageWidth, double(down) / imageHeight);
        p.width = std::clamp(static_cast<int>(imageWidth * scale), 1, across);
        p.height = std::clamp(static_cast<int>(imageHeight * scale), 1, down);
    }
    p.x = pageWidth / 2 - p.width / 2;
    p.y = pageHeight / 2 - p.height / 2;
    return p;
}

int MillimetresToPixels(double millimetres, double dotsPerInch)
{
    // The factor is inches per millimetre: 10 mm at 600 dpi is 236.2, giving 236.
    return static_cast<int>(millimetres * dotsPerInch * 0.0393700787);
}
