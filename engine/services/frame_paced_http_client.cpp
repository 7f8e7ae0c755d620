#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "engine/services/http_client.h"

namespace eng {
namespace {

// Hands each answer over on a fixed pump (frame) after its request, however soon or late the
// server answered: on virtual time a run then sees every answer on the same frame. A frame whose
// answer is due and not in yet waits for it.
class FramePacedHttpClient : public HttpClient {
  public:
    FramePacedHttpClient(std::unique_ptr<HttpClient> inner, int framesToAnswer)
        : inner_(std::move(inner)), framesToAnswer_(framesToAnswer) {}

    void get(const std::string& baseUrl, const std::string& path, const QueryValues& query,
             Callback done) override {
        auto entry = std::make_shared<Entry>();
        entry->duePump = pumps_ + framesToAnswer_;
        entry->done = std::move(done);
        queue_.push_back(entry);
        // The inner client answers in its own pump or drain, always in the order sent.
        inner_->get(baseUrl, path, query,
                    [entry](const HttpResult& result) { entry->result = result; });
    }

    void pump() override {
        if (pumping_) return;
        ++pumps_;
        deliver([this](const Entry& e) { return e.duePump <= pumps_; }, kNoDeadline);
    }

    int pending() const override { return static_cast<int>(queue_.size()); }

    bool drain(double maxSeconds) override {
        if (pumping_) return queue_.empty();  // inside a callback: the outer pump delivers the rest
        const Deadline deadline =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<Deadline::duration>(
                                                   std::chrono::duration<double>(maxSeconds));
        return deliver([](const Entry&) { return true; }, deadline) && queue_.empty();
    }

  private:
    struct Entry {
        long duePump = 0;
        Callback done;
        std::optional<HttpResult> result;
    };
    using Deadline = std::chrono::steady_clock::time_point;
    static constexpr Deadline kNoDeadline = Deadline::max();
    static constexpr double kWaitSlice = 0.05;  // seconds the inner client is drained at a time

    // Delivers, in order, every answer from the front that `due` accepts, waiting for each
    // (the inner client's time-out bounds the wait). False when the deadline came first.
    template <class Due>
    bool deliver(Due due, Deadline deadline) {
        inner_->pump();
        pumping_ = true;
        bool inTime = true;
        while (!queue_.empty() && due(*queue_.front())) {
            std::shared_ptr<Entry> front = queue_.front();
            while (!front->result && inTime) {
                inner_->drain(kWaitSlice);
                // An inner client that dropped the request would leave it waiting for ever.
                if (!front->result && inner_->pending() == 0)
                    front->result = HttpResult{HttpOutcome::FailedConnection, 0, {}, "no answer"};
                inTime = std::chrono::steady_clock::now() < deadline;
            }
            if (!front->result) break;
            queue_.pop_front();
            // The callback may send the next request; it is due frames from now.
            if (front->done) front->done(*front->result);
        }
        pumping_ = false;
        return inTime;
    }

    std::unique_ptr<HttpClient> inner_;
    const int framesToAnswer_;
    std::deque<std::shared_ptr<Entry>> queue_;
    long pumps_ = 0;
    bool pumping_ = false;
};

}  // namespace

std::unique_ptr<HttpClient> makeFramePacedHttpClient(std::unique_ptr<HttpClient> inner,
                                                     int framesToAnswer) {
    return std::make_unique<FramePacedHttpClient>(std::move(inner), framesToAnswer);
}

}  // namespace eng
