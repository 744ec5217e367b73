#pragma once

#include "bench/BenchPairs.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A textured Lum image file written once for a benchmark program, in a
// fresh directory that goes with the object.
class TBenchLumImage {
public:
    TBenchLumImage(int width, int lines)
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/orin-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        dir_ = pattern;
        tagLumImageSpec spec;
        spec.width = width;
        spec.lines = lines;
        spec.startDepth = 1000000;
        spec.depthStep = 100;
        spec.textured = true;
        if (!WriteLumImage(Path(), spec).empty())
            std::abort();
    }
    ~TBenchLumImage() { std::filesystem::remove_all(dir_); }
    TBenchLumImage(const TBenchLumImage&) = delete;
    TBenchLumImage& operator=(const TBenchLumImage&) = delete;
    std::string Path() const { return dir_ + "/bench.LUM"; }

private:
    std::string dir_;
};

// The main of a benchmark program whose windows need an application,
// offscreen unless the caller chose a platform.
inline int RunWidgetBenchmarks(int argc, char** argv, const std::vector<TBenchPair>& pairs = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchPairs(argc, argv, pairs);
}
