/*
 * Runs the curl-based HttpClient against a real server on the loopback address. A request is
 * queued with get(), transferred on a worker thread, and its callback runs when the test calls
 * pump() or drain(). The tests cover how results are classified, how queries are escaped, the
 * order of requests, timeouts and what becomes of requests when the client goes away. Handlers run
 * on the server's threads, so several tests use a gate, a counter or a mutex to fix the timing
 * instead of hoping for it. The last test swaps in a fake to check the global accessor.
 */
#include "engine/services/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "engine/services/log.h"
#include "loopback_server.h"

namespace eng {
namespace {

using testing::Counter;
using testing::Gate;
using testing::LoopbackServer;

// Sends one request and waits for its answer.
HttpResult fetch(HttpClient& client, const std::string& baseUrl, const std::string& path,
                 const QueryValues& query = {}) {
    // The callback writes to these two locals by reference, so the answer has to be delivered
    // before this function returns; drain() sees to that.
    HttpResult received;
    bool delivered = false;
    client.get(baseUrl, path, query, [&](const HttpResult& result) {
        received = result;
        delivered = true;
    });
    EXPECT_TRUE(client.drain(30));
    // Checked apart from drain(), which could report that nothing is pending although the callback
    // was never called.
    EXPECT_TRUE(delivered);
    return received;
}

TEST(HttpClientTest, AnAnswerCarriesStatusAndBody) {
    LoopbackServer loopback;
    loopback.server().Get("/api/user", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("Xin chào", "text/plain");
    });
    loopback.start();
    auto client = makeCurlHttpClient();

    const HttpResult result = fetch(*client, loopback.baseUrl(), "/api/user");

    EXPECT_EQ(result.outcome, HttpOutcome::Answer);
    EXPECT_EQ(result.status, 200);
    // The accented letters take several bytes in UTF-8, so this also shows that the body is passed
    // on byte for byte.
    EXPECT_EQ(result.body, "Xin chào");
    EXPECT_EQ(client->pending(), 0);
}

TEST(HttpClientTest, StatusesFrom400AreHttpErrorsWithStatusAndBody) {
    LoopbackServer loopback;
    loopback.server().Get(
        R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // The number in the path becomes the status, so one route serves all the cases below.
            response.status = std::stoi(request.matches[1]);
            response.set_content("body " + request.matches[1].str(), "text/plain");
        });
    loopback.start();
    auto client = makeCurlHttpClient();

    // 399 and 400 stand on either side of the border between an answer and an error. The body is
    // expected in both, so a caller can still read what the server said.
    const struct {
        long status;
        HttpOutcome outcome;
    } cases[] = {{200, HttpOutcome::Answer},    {202, HttpOutcome::Answer},
                 {399, HttpOutcome::Answer},    {400, HttpOutcome::HttpError},
                 {404, HttpOutcome::HttpError}, {500, HttpOutcome::HttpError}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const auto result =
            fetch(*client, loopback.baseUrl(), "/status/" + std::to_string(c.status));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, "body " + std::to_string(c.status));
        if (c.outcome == HttpOutcome::HttpError) {
            EXPECT_EQ(result.error, "HTTP " + std::to_string(c.status));
        }
    }
}

// Past the bound the body is not kept, whether the server declares its length or streams it.
TEST(HttpClientTest, AnswersPastTheBoundFailWithAShortError) {
    LoopbackServer loopback;
    const std::string big(300 * 1024, 'b');
    loopback.server().Get("/declared", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(big, "text/plain");
    });
    loopback.server().Get("/streamed", [&](const httplib::Request&, httplib::Response& response) {
        // Chunked answers carry no Content-Length, so the client can notice the excess only while
        // the bytes come in.
        response.set_chunked_content_provider(
            "text/plain", [&](std::size_t offset, httplib::DataSink& sink) {
                // The offset is how much has been sent so far. 300 KiB in pieces of 16 KiB makes
                // 18 full ones and a last one of 12 KiB, which std::min cuts to size so the write
                // stays inside the string.
                if (offset >= big.size()) {
                    sink.done();
                } else {
                    sink.write(big.data() + offset,
                               std::min<std::size_t>(16 * 1024, big.size() - offset));
                }
                // Returning false would abort the transfer, and the test would then see a broken
                // connection instead of an answer that is too large.
                return true;
            });
    });
    loopback.server().Get("/fits", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(big.substr(0, 64 * 1024), "text/plain");
    });
    loopback.start();
    // The second argument is the bound on the body, 65,536 bytes here; the first is the timeout in
    // seconds.
    auto client = makeCurlHttpClient(5, 64 * 1024);
    for (const char* path : {"/declared", "/streamed"}) {
        const HttpResult result = fetch(*client, loopback.baseUrl(), path);
        // Which of the failure outcomes is reported is left open; the text and the empty body are
        // fixed.
        EXPECT_NE(result.outcome, HttpOutcome::Answer) << path;
        EXPECT_EQ(result.error, "answer larger than 65536 bytes") << path;
        EXPECT_TRUE(result.body.empty()) << path;
    }
    // Exactly as long as the bound, so the limit itself is still allowed.
    EXPECT_EQ(fetch(*client, loopback.baseUrl(), "/fits").body.size(), 64u * 1024);
}

// A socket bound to a port without listening: connections to it are refused, and the port stays
// ours for the test.
class RefusingPort {
  public:
    RefusingPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialised, so the port is 0 and bind() picks a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0)
            ADD_FAILURE() << "could not bind a loopback port";
        // Reads back the port the system chose; it arrives in network byte order and is converted
        // below.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // The port is held until here, so no other process can start listening on it during the test.
    ~RefusingPort() { close(fd_); }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(HttpClientTest, ARefusedConnectionFailsWithoutNamingTheAddressOrLogging) {
    RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    const std::string port = std::to_string(refusing.port());
    // Captures from before the request, so that lines written while connecting would be seen. The
    // query below carries a password, which must not end up in the log.
    LogCapture log;
    auto client = makeCurlHttpClient();

    const auto result = fetch(*client, "http://127.0.0.1:" + port, "/api/user",
                              {{"username", "lan"}, {"pass", "secret-password"}});

    EXPECT_EQ(result.outcome, HttpOutcome::FailedConnection);
    // No HTTP response came, so there is no status to report and it stays 0.
    EXPECT_EQ(result.status, 0);
    // This is libcurl's general text for the error code. Its more detailed message would contain
    // the address and port, which the next two checks rule out.
    EXPECT_EQ(result.error, "Couldn't connect to server");
    EXPECT_EQ(result.error.find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(result.error.find(port), std::string::npos);
    EXPECT_TRUE(log.lines().empty());
}

TEST(HttpClientTest, QueryValuesArriveUnchanged) {
    // The values hold characters with a meaning in a URL: an unescaped & would split a value in
    // two, # would cut the rest off, and + would be read as a space. The empty value must arrive
    // as a key and not vanish.
    const QueryValues sent = {
        {"id", "42"},
        {"data", R"({"name":"Nông trại của Lan","note":"a b & c = d?#","items":[1,2]})"},
        {"symbols", "+%/\\'\"<>"},
        {"empty", ""},
    };
    LoopbackServer loopback;
    httplib::Params received;
    std::string target;
    loopback.server().Get("/api/data", [&](const httplib::Request& request, httplib::Response&) {
        // The params are already decoded by the server, while the target is the text as it came
        // over the wire; the last check needs the latter.
        received = request.params;
        target = request.target;
    });
    loopback.start();
    auto client = makeCurlHttpClient();

    fetch(*client, loopback.baseUrl(), "/api/data", sent);

    // Compares the number of keys too, as a value split at an & would add one.
    ASSERT_EQ(received.size(), sent.size());
    for (const auto& [key, value] : sent) {
        SCOPED_TRACE(key);
        ASSERT_EQ(received.count(key), 1u);
        EXPECT_EQ(received.find(key)->second, value);
    }
    // Nothing a URL cannot carry went out raw.
    EXPECT_EQ(target.find_first_of(" \"<>\\{}"), std::string::npos) << target;
}

TEST(HttpClientTest, EscapingUsesPercentEncodingForEverythingButUnreservedCharacters) {
    // A space becomes %20 and not +, and escaping works on bytes: ô is two bytes in UTF-8 and
    // gives two escapes.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"}, {"\"&=+?#/%", "%22%26%3D%2B%3F%23%2F%25"},
        {"ô", "%C3%B4"},
    };
    for (const auto& [raw, escaped] : cases) EXPECT_EQ(escapeQueryValue(raw), escaped) << raw;
}

TEST(HttpClientTest, RequestsAreServedOneAtATimeInTheOrderSent) {
    LoopbackServer loopback;
    // Guards the event list, which is written on the server's threads and read by the test at the
    // end.
    std::mutex eventsMutex;
    std::vector<std::string> serverEvents;
    loopback.server().Get("/step",
                          [&](const httplib::Request& request, httplib::Response& response) {
                              const std::string n = request.get_param_value("n");
                              {
                                  std::lock_guard lock(eventsMutex);
                                  serverEvents.push_back("start " + n);
                              }
                              // The first one is slow: a client that overlapped requests would let
                              // the next overtake.
                              if (n == "0")
                                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                              response.set_content(n, "text/plain");
                              // The end is recorded before the handler returns, and the response
                              // goes out after that. A client that waits for each answer can
                              // therefore not cause the next start before this entry.
                              std::lock_guard lock(eventsMutex);
                              serverEvents.push_back("end " + n);
                          });
    loopback.start();
    auto client = makeCurlHttpClient();

    constexpr int kRequests = 6;
    std::vector<std::string> delivered;
    for (int i = 0; i < kRequests; ++i) {
        client->get(loopback.baseUrl(), "/step", {{"n", std::to_string(i)}},
                    [&](const HttpResult& result) { delivered.push_back(result.body); });
    }
    // Nothing has been pumped yet, so all six count as pending, including those the worker may
    // already have finished.
    EXPECT_EQ(client->pending(), kRequests);
    ASSERT_TRUE(client->drain(30));

    std::vector<std::string> expectedEvents;
    std::vector<std::string> expectedDelivered;
    for (int i = 0; i < kRequests; ++i) {
        // A strict alternation of start and end; two overlapping requests would put two starts in
        // a row.
        expectedEvents.push_back("start " + std::to_string(i));
        expectedEvents.push_back("end " + std::to_string(i));
        expectedDelivered.push_back(std::to_string(i));
    }
    std::lock_guard lock(eventsMutex);
    EXPECT_EQ(serverEvents, expectedEvents);
    EXPECT_EQ(delivered, expectedDelivered);
}

TEST(HttpClientTest, CallbacksRunOnlyInsidePumpOnTheCallingThread) {
    LoopbackServer loopback;
    Counter served;
    loopback.server().Get("/ping", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content("pong", "text/plain");
        served.increment();
    });
    loopback.start();
    auto client = makeCurlHttpClient();

    std::vector<std::thread::id> callbackThreads;
    // Notes the thread a callback runs on, to be compared with the test's own thread below.
    auto record = [&](const HttpResult&) { callbackThreads.push_back(std::this_thread::get_id()); };
    client->get(loopback.baseUrl(), "/ping", {}, record);
    client->get(loopback.baseUrl(), "/ping", {}, record);
    // The worker starts the second transfer only after queueing the first answer, so once the
    // server has seen both, the first answer is waiting for pump().
    ASSERT_TRUE(served.waitFor(2));
    EXPECT_TRUE(callbackThreads.empty());
    // Requests count as pending until their callback has run, even when the server has already
    // answered.
    EXPECT_EQ(client->pending(), 2);

    client->pump();
    // One or two are right here: the second answer may or may not have reached the queue by the
    // time of this pump. drain() collects what is left.
    ASSERT_GE(callbackThreads.size(), 1u);
    ASSERT_TRUE(client->drain(30));
    ASSERT_EQ(callbackThreads.size(), 2u);
    for (const auto& id : callbackThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(HttpClientTest, ACallbackMaySendTheNextRequest) {
    LoopbackServer loopback;
    loopback.server().Get("/echo",
                          [](const httplib::Request& request, httplib::Response& response) {
                              response.set_content(request.get_param_value("v"), "text/plain");
                          });
    loopback.start();
    auto client = makeCurlHttpClient();

    std::vector<std::string> bodies;
    client->get(loopback.baseUrl(), "/echo", {{"v", "login"}}, [&](const HttpResult& first) {
        bodies.push_back(first.body);
        // Called while drain() is delivering the first answer, so get() must be usable from inside
        // a callback, and drain() must go on until the request added here is answered too.
        client->get(loopback.baseUrl(), "/echo", {{"v", "money"}},
                    [&](const HttpResult& second) { bodies.push_back(second.body); });
    });
    ASSERT_TRUE(client->drain(30));
    EXPECT_EQ(bodies, (std::vector<std::string>{"login", "money"}));
}

TEST(HttpClientTest, DrainStopsWhenTimeRunsOutAndTheRequestStaysPending) {
    LoopbackServer loopback;
    Gate gate;
    Counter arrived;
    loopback.server().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        arrived.increment();
        gate.waitOpen();
        response.set_content("late", "text/plain");
    });
    loopback.start();
    auto client = makeCurlHttpClient();

    std::string body;
    client->get(loopback.baseUrl(), "/slow", {}, [&](const HttpResult& r) { body = r.body; });
    // Waits until the handler holds the request, so the transfer is surely under way when drain()
    // is called.
    ASSERT_TRUE(arrived.waitFor(1));
    // No time at all is granted, and the closed gate keeps the answer from being there. The
    // request is not dropped: once the gate opens, a second drain() delivers it.
    EXPECT_FALSE(client->drain(0.0));
    EXPECT_EQ(client->pending(), 1);

    gate.open();
    EXPECT_TRUE(client->drain(30));
    EXPECT_EQ(body, "late");
}

TEST(HttpClientTest, ATransferLongerThanTheTimeoutFailsAsAConnectionFailure) {
    LoopbackServer loopback;
    Gate gate;
    loopback.server().Get("/stuck",
                          [&](const httplib::Request&, httplib::Response&) { gate.waitOpen(); });
    loopback.start();
    // A limit of one second, while the handler waits for a gate that is opened only after the
    // result is in.
    auto client = makeCurlHttpClient(1);

    const auto result = fetch(*client, loopback.baseUrl(), "/stuck");
    // Lets the waiting handler return; it would otherwise hold its server thread.
    gate.open();

    EXPECT_EQ(result.outcome, HttpOutcome::FailedConnection);
    EXPECT_EQ(result.error, "Timeout was reached");
}

TEST(HttpClientTest, DestroyingTheClientAbandonsUndeliveredRequests) {
    LoopbackServer loopback;
    Gate gate;
    Counter arrived;
    loopback.server().Get("/slow", [&](const httplib::Request&, httplib::Response&) {
        arrived.increment();
        gate.waitOpen();
    });
    loopback.start();

    // Lives outside the block, so a callback run during the client's destruction would still be
    // counted.
    int callbacks = 0;
    {
        auto client = makeCurlHttpClient();
        for (int i = 0; i < 3; ++i) {
            client->get(loopback.baseUrl(), "/slow", {}, [&](const HttpResult&) { ++callbacks; });
        }
        // At this point the first request is at the server and the other two are queued behind it,
        // so both a running and a waiting request are abandoned.
        ASSERT_TRUE(arrived.waitFor(1));
        // Opened before the block ends, so the handler is free to finish while the client is being
        // destroyed.
        gate.open();
    }
    EXPECT_EQ(callbacks, 0);
}

// Answers every request at once, for the global accessor test.
class ImmediateClient : public HttpClient {
  public:
    // Calls back from within get(), unlike the curl client, so nothing ever waits and the other
    // methods have nothing to do.
    void get(const std::string&, const std::string&, const QueryValues&, Callback done) override {
        HttpResult result;
        result.outcome = HttpOutcome::Answer;
        result.body = "canned";
        done(result);
    }
    void pump() override {}
    int pending() const override { return 0; }
    bool drain(double) override { return true; }
};

TEST(HttpClientTest, TheGlobalClientIsTheOneSet) {
    setHttp(std::make_unique<ImmediateClient>());
    std::string body;
    http().get("http://unused", "/", {}, [&](const HttpResult& result) { body = result.body; });
    EXPECT_EQ(body, "canned");
    // Replaces the fake, so that later code in this process does not receive canned answers.
    setHttp(nullptr);
}

}  // namespace
}  // namespace eng
