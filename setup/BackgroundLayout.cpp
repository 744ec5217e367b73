#include "setup/BackgroundLayout.h"

#include "setup/SetupRecord.h"
#include "setup/SetupScript.h"

#include <algorithm>

int TitleFontHeight(int screenWidth)
{
    if (screenWidth <= 640)
        return 24;
    if (screenWidth <= 800)
        return 32;
    if (screenWidth <= 1024)
        return 38;
    return 48;
}

int NoticeFontHeight(int screenWidth)
{
    return TitleFontHeight(screenWidth) * 7 / 10;
}

int GradientLevel(int row, int height)
{
    if (height <= 0)
        return 0;
    const int level = static_cast<int>(255.0 - static_cast<double>(row) * 256.0 / height);
    return std::clamp(level, 0, 255);
}

std::string BackgroundTitle(const TSetupRecord& record)
{
    return record.application + " v" + FormatVersion(record.version)
        + (record.mode == TSetupMode::Uninstall ? " Uninstall" : "");
}
