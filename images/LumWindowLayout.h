#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Geometry of a Lum image window: the zoom and aspect tables, the size of the
// shown image, the depth span of one view and the lines loaded for it, the
// placement of the depth scale, the direction band, the image and the label
// column, and the ticks and labels of both scales. Plain values and
// functions; the window owns the results and redoes them on every layout.
// Depths that index image lines are integers in 1e-5 m.

inline constexpr int kZoomCount = 14;
inline constexpr int kDefaultZoomIndex = 7;
inline constexpr int kDefaultAspectIndex = 1;
inline constexpr int kViewHeightStep = 40; // pixels per depth tick

// Index 0..13 to the factors 100 .. 1/10; any other index gives 1.
double ZoomFactor(int zoomIndex);
// Index 0 doubles the horizontal scale, 2 halves it, any other keeps it.
double AspectFactor(int aspectIndex);

// The zoom and aspect indexes a window may take. Every zoom command (steps,
// menu items, keys, option changes) goes through Clamp, so no command can
// leave them.
struct TZoomRange {
    int lowestZoom; // most zoomed in
    int highestZoom; // most zoomed out
    int highestAspect;

    int ClampZoom(int zoomIndex) const;
    int ClampAspect(int aspectIndex) const;
};

// A pixel-display image wider than 720 pixels stays at 1/1 and at most 1:1;
// any other image zooms from 2/1 to 1/10 at every aspect.
bool IsWideImage(bool pixelDisplay, int imageWidth);
TZoomRange ZoomRangeFor(bool wideImage);

// The limits the window reports to the document manager: (7, 1) for a wide
// image, else (5, 0).
struct TZoomLimits {
    int zoomLimit;
    int aspectLimit;
};
TZoomLimits ReportedZoomLimits(bool wideImage);

// One zoom step: direction > 0 zooms in, otherwise out, within the range.
// Returns whether both directions remain possible afterwards.
bool StepZoom(int& zoomIndex, int direction, const TZoomRange& range);

// Pixel display (one turn as wide as the image) from 2.5 mm per line on.
bool ChoosePixelDisplay(int lineStep);

// Width in pixels of one turn at the zoom and aspect: the image width with
// pixel display, else 360 (180 with an orientation reference), capped at
// 1440 without pixel display.
int ComputeFlatWidth(
    int imageWidth, bool pixelDisplay, bool orientationReference, int zoomIndex, int aspectIndex);

// Depth (1e-5 m) shown over a view of viewHeight pixels: 40 px = 0.02 m at
// 1/1 with fixed width, one line per pixel with pixel display.
std::int64_t ComputeDepthSpan(int viewHeight, int lineStep, bool pixelDisplay, int zoomIndex);

// Which image lines a view loads: every lineStep-th record, rows of them.
// rows x lineStep covers the depth span and overshoots it by less than one
// step, so the picture and the depth scale show the same depths.
struct TLineSampling {
    int lineStep;
    int rows;
};
TLineSampling ComputeLineSampling(std::int64_t depthSpan, int imageLineStep, int viewHeight);

// View height from the client height: whole steps of 40 px, rounded to the
// nearest, at least one step.
int RoundViewHeight(int clientHeight, int fixedHeight);
// The view height reduced by whole steps of 40 px (at least one step, never
// below one step) when the picture needed for it is taller than the client.
int FitViewHeight(int viewHeight, int neededHeight, int clientHeight);

// Measures of the window's font and device the layout is built from.
struct TLumTextMetrics {
    int gapSmall; // 1.5 mm in device pixels
    int gapLarge; // 3 mm
    int depthTextWidth; // width of "-8888.888"
    int letterWidth; // width of "W"
    int letterHeight; // height of "W"
    int attitudeTextWidth; // width of "N88W 88SE"
    int horzBarHeight;
    int vertBarWidth;
};

enum class TLumViewMode { Flat, Inner3D, Outer3D };

// Sizes of the image for one layout.
struct TLumImageSizes {
    int flatWidth;
    int flatHeight;
    int cylinderWidth;
    int cylinderHeight;
    int cylinderExtraHeight; // height the tilted cylinder adds above the image
    TLumViewMode viewMode;
    bool tilted3D; // 3-D type 0: seen obliquely from above
};

// Sizes for one layout: the flat image of one turn, and in a 3-D view the
// cylinder's picture of cylinderWidth x cylinderHeight (the view height
// plus the rim's half-height when tilted). The flat view shows no cylinder,
// so its picture is sized by the flat image alone.
TLumImageSizes ComputeImageSizes(
    int flatWidth, int viewHeight, TLumViewMode mode, bool tilted, int cylinderWidth, int cylinderHeight);

struct TLumLayout {
    int scaleColumnWidth;
    int tickRight; // depth scale ticks run from tickLeft to tickRight
    int tickLeft;
    int labelRight; // depth label rectangle: labelRight - depthTextWidth .. labelRight
    int labelRowHeight;
    int directionLineY;
    int directionTickTop;
    int rightColumnWidth;
    int pictureLeft;
    int imageLeft;
    int imageTop;
    int imageHeight;
    int scaleTickCount;
    int shownWidth;
    int shownHeight;
    int imageOffsetX;
    int imageOffsetY;
    int turnRight;
    int labelColumnLeft;
    int pictureWidth;
    int pictureHeight;
    int directionLabelCount;
};

int FixedHeight(const TLumTextMetrics& metrics);
TLumLayout ComputeLayout(
    const TLumTextMetrics& metrics, const TLumImageSizes& sizes, bool orientationReference);

// Where the furniture of a 3-D view stands in the picture. The rim is the
// cylinder's top ellipse, cut open above the image of the tilted view; the
// compass (an ellipse with the direction arrow of arrowSize, drawn from
// arrowLeft, arrowCentreY, arrowWidth, arrowHeight) sits inside its upper
// half, above the view.
struct TLum3DFrame {
    bool tilted;
    int rimCentreX;
    int rimCentreY;
    int radiusX;
    int radiusY;
    int arrowLeft;
    int arrowCentreY;
    int arrowWidth;
    int arrowHeight;
    int arrowSize;
};
TLum3DFrame Frame3D(const TLumTextMetrics& metrics, const TLumLayout& layout, const TLumImageSizes& sizes,
    int radiusA, int radiusB);

struct TClientSize {
    int width;
    int height;
};
TClientSize MinimumClientSize(
    const TLumTextMetrics& metrics, const TLumLayout& layout, const TLumImageSizes& sizes);

// One tick of the depth scale: y in window pixels and its depth (1e-5 m).
struct TDepthTick {
    int y;
    std::int64_t depth;
};
// Ticks 40 px apart from the image top, from the bottom upward for an
// upward hole; the last one at the far end.
std::vector<TDepthTick> DepthScaleTicks(
    int imageTop, int imageHeight, std::int64_t topDepth, std::int64_t depthSpan, bool upwardHole);

// One depth label of the scale column: its rectangle in window pixels, the
// depth of its tick and whether it shows the adjusted depth (drawn in red).
struct TDepthLabel {
    int left;
    int top;
    int right;
    int bottom;
    std::int64_t depth;
    bool adjusted;
};
// Labels right-aligned in rectangles one text line high centred on the
// ticks: depth type 0 the recorded depth, 2 the adjusted one, 1 both, the
// recorded one a line lower.
std::vector<TDepthLabel> DepthScaleLabels(
    const std::vector<TDepthTick>& ticks, int depthType, int labelRight, int textWidth, int textHeight);

// One label of the direction band: tick x relative to the image's left edge,
// its text and the width of its box in letters ("W").
struct TDirectionLabel {
    int x;
    std::string text;
    int boxLetters;
};
// Row of the letter table: 1 names the sides of an inclined, oriented image
// (D, L, U, R); 3 is added with an orientation reference.
int DirectionLabelRow(
    bool holeVertical, bool orientedImage, bool orientationReference, bool mirrored = false);
// Letters with azimuth information in the document, else degrees; a
// reference 1..4 shows three labels over half a turn.
std::vector<TDirectionLabel> DirectionLabels(
    int viewWidth, bool azimuthEnabled, int labelRow, int orientationReference);

// Pixels per degree and per metre the overlay draws with.
struct TOverlayScales {
    double x;
    double y;
};
// A line of an image with an orientation reference spans half a turn.
TOverlayScales OverlayScales(
    int zoomIndex, int aspectIndex, bool pixelDisplay, int imageWidth, int lineStep, bool halfTurn = false);

// A wide image stays at 1/1 or closer, at most 1:1, and is drawn upright in
// 3-D (type 1). Returns whether anything changed.
bool ClampZoomForWideImage(int& zoomIndex, int& aspectIndex, int& threeDType);

// The display settings the options dialog may change, and what a change
// makes the window redo.
struct TLumDisplaySettings {
    bool pixelDisplay;
    int depthType; // 0 recorded, 1 both, 2 adjusted
    int threeDType; // 0 tilted, otherwise upright
};
struct TDisplayOptionSteps {
    bool reportZoomLimits; // with clamping the zoom, rescaling and rebuilding the overlay
    bool relayout;
    bool redoProjection;
};
TDisplayOptionSteps DisplayOptionSteps(
    const TLumDisplaySettings& before, const TLumDisplaySettings& after, bool view3D);

// The label of the upright 3-D view: where it stands and what it says.
enum class TFrontLabelPlace { Middle, LeftEdge, RightEdge, AtRotationAngle };
struct TFrontLabel {
    TFrontLabelPlace place;
    std::string text;
    int boxLetters;
};
std::vector<TFrontLabel> FrontLabels3D(
    int rotationAngle, bool innerView, bool azimuthEnabled, int labelRow, int orientationReference);
// Tick x of a front label relative to the image's left edge; ellipseX is the
// rim table's x of the rotation angle (from the rim's centre), scaled from
// the 3-D width to the view width.
int FrontLabelX(TFrontLabelPlace place, int viewWidth, int cylinderWidth, int ellipseX);
