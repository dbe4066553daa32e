#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace BenchmarkSupport
{
// The machine is shared: with --benchmark_repetitions the smallest figure is the least disturbed one.
inline double smallest (const std::vector<double>& values) { return *std::min_element (values.begin(), values.end()); }

// The smallest "per_sample" figure of each benchmark (by its name, e.g. "engineOnNoise/48000"), in nanoseconds.
using Minima = std::map<std::string, double>;

// Figures derived from the minima (ratios, differences), printed after all rounds have run.
inline std::vector<std::function<void (const Minima&)>>& summaries()
{
    static std::vector<std::function<void (const Minima&)>> registered;
    return registered;
}

struct Summary
{
    explicit Summary (std::function<void (const Minima&)> print) { summaries().push_back (std::move (print)); }
};

// The console output, collecting the minima as the runs report them: the "min" statistic with repetitions, or the
// single figure without.
class MinimaCollector : public benchmark::ConsoleReporter
{
public:
    // Plain text: the figures are read in logs and pipes more than on terminals.
    MinimaCollector() : ConsoleReporter (OO_Tabular) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            const auto counter = run.counters.find ("per_sample");
            if (counter == run.counters.end() || run.error_occurred)
                continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (single || run.aggregate_name == "min")
                minima[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)]
                    = counter->second.value * 1e9;
        }
        ConsoleReporter::ReportRuns (runs);
    }

    // Prints every registered summary whose figures are all there.
    void printSummaries() const
    {
        for (const auto& summary : summaries())
            summary (minima);
    }

    Minima minima;
};

// The figure, when the run measured it.
inline bool has (const Minima& minima, std::initializer_list<const char*> names)
{
    return std::all_of (names.begin(), names.end(), [&] (const char* name) { return minima.count (name) != 0; });
}
} // namespace BenchmarkSupport
