#pragma once

#include <functional>
#include <string>
#include <vector>

// The adjusted-depth graph as lines and texts in the pixels of its paint
// box: recorded depth grows to the right, adjusted depth upward. The graph
// dialog draws what this gives; nothing here paints.

// A depth pair in metres: recorded, adjusted.
struct tagDepthPair {
    double recorded = 0;
    double adjusted = 0;
};

struct tagDepthGraphInput {
    int width = 512;
    int height = 350;
    // Pixels per inch of the paint box's device.
    int logPixels = 96;
    // The document's top and bottom pairs, the adjustment's end pairs and
    // its points in order.
    tagDepthPair top;
    tagDepthPair bottom;
    tagDepthPair topEnd;
    tagDepthPair bottomEnd;
    std::vector<tagDepthPair> points;
    bool additionalLines = false;
    // UTF-8.
    std::string horizontalTitle;
    std::string verticalTitle;
};

enum class TGraphPen { Axis, Adjustment, Additional, Mark, Tick };

struct tagGraphLine {
    TGraphPen pen;
    // From (x1, y1) up to, not including, (x2, y2).
    int x1;
    int y1;
    int x2;
    int y2;
};

// A text drawn with its top-left corner at (left, top).
struct tagGraphText {
    std::string text;
    int left;
    int top;
    int width;
    int height;
};

struct tagDepthGraph {
    // The axes' origin, their ends and the plotting extents.
    int x0 = 0;
    int y0 = 0;
    int xEnd = 0;
    int y1 = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    // False when a span is zero or not finite: axes, titles and the end
    // labels only.
    bool mapped = false;
    std::vector<tagGraphLine> lines;
    std::vector<tagGraphText> texts;
};

// Width and height in pixels of a UTF-8 text in the graph's font.
using TTextExtent = std::function<void(const std::string& text, int& width, int& height)>;

tagDepthGraph LayoutDepthGraph(const tagDepthGraphInput& input, const TTextExtent& extent);

// The check of Display Additional Line when the graph opens.
bool AdditionalLinesAtStart(int pointCount);
