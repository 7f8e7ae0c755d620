// Loopback throughput of the account server's hot requests against floors on the same HTTP
// front with the same limits. The bare floor answers "ok" without routing or storage, over one
// kept-alive connection (the record write's floor is sent the same record, so the front parses
// a query of the same size for both). The query floor runs the balance read's own SQLite query
// on the same database (one connection per thread, nothing else) and is asked by several
// connections at once, as the server is: the loopback round trip no longer hides the server's
// own work. Goal: the server keeps at least half its floor's throughput on every path.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "bench/support/goals.h"
#include "server/account_server.h"
#include "server/account_service.h"
#include "server/account_store.h"
#include "server/http_daemon.h"
#include "server/password_hash.h"
#include "server/query_parser.h"

namespace as = account_server;

namespace {

constexpr int kIterations = 5000;

// A farm with 18 planted plots and a few chicken pens, as the game writes it.
std::string farmRecord() {
    std::string crops;
    for (int plot = 0; plot < 18; ++plot) {
        if (!crops.empty()) crops += ',';
        crops += "{\"idOdat\":" + std::to_string(plot) + ",\"idCay\":" + std::to_string(plot % 7) +
                 ",\"timeStart\":" + std::to_string(27300000 + plot * 137) + "}";
    }
    std::string pens;
    for (int pen = 0; pen < 4; ++pen) {
        if (!pens.empty()) pens += ',';
        pens += "{\"idChuong\":" + std::to_string(40 + pen) +
                ",\"soGa\":" + std::to_string(pen + 2) +
                ",\"timeStart\":" + std::to_string(27301000 + pen) + "}";
    }
    return "{\"isFirst\":true,\"nameLoDat\":\"\",\"slodat\":24,\"slodatkhoa\":18,\"cayOdatList\":"
           "[" +
           crops + "],\"chuongGaList\":[" + pens + "],\"typeLand\":1,\"levelCurrentLand\":2}";
}

class BareApp final : public as::HttpApp {
  public:
    as::RequestKind classify(const as::HttpRequest&) const override { return {}; }
    as::HttpResponse handle(const as::HttpRequest&) override {
        as::HttpResponse response;
        response.body = "ok";
        return response;
    }
};

// The balance read's query on the same database, answered as the server answers it: the money.
class QueryApp final : public as::HttpApp {
  public:
    explicit QueryApp(std::filesystem::path db) : db_(std::move(db)) {}
    as::RequestKind classify(const as::HttpRequest&) const override { return {}; }
    as::HttpResponse handle(const as::HttpRequest& request) override {
        thread_local Connection c(db_);
        as::HttpResponse response;
        const std::string& token = request.params.first("id");
        sqlite3_reset(c.query);
        sqlite3_bind_text(c.query, 1, token.data(), static_cast<int>(token.size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(c.query) == SQLITE_ROW) {
            response.body = std::to_string(sqlite3_column_int64(c.query, 2));
        } else {
            response.status = 404;
        }
        return response;
    }

  private:
    struct Connection {
        explicit Connection(const std::filesystem::path& file) {
            sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
            sqlite3_prepare_v2(db,
                               "SELECT id, user_name, money, referral_code FROM accounts WHERE "
                               "token = ?1",
                               -1, &query, nullptr);
        }
        ~Connection() {
            sqlite3_finalize(query);
            sqlite3_close(db);
        }
        sqlite3* db = nullptr;
        sqlite3_stmt* query = nullptr;
    };
    std::filesystem::path db_;
};

// Runs a server on a loopback port for the whole benchmark process.
class Running {
  public:
    explicit Running(std::function<void()> run) : thread_(std::move(run)) {}
    ~Running() { thread_.join(); }

  private:
    std::thread thread_;
};

struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<as::AccountStore> store;
    std::unique_ptr<as::AccountService> accounts;
    std::unique_ptr<as::AccountServer> server;
    BareApp bare;
    std::unique_ptr<QueryApp> query;
    std::unique_ptr<as::HttpDaemon> floor, queryFloor;
    int serverPort = 0;
    int floorPort = 0;
    int queryFloorPort = 0;
    std::string token;
    std::string recordWrite;
    std::unique_ptr<Running> serverThread;

    Fixture() {
        as::initCrypto();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        store = std::make_unique<as::AccountStore>(dir / "accounts.sqlite");
        accounts = std::make_unique<as::AccountService>(*store, 500);
        token = accounts->registerAccount("bench", "bench password").token;
        as::ServerOptions options;
        options.port = 0;
        options.logRequests = false;
        server = std::make_unique<as::AccountServer>(*accounts, options);
        serverPort = server->bind();

        as::DaemonOptions floorOptions;
        floorOptions.logRequests = false;
        floor = std::make_unique<as::HttpDaemon>(bare, floorOptions);
        floorPort = floor->start();
        query = std::make_unique<QueryApp>(dir / "accounts.sqlite");
        queryFloor = std::make_unique<as::HttpDaemon>(*query, floorOptions);
        queryFloorPort = queryFloor->start();

        const std::string record = farmRecord();
        recordWrite = "/api/data?id=" + token + "&data=" + as::encodeQueryValue(record);
        std::printf("record: %zu bytes of JSON, %zu bytes as a query value\n", record.size(),
                    recordWrite.size());

        serverThread = std::make_unique<Running>([this] { server->run(); });
        while (!server->isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~Fixture() {
        server->stop();
        floor->stop();
        queryFloor->stop();
        serverThread.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

Fixture* fixture = nullptr;

void requestLoop(benchmark::State& state, int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    for (auto _ : state) {
        auto result = client.Get(path);
        if (!result || result->status != 200) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(result->body.data());
    }
    client.stop();
    state.SetItemsProcessed(state.iterations());
}

void BM_BareHandlerFloor(benchmark::State& state) {
    requestLoop(state, fixture->floorPort, "/fixed");
}

void BM_RecordWriteFloor(benchmark::State& state) {
    requestLoop(state, fixture->floorPort, fixture->recordWrite);
}

void BM_BalanceRead(benchmark::State& state) {
    requestLoop(state, fixture->serverPort, "/api/user?id=" + fixture->token);
}

void BM_RecordWrite(benchmark::State& state) {
    requestLoop(state, fixture->serverPort, fixture->recordWrite);
}

void BM_BalanceQueryFloor(benchmark::State& state) {
    requestLoop(state, fixture->queryFloorPort, "/api/user?id=" + fixture->token);
}

// Several players at once, each on a kept-alive connection of its own.
constexpr int kConnections = 8;

BENCHMARK(BM_BareHandlerFloor)
    ->Iterations(kIterations)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordWriteFloor)
    ->Iterations(kIterations)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BalanceRead)->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordWrite)->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BalanceQueryFloor)
    ->Iterations(kIterations / kConnections)
    ->Threads(kConnections)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BalanceRead)
    ->Iterations(kIterations / kConnections)
    ->Threads(kConnections)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Time per request against its floor: at most twice (at least half the throughput).
// With threads the time per iteration is the wall time over every connection's requests.
void reportPath(const bench::RatioReporter& r, const char* goal, const std::string& ours,
                const std::string& floor) {
    if (!r.has(ours) || !r.has(floor)) return;
    double o = r.seconds(ours), f = r.seconds(floor);
    char measured[128];
    std::snprintf(measured, sizeof measured, "ours %.0f requests/s, floor %.0f requests/s", 1 / o,
                  1 / f);
    const std::vector<double> ratios = r.pairedRatios(ours, floor);
    bench::reportGoal(goal, bench::median(ratios), 2.0, measured, "x", ratios);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> keep;
    std::vector<char*> args = bench::withRepetitions(argc, argv, 3, keep);
    int n = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    Fixture shared;
    fixture = &shared;
    bench::RatioReporter reporter(false);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reportPath(reporter, "server balance read / bare handler", "BM_BalanceRead",
               "BM_BareHandlerFloor");
    reportPath(reporter, "server record write / bare handler, same query", "BM_RecordWrite",
               "BM_RecordWriteFloor");
    const std::string threads = "/threads:" + std::to_string(kConnections);
    reportPath(reporter, "server balance read / same SQLite query, 8 connections",
               "BM_BalanceRead" + threads, "BM_BalanceQueryFloor" + threads);
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
