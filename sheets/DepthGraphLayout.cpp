/*
 * Turns depth pairs into the lines and placed texts of a graph. LayoutDepthGraph makes one Layout,
 * whose Make fixes the axes from the text size, then the value ranges, and then sends the top
 * pair, the bottom pair and the points through Map and Mark. Map finds a pair's pixel, and Mark
 * adds its cross, ticks and labels. The boxes of labels already placed are remembered, and a label
 * that does not clear them is left out, so the order of the Mark calls decides which labels
 * survive.
 */
#include "sheets/DepthGraphLayout.h"

#include "model/CommonHelpers.h"
#include "model/ValueText.h"

#include <algorithm>
#include <cmath>

namespace {

// A label's box, right and bottom exclusive; absent until drawn.
struct Box {
    bool present = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The last horizontal and vertical label drawn in a group of marks.
struct Group {
    Box horizontal;
    Box vertical;
};

std::string DepthText(double depth)
{
    char text[64];
    FormatDepthText(text, sizeof text, depth, false);
    return text;
}

// Pixels of a mapped value, held to a range any device can draw.
int Pixel(double value)
{
    // The clamp must come before the cast, because converting a double outside int's range is
    // undefined. It also leaves room to add the origin without overflow.
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -1.0e6, 1.0e6)) : 0;
}

// Serves a single Make: lines, texts and label boxes pile up in the members. The input and the
// extent function are held by reference and must outlive it.
class Layout {
public:
    Layout(const tagDepthGraphInput& input, const TTextExtent& extent)
        : in_(input)
        , extent_(extent)
    {
    }

    tagDepthGraph Make()
    {
        tick_ = MmToDevicePixels(in_.logPixels, 1.5);
        margin_ = MmToDevicePixels(in_.logPixels, 3);
        mark_ = MmToDevicePixels(in_.logPixels, 2);
        int tw = 0;
        extent_("-88888.888", tw, th_);
        g_.x0 = margin_ + tw + tick_;
        g_.y0 = in_.height - 2 * margin_ - 2 * th_ - tick_;
        g_.xEnd = in_.width - margin_;
        // One label width stays free on the right, for the text that starts at the bottom end of
        // the adjustment line.
        g_.plotWidth = g_.xEnd - g_.x0 - tw;
        g_.y1 = margin_ + th_ + tick_;
        g_.plotHeight = g_.y0 - g_.y1 - margin_;

        Line(TGraphPen::Axis, g_.x0, g_.y0, g_.xEnd, g_.y0);
        Line(TGraphPen::Axis, g_.x0, g_.y0, g_.x0, g_.y1);
        int w = 0;
        int h = 0;
        extent_(in_.horizontalTitle, w, h);
        Text(in_.horizontalTitle, g_.x0 + g_.plotWidth / 2 - w / 2, g_.y0 + th_ + margin_, w, h);
        extent_(in_.verticalTitle, w, h);
        Text(in_.verticalTitle, g_.x0 - w / 2, g_.y1 - th_ - tick_, w, h);

        rt_ = in_.top.recorded;
        rb_ = in_.bottom.recorded;
        // The adjustment's ends may lie beyond the document's adjusted depths, so the outer value
        // counts: tops of 10.0 and 9.5 give 9.5.
        at_ = std::min(in_.top.adjusted, in_.topEnd.adjusted);
        ab_ = std::max(in_.bottom.adjusted, in_.bottomEnd.adjusted);
        const double spanR = rb_ - rt_;
        const double spanA = ab_ - at_;
        // Map divides by both spans, so a zero or non-finite one has to be caught before it is
        // called.
        g_.mapped = std::isfinite(spanR) && std::isfinite(spanA) && spanR != 0 && spanA != 0;
        if (!g_.mapped) {
            // The range's ends at the axes' ends.
            Mark(in_.top, g_.x0, g_.y0, top_, false);
            Mark(in_.bottom, g_.x0 + g_.plotWidth, g_.y0 - g_.plotHeight, bottom_, false);
            return g_;
        }

        int xa = 0, ya = 0, xb = 0, yb = 0;
        Map(in_.topEnd, xa, ya);
        Map(in_.bottomEnd, xb, yb);
        Line(TGraphPen::Adjustment, xa, ya, xb, yb);
        const std::string endText = DepthText(in_.bottomEnd.adjusted);
        extent_(endText, w, h);
        Text(endText, xb, yb - th_, w, h);

        int x = 0, y = 0;
        Map(in_.top, x, y);
        // Top and bottom are marked before the points because every point's label has to clear
        // theirs.
        Mark(in_.top, x, y, top_, true);
        Map(in_.bottom, x, y);
        Mark(in_.bottom, x, y, bottom_, true);
        for (const tagDepthPair& p : in_.points) {
            Map(p, x, y);
            Mark(p, x, y, points_, true);
        }
        return g_;
    }

private:
    void Line(TGraphPen pen, int x1, int y1, int x2, int y2) { g_.lines.push_back({ pen, x1, y1, x2, y2 }); }
    void Text(const std::string& text, int left, int top, int width, int height)
    {
        g_.texts.push_back({ text, left, top, width, height });
    }
    void Map(const tagDepthPair& p, int& x, int& y) const
    {
        // With a plot 400 wide and recorded depths 10 to 20, a depth of 12.5 lands 400 * 2.5 / 10
        // = 100 pixels right of x0.
        x = g_.x0 + Pixel(std::trunc(g_.plotWidth * (p.recorded - rt_) / (rb_ - rt_)));
        y = g_.y0 - Pixel(std::trunc(g_.plotHeight * (p.adjusted - at_) / (ab_ - at_)));
    }

    void Mark(const tagDepthPair& p, int x, int y, Group& group, bool marks)
    {
        if (marks) {
            if (in_.additionalLines) {
                Line(TGraphPen::Additional, x, g_.y0, x, y);
                Line(TGraphPen::Additional, g_.x0, y, x, y);
            }
            // The end pixel is left out, hence the + 1: a mark_ of 8 covers y - 4 to y + 4.
            Line(TGraphPen::Mark, x, y - mark_ / 2, x, y + mark_ / 2 + 1);
            Line(TGraphPen::Mark, x - mark_ / 2, y, x + mark_ / 2 + 1, y);
        }
        const std::string hText = DepthText(p.recorded);
        const std::string vText = DepthText(p.adjusted);
        int hw = 0, hh = 0, vw = 0, vh = 0;
        extent_(hText, hw, hh);
        extent_(vText, vw, vh);
        Box v { true, g_.x0 - tick_ - vw, y - vh / 2, g_.x0 - tick_, y - vh / 2 + vh };
        Box h { true, x - hw / 2, g_.y0 + tick_, x - hw / 2 + hw, g_.y0 + tick_ + hh };
        // Near the origin the two labels would collide. With y and y0 at 200, a tick of 6 and text
        // 16 high, the vertical label ends at 208 but the horizontal one starts at 206, so it
        // moves down to 208.
        if (v.bottom > h.top) {
            h.top = v.bottom;
            h.bottom = h.top + hh;
        }
        const Box& topH = top_.horizontal;
        const Box& bottomH = bottom_.horizontal;
        // Labels of a group must advance to the right, so a point whose recorded depth falls back
        // keeps its cross but gets no horizontal label.
        const bool drawH = (!group.horizontal.present || h.left > group.horizontal.right)
            && (!topH.present || h.left > topH.right) && (!bottomH.present || h.right < bottomH.left);
        const Box& topV = top_.vertical;
        const Box& bottomV = bottom_.vertical;
        // Pixel rows grow downward, so a deeper label has to end above the previous one.
        const bool drawV = (!group.vertical.present || v.bottom < group.vertical.top)
            && (!topV.present || v.bottom < topV.top) && (!bottomV.present || v.top > bottomV.bottom);
        if (drawH) {
            Text(hText, h.left, h.top, hw, hh);
            Line(TGraphPen::Tick, x, g_.y0, x, g_.y0 + tick_);
            group.horizontal = h;
        }
        if (drawV) {
            Text(vText, v.left, v.top, vw, vh);
            Line(TGraphPen::Tick, g_.x0, y, g_.x0 - tick_, y);
            group.vertical = v;
        }
    }

    const tagDepthGraphInput& in_;
    const TTextExtent& extent_;
    tagDepthGraph g_;
    int tick_ = 0;
    int margin_ = 0;
    int mark_ = 0;
    int th_ = 0;
    double rt_ = 0;
    double rb_ = 0;
    double at_ = 0;
    double ab_ = 0;
    Group top_;
    Group bottom_;
    Group points_;
};

} // namespace

tagDepthGraph LayoutDepthGraph(const tagDepthGraphInput& input, const TTextExtent& extent)
{
    return Layout(input, extent).Make();
}

bool AdditionalLinesAtStart(int pointCount)
{
    // The 2 stands for the top and bottom pairs: 6 points make 8 and start with the lines, 7 do
    // not.
    return pointCount + 2 <= 8;
}
