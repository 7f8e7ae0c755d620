#pragma once
// Benchmarks measure each goal as a ratio against a floor taken in the same run. A goal is
// printed as a line and, when VELMORA_BENCH_GOALS names a file, appended to it as one
// tab-separated row (goal, ratio, limit, met, what was measured) for `./velmora bench` to
// gather into one table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The goal is met when value <= limit; the value is a ratio ("x") unless a unit is given.
inline void reportGoal(const std::string& goal, double value, double limit,
                       const std::string& measured, const std::string& unit = "x") {
    const bool met = value <= limit;
    const char* u = unit.c_str();
    std::printf("goal: %s: %.2f%s (limit %.2f%s) %s; %s\n", goal.c_str(), value, u, limit, u,
                met ? "met" : "NOT met", measured.c_str());
    if (const char* file = std::getenv("VELMORA_BENCH_GOALS"); file && *file) {
        if (std::FILE* out = std::fopen(file, "a")) {
            std::fprintf(out, "%s\t%.2f%s\t<= %.2f%s\t%s\t%s\n", goal.c_str(), value, u, limit, u,
                         met ? "met" : "NOT met", measured.c_str());
            std::fclose(out);
        }
    }
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Keeps each benchmark's seconds per iteration so ratios can be printed at the end. With
// --benchmark_repetitions the median of the repetitions counts, never the spread figures.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // cpu: compare CPU time (single-threaded work on a loaded machine), else wall time.
    explicit RatioReporter(bool cpu) : cpu_(cpu) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            double t = cpu_ ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            samples_[name].push_back(t / benchmark::GetTimeUnitMultiplier(run.time_unit));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median seconds per iteration of a benchmark ("BM_Name" or "BM_Name/arg"); 0 if it did
    // not run.
    double seconds(const std::string& name) const {
        auto it = samples_.find(name);
        return it == samples_.end() ? 0 : median(it->second);
    }
    bool has(const std::string& name) const { return seconds(name) > 0; }

  private:
    bool cpu_;
    std::map<std::string, std::vector<double>> samples_;
};

inline std::string ms(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f ms", seconds * 1e3);
    return buf;
}

}  // namespace bench
