// The account server on PostgreSQL with one and with two instances, against the server on
// SQLite in the same run: throughput and p99 latency of the balance read and the record write,
// each instance a real velmora-server process. The same clients (one kept-alive connection and
// one account each, split evenly across the instances) drive every configuration for the same
// time. Goal: two instances on one database serve at least 1.6 times what one serves.
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/goals.h"
#include "harness/child_process.h"
#include "harness/postgres_cluster.h"
#include "harness/temp_dir.h"
#include "server/query_parser.h"

namespace {

using Clock = std::chrono::steady_clock;

// This is also the number of accounts in each database and the length of the per-client vectors in
// drive(). With two instances, c % 2 gives eight clients to each.
constexpr int kClients = 16;
// Answers that arrive in this time are thrown away, so opening the connections and the first
// requests do not weigh on the figures.
constexpr auto kWarmUp = std::chrono::milliseconds(300);
constexpr auto kMeasured = std::chrono::seconds(2);

// A farm with 18 planted plots and a few pens, about the size the game writes.
std::string farmRecord() {
    std::string crops;
    for (int plot = 0; plot < 18; ++plot) {
        if (!crops.empty()) crops += ',';
        // The numbers only have to vary from plot to plot. Plot 17 gets idCay 17 % 7 = 3 and
        // timeStart 27300000 + 17 * 137 = 27302329.
        crops += "{\"idOdat\":" + std::to_string(plot) + ",\"idCay\":" + std::to_string(plot % 7) +
                 ",\"timeStart\":" + std::to_string(27300000 + plot * 137) + "}";
    }
    return "{\"isFirst\":true,\"slodat\":24,\"slodatkhoa\":18,\"cayOdatList\":[" + crops +
           "],\"chuongGaList\":[],\"typeLand\":1,\"levelCurrentLand\":2}";
}

// Owns one server process: the constructor starts it and waits until it names its port, the
// destructor stops it and waits for its exit. port() stays 0 if the server never announced one.
class Instance {
  public:
    Instance(const std::filesystem::path& dir, const std::string& name, const std::string& db) {
        out_ = dir / (name + ".out");
        // Port 0 lets the system choose a free port, so two instances can run side by side. The
        // number chosen is then read from the server's output.
        pid_ = harness::spawnProcess(VELMORA_SERVER_BINARY, {"--port", "0", "--db", db}, out_,
                                     dir / (name + ".err"));
        const std::string prefix = "listening on 127.0.0.1:";
        // At most 3000 looks with 5 ms between them, so the wait gives up after about 15 seconds.
        for (int i = 0; i < 3000 && port_ == 0; ++i) {
            const std::string line = harness::readFile(out_);
            // The file may be read while the server is still writing it. Waiting for the newline
            // keeps a port cut short, such as 43 of 43211, from being taken as the whole number.
            if (line.find('\n') != std::string::npos && line.starts_with(prefix)) {
                port_ = std::stoi(line.substr(prefix.size()));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~Instance() {
        // The check matters because kill() with pid -1 would signal every process this user may
        // signal. Waiting for the exit keeps the old server from running on into the next
        // configuration.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            harness::waitExit(pid_);
        }
    }
    int port() const { return port_; }

  private:
    std::filesystem::path out_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// Runs the server binary's own "user add" command to its end and takes what it printed, without
// the trailing newlines, as the account's token. An empty string means the command could not be
// started or exited with an error.
std::string addUser(const std::filesystem::path& dir, const std::string& db, int i) {
    const pid_t pid = harness::spawnProcess(
        VELMORA_SERVER_BINARY,
        {"user", "add", "player" + std::to_string(i), "bench password", "--db", db},
        dir / "user.out", dir / "user.err");
    if (pid < 0 || harness::waitExit(pid) != 0) return {};
    std::string token = harness::readFile(dir / "user.out");
    while (!token.empty() && token.back() == '\n') token.pop_back();
    return token;
}

// All three cover the measured window only. Failed requests are counted apart and enter neither
// the rate nor the p99.
struct Figures {
    double perSecond = 0;
    double p99Ms = 0;
    long failed = 0;
};

// Every client sends its request as fast as it is answered, to the instance it is given.
Figures drive(const std::vector<int>& ports, const std::vector<std::string>& tokens, bool write) {
    // Encoded because the record travels inside the query string of a GET, and static because it
    // is the same for every call, so the work is done once.
    static const std::string record = account_server::encodeQueryValue(farmRecord());
    std::atomic<bool> measuring{false};
    std::atomic<bool> done{false};
    // Each thread writes only to its own element, so no lock is needed. The elements are read
    // after the threads are joined.
    std::vector<std::vector<double>> latencies(kClients);
    std::vector<long> failures(kClients, 0);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // c is captured by value because the loop goes on changing it while the threads run. The
        // references stay valid because drive() joins every thread before it returns.
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", ports[c % ports.size()]);
            client.set_keep_alive(true);
            const std::string path = write ? "/api/data?id=" + tokens[c] + "&data=" + record
                                           : "/api/user?id=" + tokens[c];
            while (!done) {
                const auto start = Clock::now();
                auto answer = client.Get(path.c_str());
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                // Tested after the answer, so a request begun in the warm-up but answered inside
                // the window counts, while one still under way when the window closes does not.
                if (!measuring) continue;
                if (!answer || answer->status != 200) {
                    ++failures[c];
                } else {
                    latencies[c].push_back(ms);
                }
            }
        });
    }
    std::this_thread::sleep_for(kWarmUp);
    measuring = true;
    const auto start = Clock::now();
    std::this_thread::sleep_for(kMeasured);
    measuring = false;
    // The real length of the window is used for the rate, since the sleep may last longer than the
    // two seconds asked for.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A client looks at this flag only between requests, so the joins below wait for the last
    // answers.
    done = true;
    for (auto& t : clients) t.join();
    std::vector<double> all;
    Figures figures;
    for (int c = 0; c < kClients; ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        figures.failed += failures[c];
    }
    std::sort(all.begin(), all.end());
    figures.perSecond = static_cast<double>(all.size()) / seconds;
    // With 1000 sorted latencies the index is 990, the 991st smallest. With no successful request
    // p99Ms stays 0.
    if (!all.empty()) figures.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return figures;
}

struct Setup {
    const char* name;
    std::string db;
    int instances;
};

}  // namespace

int main() {
    const auto dir = harness::makeTempDir("velmora-bench-shared");
    harness::PostgresCluster cluster({.durable = true});
    const std::string sqlite = (dir / "accounts.sqlite").string();
    // The order matters: results is filled in it and read back by index below. Both PostgreSQL
    // entries use the same database, so one set of tokens serves them both.
    const Setup setups[] = {
        {"sqlite, one instance", sqlite, 1},
        {"postgres, one instance", cluster.uri(), 1},
        {"postgres, two instances", cluster.uri(), 2},
    };
    std::vector<std::string> sqliteTokens, postgresTokens;
    for (int i = 0; i < kClients; ++i) {
        sqliteTokens.push_back(addUser(dir, sqlite, i));
        postgresTokens.push_back(addUser(dir, cluster.uri(), i));
    }
    Figures results[3][2];
    int index = 0;
    for (const Setup& setup : setups) {
        // Declared inside the loop so that the servers of one configuration are stopped before
        // those of the next are started.
        std::vector<std::unique_ptr<Instance>> instances;
        std::vector<int> ports;
        for (int i = 0; i < setup.instances; ++i) {
            instances.push_back(
                std::make_unique<Instance>(dir, "instance" + std::to_string(i), setup.db));
            ports.push_back(instances.back()->port());
        }
        const auto& tokens = setup.db == sqlite ? sqliteTokens : postgresTokens;
        for (int write = 0; write < 2; ++write) {
            Figures& f = results[index][write];
            f = drive(ports, tokens, write == 1);
            std::printf("%-26s %-13s %8.0f requests/s  p99 %6.2f ms  %ld failed\n", setup.name,
                        write ? "record write" : "balance read", f.perSecond, f.p99Ms, f.failed);
        }
        ++index;
    }
    const char* requests[2] = {"balance read", "record write"};
    // If one instance serves 1000/s and two serve 1700/s, the share is 0.59 and meets the limit of
    // 1 / 1.6 = 0.625; at 1500/s it is 0.67 and misses. The floor of 1.0 under the divisor avoids
    // a division by zero when two instances answered nothing.
    for (int write = 0; write < 2; ++write) {
        const Figures& lite = results[0][write];
        const Figures& one = results[1][write];
        const Figures& two = results[2][write];
        char measured[200];
        std::snprintf(measured, sizeof measured,
                      "two %.0f/s p99 %.2f ms, one %.0f/s p99 %.2f ms, sqlite %.0f/s p99 %.2f ms; "
                      "two/one %.2fx, one/sqlite %.2fx",
                      two.perSecond, two.p99Ms, one.perSecond, one.p99Ms, lite.perSecond,
                      lite.p99Ms, two.perSecond / one.perSecond, one.perSecond / lite.perSecond);
        // Met when two instances serve at least 1.6 times one: one's share at most 1 / 1.6.
        bench::reportGoal(std::string("postgres ") + requests[write] + ": one instance / two",
                          one.perSecond / std::max(two.perSecond, 1.0), 1 / 1.6, measured);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
