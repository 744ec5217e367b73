#pragma once

#include "images/LumWindowLayout.h"

#include <functional>
#include <vector>

class QPainter;
class QString;

// Depth text of a scale label (recorded or adjusted), formatted by the
// window in the document's unit.
using TDepthLabelFormat = std::function<QString(const TDepthLabel&)>;

// The depth scale column on the window: cleared over `height`, the line at
// the ticks' right end over the image, the ticks and their labels; adjusted
// depths in red. Colours are RGB 0x00BBGGRR.
void PaintDepthScale(QPainter& painter, const TLumLayout& layout, int height,
    const std::vector<TDepthTick>& ticks, const std::vector<TDepthLabel>& labels, int gridColour,
    int textColour, int backgroundColour, const TDepthLabelFormat& format);

// The direction band of the flat view in the picture: cleared, the direction
// line over the view width, a tick and a centred label per direction.
void PaintDirectionBand(QPainter& painter, const TLumLayout& layout, int viewWidth,
    const std::vector<TDirectionLabel>& labels, int letterWidth, int letterHeight, int gridColour,
    int textColour, int backgroundColour);
