// make-lum: writes synthetic Lum images and KIV header/picture pairs.
#include "tools/make-lum/LumImageMaker.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// The defaults in brackets repeat values set in main and in the two specs, so they have to be
// changed together.
const char kUsage[] = "usage: make-lum [options] OUTPUT.lum\n"
                      "       make-lum --kiv [options] OUTPUT.HDR\n"
                      "Lum image options:\n"
                      "  --width N         pixels per line (360)\n"
                      "  --from M --to M   depth range in metres (10 to 12)\n"
                      "  --step M          depth per line in metres (0.001)\n"
                      "  --format V        format version: 1.0, 2.0, 3.0 or 4.0 and above (4.0)\n"
                      "  --rgb | --bgr     colour order in the records (bgr)\n"
                      "  --reverse         deepest line first (direction -1)\n"
                      "  --grey            one byte per pixel\n"
                      "  --pixel-bytes N   bytes per pixel of a format 4.0 image: 1, 3, or 4 with\n"
                      "                    a spare byte after the colours (3)\n"
                      "  --coded           pixels encode line and column instead of a wall texture\n"
                      "  --trace D,A,P     dark sinusoid centred at depth D m, amplitude A m,\n"
                      "                    deepest at wall azimuth P degrees (repeatable)\n"
                      "  --diameter MM     hole diameter in the header (86)\n"
                      "  --upward          an upward hole (inclination 90)\n"
                      "  --reference N     orientation reference 1..4: a line spans half a turn\n"
                      "                    from -90, 0, 90 or 180 degrees (0, a whole turn)\n"
                      "  --filler N        N filler records after the image\n"
                      "KIV options:\n"
                      "  --width N --height N   picture size (640 x 480)\n"
                      "  --from M --to M        depth range in metres (10 to 10.5)\n"
                      "  --azimuth-offset DEG   KIV azimuth offset (0)\n"
                      "  --bmp                  write the picture as BMP instead of TIFF\n";

// Accepts text only when strtod uses all of it and the result is finite, so "12x", an empty
// argument, "inf" and "nan" are refused. out is written even on failure, which is why the caller
// passes a scratch variable.
bool Number(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == 0 && std::isfinite(out);
}

// Metres to the 1e-5 m units of the image: 0.001 gives 100. Rounding matters because such a
// product can land just below the whole number, and a plain cast would lose one.
int Units(double meters)
{
    return static_cast<int>(std::lround(meters * 100000));
}
}

// Reads all options first and derives depths, line count and trace positions afterwards, so
// options may come in any order. The exit code is 0 on success and for help, 1 when writing fails
// and 2 for a bad command line.
int main(int argc, char** argv)
{
    tagLumImageSpec lum;
    lum.textured = true;
    lum.width = 360;
    tagKivImageSpec kiv;
    bool isKiv = false;
    double from = 10.0;
    // Negative means not given. The end depth and the width get their defaults after the loop,
    // since these differ between Lum and KIV output.
    double to = -1;
    double step = 0.001;
    double width = -1;
    double height = 480;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        double v = 0;
        auto value = [&](double& target) {
            // Steps i on to the number, so the loop does not take it for an option next. hasValue
            // is tested first, which keeps argv from being read past its end. Numbers with a minus
            // sign are accepted.
            if (!hasValue || !Number(argv[++i], v)) {
                std::fprintf(stderr, "make-lum: %s needs a number\n", a.c_str());
                // Ends the program from inside the lambda, so the branches that call it can use
                // their value without a check.
                std::exit(2);
            }
            target = v;
        };
        if (a == "--kiv") {
            isKiv = true;
        } else if (a == "--width") {
            value(width);
        } else if (a == "--height") {
            value(height);
        } else if (a == "--from") {
            value(from);
        } else if (a == "--to") {
            value(to);
        } else if (a == "--step") {
            value(step);
        } else if (a == "--format") {
            value(lum.version);
        } else if (a == "--rgb") {
            lum.colorOrder = 1;
        } else if (a == "--bgr") {
            lum.colorOrder = 0;
        } else if (a == "--reverse") {
            lum.direction = -1;
        } else if (a == "--grey") {
            lum.bytesPerPixel = 1;
        } else if (a == "--pixel-bytes") {
            double n = 0;
            value(n);
            // Compared before the conversion to int, so 3.5 is refused and not cut to 3.
            if (n != 1 && n != 3 && n != 4) {
                std::fprintf(stderr, "make-lum: --pixel-bytes takes 1, 3 or 4\n");
                return 2;
            }
            lum.bytesPerPixel = static_cast<int>(n);
        } else if (a == "--coded") {
            lum.textured = false;
        } else if (a == "--bmp") {
            kiv.tiff = false;
        } else if (a == "--azimuth-offset") {
            double offset = 0;
            value(offset);
            // The fraction is dropped, so 12.7 becomes 12.
            kiv.azimuthOffset = static_cast<int>(offset);
        } else if (a == "--diameter") {
            value(lum.diameter);
        } else if (a == "--upward") {
            lum.inclination = 90;
        } else if (a == "--reference") {
            double reference = 0;
            value(reference);
            // The upper limit matches the reference table of the texture code, which has entries
            // for 0 to 4.
            if (reference < 0 || reference > 4) {
                std::fprintf(stderr, "make-lum: --reference takes 0 to 4\n");
                return 2;
            }
            lum.orientationReference = static_cast<int>(reference);
        } else if (a == "--filler") {
            double n = 0;
            value(n);
            lum.fillerRecords = static_cast<int>(n);
        } else if (a == "--trace" && hasValue) {
            // The option is matched only when an argument follows it; a trailing --trace falls
            // through to the usage text.
            double d = 0, amp = 0, phase = 0;
            if (std::sscanf(argv[++i], "%lf,%lf,%lf", &d, &amp, &phase) != 3) {
                std::fprintf(stderr, "make-lum: --trace needs DEPTH,AMPLITUDE,PHASE\n");
                return 2;
            }
            // Depth and amplitude are still in metres here. They cannot be converted yet, because
            // --from and --step may come later on the command line.
            lum.traces.push_back(PlaneTrace(d, amp, phase));
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!a.empty() && a[0] != '-' && output.empty()) {
            // Only the first plain argument is taken as the output. A second one, like an unknown
            // option, ends in the usage text.
            output = a;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    if (isKiv) {
        kiv.width = width > 0 ? static_cast<int>(width) : 640;
        kiv.height = static_cast<int>(height);
        kiv.topDepth = from;
        // An end that is missing or not below the start is replaced by half a metre of depth, so
        // the KIV range is never empty.
        kiv.bottomDepth = to > from ? to : from + 0.5;
        error = WriteKivImage(output, kiv);
    } else {
        // Without a positive --width the 360 set at the top stays.
        if (width > 0)
            lum.width = static_cast<int>(width);
        // A negative end counts as not given and becomes two metres below the start.
        if (to < 0)
            to = from + 2.0;
        lum.startDepth = Units(from);
        lum.depthStep = Units(step);
        // The step is tested after rounding: one of 0.000001 m becomes 0 units and would divide by
        // zero below. An end equal to the start passes and gives a single line.
        if (lum.depthStep <= 0 || to < from) {
            std::fprintf(stderr, "make-lum: the depth range and step must be positive\n");
            return 2;
        }
        // Both ends get a line: 10 to 12 m at 0.001 m is 200000 / 100 + 1 = 2001 lines. A
        // remainder shorter than one step is left out.
        lum.lines = static_cast<int>((Units(to) - lum.startDepth) / lum.depthStep) + 1;
        // Traces come in metres; the image works in lines.
        for (tagLumTrace& t : lum.traces) {
            t.centreLine = (t.centreLine - from) / step;
            t.amplitude /= step;
        }
        error = WriteLumImage(output, lum);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "make-lum: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
