#pragma once

#include <string>
#include <vector>

#include "images/BitmapZoom.h"
#include "platform/Paths.h"

struct tagLumImageHeader;

// The KIV image window without its widgets: the picture that goes with a
// header, the colour correction it is shown with, the frame's depth and
// azimuth range, the layout of the depth scale on the left and the azimuth
// scale above the picture, their ticks and labels, the canvas and the
// smallest window size. Plain values and functions; the window redoes them
// on every open, refresh and zoom.

inline constexpr int kKivDefaultMinTrackWidth = 128;
inline constexpr int kKivDefaultMinTrackHeight = 116;
inline constexpr double kKivGapSmallMm = 1.5;
inline constexpr double kKivGapLargeMm = 3.0;
inline constexpr int kKivTiffDpi = 400;
inline constexpr int kKivBmpDpi = 96;

// "KIV画像" (language 17) or "KIV Image", to be joined with the file name.
const char* KivCaptionBase(int language);
// The caption before a file is shown: "KIV画像 - (無題)" or "KIV Image - (UnTitled)".
const char* KivUntitledCaption(int language);

// The picture file of a header: its path without the extension followed by
// ".tif" when that file exists, else by ".bmp" (which may be missing). Names
// match without case when the exact name is missing.
struct tagKivPicture {
    NativePath path;
    bool tiff;
    int dpi;
};
tagKivPicture ChooseKivPicture(const NativePath& headerPath);

// The header's colour correction, each held to -99..99.
struct tagColorOffsets {
    int red;
    int green;
    int blue;
};
tagColorOffsets KivColorOffsets(const tagLumImageHeader& header);

// The frame from the document: a start below 0 gets 360 added, an end of
// 360 or more gets 360 taken off.
struct tagKivFrame {
    double topDepth;
    double bottomDepth;
    double azimuthFrom;
    double azimuthTo;
};
tagKivFrame NormalizeKivFrame(tagKivFrame frame);

// Measures of the window's font and device, in device pixels.
struct tagKivTextMetrics {
    int gapSmall; // m1 = kKivGapSmallMm
    int gapLarge; // m2 = kKivGapLargeMm
    int depthTextWidth; // extent of "-8888.888"
    int depthTextHeight;
    int azimuthTextWidth; // extent of "888.8"
    int azimuthTextHeight;
    int vertBarWidth;
    int horzBarHeight;
};

struct tagKivLayout {
    int scaleWidth;
    int scaleLineX;
    int depthTickLeft; // depth ticks run from here to scaleLineX
    int depthLabelLeft; // depth labels are right-aligned in [left, right]
    int depthLabelRight;
    int bandUnit; // azimuth text height + m1
    int azimuthLineY;
    int azimuthTickTop; // azimuth ticks run from here to azimuthLineY
    int azimuthLabelTop; // azimuth labels stand between top and bottom
    int azimuthLabelBottom;
    int pictureLeft;
    int pictureTop;
    int shownWidth;
    int shownHeight;
    int tickCount;
    int canvasWidth;
    int canvasHeight;
    int minTrackWidth;
    int minTrackHeight;
    // The bands cleared before each scale is drawn: left, top, right, bottom.
    int depthBand[4];
    int azimuthBand[4];
};

tagKivLayout ComputeKivLayout(
    const tagKivTextMetrics& metrics, int pictureWidth, int pictureHeight, int zoomIndex);

struct tagDepthTick {
    int y;
    double depth; // metres
};
// Ticks from the picture top to its bottom; the last one exactly at the
// bottom.
std::vector<tagDepthTick> KivDepthTicks(const tagKivLayout& layout, double topDepth, double bottomDepth);

struct tagAzimuthTick {
    int x;
    double angle; // degrees, 0..360
    std::string label; // "%.1f"
};
// Ticks along the picture's width; the last one exactly at the right edge.
// A frame whose start is not below its end runs through north.
std::vector<tagAzimuthTick> KivAzimuthTicks(const tagKivLayout& layout, double azimuthFrom, double azimuthTo);
