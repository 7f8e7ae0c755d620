// What quitting costs the player: the account client sends the balance and a full farm record
// (18 planted plots, four chicken pens) to the local account server and waits for both answers,
// as it does when the app quits. Each save writes the database (balance row and record).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/services/http_client.h"
#include "engine/services/log.h"
#include "game/account/get_api.h"
#include "game/persistence/farm_record_json.h"
#include "harness/server_process.h"

namespace {

LoDatData fullFarm() {
    LoDatData farm;
    farm.isFirst = true;
    farm.slodat = 18;
    farm.slodatkhoa = 12;
    for (int plot = 0; plot < 18; ++plot)
        farm.cayOdatList.push_back({plot, plot % 7, 77760000 + plot * 137});
    for (int pen = 0; pen < 4; ++pen) farm.chuongGaList.push_back({40 + pen, 2 + pen, 77761000});
    farm.typeLand = 2;
    farm.levelCurrentLand = 3;
    return farm;
}

void BM_SaveOnQuit(benchmark::State& state) {
    harness::ServerProcess server;
    if (!server.running()) return state.SkipWithError("velmora-server did not start");
    const std::string id = server.addUser("bench", "bench-pass", 1000);
    eng::Log::setSink([](const eng::LogLine&) {});  // the answers' log lines are not measured
    eng::setHttp(eng::makeCurlHttpClient(15));
    {
        eng::World world;
        GetAPI* api = world.createObject("GetAPI")->addComponent<GetAPI>();
        api->setServerUrl(server.url());
        api->ClickBtnOKLogin("bench", "bench-pass", nullptr);
        eng::http().drain(10);
        if (api->_userID != id) return state.SkipWithError("login failed");
        api->data = fullFarm();
        std::int64_t money = 1000;
        for (auto _ : state) {
            api->_money = ++money;  // a new balance each time, so each save writes a history row
            api->SaveDataToServer();
            if (!eng::http().drain(GetAPI::kQuitSaveWaitSeconds))
                return state.SkipWithError("save not answered in time");
        }
        state.counters["record_bytes"] = static_cast<double>(writeLoDatData(api->data).size());
    }
    eng::setHttp(nullptr);
    eng::Log::setSink({});
}
BENCHMARK(BM_SaveOnQuit)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
