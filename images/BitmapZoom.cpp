/*
 * Computes the sizes, scroll bars and source area of a zoomed picture, keeping nothing between
 * calls. An index becomes a power of two, largestPower minus the index. ZoomedExtent scales the
 * picture up or down by it and PaintSourceSpan scales back, so both must derive it alike or the
 * painted part would not match the shown size.
 */
#include "images/BitmapZoom.h"

#include <algorithm>

namespace {

int ValidIndex(int zoomIndex, const tagZoomSteps& steps)
{
    return zoomIndex >= 0 && zoomIndex < steps.count ? zoomIndex : steps.defaultIndex;
}

// Negative powers divide, because shifting by a negative count is undefined. With the bitmap
// steps, index 0 turns 101 into 404 and index 4 turns it into 25.
int ScaleByPower(int extent, int power)
{
    if (power >= 0)
        return extent * (1 << power);
    return extent / (1 << -power);
}

} // namespace

int ZoomedExtent(int extent, int zoomIndex, const tagZoomSteps& steps)
{
    return ScaleByPower(extent, steps.largestPower - ValidIndex(zoomIndex, steps));
}

bool StepZoomIndex(int& zoomIndex, int direction, const tagZoomSteps& steps)
{
    const int index = ValidIndex(zoomIndex, steps);
    const int next = direction > 0 ? std::max(index - 1, 0) : std::min(index + 1, steps.count - 1);
    // Compared with the caller's index, not the corrected one, so replacing an invalid index
    // counts as a change: 9 in the KIV steps with direction -1 becomes 3 and returns true.
    const bool changed = next != zoomIndex;
    zoomIndex = next;
    return changed;
}

bool SelectZoomIndex(int& zoomIndex, int tag, const tagZoomSteps& steps)
{
    const int next = ValidIndex(tag, steps);
    const bool changed = next != zoomIndex;
    zoomIndex = next;
    return changed;
}

bool BothZoomStepsPossible(int zoomIndex, const tagZoomSteps& steps)
{
    return zoomIndex > 0 && zoomIndex < steps.count - 1;
}

tagExtent FitClientToShown(tagExtent client, tagExtent shown)
{
    return { std::min(client.width, shown.width), std::min(client.height, shown.height) };
}

tagExtent ClientAfterZoom(tagExtent client, tagExtent shownBefore, tagExtent shownAfter, bool zoomedOut)
{
    if (client.width == shownBefore.width && client.height == shownBefore.height)
        return shownAfter;
    return zoomedOut ? FitClientToShown(client, shownAfter) : client;
}

tagScrollBarState LayoutScrollBar(int space, int shown, const tagScrollBarState& previous)
{
    tagScrollBarState bar;
    if (space >= shown)
        return bar;
    bar.visible = true;
    // Taking off the other bar's thickness can make space negative. For space 100 and shown 260
    // the maximum is 160 and the steps are 10 and 40.
    bar.length = std::max(space, 0);
    bar.maximum = shown - bar.length;
    bar.smallStep = std::max(bar.maximum / 16, 1);
    bar.largeStep = std::max(bar.maximum / 4, 1);
    bar.position = previous.visible ? std::clamp(previous.position, 0, bar.maximum) : 0;
    return bar;
}

tagScrollBars LayoutScrollBars(
    tagExtent client, tagExtent shown, int vertBarWidth, int horzBarHeight, const tagScrollBars& previous)
{
    tagScrollBars bars;
    // Overflow the other way is tested against the full client, so neither bar's layout depends on
    // the other's result.
    const int vertSpace = client.height - (shown.width > client.width ? horzBarHeight : 0);
    bars.vertical = LayoutScrollBar(vertSpace, shown.height, previous.vertical);
    const int horzSpace = client.width - (shown.height > client.height ? vertBarWidth : 0);
    bars.horizontal = LayoutScrollBar(horzSpace, shown.width, previous.horizontal);
    return bars;
}

tagSourceSpan PaintSourceSpan(
    int position, int visible, int shown, int pictureExtent, int zoomIndex, const tagZoomSteps& steps)
{
    // Scaling back would lose the truncated remainder: a picture 101 wide is shown as 25 at 1/4,
    // and 25 * 4 covers only 100.
    if (visible >= shown)
        return { 0, pictureExtent };
    const int power = steps.largestPower - ValidIndex(zoomIndex, steps);
    if (power >= 0)
        return { position / (1 << power), visible / (1 << power) };
    return { position * (1 << -power), visible * (1 << -power) };
}
