#pragma once

#include <string>

struct TSetupRecord;

// The measures of the background window behind the wizard: a gradient of
// one line per client row from bright blue to black, the product title and
// the maker's notice.

// The title's pixel height by screen width: 24 up to 640, 32 up to 800, 38
// up to 1024, 48 above; the notice's is 0.7 of it, cut to whole pixels.
int TitleFontHeight(int screenWidth);
int NoticeFontHeight(int screenWidth);
// The blue level (0-255) of a client row: 255 at the top, 0 at the bottom.
int GradientLevel(int row, int height);
// "<application> v1.50", with " Uninstall" in uninstall mode.
std::string BackgroundTitle(const TSetupRecord& record);

inline constexpr char kMakerNotice[] = "Copyright (C) 2026 Vorn Systems. All rights reserved.";
