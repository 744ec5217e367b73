#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Scroll arithmetic of a Lum image window. The vertical bar counts depth
// steps of the depth scale from an origin at or above the image's start;
// an upward hole runs the bar inverted, so that it opens at the maximum.
// The horizontal bar scrolls the picture when it is wider than the room
// beside the scale, and the overlay follows with its azimuth origin.
// Depths are integers in 1e-5 m.

struct TVertScroll {
    std::int64_t originDepth; // depth of position 0 (not inverted)
    std::int64_t depthPerStep;
    int maximum; // positions run 0..maximum
    int largeChange;
    bool upwardHole;

    // Top depth shown at a bar position, never above the image start.
    std::int64_t DepthOfPosition(int position, std::int64_t imageStart) const;
    // Bar position that shows a depth at the top, cut to a whole step;
    // nothing when it lies outside the bar.
    std::optional<int> PositionOfDepth(std::int64_t depth) const;
    int Clamp(int position) const;
};

// The bar for an image from imageTop to imageBottom whose depth scale steps
// by scaleStep metres, with depthSpan shown per view.
TVertScroll LayoutVertScroll(double scaleStepMetres, std::int64_t imageTop, std::int64_t imageBottom,
    std::int64_t depthSpan, bool upwardHole);

// Where a kept bar stands after a new layout (a zoom changes the bar's step):
// at the shown top depth, or the nearer end when the depth lies beyond it;
// 0 for a bar that was hidden.
int KeptVertPosition(bool wasVisible, std::int64_t topDepth, const TVertScroll& bar);

// Navigation commands: 0 one step up, 1 one step down, 2 a page up, 3 a page
// down, 6 to the minimum, 7 to the maximum. Any other code keeps the place.
int ScrollByCommand(int command, int position, const TVertScroll& bar);

// Bar position of a depth in metres given from outside (the read-from
// dialog, centring from another window): nothing when it lies outside.
std::optional<int> PositionOfDepthMetres(double depthMetres, const TVertScroll& bar);

// Bar position for centring a view of depthSpan on a depth: a top that
// falls less than a view's span beyond either end of the bar goes to that
// end, so a depth near the image's start or end is still shown; a top
// further off is ignored.
std::optional<int> CentringPosition(double topMetres, const TVertScroll& bar, std::int64_t depthSpan);

// Bar position for a depth chosen in the read-from dialog, kept on the bar.
int ReadFromPosition(double depthMetres, const TVertScroll& bar);

// Rows rowsLoaded..bitmapRows-1 of a load are shown black.
struct TRowRange {
    int first;
    int count;
};
TRowRange BlackRows(int rowsLoaded, int bitmapRows);

struct THorzScroll {
    bool visible;
    int maximum;
    int smallChange;
    int largeChange;
    int position;
};
// The horizontal bar for the picture width and the room beside the scale.
THorzScroll LayoutHorzScroll(
    int clientWidth, int vertBarWidth, int pictureLeft, int pictureWidth, bool wasVisible, int position);

// Left azimuth of a whole turn shown unscrolled: -180, or -90, 0, 90 for
// orientation references 1, 2, 3.
double UnscrolledLeftAzimuth(int orientationReference);

// Left azimuth the overlay gets when `hidden` image columns are scrolled
// out on the left and `shown` columns follow, at pixelsPerDegree (a turn of
// a referenced image spans half a turn). A mirrored view (an upward hole,
// turned by 180 degrees) runs its azimuths right to left from the shown
// end; reference 4 then counts from 0 as reference 2 does.
struct TAzimuthOrigin {
    int hidden;
    int shown;
    double pixelsPerDegree;
    bool mirrored;
    int orientationReference; // 0 none
};
double OverlayLeftAzimuth(const TAzimuthOrigin& o);

// Where the depth box stands beside a dragged thumb, and what it shows.
int DepthBoxY(int barTop, int barHeight, int position, int maximum);
std::string DepthBoxText(std::int64_t depth);
