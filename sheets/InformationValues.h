#pragma once

#include <string>

struct tagImageLinkInfo;

// Values of the analysis information window that need no widgets.

// The size at which a photo of photoWidth x photoHeight pixels is painted in
// a frame, keeping its proportions: a wide photo takes the frame's width
// unless that makes it too high, any other the frame's height. Zero for a
// photo without pixels.
void FitPhotoSize(int frameWidth, int frameHeight, int photoWidth, int photoHeight, int& width, int& height);

// The width step (hundredths of a millimetre) of the step list's entries
// 0..4 ("(none)", "0.10", "0.25", "0.50", "1.00"), and the entry of a step;
// any other step is entry 0.
int WidthStepOfEntry(int entry);
int WidthStepEntry(int step);

// The depth column of an image link: a Lum link's top and bottom, a KIV
// link's depth, nothing for other kinds.
std::string LinkDepthText(const tagImageLinkInfo& link);
// "%.3f ... %.3f m".
std::string RecordRangeText(double top, double bottom);

// Whether the azimuth switch is offered: only under the program file name
// "ZELK.EXE" (folder left out, compared in upper case).
bool OffersAzimuthSwitch(const std::string& programPath);
