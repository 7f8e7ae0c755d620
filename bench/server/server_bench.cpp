// Loopback throughput of the account server's hot requests against a bare HTTP handler.
// Each request goes over one kept-alive connection; the ratio shows what the server adds. The
// floor is the same HTTP front with the same limits, answering "ok" without routing or storage;
// the record write's floor is sent the same record, so the front parses a query of the same
// size for both. Goal: the server keeps at least half its floor's throughput on both paths.
#include <benchmark/benchmark.h>
#include <httplib.h>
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
    std::unique_ptr<as::HttpDaemon> floor;
    int serverPort = 0;
    int floorPort = 0;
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

// Time per request against its floor: at most twice (at least half the throughput).
void reportPath(const bench::RatioReporter& r, const char* goal, const char* ours,
                const char* floor) {
    if (!r.has(ours) || !r.has(floor)) return;
    double o = r.seconds(ours), f = r.seconds(floor);
    char measured[128];
    std::snprintf(measured, sizeof measured, "ours %.0f requests/s, floor %.0f requests/s", 1 / o,
                  1 / f);
    bench::reportGoal(goal, o / f, 2.0, measured);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture shared;
    fixture = &shared;
    bench::RatioReporter reporter(false);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reportPath(reporter, "server balance read / bare handler", "BM_BalanceRead",
               "BM_BareHandlerFloor");
    reportPath(reporter, "server record write / bare handler, same query", "BM_RecordWrite",
               "BM_RecordWriteFloor");
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
