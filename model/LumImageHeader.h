#pragma once

#include <cstddef>
#include <cstdint>

class NativePath;

// The header record of a Lum image file as the header library fills and
// writes it: 584 bytes, little-endian, exchanged whole with the library.
// Texts are NUL-terminated within their buffers. Plain data, copied by value.
struct tagLumImageHeader {
    double version; // 1.0, 2.0, below 4 = old formats, 4 and above = current
    char date[9]; // "yy/mm/dd"
    char time[9]; // "hh:mm:ss"
    char locality[129];
    char boreholeNo[129];
    char operatorName[11];
    char reserved295[1];
    double diameter; // mm
    double topDepth; // m
    double bottomDepth; // m
    std::int32_t azimuth; // degrees
    std::int32_t inclination; // degrees, 90 = vertically up
    char reserved328[28];
    std::int32_t orientationRef; // 0 absolute, 1..4 relative references
    char reserved360[8];
    std::int32_t direction; // -1: records in reverse order
    std::int32_t oriented; // oriented-image flag
    std::int32_t colorRed; // colour correction, -99..99
    std::int32_t colorGreen;
    std::int32_t colorBlue;
    std::int32_t kivAzimuthOffset;
    char reserved392[8];
    std::int16_t imageNumber;
    char reserved402[134];
    std::int32_t fileSize; // bytes; saturates at 2^31 - 1
    char reserved540[12];
    std::int32_t lineCount;
    std::int32_t startDepth; // 1e-5 m
    std::int32_t endDepth; // 1e-5 m
    std::int32_t depthStep; // 1e-5 m per line
    std::int32_t width; // pixels per line
    std::int32_t bytesPerPixel; // 1 grey, 3 colour (4 with a spare byte)
    std::int32_t colorOrder; // 1 RGB, anything else BGR
    char reserved580[4];
};

static_assert(sizeof(tagLumImageHeader) == 584);
static_assert(offsetof(tagLumImageHeader, date) == 8);
static_assert(offsetof(tagLumImageHeader, time) == 17);
static_assert(offsetof(tagLumImageHeader, locality) == 26);
static_assert(offsetof(tagLumImageHeader, boreholeNo) == 155);
static_assert(offsetof(tagLumImageHeader, operatorName) == 284);
static_assert(offsetof(tagLumImageHeader, diameter) == 296);
static_assert(offsetof(tagLumImageHeader, topDepth) == 304);
static_assert(offsetof(tagLumImageHeader, bottomDepth) == 312);
static_assert(offsetof(tagLumImageHeader, azimuth) == 320);
static_assert(offsetof(tagLumImageHeader, inclination) == 324);
static_assert(offsetof(tagLumImageHeader, orientationRef) == 356);
static_assert(offsetof(tagLumImageHeader, direction) == 368);
static_assert(offsetof(tagLumImageHeader, oriented) == 372);
static_assert(offsetof(tagLumImageHeader, colorRed) == 376);
static_assert(offsetof(tagLumImageHeader, colorGreen) == 380);
static_assert(offsetof(tagLumImageHeader, colorBlue) == 384);
static_assert(offsetof(tagLumImageHeader, kivAzimuthOffset) == 388);
static_assert(offsetof(tagLumImageHeader, imageNumber) == 400);
static_assert(offsetof(tagLumImageHeader, fileSize) == 536);
static_assert(offsetof(tagLumImageHeader, lineCount) == 552);
static_assert(offsetof(tagLumImageHeader, startDepth) == 556);
static_assert(offsetof(tagLumImageHeader, endDepth) == 560);
static_assert(offsetof(tagLumImageHeader, depthStep) == 564);
static_assert(offsetof(tagLumImageHeader, width) == 568);
static_assert(offsetof(tagLumImageHeader, bytesPerPixel) == 572);
static_assert(offsetof(tagLumImageHeader, colorOrder) == 576);

// Entry points of the header library "LumImgHd.DLL"; the path is native
// (UTF-8, "/") and the last argument is 1. Read returns 1 when the header was
// read; write returns 2 when written.
using LumHeaderEntry = int (*)(const char* path, tagLumImageHeader* header, int flags);

// Each call loads the library, calls its entry point and frees it again.
// 8 when the library read the header, else 0 (also without library or entry).
int ReadLumImageHeader(const NativePath& path, tagLumImageHeader* header);
// The library's answer as it comes (2 = written), 0 without library or entry.
int WriteLumImageHeader(const NativePath& path, tagLumImageHeader* header);
