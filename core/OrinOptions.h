#pragma once

#include "model/OrinOptionsRecord.h"

#include <cstdint>
#include <string>

// Key of the current user that holds the options and the history.
inline constexpr const char* kOrinRegistryKey = "\\Software\\Vorn\\OrinW\\2.0";

// Outcome of one integer read, as the registry gives it.
enum class OptionRead { Ok, Missing, NotInteger };

// Reads the options in the stored read order through `read`; the first
// value that is missing or not an integer ends the reading, so it and all
// later ones keep their defaults. The result is clamped.
template <class ReadInteger> tagOrinOptions ReadOrinOptionsWith(ReadInteger&& read);

// The options of the current user's registry key (defaults without the key).
tagOrinOptions ReadOrinOptions();

// Writes the sixteen values, creating the key; false with a reason.
bool WriteOrinOptions(const tagOrinOptions& options, std::string& error);

// Registry value names in the read (and write) order, with the field each fills.
struct OrinOptionField {
    const char* name;
    int32_t tagOrinOptions::*field;
};
inline constexpr OrinOptionField kOrinOptionOrder[16] = {
    { "TipSize", &tagOrinOptions::TipSize },
    { "WidthDecimals", &tagOrinOptions::WidthDecimals },
    { "WidthStep", &tagOrinOptions::WidthStep },
    { "CalcMethodOfWidth", &tagOrinOptions::CalcMethodOfWidth },
    { "DisplayType", &tagOrinOptions::DisplayType },
    { "DepthType", &tagOrinOptions::DepthType },
    { "ThreeDType", &tagOrinOptions::ThreeDType },
    { "ThreeDStep", &tagOrinOptions::ThreeDStep },
    { "RotationSpeed", &tagOrinOptions::RotationSpeed },
    { "ShowDrawLine", &tagOrinOptions::ShowDrawLine },
    { "ShowCuttingLine", &tagOrinOptions::ShowCuttingLine },
    { "ShowKivFrame", &tagOrinOptions::ShowKivFrame },
    { "BackGroundColor", &tagOrinOptions::BackGroundColor },
    { "TextColor", &tagOrinOptions::TextColor },
    { "GridColor", &tagOrinOptions::GridColor },
    { "MoveDown", &tagOrinOptions::MoveDown },
};

template <class ReadInteger> tagOrinOptions ReadOrinOptionsWith(ReadInteger&& read)
{
    tagOrinOptions options = DefaultOrinOptions();
    for (const OrinOptionField& f : kOrinOptionOrder) {
        int32_t value = 0;
        if (read(f.name, value) != OptionRead::Ok)
            break;
        options.*f.field = value;
    }
    ClampOrinOptions(options);
    return options;
}
