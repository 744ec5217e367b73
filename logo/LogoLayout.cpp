/*
 * Computes text positions, font heights and rectangles for the logo and about box in integer
 * arithmetic, plus the product and version strings. The functions keep no state and work only from
 * their arguments. ComputeLogoLayout derives most places from the upper band and a line step taken
 * from the space below it.
 */
#include "logo/LogoLayout.h"

#include "platform/VersionBlock.h"

#include <cstdio>

namespace {

// trunc(base + tenths / 10 x value) in integers, so 3.4 x s cannot fall a pixel
// short through binary rounding.
int AddTenths(int base, int tenths, int value)
{
    return (10 * base + tenths * value) / 10;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

int TextLeft(TTextAlign align, int x, int textWidth)
{
    switch (align) {
    case TTextAlign::Right:
        return x - textWidth;
    case TTextAlign::Centre:
        return x - textWidth / 2;
    case TTextAlign::LeftTop:
        break;
    }
    return x;
}

TProductName SplitProductName(const std::string& name)
{
    // Starting at 1 keeps name[at - 1] valid and the first part non-empty. "Platform for Logs"
    // passes over the "for" inside the first word and splits into "Platform" and "for Logs".
    for (size_t at = name.find("for", 1); at != std::string::npos; at = name.find("for", at + 1)) {
        const size_t end = at + 3;
        if (IsBlank(name[at - 1]) && (end == name.size() || IsBlank(name[end])))
            return { name.substr(0, at - 1), name.substr(at) };
    }
    return { name, {} };
}

std::string VersionText(const TVersionBlock& block, bool blockRead)
{
    if (!blockRead)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "Version %u.%02u  ", unsigned(block.major), unsigned(block.minor));
    std::string result = text;
    if (block.build == 0) {
        result += "Release";
    } else {
        // Reuses the buffer, which is possible because result already holds a copy of the first
        // part. Version 2, minor 5, build 7 gives "Version 2.05  Build 7".
        std::snprintf(text, sizeof text, "Build %u", unsigned(block.build));
        result += text;
    }
    return result;
}

int DialogBaseUnitX(int alphabetWidth)
{
    // Expects the summed width of 52 letters: dividing by 26 gives twice the average, and the rest
    // halves it with rounding. 338 gives 13, then 7.
    return (alphabetWidth / 26 + 1) / 2;
}

int DialogUnitsToPixelsX(int units, int baseX)
{
    // A base unit is four horizontal dialog units; adding 2 rounds: 50 units at base 7 are 87.5,
    // so 88.
    return (units * baseX + 2) / 4;
}

int DialogUnitsToPixelsY(int units, int baseY)
{
    // Vertically it is eight units, hence the 4.
    return (units * baseY + 4) / 8;
}

TLogoFontHeights LogoFontHeights(int height, bool japanese)
{
    return { height / 13, height / 15, japanese ? height / 19 : height / 15 };
}

int ProductFontHeight(int width, int height, size_t firstPartBytes, int firstPartWidthInFontA)
{
    // Also keeps a zero width out of the division below.
    if (firstPartBytes < kLongProductBytes || firstPartWidthInFontA <= 0)
        return height / 8;
    // 0.6 of the width less 20 pixels. For 600 x 400 and a measured width of 300, room is 340 and
    // the height 30, against 50 for a short name.
    const long long room = (6LL * width - 200) / 10;
    return static_cast<int>(height * room / (15LL * firstPartWidthInFontA));
}

TLogoLayout ComputeLogoLayout(int width, int height)
{
    TLogoLayout l;
    const int bandLeft = 4 * width / 10;
    l.upperBand = { bandLeft, 10, width - 15, 4 * height / 10 };
    l.lowerBand = { bandLeft, height - 40, width - 15, height - 11 };
    // A reference into l, so upperBand must be set before it is used.
    const TLogoRect& band = l.upperBand;
    // The 40 pixels are the lower band's. At 600 x 400 the upper band ends at 160 and the step is
    // 33.
    const int s = (height - band.bottom - 40) / 6;
    l.lineStep = s;
    const int middle = (band.left + band.right) / 2;
    l.product = { band.left + 15, band.top + 5 };
    l.productRest = { band.right - 15, (band.top + band.bottom) / 2 + 5 };
    l.version = { middle, AddTenths(band.bottom, 5, s) };
    l.legalLine1 = { band.left + 10, AddTenths(band.bottom, 22, s) };
    l.legalLine2 = { band.left + 10, AddTenths(band.bottom, 34, s) };
    l.notice = { middle, AddTenths(band.bottom, 50, s) };

    const int clientBottom = height;
    l.background = { 1, 1, width, clientBottom - 1 };
    l.ellipse = { 11, 6, clientBottom + 1, clientBottom - 4 };
    l.emblem = { 10, 5, 10 + clientBottom, 5 + clientBottom - 5 };
    l.mark = { l.lowerBand.right - 130, l.lowerBand.top + 5, l.lowerBand.right - 130 + kMarkWidth,
        l.lowerBand.top + 5 + kMarkHeight };
    l.separatorLeft = band.left + 5;
    l.separatorRight = band.right - 5;
    l.separatorY1 = AddTenths(band.bottom, 18, s);
    // Counted from the first separator, not from the band: at 600 x 400 the lines lie at 219 and
    // 311, enclosing the legal lines at 232 and 272.
    l.separatorY2 = AddTenths(l.separatorY1, 28, s);
    return l;
}
