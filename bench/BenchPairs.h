#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Orin's path beside its anchor (the call a user would pick instead, or a
// fixed budget), measured in the same run of one program. After the run
// each pair's ratio of real times is printed on a line of its own that
// starts with "pair:", with its goal: a most ratio, or a most time.
struct TBenchPair {
    const char* row; // what is measured
    const char* path; // the benchmark of Orin's path
    const char* anchor; // the anchor's benchmark; null for a fixed budget
    double maxRatio; // 0: no ratio goal
    double maxMilliseconds = 0; // 0: no time goal
    double budgetMilliseconds = 0; // the anchor when it is a fixed budget
    const char* budgetName = nullptr;
};

namespace bench_pairs {

// Keeps every run's real time in milliseconds as the console shows it.
class TRecorder : public benchmark::ConsoleReporter {
public:
    TRecorder()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            const double ms
                = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            if (ms > 0)
                times[run.benchmark_name()] = ms;
        }
        ConsoleReporter::ReportRuns(reports);
    }
    // The median of repeated runs when there are some.
    bool Find(const std::string& name, double& ms) const
    {
        for (const std::string& key : { name + "_median", name }) {
            const auto at = times.find(key);
            if (at != times.end()) {
                ms = at->second;
                return true;
            }
        }
        return false;
    }
    std::map<std::string, double> times;
};

// A time in the unit that suits it.
inline std::string Shown(double ms)
{
    char text[32];
    if (ms < 1e-3)
        std::snprintf(text, sizeof text, "%.3g ns", ms * 1e6);
    else if (ms < 1)
        std::snprintf(text, sizeof text, "%.3g us", ms * 1e3);
    else
        std::snprintf(text, sizeof text, "%.3g ms", ms);
    return text;
}

inline void PrintPair(const TRecorder& recorder, const TBenchPair& pair)
{
    double path = 0;
    double anchor = pair.budgetMilliseconds;
    if (!recorder.Find(pair.path, path) || (pair.anchor != nullptr && !recorder.Find(pair.anchor, anchor)))
        return;
    const double ratio = anchor > 0 ? path / anchor : 0;
    bool met = true;
    std::string goal;
    char text[64];
    if (pair.maxRatio > 0) {
        std::snprintf(text, sizeof text, "<= %gx", pair.maxRatio);
        goal = text;
        met = met && ratio <= pair.maxRatio;
    }
    if (pair.maxMilliseconds > 0) {
        std::snprintf(text, sizeof text, "%s<= %g ms", goal.empty() ? "" : ", ", pair.maxMilliseconds);
        goal += text;
        met = met && path <= pair.maxMilliseconds;
    }
    std::printf("pair: %s | %s %s | %s %s | ratio %.3g | goal %s | %s\n", pair.row, pair.path,
        Shown(path).c_str(), pair.anchor != nullptr ? pair.anchor : pair.budgetName, Shown(anchor).c_str(),
        ratio, goal.c_str(), met ? "met" : "NOT MET");
}

} // namespace bench_pairs

// Runs the benchmarks the command line selects, then prints the pairs.
inline int RunBenchPairs(int argc, char** argv, const std::vector<TBenchPair>& pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench_pairs::TRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    std::fflush(stdout);
    for (const TBenchPair& pair : pairs)
        bench_pairs::PrintPair(recorder, pair);
    return 0;
}
