// Clients that hold connections open without finishing a request, from one address or many:
// each request must arrive whole within the deadline, and when connections run short the one
// that has waited longest makes room, so a client that sends its request at once is answered.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

int statusOf(const std::string& rawAnswer) {
    if (!rawAnswer.starts_with("HTTP/1.")) return 0;
    return std::stoi(rawAnswer.substr(9, 3));
}

const std::string kPartialHead = "GET /health HTTP/1.1\r\nHost: x\r\nX-Slow: ";

// Connections from `source` that each sent part of a request head and wait.
std::vector<std::unique_ptr<RawConnection>> holdPartial(int port, const std::string& source,
                                                        int count) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < count; ++i) {
        held.push_back(std::make_unique<RawConnection>(port, source.c_str()));
        held.back()->send(kPartialHead);
    }
    return held;
}

int healthFrom(int port, const char* source) {
    RawConnection client(port, source);
    client.send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n");
    return statusOf(client.receive());
}

// The game and a greedy client share 127.0.0.1: the greedy one's oldest waiting connection
// goes, the game is answered; other addresses keep theirs.
TEST(SlowClients, AnAddressAtItsBoundGivesUpItsLongestWaitingConnection) {
    // Timeouts far past every wait below, so only the eviction can close a connection.
    ServerLimits limits;
    limits.ioTimeoutSeconds = 120;
    limits.requestDeadlineSeconds = 120;
    ServerHarness server(500, limits);
    const auto bound = static_cast<std::size_t>(server.limits().maxConnectionsPerAddress);
    // The first is taken before the others connect, so it has waited longest however the
    // server's threads share out the rest.
    auto greedy = holdPartial(server.port(), "127.0.0.1", 1);
    ASSERT_TRUE(server.waitUntilHolding("127.0.0.1", 1));
    auto others = holdPartial(server.port(), "127.0.0.1", static_cast<int>(bound) - 1);
    auto neighbour = holdPartial(server.port(), "127.0.0.2", 4);
    ASSERT_TRUE(server.waitUntilHolding("127.0.0.1", bound));
    ASSERT_TRUE(server.waitUntilHolding("127.0.0.2", 4));
    EXPECT_EQ(healthFrom(server.port(), "127.0.0.1"), 200);
    EXPECT_TRUE(greedy.front()->closedByServer(10));
    const ConnectionCounts counts = server.connections("127.0.0.1");
    EXPECT_EQ(counts.closedForRoom, 1u);
    EXPECT_EQ(counts.closedForTime, 0u);
    EXPECT_EQ(server.connections("127.0.0.2").openFromAddress, 4u);
    for (auto& connection : neighbour) EXPECT_FALSE(connection->closedByServer(0.05));
}

// A byte every 100 ms never trips the inactivity timeout; the deadline for the whole request
// ends it. A request that takes a while but arrives within the deadline is answered.
TEST(SlowClients, ARequestMustArriveWholeWithinTheDeadline) {
    ServerLimits limits;
    limits.requestDeadlineSeconds = 1;
    ServerHarness server(500, limits);
    RawConnection trickler(server.port());
    RawConnection patient(server.port());
    trickler.send(kPartialHead);
    patient.send(kPartialHead);
    const auto start = Clock::now();
    bool open = true;
    for (int i = 0; i < 30 && open; ++i) {
        std::this_thread::sleep_for(milliseconds(100));
        open = trickler.send("a");
        if (i == 4) patient.send("b\r\n\r\n");
    }
    EXPECT_EQ(statusOf(patient.receive()), 200);
    EXPECT_TRUE(!open || trickler.closedByServer(1));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    // An idle keep-alive connection waits for its next request under the same deadline.
    EXPECT_EQ(healthFrom(server.port(), "127.0.0.1"), 200);
}

// Many addresses, more slow connections than the server takes: it keeps answering a client
// that sends its requests at once.
TEST(SlowClients, ANormalClientIsAnsweredUnderTwoThousandSlowConnections) {
    ServerHarness server;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int address = 0; address < 20; ++address) {
        auto held = holdPartial(server.port(), "127.0.0." + std::to_string(10 + address), 100);
        for (auto& connection : held) slow.push_back(std::move(connection));
    }
    auto worst = Clock::duration::zero();
    for (int round = 0; round < 10; ++round) {
        for (std::size_t i = round; i < slow.size(); i += 10) slow[i]->send("a");
        const auto start = Clock::now();
        EXPECT_EQ(healthFrom(server.port(), "127.0.0.1"), 200) << "round " << round;
        worst = std::max(worst, Clock::now() - start);
    }
    RecordProperty("worst_ms",
                   static_cast<int>(std::chrono::duration_cast<milliseconds>(worst).count()));
}

}  // namespace
}  // namespace account_server::testing
