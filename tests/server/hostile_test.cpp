// The server under clients that are slow, greedy or malformed: others are still answered,
// and nothing is applied that was refused or that waited too long.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

int statusOf(const std::string& rawAnswer) {
    if (!rawAnswer.starts_with("HTTP/1.")) return 0;
    return std::stoi(rawAnswer.substr(9, 3));
}

TEST(Hostile, APortInUseIsRefusedNotShared) {
    ServerHarness first;
    TempDir dir;
    AccountStore store(dir.path() / "other.sqlite");
    AccountService accounts(store, 500);
    ServerOptions options;
    options.port = first.port();
    options.logRequests = false;
    AccountServer second(accounts, options);
    try {
        second.bind();
        FAIL() << "a second server listens on the same port";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::to_string(first.port())), std::string::npos);
    }
}

// Far more trickling clients than the server has threads, each halfway through its headers.
TEST(Hostile, SlowClientsDoNotLockOutOthers) {
    ServerHarness server;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 60; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(slow.back()->send("GET /health HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    }
    for (int round = 0; round < 3; ++round) {
        for (auto& connection : slow) connection->send("a");
        Reply health = server.get("/health");
        EXPECT_EQ(health.status, 200) << "round " << round;
    }
}

TEST(Hostile, RequestHeadersAreBounded) {
    ServerHarness server;
    std::string many = "GET /health HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 200; ++i) many += "X-" + std::to_string(i) + ": 1\r\n";
    const std::string oneLong =
        "GET /health HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(40 * 1024, 'h') + "\r\n";
    for (const std::string& head : {many, oneLong}) {
        RawConnection connection(server.port());
        connection.send(head + "\r\n");
        EXPECT_EQ(statusOf(connection.receive()), 431) << head.size();
    }
    // An endless header stream is cut off at the memory bound rather than buffered.
    RawConnection flood(server.port());
    flood.send("GET /health HTTP/1.1\r\nHost: x\r\n");
    const std::string chunk = "X-Flood: " + std::string(1000, 'f') + "\r\n";
    bool accepted = true;
    for (int i = 0; i < 2000 && accepted; ++i) accepted = flood.send(chunk);
    const int floodStatus = statusOf(flood.receive(2));
    EXPECT_TRUE(!accepted || floodStatus == 431 || floodStatus == 0) << floodStatus;
    EXPECT_EQ(server.get("/health").status, 200);
}

TEST(Hostile, BodiesAreBoundedAndABodyWithoutLengthIsAnsweredAtOnce) {
    ServerHarness server;
    const std::string token = server.addAccount("payer", "secret pass", 100);
    const std::string page = "/Default.aspx?tabid=757&UserID=" + token;
    {
        RawConnection connection(server.port());
        connection.send("POST " + page + " HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(statusOf(connection.receive(2)), 400);
    }
    {
        RawConnection connection(server.port());
        connection.send("POST " + page +
                        " HTTP/1.1\r\nHost: x\r\nContent-Type: "
                        "application/x-www-form-urlencoded\r\nContent-Length: 99999999\r\n\r\n");
        EXPECT_EQ(statusOf(connection.receive(2)), 413);
    }
    EXPECT_EQ(server.postForm(page, {{"amount", "5"}, {"pad", std::string(20000, 'p')}}).status,
              413);
    EXPECT_EQ(server.get("/api/user?id=" + token).body, "100");
}

// Logins hash a password on a pool of their own: a flood of them is refused early rather than
// queued without end, and balance reads keep being answered meanwhile.
TEST(Hostile, LoginFloodDoesNotStarveCheapRequests) {
    ServerLimits limits;
    limits.costlyThreads = 1;
    limits.costlyQueue = 2;
    ServerHarness server(500, limits);
    const std::string token = server.addAccount("reader", "secret pass", 77);
    std::atomic<int> answered{0}, busy{0}, other{0};
    std::vector<std::thread> logins;
    for (int i = 0; i < 16; ++i) {
        logins.emplace_back([&] {
            httplib::Client client("127.0.0.1", server.port());
            auto result = client.Get("/api/user?username=reader&pass=secret%20pass");
            if (result && result->status == 200 && result->body == token) {
                ++answered;
            } else if (result && result->status == 503) {
                ++busy;
            } else {
                ++other;
            }
        });
    }
    httplib::Client reader("127.0.0.1", server.port());
    for (int i = 0; i < 50; ++i) {
        auto balance = reader.Get(("/api/user?id=" + token).c_str());
        ASSERT_TRUE(balance);
        EXPECT_EQ(balance->body, "77");
    }
    for (auto& thread : logins) thread.join();
    EXPECT_GT(answered, 0);
    EXPECT_GT(busy, 0);
    EXPECT_EQ(other, 0);
}

// A registration that waited in the queue past its deadline is answered 503 and not made.
TEST(Hostile, RequestsPastTheirDeadlineAreNotApplied) {
    ServerLimits limits;
    limits.costlyThreads = 1;
    limits.queueDeadline = std::chrono::milliseconds(1);
    ServerHarness server(500, limits);
    std::vector<int> status(8);
    std::vector<std::thread> clients;
    for (int i = 0; i < 8; ++i) {
        clients.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server.port());
            auto result = client.Post("/Default.aspx?tabid=605",
                                      "username=late" + std::to_string(i) + "&password=secret+pass",
                                      "application/x-www-form-urlencoded");
            status[i] = result ? result->status : 0;
        });
    }
    for (auto& thread : clients) thread.join();
    int refused = 0;
    for (int i = 0; i < 8; ++i) {
        const bool exists = server.store().findLogin("late" + std::to_string(i)).has_value();
        EXPECT_TRUE(status[i] == 200 || status[i] == 503) << status[i];
        EXPECT_EQ(exists, status[i] == 200) << "late" << i;
        refused += status[i] == 503;
    }
    EXPECT_GT(refused, 0);
}

// A client that sent its whole request and shut its sending side still waits for the answer:
// its writes are applied and answered. One that reset the connection is gone, and its queued
// write is not applied.
TEST(Hostile, HalfClosedClientsAreAnsweredAndResetOnesAreNot) {
    ServerLimits limits;
    limits.costlyThreads = 1;
    ServerHarness server(500, limits);
    const std::string token = server.addAccount("closer", "secret pass", 100);
    const std::string register_ =
        "POST /Default.aspx?tabid=605 HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n";
    auto form = [&](const std::string& name) {
        const std::string body = "username=" + name + "&password=secret+pass";
        return register_ + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    {
        RawConnection client(server.port());
        client.send("GET /api/money?id=" + token + "&sotien=321 HTTP/1.1\r\nHost: x\r\n\r\n");
        client.shutdownSending();
        const std::string answer = client.receive();
        EXPECT_EQ(statusOf(answer), 200) << answer;
        EXPECT_TRUE(answer.ends_with("ok")) << answer;
    }
    EXPECT_EQ(server.get("/api/user?id=" + token).body, "321");
    // Logins and registrations wait for the hashing thread with the connection set aside:
    // the same holds for them.
    {
        RawConnection client(server.port());
        client.send("GET /api/user?username=closer&pass=secret%20pass HTTP/1.1\r\nHost: x\r\n\r\n");
        client.shutdownSending();
        const std::string answer = client.receive();
        EXPECT_EQ(statusOf(answer), 200) << answer;
        EXPECT_TRUE(answer.ends_with(token)) << answer;
    }

    {
        RawConnection client(server.port());
        client.send(form("halfclosed"));
        client.shutdownSending();
        const std::string answer = client.receive();
        EXPECT_EQ(statusOf(answer), 200) << answer;
    }
    EXPECT_TRUE(server.store().findLogin("halfclosed").has_value());

    // Logins ahead in the one hashing thread's queue, so the reset lands before its turn.
    std::vector<std::thread> ahead;
    for (int i = 0; i < 3; ++i) {
        ahead.emplace_back([&] { server.get("/api/user?username=closer&pass=secret%20pass"); });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    {
        RawConnection client(server.port());
        client.send(form("resetter"));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        client.reset();
    }
    for (auto& thread : ahead) thread.join();
    EXPECT_FALSE(server.store().findLogin("resetter").has_value());
}

// Heads that two HTTP readers could split differently are refused, whatever follows them.
TEST(Hostile, AmbiguousHeadsAreRefused) {
    ServerHarness server;
    const std::string token = server.addAccount("payer", "secret pass", 100);
    const std::string post = "POST /Default.aspx?tabid=757&UserID=" + token +
                             " HTTP/1.1\r\nHost: x\r\nContent-Type: "
                             "application/x-www-form-urlencoded\r\n";
    struct Case {
        std::string head;
        int status;
    };
    const Case cases[] = {
        {post + "Content-Length: 9\r\nContent-Length: 19\r\n\r\namount=10", 400},
        {post + "Content-Length: 9\r\nContent-Length: 9\r\n\r\namount=10", 200},
        {"GET /health HTTP/1.1\r\nHost: x\r\nX-A: 1\rX-B: 2\r\n\r\n", 400},
        {"GET /health HTTP/1.1\r\nHost: x\rContent-Length: 5\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        RawConnection connection(server.port());
        connection.send(c.head);
        EXPECT_EQ(statusOf(connection.receive(2)), c.status) << c.head;
    }
    EXPECT_EQ(server.get("/api/user?id=" + token).body, "110");  // only the plain one applied
}

}  // namespace
}  // namespace account_server::testing
