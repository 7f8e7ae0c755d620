// Two server instances on one PostgreSQL database: what one stores the other serves at once,
// concurrent players on both lose nothing, and the database going away and coming back is
// answered and survived.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

// Hands back the reply's body as text and drops its status, so an error answer shows up as a
// string that differs from the expected number; a caller that parses it with std::stoi gets an
// exception when no number comes back.
std::string balanceOf(ServerHarness& server, const std::string& token) {
    return server.get("/api/user" + query({{"id", token}})).body;
}

class SharedDatabase : public ::testing::Test {
  protected:
    // Declaration order matters: first creates the PostgreSQL cluster and owns it, and second is
    // built from first's location. Members are destroyed in reverse, so second is gone before the
    // database it uses. Only first can stop or start the cluster; second.cluster() is null.
    ServerHarness first{Backend::Postgres};
    ServerHarness second{first.databaseLocation()};
    ServerHarness* instances[2] = {&first, &second};
};

TEST_F(SharedDatabase, WhatOneInstanceStoresTheOtherServesAtOnce) {
    Reply created =
        first.postForm("/Default.aspx?tabid=605",
                       {{"username", "Hạnh"}, {"password", "secret pass"}, {"ref", ""}});
    ASSERT_EQ(created.status, 200) << created.body;
    const std::string token =
        second.get("/api/user" + query({{"username", "Hạnh"}, {"pass", "secret pass"}})).body;
    // Stops here on a refused login, since every request below uses this value as the account's
    // id.
    ASSERT_NE(token, "-1");

    // sotien replaces the balance while the form's amount adds to it: the start balance of 500
    // becomes 1234, and the top-up of 6 through the other instance makes 1240.
    EXPECT_EQ(first.get("/api/money" + query({{"id", token}, {"sotien", "1234"}})).body, "ok");
    EXPECT_EQ(balanceOf(second, token), "1234");
    // Quotes, backslashes, non-ASCII letters and a control byte must come back byte for byte. The
    // control byte is appended separately because a raw string literal does not process escapes.
    const std::string record = std::string(R"({"slodat":7,"nameLoDat":"Đồi \"Mây\""})") + '\x01';
    EXPECT_EQ(second.get("/api/data" + query({{"id", token}, {"data", record}})).body, "ok");
    EXPECT_EQ(first.get("/api/data" + query({{"id", token}})).body, record);
    EXPECT_EQ(second.postForm("/Default.aspx?tabid=757&UserID=" + token, {{"amount", "6"}}).status,
              200);
    EXPECT_EQ(balanceOf(first, token), "1240");
    EXPECT_EQ(first.store().history(token, 10).size(), 3u);  // start, game write, top-up

    // A name taken through one instance is taken for the other.
    EXPECT_EQ(second
                  .postForm("/Default.aspx?tabid=605",
                            {{"username", "Hạnh"}, {"password", "other pass"}, {"ref", ""}})
                  .status,
              409);
}

TEST_F(SharedDatabase, ConcurrentPlayersOnBothInstancesKeepEveryAcknowledgedWrite) {
    constexpr int kPlayers = 6;
    constexpr int kWrites = 30;
    std::vector<std::string> tokens;
    for (int i = 0; i < kPlayers; ++i) {
        tokens.push_back(first.addAccount("player" + std::to_string(i), "secret pass", 0));
    }
    const std::string shared = first.addAccount("shared", "secret pass", 0);
    // Sized before the threads start and written by each thread at its own index only, so it needs
    // no lock; the main thread reads it after the joins. topUps is shared by all the threads and
    // therefore atomic.
    std::vector<int> acknowledged(kPlayers, 0);
    std::atomic<int> topUps{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client clients[2] = {httplib::Client("127.0.0.1", first.port()),
                                          httplib::Client("127.0.0.1", second.port())};
            // Each call waits for its answer before the next goes out, so write n is finished
            // before n + 1 reaches the other instance. Odd n go to second and even n to first,
            // which makes 30, sent to first, the value that must remain.
            for (int n = 1; n <= kWrites; ++n) {
                // Each player's requests alternate between the instances, in order.
                auto& client = clients[n % 2];
                const std::string value = std::to_string(n);
                auto money = client.Get(
                    ("/api/money" + query({{"id", tokens[i]}, {"sotien", value}})).c_str());
                auto data = client.Get(
                    ("/api/data" + query({{"id", tokens[i]}, {"data", "r" + value}})).c_str());
                if (money && money->status == 200 && data && data->status == 200)
                    acknowledged[i] = n;
                // Every player also tops up one shared account by one coin.
                auto topUp = client.Post(("/Default.aspx?tabid=757&UserID=" + shared).c_str(),
                                         "amount=1", "application/x-www-form-urlencoded");
                if (topUp && topUp->status == 200) ++topUps;
            }
        });
    }
    for (auto& t : threads) t.join();
    for (int i = 0; i < kPlayers; ++i) {
        EXPECT_EQ(acknowledged[i], kWrites);
        // Both instances are asked, so a stale value held by either one would show.
        for (ServerHarness* server : instances) {
            EXPECT_EQ(balanceOf(*server, tokens[i]), std::to_string(acknowledged[i]));
            EXPECT_EQ(server->get("/api/data" + query({{"id", tokens[i]}})).body,
                      "r" + std::to_string(acknowledged[i]));
        }
    }
    // Changes by an amount from both instances at once never overwrite one another.
    EXPECT_EQ(topUps, kPlayers * kWrites);
    // The shared account starts at 0, so its balance equals the number of acknowledged top-ups: 6
    // players times 30 writes, 180.
    EXPECT_EQ(balanceOf(second, shared), std::to_string(topUps.load()));
}

TEST_F(SharedDatabase, OneNameRegisteredOnBothInstancesAtOnceIsCreatedOnce) {
    std::atomic<int> created{0};
    std::atomic<int> taken{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&, i] {
            // Even i use first and odd i second, three registrations on each, so the name is
            // contested within an instance as well as between the two.
            httplib::Client client("127.0.0.1", instances[i % 2]->port());
            auto reply = client.Post(
                "/Default.aspx?tabid=605",
                "username=twin&password=secret+pass&ref=", "application/x-www-form-urlencoded");
            if (reply && reply->status == 200) ++created;
            if (reply && reply->status == 409) ++taken;
        });
    }
    for (auto& t : threads) t.join();
    // A missing answer or another status raises neither counter, so 1 and 5 together also prove
    // that all six requests got one of the two expected answers.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(taken, 5);
}

TEST_F(SharedDatabase, TheDatabaseStoppedMidRunIsAnswered503AndNoAcknowledgedWriteIsLost) {
    constexpr int kPlayers = 4;
    std::vector<std::string> tokens;
    for (int i = 0; i < kPlayers; ++i) {
        tokens.push_back(first.addAccount("player" + std::to_string(i), "secret pass", 0));
    }
    struct Tally {
        int acknowledged = 0;  // the last balance answered "ok"
        // Set before the request goes out, so it bounds what the database can hold even when the
        // answer never arrives.
        int sent = 0;          // the last balance sent, answered or not
        int unavailable = 0;
        int ackedAfterRestart = 0;
        // Anything but a 200 or a 503 with the exact expected text.
        std::vector<std::string> surprises;
    };
    std::vector<Tally> tallies(kPlayers);
    std::atomic<bool> restarted{false};
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            Tally& tally = tallies[i];
            httplib::Client clients[2] = {httplib::Client("127.0.0.1", first.port()),
                                          httplib::Client("127.0.0.1", second.port())};
            for (auto& client : clients) client.set_read_timeout(10, 0);
            // n grows after a failure too, and a refused balance is never sent again. Balances
            // therefore only rise, which lets the stored one be checked as a range at the end.
            for (int n = 1; !done; ++n) {
                tally.sent = n;
                auto reply = clients[n % 2].Get(
                    ("/api/money" + query({{"id", tokens[i]}, {"sotien", std::to_string(n)}}))
                        .c_str());
                if (reply && reply->status == 200) {
                    tally.acknowledged = n;
                    if (restarted) ++tally.ackedAfterRestart;
                } else if (reply && reply->status == 503) {
                    ++tally.unavailable;
                    if (reply->body != "database unavailable; try again") {
                        tally.surprises.push_back(reply->body);
                    }
                    // Keeps the loop from spinning through requests while the database is down.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                } else {
                    tally.surprises.push_back(reply ? std::to_string(reply->status) : "no answer");
                }
            }
        });
    }
    // Leaves time for writes before the stop; the pause after the stop gives every player time to
    // meet a 503.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first.cluster()->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    first.cluster()->start();
    // Set only once start() has returned, so a write counted in ackedAfterRestart was answered
    // with the cluster started again.
    restarted = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // Each thread completes the request it has in flight before it sees this, so after the joins
    // no write is pending and the tallies are final.
    done = true;
    for (auto& t : threads) t.join();

    for (int i = 0; i < kPlayers; ++i) {
        const Tally& tally = tallies[i];
        EXPECT_GT(tally.unavailable, 0) << i;
        EXPECT_GT(tally.ackedAfterRestart, 0) << i << ": the instances did not come back";
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(tally.surprises.empty()) << i << ": " << tally.surprises.front();
        // Writes are whole balances in order: the stored one is the last acknowledged, or
        // the one sent after it when that one's answer was lost.
        const int stored = std::stoi(balanceOf(i % 2 ? second : first, tokens[i]));
        // With 41 the last acknowledged and 43 the last sent, 41 to 43 pass: 40 would mean an
        // acknowledged write was lost, 44 a balance nobody sent.
        EXPECT_GE(stored, tally.acknowledged) << i;
        EXPECT_LE(stored, tally.sent) << i;
    }
}

}  // namespace
}  // namespace account_server::testing
