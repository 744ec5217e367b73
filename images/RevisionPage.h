#pragma once

#include "images/DIBitmap.h"
#include "images/ImageOptimize.h"

#include <cstdint>
#include <string>

class Heap;
class RLumImageFile;

// Revision kinds of the image revision dialog.
enum TRevisionKind : int { rkLampCorrection1 = 0, rkLampCorrection2 = 1, rkMedian = 2 };

// Lines of the image that lamp correction 2 takes its column profile from.
inline constexpr int kLampProfileLines = 1000;

// The scroll bar of the revision dialog: positions a quarter page apart
// (half or a whole page for very long images), depths in 1e-5 m.
struct TRevisionScroll {
    std::int64_t pageSpan = 0;
    std::int64_t depthPerPosition = 1;
    int largeChange = 1;
    int maximum = 1;
};
TRevisionScroll LayoutRevisionScroll(int pageLines, int depthStep, int startDepth, int endDepth);
// The position that shows a page top, within 0..maximum.
int RevisionScrollPosition(const TRevisionScroll& scroll, std::int64_t pageTop, int startDepth);
std::int64_t RevisionPageTop(const TRevisionScroll& scroll, int position, int startDepth);
// The depth label of a page at each quarter: "%.3f" metres.
std::string RevisionDepthLabel(std::int64_t pageTop, std::int64_t pageSpan, int quarter);

// Fills the rows below linesRead with the lines read, so that a revision
// of a short page sees only image: whole copies first, the rest stretched.
void PadShortPage(RDIBitmap& page, int linesRead);

// One page of a Lum image as the revision dialog shows and saves it: the
// lines as read and the lines with the colour offsets and the revision
// applied, both 24-bit and PageLines high, in the dialog's heap. Owned by
// the dialog.
class TRevisionPage {
public:
    // False when the bitmaps cannot be made.
    bool Create(Heap* heap, int width, int pageLines);
    RDIBitmap& Raw() { return raw_; }
    RDIBitmap& Revised() { return revised_; }
    TImageOptimize& Optimizer() { return optimizer_; }
    int PageLines() const { return raw_.Height(); }

    void SetOffsets(int red, int green, int blue);
    // Revised = Raw with the offsets; revised, the short page is padded and
    // the whole page revised by the kind and standard.
    void Revise(int linesRead, bool revised, int kind, int standard);
    // Builds the lamp profile from kLampProfileLines lines from the image's
    // top; the lines it could read (the profile holds only when all were).
    int BuildLampProfile(RLumImageFile& image, int standard);

private:
    RDIBitmap raw_;
    RDIBitmap revised_;
    TImageOptimize optimizer_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
};
