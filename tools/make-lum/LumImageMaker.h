#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A dark sinusoidal trace across the unrolled wall: its centre line, its
// amplitude in lines and the azimuth (degrees) of its deepest point.
// A dark sinusoid: line(c) = centreLine + amplitude * cos(angle(c) - phase),
// where angle(c) is the column's wall azimuth + 180 (the column's angle from
// the image's left edge for an image without orientation reference), so
// the deepest line lies at the wall azimuth phase - 180.
struct tagLumTrace {
    double centreLine = 0;
    double amplitude = 0;
    double phase = 0;
};

// The trace of a plane whose deepest point lies at a wall azimuth (degrees),
// which a vertical hole reports as the plane's dip direction.
tagLumTrace PlaneTrace(double centreLine, double amplitudeLines, double deepestAzimuth);

// What a synthetic Lum image looks like. Depths in 1e-5 m. With the coded
// pattern each pixel encodes its image line and column (see CodedPixel), so
// readers can prove which record and column came back; the textured
// pattern is a wall-like background for samples and benchmarks.
struct tagLumImageSpec {
    double version = 4.0;
    int width = 360;
    int lines = 100;
    int startDepth = 0;
    int depthStep = 100;
    int bytesPerPixel = 3;
    int colorOrder = 0; // 1 RGB, else BGR
    int direction = 1; // -1 writes the deepest line first
    double diameter = 86.0; // mm
    int inclination = -90; // 90 an upward hole
    int orientationReference = 0; // 1..4: a line spans half a turn from -90, 0, 90 or 180
    bool textured = false;
    std::vector<tagLumTrace> traces;
    int fillerRecords = 0; // records tagged 0xFFFFFFFF after the image
    int partialRecordBytes = 0; // a cut-off record at the end of the file
};

// The colour of image line `line` (0 = shallowest) at column `column` in
// the coded pattern.
struct tagRgb {
    std::uint8_t r, g, b;
};
tagRgb CodedPixel(int line, int column);

// Writes the image (header through the header library) and returns an empty
// string, or the reason it could not.
std::string WriteLumImage(const std::string& path, const tagLumImageSpec& spec);

// A KIV image: a ".HDR" header file and its picture of the same base name
// (".bmp" or ".tif"), textured, width x height pixels, top depth in metres.
struct tagKivImageSpec {
    int width = 640;
    int height = 480;
    double topDepth = 10.0;
    double bottomDepth = 10.5;
    int azimuthOffset = 0;
    bool tiff = true;
};
std::string WriteKivImage(const std::string& headerPath, const tagKivImageSpec& spec);
