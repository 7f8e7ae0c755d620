// Our store's writes against the bare SQLite floor: an upsert with a prepared statement in its
// own transaction, on a file set up the same way (WAL, synchronous=NORMAL). Prints ours / bare.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/kv_store.h"

namespace {

// The first 64 writes of a run on a new file insert rows; from then on each write updates one that
// exists.
constexpr int kKeys = 64;
// Seven texts against 64 keys: every write changes its row. SQLite skips writing a row whose
// new value equals the old one, which would measure nothing.
constexpr int kTexts = 7;

std::vector<std::string> makeTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i)
        texts.push_back("Nông trại của Lan, cấp " + std::to_string(10 + i));
    return texts;
}

// Keys and texts are built before the timed loops, so making the strings is not part of the time
// per write.
std::vector<std::string> makeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

// A directory of its own for each benchmark run, deleted with everything in it. Declare it before
// the store that uses it, so that the store is destroyed, and its files closed, first.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX");
        // mkdtemp replaces the X's in the string itself, which is why it gets the writable buffer
        // and why path_ is set only afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// The floor: what any store on SQLite has to pay for one durable write.
class BareUpsert {
  public:
    // Statements are prepared once here, so the loop pays for running them and not for parsing
    // SQL. One that cannot be prepared stays null, and run() then aborts at the first write.
    explicit BareUpsert(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // WITHOUT ROWID keeps the row in the primary key's own tree, so an upsert has a single
        // tree to change.
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                     " WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "BEGIN", -1, &begin_, nullptr);
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT (key)"
                           " DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &upsert_, nullptr);
    }
    ~BareUpsert() {
        // Statements go before the connection, because sqlite3_close refuses to close while any of
        // them is left. Finalizing a null statement does nothing.
        for (sqlite3_stmt* statement : {begin_, commit_, upsert_}) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    // Binds the value, then leaves the key, the kind and the transaction to write(). The kind
    // passed on is 1 here and 3 for strings.
    void setInt(const std::string& key, int value) {
        sqlite3_bind_int64(upsert_, 3, value);
        write(key, 1);
    }
    void setString(const std::string& key, const std::string& value) {
        // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so the string must
        // live until the upsert has run. It does, as write() steps the statement before this call
        // returns. The length is in bytes, not letters.
        sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        write(key, 3);
    }

  private:
    // The value must already be bound as parameter 3. Resetting a statement keeps its bindings, so
    // all three are set anew for each write.
    void write(const std::string& key, int kind) {
        run(begin_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, kind);
        run(upsert_);
        run(commit_);
    }
    static void run(sqlite3_stmt* statement) {
        // None of these statements returns rows, so anything but SQLITE_DONE is an error, and
        // stopping is better than timing writes that failed. The reset makes the statement ready
        // for its next run.
        if (sqlite3_step(statement) != SQLITE_DONE) std::abort();
        sqlite3_reset(statement);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void KvSetInt_Ours(benchmark::State& state) {
    ScratchDir dir;
    auto store = eng::openSqliteStore(dir.file("ours.db"));
    const auto keys = makeKeys();
    int i = 0;
    for (auto _ : state) {
        // The value is the running count, so a key never gets the same number twice in a row: key0
        // receives 0, then 64, then 128.
        store->setInt(keys[i % kKeys], i);
        ++i;
    }
}

void KvSetInt_Bare(benchmark::State& state) {
    ScratchDir dir;
    BareUpsert bare(dir.file("bare.db"));
    const auto keys = makeKeys();
    int i = 0;
    for (auto _ : state) {
        bare.setInt(keys[i % kKeys], i);
        ++i;
    }
}

void KvSetString_Ours(benchmark::State& state) {
    ScratchDir dir;
    auto store = eng::openSqliteStore(dir.file("ours.db"));
    const auto keys = makeKeys();
    const auto texts = makeTexts();
    int i = 0;
    for (auto _ : state) {
        // As 64 % 7 is 1, each return to a key brings the next text: key0 gets text 0 at i = 0,
        // text 1 at i = 64 and text 2 at i = 128.
        store->setString(keys[i % kKeys], texts[i % kTexts]);
        ++i;
    }
}

void KvSetString_Bare(benchmark::State& state) {
    ScratchDir dir;
    BareUpsert bare(dir.file("bare.db"));
    const auto keys = makeKeys();
    const auto texts = makeTexts();
    int i = 0;
    for (auto _ : state) {
        bare.setString(keys[i % kKeys], texts[i % kTexts]);
        ++i;
    }
}

// The function names are the keys main() looks up: an operation plus _Ours or _Bare. Rename one
// and its ratio line silently disappears.
BENCHMARK(KvSetInt_Ours);
BENCHMARK(KvSetInt_Bare);
BENCHMARK(KvSetString_Ours);
BENCHMARK(KvSetString_Bare);

// Prints as usual and keeps each benchmark's times per write (one per repetition) for the
// ratio lines.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    // Colour is used only on a terminal, so output sent to a file or pipe has no escape codes.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration) {
                // function_name leaves out the suffixes for repetitions and the like, so all
                // repetitions of a benchmark collect under one key.
                nanoseconds_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            } else if (run.aggregate_name == "median") {
                // With --benchmark_report_aggregates_only the repetitions themselves never come.
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prefers the median the library reported and otherwise takes it from the kept times. Empty
    // when the benchmark did not run, for example because a filter left it out.
    std::optional<double> median(const std::string& name) const {
        if (const auto reported = medians_.find(name); reported != medians_.end()) {
            return reported->second;
        }
        const auto found = nanoseconds_.find(name);
        if (found == nanoseconds_.end() || found->second.empty()) return std::nullopt;
        // A copy, because nth_element reorders what it works on. For an even count this gives the
        // upper of the two middle values: with four times, the third smallest.
        std::vector<double> times = found->second;
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    }

  private:
    std::map<std::string, std::vector<double>> nanoseconds_;
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so whatever is left is a mistake on the command
    // line.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const std::string operation : {"KvSetInt", "KvSetString"}) {
        const auto ours = reporter.median(operation + "_Ours");
        const auto bare = reporter.median(operation + "_Bare");
        if (!ours || !bare) continue;
        // 12000 ns against 10000 ns gives 1.20 and "ok"; 14000 ns gives 1.40 and "OVER". The
        // verdict is only printed, and the exit status is 0 either way.
        const double ratio = *ours / *bare;
        std::printf("%s: ours %.0f ns, bare upsert %.0f ns, ratio %.2f (target <= 1.30) %s\n",
                    operation.c_str(), *ours, *bare, ratio, ratio <= 1.3 ? "ok" : "OVER");
    }
    return 0;
}
