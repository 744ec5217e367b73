#pragma once

#include <string>

// The depth choice dialog without its widgets: the range text, the value
// the edit starts with and the depth it gives back. The caller owns the
// values and keeps them for one question.

struct tagDepthChoiceValues {
    double MinDepth = 0; // metres
    double MaxDepth = 0;
    int Depth = 0; // 1e-5 m: in the current depth, out the chosen one
};

// "%.3f ～ %.3f (m)" (language 17) or "%.3f to %.3f (m)".
std::string DepthRangeText(int language, double minDepth, double maxDepth);
// The edit's value when shown: the current depth in metres.
double InitialDepthMetres(const tagDepthChoiceValues& values);
// The typed depth held to the range, in 1e-5 m rounded away from zero.
int ChosenDepthUnits(double typedMetres, const tagDepthChoiceValues& values);

// The caption the callers give the dialog: "深度指定" / "Read From...", and
// its Cancel caption.
const char* SpecifyDepthCaption(int language);
const char* SpecifyDepthCancelCaption(int language);
