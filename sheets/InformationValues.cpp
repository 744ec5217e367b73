/*
 * Small calculations and texts for the information window; each function works from its arguments
 * alone and keeps no state between calls.
 */
#include "sheets/InformationValues.h"

#include "files/ImageLinkInfo.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr int kWidthSteps[] = { 0, 10, 25, 50, 100 };

} // namespace

void FitPhotoSize(int frameWidth, int frameHeight, int photoWidth, int photoHeight, int& width, int& height)
{
    width = 0;
    height = 0;
    if (photoWidth <= 0 || photoHeight <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return;
    // 64 bits: a photo of many pixels would overflow the products.
    const long long fw = frameWidth, fh = frameHeight, pw = photoWidth, ph = photoHeight;
    if (pw > ph) {
        long long w = fw;
        long long h = fw * ph / pw;
        // For a 200 x 100 frame and a 400 x 300 photo, the full width asks for a height of 150.
        // That is too high, so the width shrinks to 200 * 100 / 150 = 133 and the height becomes
        // 100.
        if (h > fh) {
            w = h > 0 ? fw * fh / h : 0;
            h = fh;
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return;
    }
    height = frameHeight;
    width = static_cast<int>(fh * pw / ph);
}

int WidthStepOfEntry(int entry)
{
    return entry >= 0 && entry < 5 ? kWidthSteps[entry] : 0;
}

int WidthStepEntry(int step)
{
    // Starts at 1 because entry 0 is the answer both for step 0 and for a step not in the table.
    for (int entry = 1; entry < 5; ++entry)
        if (kWidthSteps[entry] == step)
            return entry;
    return 0;
}

std::string LinkDepthText(const tagImageLinkInfo& link)
{
    char text[96] = "";
    if (link.Kind == kLumLink)
        std::snprintf(text, sizeof text, "%9.3f ... %9.3f m", link.Values[0], link.Values[1]);
    else if (link.Kind == kKivLink)
        std::snprintf(text, sizeof text, "%9.3f m", link.Values[0]);
    return text;
}

std::string RecordRangeText(double top, double bottom)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.3f ... %.3f m", top, bottom);
    return text;
}

bool OffersAzimuthSwitch(const std::string& programPath)
{
    // Either kind of slash ends the folder; a path without one is compared whole.
    const std::size_t slash = programPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "ZELK.EXE";
}
