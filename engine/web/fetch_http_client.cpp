#include "engine/web/fetch_http_client.h"

#include <emscripten.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

// The page's fetch with keepalive (it outlives the page), bounded by the time-out; the answer
// (status 0 when there was none) comes back through velmora_fetch_done with the ticket.
// clang-format off
EM_JS(void, velmora_fetch_start, (void* ticket, const char* url, int timeoutMs), {
    var address = UTF8ToString(url);
    var abort = new AbortController();
    var timer = setTimeout(function() { abort.abort(); }, timeoutMs);
    function done(status, bytes) {
        clearTimeout(timer);
        var at = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, at);
        _velmora_fetch_done(ticket, status, at, bytes.length);
        _free(at);
    }
    fetch(address, { keepalive: true, cache: 'no-store', credentials: 'same-origin',
                     signal: abort.signal })
        .then(function(answer) {
            return answer.arrayBuffer().then(function(body) {
                done(answer.status, new Uint8Array(body));
            });
        })
        .catch(function() { done(0, new Uint8Array(0)); });
});

EM_JS(int, velmora_page_hidden, (), {
    return document.visibilityState === 'hidden' ? 1 : 0;
});
// clang-format on

namespace eng::web {
namespace {

// What the transfers share with the client. The page calls back with a plain pointer, so a
// transfer still running when the client goes keeps this alive and finds it abandoned.
struct Transfers {
    long timeoutSeconds = 15;
    std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes;
    std::deque<std::string> waiting;  // not yet started, oldest first
    // Answers in the order the requests were sent; a slot is filled when its answer comes.
    std::deque<std::pair<bool, HttpResult>> answers;
    std::uint64_t firstSlot = 0;  // the request number of answers.front()
    std::uint64_t nextSlot = 0;   // the number the next started request gets
    int running = 0;
    bool abandoned = false;
};

struct TransferTicket {
    std::shared_ptr<Transfers> transfers;
    std::uint64_t slot = 0;
};

HttpResult resultOf(int status, const char* data, std::size_t size, std::size_t maxAnswerBytes) {
    HttpResult result;
    if (status == 0) {
        // The browser tells a page no more than this: refused, unreachable, timed out or
        // blocked (never the address, which may carry a password in its query).
        result.outcome = HttpOutcome::FailedConnection;
        result.error = "no answer from the server";
        return result;
    }
    if (size > maxAnswerBytes) {
        result.outcome = HttpOutcome::FailedConnection;
        result.error = "answer larger than " + std::to_string(maxAnswerBytes) + " bytes";
        return result;
    }
    result.status = status;
    result.body.assign(data, size);
    if (result.status >= 400) {
        result.outcome = HttpOutcome::HttpError;
        result.error = "HTTP " + std::to_string(result.status);
    } else {
        result.outcome = HttpOutcome::Answer;
    }
    return result;
}

void startWaiting(const std::shared_ptr<Transfers>& transfers) {
    // One at a time while the page is shown; all at once while it is hidden, since it may be
    // gone before an answer comes back.
    while (!transfers->waiting.empty() && (transfers->running == 0 || velmora_page_hidden())) {
        const std::string url = std::move(transfers->waiting.front());
        transfers->waiting.pop_front();
        auto* ticket = new TransferTicket{transfers, transfers->nextSlot++};
        transfers->answers.emplace_back(false, HttpResult{});
        ++transfers->running;
        velmora_fetch_start(ticket, url.c_str(),
                            static_cast<int>(transfers->timeoutSeconds * 1000));
    }
}

class FetchHttpClient final : public HttpClient {
  public:
    FetchHttpClient(long timeoutSeconds, std::size_t maxAnswerBytes)
        : transfers_(std::make_shared<Transfers>()) {
        transfers_->timeoutSeconds = timeoutSeconds;
        transfers_->maxAnswerBytes = maxAnswerBytes;
    }

    ~FetchHttpClient() override {
        // Transfers still running find the client gone when their answers come.
        transfers_->abandoned = true;
        transfers_->waiting.clear();
    }

    void get(const std::string& baseUrl, const std::string& path, const QueryValues& query,
             Callback done) override {
        callbacks_.push_back(std::move(done));
        transfers_->waiting.push_back(requestUrl(baseUrl, path, query));
        startWaiting(transfers_);
    }

    void pump() override {
        // A callback that pumps again would deliver later answers before the rest of this batch.
        if (pumping_) return;
        pumping_ = true;
        auto& answers = transfers_->answers;
        while (!answers.empty() && answers.front().first) {
            HttpResult result = std::move(answers.front().second);
            answers.pop_front();
            ++transfers_->firstSlot;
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

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_fetch_done(void* ticketPointer, int status,
                                                        const char* data, int size) {
    auto* ticket = static_cast<eng::web::TransferTicket*>(ticketPointer);
    std::shared_ptr<eng::web::Transfers> transfers = std::move(ticket->transfers);
    const std::uint64_t slot = ticket->slot;
    delete ticket;
    --transfers->running;
    if (transfers->abandoned) return;
    auto& [answered, result] = transfers->answers[slot - transfers->firstSlot];
    result =
        eng::web::resultOf(status, data, static_cast<std::size_t>(size), transfers->maxAnswerBytes);
    answered = true;
    eng::web::startWaiting(transfers);
}

namespace eng {

std::unique_ptr<HttpClient> makePlatformHttpClient(long timeoutSeconds,
                                                   std::size_t maxAnswerBytes) {
    return web::makeFetchHttpClient(timeoutSeconds, maxAnswerBytes);
}

}  // namespace eng
