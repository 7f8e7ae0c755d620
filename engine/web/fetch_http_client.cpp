#include "engine/web/fetch_http_client.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>

namespace eng::web {
namespace {

// What the transfers share with the client. The browser calls back with a plain pointer, so a
// transfer still running when the client goes keeps this alive and finds it abandoned.
struct Transfers {
    long timeoutSeconds = 15;
    std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes;
    std::deque<std::string> waiting;  // not yet started, oldest first
    std::deque<HttpResult> finished;  // answered, not yet delivered, oldest first
    emscripten_fetch_t* running = nullptr;
    bool abandoned = false;
};

struct TransferTicket {
    std::shared_ptr<Transfers> transfers;
};

HttpResult resultOf(const emscripten_fetch_t& fetch, std::size_t maxAnswerBytes) {
    HttpResult result;
    if (fetch.status == 0) {
        // The browser tells a page no more than this: refused, unreachable, timed out or
        // blocked (never the address, which may carry a password in its query).
        result.outcome = HttpOutcome::FailedConnection;
        result.error = "no answer from the server";
        return result;
    }
    if (fetch.numBytes > maxAnswerBytes) {
        result.outcome = HttpOutcome::FailedConnection;
        result.error = "answer larger than " + std::to_string(maxAnswerBytes) + " bytes";
        return result;
    }
    result.status = fetch.status;
    if (fetch.data && fetch.numBytes > 0)
        result.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    if (result.status >= 400) {
        result.outcome = HttpOutcome::HttpError;
        result.error = "HTTP " + std::to_string(result.status);
    } else {
        result.outcome = HttpOutcome::Answer;
    }
    return result;
}

void startNext(const std::shared_ptr<Transfers>& transfers);

void transferDone(emscripten_fetch_t* fetch) {
    auto* ticket = static_cast<TransferTicket*>(fetch->userData);
    std::shared_ptr<Transfers> transfers = std::move(ticket->transfers);
    delete ticket;
    if (!transfers->abandoned) {
        transfers->finished.push_back(resultOf(*fetch, transfers->maxAnswerBytes));
        transfers->running = nullptr;
    }
    emscripten_fetch_close(fetch);
    if (!transfers->abandoned) startNext(transfers);
}

void startNext(const std::shared_ptr<Transfers>& transfers) {
    if (transfers->running || transfers->waiting.empty()) return;
    const std::string url = std::move(transfers->waiting.front());
    transfers->waiting.pop_front();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(transfers->timeoutSeconds) * 1000;
    attr.onsuccess = transferDone;
    attr.onerror = transferDone;
    attr.userData = new TransferTicket{transfers};
    transfers->running = emscripten_fetch(&attr, url.c_str());
}

class FetchHttpClient final : public HttpClient {
  public:
    FetchHttpClient(long timeoutSeconds, std::size_t maxAnswerBytes)
        : transfers_(std::make_shared<Transfers>()) {
        transfers_->timeoutSeconds = timeoutSeconds;
        transfers_->maxAnswerBytes = maxAnswerBytes;
    }

    ~FetchHttpClient() override {
        // The running transfer's answer, when it comes, finds the transfers abandoned.
        transfers_->abandoned = true;
        transfers_->waiting.clear();
    }

    void get(const std::string& baseUrl, const std::string& path, const QueryValues& query,
             Callback done) override {
        callbacks_.push_back(std::move(done));
        transfers_->waiting.push_back(requestUrl(baseUrl, path, query));
        startNext(transfers_);
    }

    void pump() override {
        // A callback that pumps again would deliver later answers before the rest of this batch.
        if (pumping_) return;
        pumping_ = true;
        while (!transfers_->finished.empty()) {
            HttpResult result = std::move(transfers_->finished.front());
            transfers_->finished.pop_front();
            Callback callback = std::move(callbacks_.front());
            callbacks_.pop_front();
            if (callback) callback(result);
        }
        pumping_ = false;
    }

    int pending() const override { return static_cast<int>(callbacks_.size()); }

    // A page cannot wait: the answers arrive between frames. What has come is delivered.
    bool drain(double) override {
        pump();
        return pending() == 0;
    }

  private:
    std::shared_ptr<Transfers> transfers_;
    std::deque<Callback> callbacks_;  // one per request sent and not delivered
    bool pumping_ = false;
};

}  // namespace

std::unique_ptr<HttpClient> makeFetchHttpClient(long timeoutSeconds, std::size_t maxAnswerBytes) {
    return std::make_unique<FetchHttpClient>(timeoutSeconds, maxAnswerBytes);
}

}  // namespace eng::web

namespace eng {

std::unique_ptr<HttpClient> makePlatformHttpClient(long timeoutSeconds,
                                                   std::size_t maxAnswerBytes) {
    return web::makeFetchHttpClient(timeoutSeconds, maxAnswerBytes);
}

}  // namespace eng
