/*
 * Converts display options into control states and back, holding numbers and choices to their
 * ranges in both directions. LoadDisplayOptionControls fills the controls and
 * ReadDisplayOptionControls writes them back over the same values, so members without a control
 * survive.
 */
#include "images/DisplayOptionValues.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr int kJapanese = 17;

int ItemIndex(int value, int count)
{
    return std::clamp(value, 0, count - 1);
}

} // namespace

// The track bar counts from 0: speed 8 is position 7, and a speed of 20 is held to 16, position
// 15.
int SpeedToTrackPosition(int speed)
{
    return std::clamp(speed, kRotationSpeedMin, kRotationSpeedMax) - kRotationSpeedMin;
}

int TrackPositionToSpeed(int position)
{
    return std::clamp(position + kRotationSpeedMin, kRotationSpeedMin, kRotationSpeedMax);
}

int RotationStepFromText(const std::string& text, int previous)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would be
    // mistaken for one here.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // Nothing was converted, as with empty text. Leading digits are enough otherwise: "45x" gives
    // 45 and "200" gives 90.
    if (end == begin)
        return std::clamp(previous, kRotationStepMin, kRotationStepMax);
    if (errno == ERANGE)
        return value < 0 ? kRotationStepMin : kRotationStepMax;
    return static_cast<int>(std::clamp<long>(value, kRotationStepMin, kRotationStepMax));
}

tagDisplayOptionControls LoadDisplayOptionControls(const tagDisplayOptionValues& v)
{
    tagDisplayOptionControls c {};
    c.depthTypeIndex = ItemIndex(v.DepthType, 3);
    c.threeDTypeIndex = ItemIndex(v.ThreeDType, 2);
    c.displayTypeIndex = ItemIndex(v.DisplayType, 2);
    c.rotationStep = std::clamp(v.RotationStep, kRotationStepMin, kRotationStepMax);
    c.speedPosition = SpeedToTrackPosition(v.RotationSpeed);
    c.showDrawLine = v.ShowDrawLine != 0;
    c.showCuttingLine = v.ShowCuttingLine != 0;
    c.showKivFrame = v.ShowKivFrame != 0;
    c.drawLinesEnabled = v.Linked != 0;
    // The two flags work in reverse: a nonzero value disables the choice.
    c.pixelChoiceEnabled = v.RangeActive == 0;
    c.threeDChoiceEnabled = v.ForceLevel == 0;
    c.backGroundColor = v.BackGroundColor;
    c.textColor = v.TextColor;
    c.gridColor = v.GridColor;
    return c;
}

void ReadDisplayOptionControls(const tagDisplayOptionControls& c, tagDisplayOptionValues& v)
{
    v.DepthType = ItemIndex(c.depthTypeIndex, 3);
    v.ThreeDType = ItemIndex(c.threeDTypeIndex, 2);
    v.DisplayType = ItemIndex(c.displayTypeIndex, 2);
    v.RotationStep = std::clamp(c.rotationStep, kRotationStepMin, kRotationStepMax);
    v.RotationSpeed = TrackPositionToSpeed(c.speedPosition);
    v.ShowDrawLine = c.showDrawLine ? 1 : 0;
    v.ShowCuttingLine = c.showCuttingLine ? 1 : 0;
    v.ShowKivFrame = c.showKivFrame ? 1 : 0;
    v.BackGroundColor = c.backGroundColor;
    v.TextColor = c.textColor;
    v.GridColor = c.gridColor;
}

const char* DisplayOptionCaption(int language)
{
    return language == kJapanese ? "表示設定" : "View setting...";
}

const char* DisplayOptionCancelCaption(int language)
{
    return language == kJapanese ? "ｷｬﾝｾﾙ(&C)" : "&Cancel";
}
