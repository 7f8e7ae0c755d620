// A read that fails at login, whatever the way, is never written back as the account's value:
// the real server behind a bad link keeps its balance and farm until the game has read them,
// and what the game earned meanwhile arrives once the retried read succeeds.
#include <gmock/gmock.h>

#include "account_fixture.h"
#include "faulty_link.h"
#include "game/persistence/farm_record_json.h"
#include "game/persistence/player_prefs_controller.h"
#include "harness/server_process.h"

namespace account_test {
namespace {

using harness::ServerProcess;

constexpr std::int64_t kStoredMoney = 970;
constexpr int kEarned = 30;

LoDatData withPlots(LoDatData farm, int opened) {
    farm.slodat += opened;
    return farm;
}

class LinkFixture : public AccountFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        id = server.addUser("lan", "lan-pass", kStoredMoney);
        ASSERT_EQ(server.get("/api/data?id=" + id +
                             "&data=" + eng::escapeQueryValue(writeLoDatData(fullFarm()))),
                  "ok");
        link = std::make_unique<FaultyLink>(server.port());
        api->setServerUrl(link->url());
        prefs = world.createObject("Prefs")->addComponent<PlayerPrefsController>();
    }
    void TearDown() override {
        AccountFixture::TearDown();
        link.reset();
    }
    std::int64_t serverMoney() const { return std::stoll(server.get("/api/user?id=" + id)); }
    std::string serverRecord() const { return server.get("/api/data?id=" + id); }
    // Play earns coins and opens a plot, then the app goes to the background.
    void playAndPause() {
        prefs->addCoin(kEarned);
        api->data.slodat += 1;
        eng::notifyLifecycle(eng::Lifecycle::Paused);
        ASSERT_TRUE(eng::http().drain(30));
    }
    // Runs the world with the network answering between frames, as the app's loop does.
    void runFor(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) {
            world.run(0.25f);
            ASSERT_TRUE(eng::http().drain(30));
        }
    }
    void waitForRetry() { runFor(GetAPI::kFirstRetrySeconds + 0.25f); }

    ServerProcess server;
    std::unique_ptr<FaultyLink> link;
    PlayerPrefsController* prefs = nullptr;
    std::string id;
};

struct FailedRead {
    const char* name;
    Call call;  // BalanceRead or RecordRead
    Fault fault;
    friend void PrintTo(const FailedRead& c, std::ostream* out) { *out << c.name; }
};

class FailedReadTest : public LinkFixture, public ::testing::WithParamInterface<FailedRead> {};

TEST_P(FailedReadTest, NothingUnreadIsWrittenAndTheRetryCatchesUp) {
    const FailedRead& c = GetParam();
    const bool balanceFails = c.call == Call::BalanceRead;
    // A silent server is waited for as long as the time-out: a short one keeps the case quick.
    if (c.fault.kind == Fault::Silence)
        eng::setHttp(eng::makeCurlHttpClient(4, GetAPI::kMaxAnswerBytes));
    link->script(c.call, {c.fault});
    login("lan", "lan-pass");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].success);
    EXPECT_EQ(api->connected(), !balanceFails);
    EXPECT_EQ(api->recordRead(), balanceFails);
    if (balanceFails) {
        // Not connected: nothing to spend, and the label says so instead of a number.
        EXPECT_EQ(prefs->getCoin(), 0);
        EXPECT_FALSE(prefs->coinsKnown());
        prefs->exceptCoin(10);
        EXPECT_EQ(api->_money, 0);
    }

    playAndPause();
    EXPECT_EQ(serverMoney(), balanceFails ? kStoredMoney : kStoredMoney + kEarned);
    EXPECT_EQ(serverRecord(), writeLoDatData(withPlots(fullFarm(), balanceFails ? 1 : 0)))
        << "the farm was written from a record that was never read";

    // The player goes on to the farm meanwhile: the retry belongs to the client, not the scene.
    world.registerScene("GamePlay", [](eng::World&) {});
    ASSERT_TRUE(world.loadSceneNow("GamePlay"));
    prefs = world.createObject("Prefs")->addComponent<PlayerPrefsController>();  // the farm's
    waitForRetry();
    EXPECT_TRUE(api->connected());
    EXPECT_TRUE(api->recordRead());
    playAndPause();
    EXPECT_EQ(serverMoney(), kStoredMoney + 2 * kEarned);
    // A plot opened on the unread record is not the account's; the one opened after is.
    EXPECT_EQ(serverRecord(), writeLoDatData(withPlots(fullFarm(), balanceFails ? 2 : 1)));
}

const std::string kFarmJson = writeLoDatData(fullFarm());

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedReadTest,
    ::testing::Values(
        FailedRead{"Balance500", Call::BalanceRead, Fault::answer(500, "boom")},
        FailedRead{"Balance404", Call::BalanceRead, Fault::answer(404, "no such page")},
        FailedRead{"BalanceTimeout", Call::BalanceRead, Fault::silence()},
        FailedRead{"BalanceNotANumber", Call::BalanceRead, Fault::answer(200, "<html>")},
        FailedRead{"BalanceEmpty", Call::BalanceRead, Fault::answer(200, "")},
        FailedRead{"BalanceDropped", Call::BalanceRead, Fault::drop()},
        FailedRead{"BalanceCut", Call::BalanceRead, Fault::cut("970")},
        FailedRead{"Record500", Call::RecordRead, Fault::answer(500, "boom")},
        FailedRead{"Record404", Call::RecordRead, Fault::answer(404, "no such page")},
        FailedRead{"RecordTimeout", Call::RecordRead, Fault::silence()},
        FailedRead{"RecordOversized", Call::RecordRead,
                   Fault::answer(200, std::string(GetAPI::kMaxAnswerBytes + 1, ' '))},
        FailedRead{"RecordMalformed", Call::RecordRead, Fault::answer(200, R"({"slodat":)")},
        FailedRead{"RecordNotAnObject", Call::RecordRead, Fault::answer(200, "[1,2,3]")},
        FailedRead{"RecordCut", Call::RecordRead, Fault::cut(kFarmJson)},
        FailedRead{"RecordDropped", Call::RecordRead, Fault::drop()}),
    [](const auto& info) { return info.param.name; });

// An account without a record answers null: that is a read, and the new farm is written.
TEST_F(LinkFixture, AnAccountWithoutARecordGetsItsFirstFarm) {
    const std::string fresh = server.addUser("moi", "moi-pass", 5);
    login("moi", "moi-pass");
    EXPECT_TRUE(api->recordRead());
    api->data = fullFarm();
    eng::notifyLifecycle(eng::Lifecycle::Paused);
    ASSERT_TRUE(eng::http().drain(30));
    EXPECT_EQ(server.get("/api/data?id=" + fresh), kFarmJson);
}

// The server no longer knows the login (a newer login elsewhere replaced it): the game stops
// writing, refuses spending and asks for a login, instead of taking the answer for a balance.
TEST_F(LinkFixture, AReplacedLoginWritesNothingMoreAndAsksForALogin) {
    login("lan", "lan-pass");
    link->script(Call::BalanceWrite, {Fault::answer(404, "unknown id")});
    playAndPause();
    EXPECT_TRUE(api->needsLogin());
    EXPECT_FALSE(api->connected());
    EXPECT_EQ(prefs->getCoin(), 0);
    const auto before = link->calls().size();
    playAndPause();
    api->RefeshData();
    ASSERT_TRUE(eng::http().drain(30));
    EXPECT_EQ(link->calls().size(), before);
    EXPECT_EQ(serverMoney(), kStoredMoney);
    // Logging in again brings what could not be written.
    login("lan", "lan-pass");
    EXPECT_FALSE(api->needsLogin());
    eng::notifyLifecycle(eng::Lifecycle::Paused);
    ASSERT_TRUE(eng::http().drain(30));
    EXPECT_EQ(serverMoney(), kStoredMoney + 2 * kEarned);
}

// Reads that keep failing are retried with longer and longer waits, and a quit in the middle
// writes nothing.
TEST_F(LinkFixture, AServerThatStaysDownIsNeverWrittenAndRetriedLessOften) {
    link->script(Call::BalanceRead, std::vector<Fault>(8, Fault::answer(503, "down")));
    link->script(Call::RecordRead, std::vector<Fault>(8, Fault::answer(503, "down")));
    login("lan", "lan-pass");
    runFor(2 + 4 + 8 + 0.5f);  // retries after 2, 4 and 8 seconds
    const auto calls = link->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Call::BalanceRead), 4);
    EXPECT_FALSE(api->connected());
    prefs->addCoin(kEarned);
    eng::notifyLifecycle(eng::Lifecycle::Quitting);
    EXPECT_EQ(serverMoney(), kStoredMoney);
    EXPECT_EQ(serverRecord(), kFarmJson);
    for (Call call : link->calls()) {
        EXPECT_NE(call, Call::BalanceWrite);
        EXPECT_NE(call, Call::RecordWrite);
    }
}

}  // namespace
}  // namespace account_test
