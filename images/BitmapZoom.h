#pragma once

// Zoom steps, shown sizes, client-area rules and scroll bars of the bitmap
// and KIV image windows. Plain values and functions; the windows keep the
// zoom index and the bar states and redo these after every change.
//
// A zoom index counts from the largest picture (0) to the smallest; the
// bitmap window has five steps (4/1 .. 1/4, default 1/1), the KIV window
// four (2/1 .. 1/4, default 1/4).

struct tagZoomSteps {
    int count;
    int largestPower; // index 0 shows the picture 2^largestPower times
    int defaultIndex;
};

inline constexpr tagZoomSteps kBitmapZoomSteps { 5, 2, 2 };
inline constexpr tagZoomSteps kKivZoomSteps { 4, 1, 3 };

// The picture extent at the zoom; halving and quartering truncate. An index
// outside the steps counts as the default.
int ZoomedExtent(int extent, int zoomIndex, const tagZoomSteps& steps);

// One step: direction +1 lowers the index (larger picture) unless it is 0,
// -1 or 0 raises it unless it is the last. Returns whether it changed.
bool StepZoomIndex(int& zoomIndex, int direction, const tagZoomSteps& steps);
// A zoom menu item: takes the item's index (a tag outside the steps counts
// as the default). Returns whether it changed.
bool SelectZoomIndex(int& zoomIndex, int tag, const tagZoomSteps& steps);
// Whether a further step exists in both directions.
bool BothZoomStepsPossible(int zoomIndex, const tagZoomSteps& steps);

struct tagExtent {
    int width;
    int height;
};

// The client area is never larger than the shown size.
tagExtent FitClientToShown(tagExtent client, tagExtent shown);
// The client area after a zoom: it follows the shown size when it matched
// it before; after zooming out it is shrunk where it is now larger.
tagExtent ClientAfterZoom(tagExtent client, tagExtent shownBefore, tagExtent shownAfter, bool zoomedOut);

// One scroll bar as the window lays it out.
struct tagScrollBarState {
    bool visible = false;
    int length = 0; // along the client edge
    int maximum = 0; // range 0 .. maximum
    int smallStep = 1;
    int largeStep = 1;
    int position = 0;
};

// Lays out one bar. `space` is the client extent along the bar less the
// other bar's thickness when the picture overflows the client the other
// way; `shown` is the picture extent along the bar. A bar coming into view
// starts at 0; an old position past the picture's end is pulled back.
tagScrollBarState LayoutScrollBar(int space, int shown, const tagScrollBarState& previous);

struct tagScrollBars {
    tagScrollBarState vertical;
    tagScrollBarState horizontal;
};

// Both bars of a window: vertical first, then horizontal.
tagScrollBars LayoutScrollBars(
    tagExtent client, tagExtent shown, int vertBarWidth, int horzBarHeight, const tagScrollBars& previous);

// The part of the picture painted along one direction: the whole picture
// when the visible extent holds the shown size, else the scroll position
// and visible extent scaled back by the zoom.
struct tagSourceSpan {
    int offset;
    int extent;
};
tagSourceSpan PaintSourceSpan(
    int position, int visible, int shown, int pictureExtent, int zoomIndex, const tagZoomSteps& steps);
