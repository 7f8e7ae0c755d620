// The frame-paced client hands answers over on a fixed frame after their request, whether the
// server answers at once or takes longer than those frames last.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/http_client.h"
#include "loopback_server.h"

namespace eng {
namespace {

using testing::LoopbackServer;

// The number of pump() calls from sending a request to its answer.
constexpr int kFrames = 6;

struct ServerSpeed {
    const char* name;
    int answerMs;  // how long the server takes over each answer
};
void PrintTo(const ServerSpeed& s, std::ostream* os) {
    *os << s.name;
}

class FramePaced : public ::testing::TestWithParam<ServerSpeed> {
  protected:
    // The route must be registered and the server started before a test sends. The paced client
    // wraps a real curl client, so requests go over a socket.
    void SetUp() override {
        loopback.server().Get(
            R"(/n/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
                // Sleeps on the server's side, so the test's own thread keeps pumping meanwhile.
                std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().answerMs));
                response.set_content(request.matches[1].str(), "text/plain");
            });
        loopback.start();
        client = makeFramePacedHttpClient(makeCurlHttpClient(), kFrames);
    }
    // Sends /n/<n>; the answer and the pump it came on go to `arrivals`.
    void send(int n) {
        client->get(loopback.baseUrl(), "/n/" + std::to_string(n), {}, [this](const HttpResult& r) {
            arrivals.push_back({r.body, pumps});
        });
    }
    void pump() {
        // Counted before the client is pumped, so an answer delivered by the first pump is
        // recorded with 1.
        ++pumps;
        client->pump();
    }

    struct Arrival {
        std::string body;
        int pump;
        bool operator==(const Arrival&) const = default;
    };
    LoopbackServer loopback;
    // Declared after the server, so it is destroyed first, while the server still exists.
    std::unique_ptr<HttpClient> client;
    std::vector<Arrival> arrivals;
    int pumps = 0;
};

TEST_P(FramePaced, AnswersArriveOnTheirFrameInTheOrderSent) {
    send(1);
    send(2);
    // Five pumps must bring nothing, even when the server answered at once; the sixth brings both
    // answers. The loop does not pause, so with 150 ms per answer that pump has to wait for them.
    for (int i = 0; i < kFrames - 1; ++i) pump();
    EXPECT_TRUE(arrivals.empty()) << "an answer came before its frame";
    pump();
    EXPECT_EQ(arrivals, (std::vector<Arrival>{{"1", kFrames}, {"2", kFrames}}));
    EXPECT_EQ(client->pending(), 0);
}

TEST_P(FramePaced, ARequestSentFromAnAnswerIsDueFramesAfterIt) {
    client->get(loopback.baseUrl(), "/n/1", {}, [this](const HttpResult& r) {
        arrivals.push_back({r.body, pumps});
        // Sent from inside pump 6, so it is due at pump 12. The loop runs to 14, which leaves room
        // for a late answer to show up with a wrong number.
        send(2);
    });
    for (int i = 0; i < 2 * kFrames + 2; ++i) pump();
    EXPECT_EQ(arrivals, (std::vector<Arrival>{{"1", kFrames}, {"2", 2 * kFrames}}));
}

TEST_P(FramePaced, DrainDeliversWhatIsNotDueYet) {
    send(1);
    pump();
    // One pump has passed and the answer is due at the sixth, yet drain() hands it over now. The
    // recorded pump stays 1, as drain() does not go through the fixture's counter.
    EXPECT_TRUE(client->drain(30));
    EXPECT_EQ(arrivals, (std::vector<Arrival>{{"1", 1}}));
}

// Both speeds run the same expectations, so the frame of an answer may not depend on how fast the
// server is.
INSTANTIATE_TEST_SUITE_P(Servers, FramePaced,
                         ::testing::Values(ServerSpeed{"AnswersAtOnce", 0},
                                           ServerSpeed{"SlowerThanTheFrames", 150}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
