#pragma once

// Where a captured image goes on a printed page: at its physical size when
// that fits inside the margins, else scaled down, keeping its aspect, by
// the smaller of the two ratios, so that it always fits; centred on the
// printable area. Sizes in printer pixels.
struct TCapturePlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

TCapturePlacement PlaceCaptureOnPage(
    int pageWidth, int pageHeight, int margin, int imageWidth, int imageHeight);

// Millimetres in pixels of a device of that resolution, truncated.
int MillimetresToPixels(double millimetres, double dotsPerInch);
