// A Lum image file as its window opens it: the header through the header
// library, the record layout, line and range reads, and the window's scroll
// and layout arithmetic on the header's depths and steps.
#include "images/DIBitmap.h"
#include "images/LumImageFile.h"
#include "images/LumScrollMath.h"
#include "images/LumWindowLayout.h"
#include "model/ValueText.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <vector>

namespace {

// Each step feeds the next: the flat width sets the sizes, the header's depth step sets the span,
// and both shape the scroll bar. The results are dropped, since the run looks only for crashes and
// faulty arithmetic on header values that any input may set.
void ScrollThrough(const RLumImageFile& image, int viewHeight, int zoomIndex, bool pixelDisplay, bool upward)
{
    const tagLumImageHeader& header = image.Header();
    const int flatWidth
        = ComputeFlatWidth(image.Width(), pixelDisplay, header.orientationRef != 0, zoomIndex, 0);
    const TLumImageSizes sizes
        = ComputeImageSizes(flatWidth, viewHeight, TLumViewMode::Flat, true, flatWidth, viewHeight);
    const TLumTextMetrics metrics { 6, 12, 60, 10, 14, 70, 16, 16 };
    ComputeLayout(metrics, sizes, header.orientationRef != 0);
    const std::int64_t span = ComputeDepthSpan(viewHeight, header.depthStep, pixelDisplay, zoomIndex);
    ComputeLineSampling(span, header.depthStep, viewHeight);
    double step = 0.0;
    double spacing = 0.0;
    GetScaleStep(ZoomFactor(zoomIndex), step, spacing);
    // A scale step that is zero or negative is replaced by 0.02, so the bar is laid out with a
    // positive step at each zoom.
    const TVertScroll bar
        = LayoutVertScroll(step > 0.0 ? step : 0.02, header.startDepth, header.endDepth, span, upward);
    // The ends, their neighbours and the middle. With a maximum of 0 the list becomes 0, 1, 0, -1,
    // 0, so positions just outside the bar are tried too.
    for (int position : { 0, 1, bar.maximum / 2, bar.maximum - 1, bar.maximum }) {
        for (int command = 0; command <= 7; ++command)
            ScrollByCommand(command, position, bar);
        const std::int64_t depth = bar.DepthOfPosition(position, header.startDepth);
        bar.PositionOfDepth(depth);
        KeptVertPosition(true, depth, bar);
        DepthBoxY(0, viewHeight, position, bar.maximum);
        DepthBoxText(depth);
    }
    // The header's depths are whole numbers, 100000 to the unit these calls take: 1250000 becomes
    // 12.5.
    ReadFromPosition(header.startDepth / 100000.0, bar);
    PositionOfDepthMetres(header.endDepth / 100000.0, bar);
    CentringPosition(header.endDepth / 100000.0, bar, span);
    LayoutHorzScroll(640, 16, 80, sizes.flatWidth, true, flatWidth);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFile("image.LUM", data, size);
    RLumImageFile image;
    // 8 is the one result that lets the run go on, here and for OpenHandle below; the arithmetic
    // needs only the header, the line reads need the handle as well.
    if (image.Open(NativePath(path), 0) != 8)
        return 0;
    const tagLumImageHeader& header = image.Header();
    // Every zoom, on a small view and on the tallest screens.
    for (int viewHeight : { 400, 4320 }) {
        for (int zoom = 0; zoom < 14; ++zoom) {
            ScrollThrough(image, viewHeight, zoom, false, false);
            ScrollThrough(image, viewHeight, zoom, true, true);
        }
    }
    if (image.OpenHandle() != 8)
        return 0;
    // Three bytes for each pixel of the width, used for both output forms. The cast comes before
    // the product, so a huge width from the header cannot overflow an int.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(image.Width()) * 3);
    for (int form : { 1, 0 }) {
        image.OutputForm = form;
        image.SeekDepth(header.startDepth);
        for (int i = 0; i < 4; ++i)
            image.ReadLine(line.data());
        image.ReadLineAtDepth(line.data(), header.endDepth / 100000.0);
    }
    image.SeekTag(image.LastTag());
    RDIBitmap bitmap;
    int status = 0;
    if (bitmap.Create(image.Width(), 8, 24, 0, status) != 0) {
        image.LineStep = 2;
        image.ReadRange(header.startDepth, bitmap);
        // Starting at the end depth asks for eight rows where the image has run out, with LineStep
        // 2 still set.
        image.ReadRange(header.endDepth, bitmap);
    }
    image.CloseHandle();
    return 0;
}
