// The game's checked balance write beside portal top-ups and withdrawals: whatever order they
// come in, the balance ends as the sum of every change that was acknowledged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

// What the game does with the protocol: it remembers the balance it read, plays, and writes
// its balance only while the server still holds the one it read; on a conflict it takes the
// server's balance and applies its own change since the read to it.
struct GameSession {
    ServerHarness& server;
    std::string token;
    std::int64_t read = 0;   // the server's balance as the game last knew it
    std::int64_t local = 0;  // the game's balance, play included

    void login() {
        read = local = std::stoll(server.get("/api/user" + query({{"id", token}})).body);
    }
    void save(std::int64_t played) {
        local += played;
        for (int attempt = 0; attempt < 5; ++attempt) {
            Reply reply = server.get("/api/money" + query({{"id", token},
                                                           {"sotien", std::to_string(local)},
                                                           {"expect", std::to_string(read)}}));
            if (reply.status == 200) {
                read = local;
                return;
            }
            ASSERT_EQ(reply.status, 409) << reply.body;
            const std::int64_t current = std::stoll(reply.body);
            local = current + (local - read);
            read = current;
        }
        FAIL() << "the save never went through";
    }
};

class BalanceCheck : public ::testing::TestWithParam<Backend> {};

TEST_P(BalanceCheck, EveryOrderOfGameSavesAndPortalChangesKeepsEveryAcknowledgedChange) {
    // R: the game reads at login; S: it saves what it played (+30, then -20); T: the portal
    // tops up 100; W: the portal withdraws 520, refused while the balance is lower.
    std::string steps = "RSSTW";
    std::sort(steps.begin(), steps.end());
    ServerHarness server{GetParam()};
    GameSession game{server, server.addAccount("farmer", "secret pass", 500)};
    int orders = 0;
    do {
        if (steps.find('R') > steps.find('S')) continue;
        ++orders;
        server.get("/api/money" + query({{"id", game.token}, {"sotien", "500"}}));
        const std::int64_t played[] = {30, -20};
        int saves = 0;
        std::int64_t acknowledged = 500;
        for (char step : steps) {
            if (step == 'R') game.login();
            if (step == 'S') {
                game.save(played[saves]);
                acknowledged += played[saves++];
            }
            if (step == 'T' || step == 'W') {
                const std::string page = std::string("/Default.aspx?tabid=") +
                                         (step == 'T' ? "757" : "756") + "&UserID=" + game.token;
                Reply reply = server.postForm(page, {{"amount", step == 'T' ? "100" : "520"}});
                if (reply.status == 200) acknowledged += step == 'T' ? 100 : -520;
            }
        }
        EXPECT_EQ(server.get("/api/user" + query({{"id", game.token}})).body,
                  std::to_string(acknowledged))
            << steps;
    } while (std::next_permutation(steps.begin(), steps.end()));
    EXPECT_EQ(orders, 20);
}

TEST_P(BalanceCheck, AMismatchChangesNothingAndTellsTheBalance) {
    ServerHarness server{GetParam()};
    const std::string token = server.addAccount("farmer", "secret pass", 500);
    struct Case {
        std::string expect;
        int status;
        std::string body;
        std::string balanceAfter;
    };
    const Case cases[] = {
        {"499", 409, "500", "500"},
        {"-500", 409, "500", "500"},
        {"500", 200, "ok", "800"},
        {"500", 409, "800", "800"},  // the same write again no longer matches
        {"800", 200, "ok", "800"},
        {"", 400, "malformed expect", "800"},
        {"8x", 400, "malformed expect", "800"},
    };
    for (const Case& c : cases) {
        Reply reply = server.get("/api/money" +
                                 query({{"id", token}, {"sotien", "800"}, {"expect", c.expect}}));
        EXPECT_EQ(reply.status, c.status) << c.expect;
        EXPECT_EQ(reply.body, c.body) << c.expect;
        EXPECT_EQ(server.get("/api/user" + query({{"id", token}})).body, c.balanceAfter);
    }
    EXPECT_EQ(server.get("/api/money?id=" + token + "&sotien=1&expect=800&expect=800").status, 400);
    EXPECT_EQ(server
                  .get("/api/money" +
                       query({{"id", std::string(32, 'a')}, {"sotien", "1"}, {"expect", "800"}}))
                  .status,
              404);
    // A refused write leaves no trace in the history; the one accepted write does.
    EXPECT_EQ(server.store().history(token, 10).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Stores, BalanceCheck, ::testing::ValuesIn(kEveryBackend),
                         [](const auto& info) { return backendName(info.param); });

}  // namespace
}  // namespace account_server::testing
