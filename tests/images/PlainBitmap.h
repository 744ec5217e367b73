#pragma once

#include "images/DIBitmap.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <string>

// Writes a 24-bit BMP or TIFF file of two colour bands, upper and lower half.
inline void WritePlainBitmap(const std::string& path, int width, int height, bool tiff)
{
    RDIBitmap b;
    int status = 0;
    ASSERT_EQ(b.Create(width, height, 24, 96, status), 1);
    b.FillRows(0, height / 2, 200, 60, 40);
    b.FillRows(height / 2, height - height / 2, 40, 90, 200);
    ASSERT_EQ(tiff ? b.WriteTiffFile(NativePath(path), status) : b.WriteBmpFile(NativePath(path), status), 1);
}
