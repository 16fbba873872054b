// SPDX-License-Identifier: MIT
#pragma once

// Runs Google Benchmark with repetitions interleaved at random and turns pairs of benchmarks
// into ratios: on a shared, noisy machine only measurements taken side by side compare.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace side_by_side {

// Collects every repetition's time per benchmark instead of printing it.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
            }
        }
    }
    std::map<std::string, std::vector<double>> times;
};

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A figure: how many times `measured` is faster (or slower) than `baseline`.
struct Figure {
    std::string name;
    std::string measured;
    std::string baseline;
    bool higherIsBetter;           // true: the ratio is baseline / measured (a speed-up)
    std::optional<double> target;  // none: shown for comparison only
};

// Prints each benchmark's median time, then each figure as the median of the per-repetition
// ratios with their range.
inline void Print(const Collector& collector, const std::vector<Figure>& figures) {
    for (const auto& [name, times] : collector.times) {
        std::printf("%-52s %12.1f us (median of %zu)\n", name.c_str(), Median(times) / 1000,
                    times.size());
    }
    std::printf("%-52s %9s %21s %9s\n", "figure", "median", "spread (min .. max)", "target");
    for (const Figure& figure : figures) {
        const auto measured = collector.times.find(figure.measured);
        const auto baseline = collector.times.find(figure.baseline);
        if (measured == collector.times.end() || baseline == collector.times.end()) {
            std::printf("%-52s (not run)\n", figure.name.c_str());
            continue;
        }
        std::vector<double> ratios;
        const std::size_t n = std::min(measured->second.size(), baseline->second.size());
        for (std::size_t i = 0; i < n; ++i) {
            const double a = baseline->second[i], b = measured->second[i];
            ratios.push_back(figure.higherIsBetter ? a / b : b / a);
        }
        const double median = Median(ratios);
        const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("%-52s %8.2fx %9.2fx .. %7.2fx", figure.name.c_str(), median, *low, *high);
        if (!figure.target) {
            std::printf("   (no target)\n");
            continue;
        }
        const double target = *figure.target;
        const bool met = figure.higherIsBetter ? median >= target : median <= target;
        std::printf(" %s%6.2fx  %s\n", figure.higherIsBetter ? ">=" : "<=", target,
                    met ? "met" : "MISSED");
    }
}

// Runs every registered benchmark, at least 9 repetitions interleaved at random unless the
// command line says otherwise, and prints the figures.
inline int Main(int argc, char** argv, const std::vector<Figure>& figures) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    auto given = [&](const char* flag) {
        return std::any_of(args.begin(), args.end(),
                           [&](const char* a) { return std::string(a).rfind(flag, 0) == 0; });
    };
    if (!given("--benchmark_repetitions")) args.push_back(repetitions.data());
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    Print(collector, figures);
    benchmark::Shutdown();
    return 0;
}

}  // namespace side_by_side
