#pragma once
// Benchmarks measure each goal as a ratio against a floor taken in the same run. A goal is
// printed as a line and, when VELMORA_BENCH_GOALS names a file, appended to it as one
// tab-separated row (goal, value, limit, met, spread, load, what was measured) for
// `./velmora bench` to gather into one table. The value is a median over repetitions; the
// spread says how far the repetitions fell apart, the load how busy the machine was.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Half the range of the samples against their median ("±4%"), or "-" for a single sample.
inline std::string spread(const std::vector<double>& v) {
    if (v.size() < 2) return "-";
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    double m = median(v);
    char buf[32];
    std::snprintf(buf, sizeof buf, "±%.0f%% (n=%zu)", m > 0 ? 50.0 * (*hi - *lo) / m : 0.0,
                  v.size());
    return buf;
}

// The one-minute load average and the cores it is shared by.
inline std::string machineLoad() {
    double load = -1;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = -1;
        std::fclose(f);
    }
    char buf[48];
    if (load < 0) return "?";
    std::snprintf(buf, sizeof buf, "%.1f/%d", load, benchmark::CPUInfo::Get().num_cpus);
    return buf;
}

// The goal is met when value <= limit; the value is a ratio ("x") unless a unit is given.
// `samples` are the repetitions the value is the median of (the spread comes from them).
inline void reportGoal(const std::string& goal, double value, double limit,
                       const std::string& measured, const std::string& unit = "x",
                       const std::vector<double>& samples = {}) {
    const bool met = value <= limit;
    const char* u = unit.c_str();
    const std::string sp = spread(samples), load = machineLoad();
    std::printf("goal: %s: %.2f%s (limit %.2f%s) %s; spread %s, load %s; %s\n", goal.c_str(), value,
                u, limit, u, met ? "met" : "NOT met", sp.c_str(), load.c_str(), measured.c_str());
    if (const char* file = std::getenv("VELMORA_BENCH_GOALS"); file && *file) {
        if (std::FILE* out = std::fopen(file, "a")) {
            std::fprintf(out, "%s\t%.2f%s\t<= %.2f%s\t%s\t%s\t%s\t%s\n", goal.c_str(), value, u,
                         limit, u, met ? "met" : "NOT met", sp.c_str(), load.c_str(),
                         measured.c_str());
            std::fclose(out);
        }
    }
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
            if (!run.run_name.threads.empty()) name += "/" + run.run_name.threads;
            double t = cpu_ ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            samples_[name].push_back(t / benchmark::GetTimeUnitMultiplier(run.time_unit));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median seconds per iteration of a benchmark ("BM_Name" or "BM_Name/arg"); 0 if it did
    // not run.
    double seconds(const std::string& name) const { return median(samples(name)); }
    bool has(const std::string& name) const { return seconds(name) > 0; }
    // Seconds per iteration of every repetition, in the order they ran.
    std::vector<double> samples(const std::string& name) const {
        auto it = samples_.find(name);
        return it == samples_.end() ? std::vector<double>{} : it->second;
    }
    // The ratio of two benchmarks for each pair of repetitions (the i-th of each), so the
    // spread of a ratio is that of paired runs rather than of two unrelated medians.
    std::vector<double> pairedRatios(const std::string& over, const std::string& under) const {
        std::vector<double> a = samples(over), b = samples(under), out;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (b[i] > 0) out.push_back(a[i] / b[i]);
        return out;
    }

  private:
    bool cpu_;
    std::map<std::string, std::vector<double>> samples_;
};

inline std::string ms(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f ms", seconds * 1e3);
    return buf;
}

// Reports over/under (medians of paired repetitions) against the limit, when both ran.
inline void reportRatio(const RatioReporter& r, const std::string& goal, const std::string& over,
                        const std::string& under, double limit) {
    if (!r.has(over) || !r.has(under)) return;
    std::vector<double> ratios = r.pairedRatios(over, under);
    reportGoal(goal, median(ratios), limit,
               over + " " + ms(r.seconds(over)) + ", " + under + " " + ms(r.seconds(under)), "x",
               ratios);
}

// argv with `--benchmark_repetitions=N` added unless the caller gave one: goals are medians of
// repetitions. Keep the returned strings alive while benchmark uses argv.
inline std::vector<char*> withRepetitions(int argc, char** argv, int n,
                                          std::vector<std::string>& keep) {
    std::vector<char*> out(argv, argv + argc);
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given |= std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!given) {
        keep.push_back("--benchmark_repetitions=" + std::to_string(n));
        out.push_back(keep.back().data());
    }
    out.push_back(nullptr);
    return out;
}

}  // namespace bench
