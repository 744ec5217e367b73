/*
 * Formats the depth range, gives the edit its starting value and turns the typed metres back into
 * units of 1e-5 m, held to the range.
 */
#include "images/DepthChoiceValues.h"

#include "images/LumImageFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kJapanese = 17;

} // namespace

std::string DepthRangeText(int language, double minDepth, double maxDepth)
{
    char text[128];
    std::snprintf(text, sizeof text, language == kJapanese ? "%.3f ～ %.3f (m)" : "%.3f to %.3f (m)",
        minDepth, maxDepth);
    return text;
}

double InitialDepthMetres(const tagDepthChoiceValues& values)
{
    return values.Depth * 0.00001;
}

int ChosenDepthUnits(double typedMetres, const tagDepthChoiceValues& values)
{
    // The two limits may come in either order, but std::clamp needs the lower first. NaN would
    // pass through the clamp, so it becomes the lower limit.
    const double low = std::min(values.MinDepth, values.MaxDepth);
    const double high = std::max(values.MinDepth, values.MaxDepth);
    const double held = std::isnan(typedMetres) ? low : std::clamp(typedMetres, low, high);
    return MetersToDepthUnits(held);
}

const char* SpecifyDepthCaption(int language)
{
    return language == kJapanese ? "深度指定" : "Read From...";
}

const char* SpecifyDepthCancelCaption(int language)
{
    return language == kJapanese ? "ｷｬﾝｾﾙ(&C)" : "&Cancel";
}
