/*
 * Lays out the scroll bar for paging through an image by depth, and turns a page of raw lines into
 * the page that is shown or saved. LayoutRevisionScroll fixes the step that RevisionScrollPosition
 * and RevisionPageTop then use to convert in either direction. TRevisionPage needs Create first,
 * which sizes both bitmaps and the optimizer. Revise uses the offsets last set, and lamp
 * correction 2 also needs a profile built beforehand, since Create leaves it cleared.
 */
#include "images/RevisionPage.h"

#include "images/LumImageFile.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr std::int64_t kMaxPositions = 32767;
}

// Tries steps of a quarter, half and whole page until the positions fit the limit. With 400 lines
// of step 100 the page spans 40000, so a quarter is 10000; a length of 1000000 then gives 100
// positions, a large change of 4 and a maximum of 97.
TRevisionScroll LayoutRevisionScroll(int pageLines, int depthStep, int startDepth, int endDepth)
{
    TRevisionScroll s;
    s.pageSpan = static_cast<std::int64_t>(std::max(pageLines, 1)) * std::max(depthStep, 1);
    const std::int64_t length = std::max<std::int64_t>(std::int64_t(endDepth) - startDepth, 0);
    for (int parts : { 4, 2, 1 }) {
        s.depthPerPosition = std::max<std::int64_t>(s.pageSpan / parts, 1);
        if (length / s.depthPerPosition <= kMaxPositions)
            break;
    }
    const std::int64_t positions = length / s.depthPerPosition;
    s.largeChange = static_cast<int>(s.pageSpan / s.depthPerPosition);
    const std::int64_t maximum = positions + 1 - s.largeChange;
    // An image shorter than its page can bring this below zero: length 0 gives 0 + 1 - 4 = -3,
    // which becomes 1. The maximum is thus not negative, as the clamp in RevisionScrollPosition
    // requires.
    s.maximum = maximum < 0 ? 1 : static_cast<int>(std::min<std::int64_t>(maximum, INT32_MAX));
    return s;
}

int RevisionScrollPosition(const TRevisionScroll& scroll, std::int64_t pageTop, int startDepth)
{
    const std::int64_t position = (pageTop - startDepth) / scroll.depthPerPosition;
    return static_cast<int>(std::clamp<std::int64_t>(position, 0, scroll.maximum));
}

std::int64_t RevisionPageTop(const TRevisionScroll& scroll, int position, int startDepth)
{
    return static_cast<std::int64_t>(position) * scroll.depthPerPosition + startDepth;
}

std::string RevisionDepthLabel(std::int64_t pageTop, std::int64_t pageSpan, int quarter)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", (pageTop + quarter * (pageSpan / 4)) * 1e-5);
    return text;
}

void PadShortPage(RDIBitmap& page, int linesRead)
{
    const int r = linesRead;
    const int lines = page.Height();
    if (r <= 0 || r >= lines)
        return;
    // Picks source rows in 1/1024 steps. With 60 of 100 lines read, 40 are missing and the step is
    // 1536, so row 60 + i copies row i * 1.5, up to row 58 for the last. Both calls pass a count
    // below r, so the source stays among the lines read.
    auto stretch = [&page, r](int from, int count) {
        const int step = r * 1024 / count;
        for (int i = 0; i < count; ++i)
            page.CopyRows(from + i, i * step / 1024, 1);
    };
    int row = r;
    const int missing = lines - r;
    if (missing < r) {
        stretch(row, missing);
        return;
    }
    // With 30 of 100 lines read, whole copies land at rows 30 and 60, and the last 10 rows take
    // rows 0, 3 and so on to 27.
    for (; row + r <= lines; row += r)
        page.CopyRows(row, 0, r);
    if (row < lines)
        stretch(row, lines - row);
}

bool TRevisionPage::Create(Heap* heap, int width, int pageLines)
{
    int status = 0;
    if (raw_.CreateInHeap(heap, width, pageLines, 24, 400, status) == 0
        || revised_.CreateInHeap(heap, width, pageLines, 24, 400, status) == 0)
        return false;
    optimizer_.Setup(width, 3, revised_.Stride() - 3 * width, revised_.Height());
    optimizer_.ClearProfile();
    return true;
}

void TRevisionPage::SetOffsets(int red, int green, int blue)
{
    red_ = red;
    green_ = green;
    blue_ = blue;
}

void TRevisionPage::Revise(int linesRead, bool revised, int kind, int standard)
{
    const int lines = PageLines();
    // Starting from the raw lines again keeps one revision from being applied on top of another.
    revised_.CopyConverted(raw_, lines, red_, green_, blue_);
    if (!revised || lines <= 0)
        return;
    PadShortPage(revised_, linesRead);
    std::uint8_t* block = revised_.RowPointer(lines - 1);
    if (kind == rkLampCorrection1)
        optimizer_.LampCorrection1(block, 0, lines, standard);
    else if (kind == rkLampCorrection2)
        optimizer_.LampCorrection2(block, 0, lines, standard);
    else if (kind == rkMedian)
        optimizer_.CrossMedianFilter(block, 0, lines, standard);
}

int TRevisionPage::BuildLampProfile(RLumImageFile& image, int standard)
{
    optimizer_.ClearProfile();
    std::vector<std::uint8_t> line(static_cast<std::size_t>(std::max(image.Width(), 0)) * 3);
    image.OutputForm = 0;
    image.LineStep = 1;
    int read = 0;
    if (!line.empty() && image.OpenHandle() == 8
        && image.ReadLineAtDepth(line.data(), image.Header().topDepth) == 8) {
        // The first line was already read by depth in the condition above. The count is tested
        // before the next read, so no line past the last one needed is fetched.
        do {
            optimizer_.AddProfileLine(line.data(), standard);
            ++read;
        } while (read < kLampProfileLines && image.ReadLine(line.data()) == 8);
    }
    // The divisor is fixed, so after a short read the sums are not a true mean; compare the
    // returned count with kLampProfileLines.
    optimizer_.DivideProfile(kLampProfileLines);
    return read;
}
