#pragma once

#include <cstdint>
#include <string>

// The values the display options dialog exchanges with its callers (a Lum
// window, or the general options dialog for the defaults of new windows),
// and the state of the dialog's controls they load into and are read back
// from. The caller owns the values; the form holds one control state while
// it is shown.

inline constexpr int kRotationStepMin = 1;
inline constexpr int kRotationStepMax = 90;
inline constexpr int kRotationSpeedMin = 1;
inline constexpr int kRotationSpeedMax = 16;

// Defaults are the program's option defaults for new windows.
struct tagDisplayOptionValues {
    int Language = 9;
    int Linked = 0; // nonzero enables the draw-line and cutting-line boxes
    int DisplayType = 0; // 0 "0.5mm/pixel", 1 "pixel/pixel"
    int DepthType = 0; // 0 recorded, 1 recorded and adjusted, 2 adjusted
    int ThreeDType = 0; // 0 tilted, 1 level
    int RotationStep = 5; // degrees, 1..90
    int RotationSpeed = 8; // 1..16
    int ForceLevel = 0; // nonzero disables the 3-D type choice
    int RangeActive = 0; // nonzero disables the pixel choice
    std::uint8_t ShowDrawLine = 1;
    std::uint8_t ShowCuttingLine = 0;
    std::uint8_t ShowKivFrame = 1;
    std::int32_t BackGroundColor = 0xC8C8C8; // 0x00BBGGRR
    std::int32_t TextColor = 0;
    std::int32_t GridColor = 0;
};

// What the form's controls show. Radio indexes always name an item: a value
// from outside its range selects the nearer end item.
struct tagDisplayOptionControls {
    int depthTypeIndex;
    int threeDTypeIndex;
    int displayTypeIndex;
    int rotationStep; // the angle edit, 1..90
    int speedPosition; // the track bar, 0..15
    bool showDrawLine;
    bool showCuttingLine;
    bool showKivFrame;
    bool drawLinesEnabled; // the draw-line and cutting-line boxes
    bool pixelChoiceEnabled;
    bool threeDChoiceEnabled;
    std::int32_t backGroundColor;
    std::int32_t textColor;
    std::int32_t gridColor;
};

tagDisplayOptionControls LoadDisplayOptionControls(const tagDisplayOptionValues& values);
// Reads the controls back into the values; members without a control
// (language, linked, force level, range active) are kept.
void ReadDisplayOptionControls(const tagDisplayOptionControls& controls, tagDisplayOptionValues& values);

int SpeedToTrackPosition(int speed);
int TrackPositionToSpeed(int position);
// The angle edit's text as a step: an integer within 1..90 (the nearer
// bound outside it); a text without a number keeps `previous`.
int RotationStepFromText(const std::string& text, int previous);

// The form caption "表示設定" / "View setting..." and the Cancel caption.
const char* DisplayOptionCaption(int language);
const char* DisplayOptionCancelCaption(int language);
