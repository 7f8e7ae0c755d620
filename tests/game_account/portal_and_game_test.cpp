// The portal and the game change one balance: a top-up or withdrawal acknowledged by the portal
// at any moment of a game session, even while the game's own read or write is on its way, ends
// in the sum of both sides' changes on the server.
#include <gmock/gmock.h>
#include <httplib.h>

#include "account_fixture.h"
#include "faulty_link.h"
#include "harness/server_process.h"

namespace account_test {
namespace {

using harness::ServerProcess;

constexpr std::int64_t kStart = 5000;
constexpr int kEarned = 30;
constexpr int kSpent = 20;

// Where the portal's change falls in the session: login, earn, pause (save), resume
// (refresh), spend, quit (save). "During" ones happen while that request of the game is on its
// way to the server, after the game sent it and before the server acts on it.
enum class Moment {
    BeforeLogin,
    DuringLoginRead,
    AfterLogin,
    AfterEarning,
    DuringSave,
    AfterSave,
    DuringRefresh,
    AfterRefresh,
    DuringQuitSave,
    AfterQuit,
};

struct Interleaving {
    const char* name;
    Moment moment;
    int portalChange;  // a top-up (> 0) or a withdrawal (< 0)
    friend void PrintTo(const Interleaving& c, std::ostream* out) { *out << c.name; }
};

class PortalFixture : public AccountFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        id = server.addUser("lan", "lan-pass", kStart);
        link = std::make_unique<FaultyLink>(server.port());
        api->setServerUrl(link->url());
    }
    void TearDown() override {
        AccountFixture::TearDown();
        link.reset();
    }
    // What the player does on the portal's page; true when the portal acknowledged it.
    bool portal(int change) {
        httplib::Client client("127.0.0.1", server.port());
        const std::string tab = change > 0 ? "757" : "756";
        auto answer = client.Post("/Default.aspx?tabid=" + tab + "&UserID=" + id,
                                  "amount=" + std::to_string(std::abs(change)),
                                  "application/x-www-form-urlencoded");
        return answer && answer->status == 200;
    }
    std::int64_t serverMoney() const { return std::stoll(server.get("/api/user?id=" + id)); }
    void settle() { ASSERT_TRUE(eng::http().drain(30)); }

    ServerProcess server;
    std::unique_ptr<FaultyLink> link;
    std::string id;
};

class PortalAndGameTest : public PortalFixture,
                          public ::testing::WithParamInterface<Interleaving> {};

TEST_P(PortalAndGameTest, EndsWithTheSumOfAcknowledgedChanges) {
    const Interleaving& c = GetParam();
    bool acknowledged = false;
    auto portalAt = [&](Moment m) {
        if (c.moment == m) acknowledged = portal(c.portalChange);
    };
    auto portalDuring = [&](Moment m, Call call, int occurrence) {
        if (c.moment != m) return;
        std::vector<Fault> script(occurrence - 1, Fault::forward());
        script.push_back(Fault::forwardAfter([&] { acknowledged = portal(c.portalChange); }));
        link->script(call, std::move(script));
    };
    portalDuring(Moment::DuringLoginRead, Call::BalanceRead, 1);
    portalDuring(Moment::DuringSave, Call::BalanceWrite, 1);
    portalDuring(Moment::DuringRefresh, Call::BalanceRead, 2);
    portalDuring(Moment::DuringQuitSave, Call::BalanceWrite, 2);

    portalAt(Moment::BeforeLogin);
    login("lan", "lan-pass");
    ASSERT_TRUE(api->connected());
    portalAt(Moment::AfterLogin);
    api->AddMoney(kEarned);
    portalAt(Moment::AfterEarning);
    eng::notifyLifecycle(eng::Lifecycle::Paused);
    settle();
    portalAt(Moment::AfterSave);
    eng::notifyLifecycle(eng::Lifecycle::Resumed);
    settle();
    portalAt(Moment::AfterRefresh);
    api->RemoveMoney(kSpent);
    eng::notifyLifecycle(eng::Lifecycle::Quitting);
    const std::int64_t gameEnded = api->_money;
    portalAt(Moment::AfterQuit);

    ASSERT_TRUE(acknowledged) << "the portal refused its change";
    const std::int64_t expected = kStart + kEarned - kSpent + c.portalChange;
    EXPECT_EQ(serverMoney(), expected);
    // The game ends knowing the balance it left, portal included unless that came after.
    EXPECT_EQ(gameEnded, c.moment == Moment::AfterQuit ? expected - c.portalChange : expected);
}

std::vector<Interleaving> everyInterleaving() {
    const std::pair<Moment, const char*> moments[] = {
        {Moment::BeforeLogin, "BeforeLogin"},       {Moment::DuringLoginRead, "DuringLoginRead"},
        {Moment::AfterLogin, "AfterLogin"},         {Moment::AfterEarning, "AfterEarning"},
        {Moment::DuringSave, "DuringSave"},         {Moment::AfterSave, "AfterSave"},
        {Moment::DuringRefresh, "DuringRefresh"},   {Moment::AfterRefresh, "AfterRefresh"},
        {Moment::DuringQuitSave, "DuringQuitSave"}, {Moment::AfterQuit, "AfterQuit"},
    };
    static std::vector<std::string> names;  // the table's names outlive the test run
    std::vector<Interleaving> table;
    for (auto [moment, name] : moments) {
        for (int change : {1000, -1000}) {
            names.push_back(std::string(change > 0 ? "TopUp" : "Withdrawal") + name);
            table.push_back({nullptr, moment, change});
        }
    }
    for (std::size_t i = 0; i < table.size(); ++i) table[i].name = names[i].c_str();
    return table;
}

INSTANTIATE_TEST_SUITE_P(Moments, PortalAndGameTest, ::testing::ValuesIn(everyInterleaving()),
                         [](const auto& info) { return std::string(info.param.name); });

// A portal that keeps changing the balance under every write: the game gives up after a few
// refusals, loses nothing, and the next save lands.
TEST_F(PortalFixture, ABusyPortalDelaysTheWriteButLosesNothing) {
    login("lan", "lan-pass");
    int acknowledged = 0;
    std::vector<Fault> busy;
    for (int i = 0; i <= GetAPI::kMaxWriteConflicts; ++i)
        busy.push_back(Fault::forwardAfter([&] { acknowledged += portal(100) ? 100 : 0; }));
    link->script(Call::BalanceWrite, std::move(busy));
    api->AddMoney(kEarned);
    eng::notifyLifecycle(eng::Lifecycle::Paused);
    settle();
    EXPECT_EQ(serverMoney(), kStart + acknowledged);  // not yet written, nothing undone
    eng::notifyLifecycle(eng::Lifecycle::Paused);
    settle();
    EXPECT_EQ(acknowledged, 100 * (GetAPI::kMaxWriteConflicts + 1));
    EXPECT_EQ(serverMoney(), kStart + acknowledged + kEarned);
    EXPECT_EQ(api->_money, kStart + acknowledged + kEarned);
}

}  // namespace
}  // namespace account_test
