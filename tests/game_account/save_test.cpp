// Saving balance and record: when something is sent, what reaches the server, the order of a
// refresh after a save, and the save when the app quits.
#include <gmock/gmock.h>

#include "account_fixture.h"
#include "engine/services/system_services.h"
#include "game/persistence/farm_record_json.h"
#include "game/shell/thanks.h"
#include "harness/server_process.h"
#include "scripted_server.h"

namespace account_test {

using harness::ServerProcess;

namespace {

class SaveTest : public AccountFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        api->setServerUrl(server.url());
        id = server.addUser("hoa", "hoa-pass", 500);
        ASSERT_FALSE(id.empty());
        login("hoa", "hoa-pass");
        ASSERT_EQ(api->_money, 500);
    }
    std::string serverMoney() const { return server.get("/api/user?id=" + id); }
    std::string serverRecord() const { return server.get("/api/data?id=" + id); }

    ServerProcess server;
    std::string id;
};

TEST_F(SaveTest, RecordArrivesByteForByte) {
    LoDatData farm = fullFarm();
    // Characters a query cannot carry as they are, '+' (which the server reads as a space
    // unless encoded), and UTF-8.
    farm.nameLoDat = R"(Ô đất "A+B" 50% & =?#/\ xanh)";
    api->data = farm;
    api->_money = 1999;
    api->SaveDataToServer();
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_EQ(serverRecord(), writeLoDatData(farm));
    EXPECT_EQ(serverMoney(), "1999");
    EXPECT_TRUE(logged("Response: update money ok"));
    EXPECT_TRUE(logged("Response: ok"));
}

// A farm whose record is close to 64 KiB travels in the query and comes back whole.
TEST_F(SaveTest, ALargeFarmIsSavedAndReadBack) {
    LoDatData farm = fullFarm();
    farm.nameLoDat = "Nông trại của Lan";
    for (int plot = 18; writeLoDatData(farm).size() < 60 * 1024;) {
        for (const int end = plot + 20; plot < end; ++plot)
            farm.cayOdatList.push_back({plot, plot % 7, 77760000 + plot});
    }
    farm.slodat = static_cast<int>(farm.cayOdatList.size());
    ASSERT_LE(writeLoDatData(farm).size(), 64u * 1024);
    api->data = farm;
    api->SaveDataToServer();
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_TRUE(logged("Response: ok"));
    EXPECT_TRUE(serverRecord() == writeLoDatData(farm));  // not printed: 60 KiB each
    api->data = LoDatData{};
    api->RefeshData();
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_TRUE(api->data == farm);
}

TEST_F(SaveTest, EmptyFarmSendsOnlyTheBalance) {
    api->_money = 321;
    api->data.slodat = 0;
    api->data.isFirst = true;
    api->SaveDataToServer();
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_EQ(serverMoney(), "321");
    EXPECT_EQ(serverRecord(), "null");
}

TEST_F(SaveTest, NegativeBalanceOnTheWire) {
    api->_money = -42;
    api->UpdateMoney(api->_money);
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_EQ(serverMoney(), "-42");
}

TEST_F(SaveTest, RefreshAfterASaveSeesTheSave) {
    // Pause then resume at once: the refresh's reads are queued behind the saves, so they bring
    // back what was just saved and not the older copies.
    api->_money = 777;
    api->data = fullFarm();
    eng::notifyLifecycle(eng::Lifecycle::Paused);
    eng::notifyLifecycle(eng::Lifecycle::Resumed);
    eng::notifyLifecycle(eng::Lifecycle::FocusLost);
    eng::notifyLifecycle(eng::Lifecycle::FocusGained);
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_EQ(api->_money, 777);
    EXPECT_EQ(api->data, fullFarm());
    EXPECT_TRUE(logged("update data pauseStatus"));
    EXPECT_TRUE(logged("update data focus"));
}

TEST_F(SaveTest, HeldPaymentsAreInTheSaveOnPause) {
    api->holdPayment(40);
    api->payHeld(api->holdPayment(7));  // paid already: counted once
    eng::notifyLifecycle(eng::Lifecycle::Paused);
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_EQ(serverMoney(), "547");
}

TEST_F(SaveTest, RefreshBringsBackTheServersCopy) {
    ASSERT_EQ(server.get("/api/money?id=" + id + "&sotien=9000"), "ok");
    api->RefeshData();
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_EQ(api->_money, 9000);
}

TEST_F(SaveTest, QuittingSavesBeforeTheAppEnds) {
    api->_money = 4321;
    api->data = fullFarm();
    eng::notifyLifecycle(eng::Lifecycle::Quitting);
    // Nothing is pumped after the notice: the save was awaited inside it.
    EXPECT_EQ(eng::http().pending(), 0);
    EXPECT_EQ(serverMoney(), "4321");
    EXPECT_EQ(serverRecord(), writeLoDatData(fullFarm()));
}

TEST_F(SaveTest, ThankScreenSavesThenQuits) {
    api->_money = 88;
    api->data = fullFarm();
    world.createObject("Thank")->addComponent<Thanks>();
    world.run(2.9f);
    EXPECT_FALSE(world.quitRequested());
    world.run(0.2f);
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(eng::http().pending(), 0);  // answered before the app was let go
    EXPECT_EQ(serverMoney(), "88");
    EXPECT_EQ(serverRecord(), writeLoDatData(fullFarm()));
}

TEST_F(AccountFixture, NothingIsSentBeforeALogin) {
    ScriptedServer server({});
    api->setServerUrl(server.url());
    api->_money = 10;
    api->data = fullFarm();
    for (auto event : {eng::Lifecycle::Paused, eng::Lifecycle::Resumed, eng::Lifecycle::FocusLost,
                       eng::Lifecycle::FocusGained, eng::Lifecycle::Quitting})
        eng::notifyLifecycle(event);
    api->UpdateMoney(5);
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_TRUE(server.paths().empty());
}

}  // namespace
}  // namespace account_test
