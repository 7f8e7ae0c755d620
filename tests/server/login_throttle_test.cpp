// Failed logins are bounded per account and per address, without locking out the owner's
// known devices, and a login flood from one address leaves others their share of hashing.
#include "server/login_throttle.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

TEST(LoginThrottle, FailuresLockTheAccountAndTheAddressButNotAKnownDevice) {
    ThrottleLimits limits;
    limits.lockingFailurePerAccount = 3;
    limits.lockingFailurePerAddress = 5;
    limits.firstLockSeconds = 30;
    LoginThrottle throttle(limits);
    enum Action { Fail, Succeed, Wait };
    struct Step {
        Action action;
        const char* account;
        const char* address;
        std::int64_t at;
        std::optional<std::int64_t> wait;  // for Wait
    };
    const Step steps[] = {
        {Succeed, "lan", "10.0.0.1", 0, {}},  // the owner's phone
        {Fail, "lan", "10.0.0.9", 10, {}},
        {Fail, "lan", "10.0.0.9", 11, {}},
        {Wait, "lan", "10.0.0.9", 11, std::nullopt},
        {Fail, "lan", "10.0.0.9", 12, {}},  // the third: locked 30 s
        {Wait, "lan", "10.0.0.9", 14, 28},
        {Wait, "lan", "10.0.0.7", 14, 28},             // a new device waits too
        {Wait, "lan", "10.0.0.1", 14, std::nullopt},   // the owner's phone does not
        {Wait, "binh", "10.0.0.7", 14, std::nullopt},  // nor other accounts
        {Fail, "lan", "10.0.0.9", 44, {}},             // the next failure doubles it
        {Wait, "lan", "10.0.0.8", 50, 54},
        {Fail, "chi", "10.0.0.9", 60, {}},  // the fifth from this address
        {Wait, "dao", "10.0.0.9", 61, 29},  // held for every name
        {Wait, "dao", "10.0.0.8", 61, std::nullopt},
        {Succeed, "lan", "10.0.0.1", 100, {}},  // the owner logs in: the lock goes
        {Wait, "lan", "10.0.0.8", 100, std::nullopt},
        {Wait, "dao", "10.0.0.9", 2000, std::nullopt},  // failures are forgotten in time
    };
    for (const Step& step : steps) {
        switch (step.action) {
            case Fail:
                throttle.failed(step.account, step.address, step.at);
                break;
            case Succeed:
                throttle.succeeded(step.account, step.address, step.at);
                break;
            case Wait:
                EXPECT_EQ(throttle.wait(step.account, step.address, step.at), step.wait)
                    << step.account << " from " << step.address << " at " << step.at;
                break;
        }
    }
}

// Through the server: a guesser is answered 429 without a password check, the owner on a
// device that logged in before gets in.
TEST(LoginThrottle, AGuesserIsHeldBackAndTheOwnerIsNot) {
    ServerHarness server;
    const std::string token = server.addAccount("lan", "secret pass");
    // The accounts' clock stands from here, however long the hashing takes: the lock keeps its
    // whole length and the owner's logins fall within the new account's session grace.
    server.stopClock();
    auto login = [&](const char* source, const char* pass) {
        RawConnection client(server.port(), source);
        client.send("GET /api/user" + query({{"username", "lan"}, {"pass", pass}}) +
                    " HTTP/1.1\r\nHost: x\r\n\r\n");
        return client.receive(60);  // a bound: each password check is slow under sanitizers
    };
    EXPECT_TRUE(login("127.0.0.1", "secret pass").ends_with(token));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(login("127.0.0.66", "guess").ends_with("-1")) << i;
    const std::string held = login("127.0.0.66", "secret pass");
    EXPECT_TRUE(held.starts_with("HTTP/1.1 429")) << held;
    EXPECT_NE(held.find("Retry-After: 30"), std::string::npos) << held;
    EXPECT_TRUE(login("127.0.0.67", "secret pass").starts_with("HTTP/1.1 429"));
    EXPECT_TRUE(login("127.0.0.1", "secret pass").ends_with(token));
}

// Correct logins flood in from one address, faster than they can be hashed; logins from
// other addresses are still answered, not refused as busy.
TEST(LoginThrottle, AFloodFromOneAddressLeavesOthersTheirShare) {
    ServerLimits limits;
    limits.costlyThreads = 1;
    limits.costlyQueue = 8;
    ServerHarness server(500, limits);
    server.addAccount("flood", "secret pass");
    const std::string token = server.addAccount("honest", "secret pass");
    std::atomic<bool> flooding{true};
    std::atomic<int> floodBusy{0};
    std::vector<std::thread> flood;
    for (int i = 0; i < 12; ++i) {
        flood.emplace_back([&] {
            while (flooding) {
                RawConnection client(server.port(), "127.0.0.50");
                client.send(
                    "GET /api/user?username=flood&pass=secret%20pass HTTP/1.1\r\n"
                    "Host: x\r\n\r\n");
                floodBusy += client.receive().starts_with("HTTP/1.1 503");
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int answered = 0;
    for (int i = 0; i < 5; ++i) {
        RawConnection client(server.port(), "127.0.0.51");
        client.send("GET /api/user?username=honest&pass=secret%20pass HTTP/1.1\r\nHost: x\r\n\r\n");
        answered += client.receive().ends_with(token);
    }
    flooding = false;
    for (auto& thread : flood) thread.join();
    EXPECT_GT(floodBusy, 0) << "the flood never filled its share";
    EXPECT_EQ(answered, 5);
}

}  // namespace
}  // namespace account_server::testing
