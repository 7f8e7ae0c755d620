// HTTP GET on libcurl. One worker thread owns one easy handle (so connections are reused) and
// serves the requests strictly in the order they were sent: a refresh must never overtake a save.
// Callbacks never leave the main thread; the worker only sees addresses and produces results.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/services/curl_library.h"
#include "engine/services/http_client.h"

namespace eng {
namespace {

// Collects the body up to a bound; past it the transfer stops, whatever the server sends.
struct BoundedBody {
    std::string* body;
    std::size_t maxBytes;
    bool overflowed = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* sink) {
    auto& bounded = *static_cast<BoundedBody*>(sink);
    if (bounded.body->size() + size * count > bounded.maxBytes) {
        bounded.overflowed = true;
        return 0;  // curl ends the transfer with a write error
    }
    bounded.body->append(data, size * count);
    return size * count;
}

class CurlHttpClient final : public HttpClient {
  public:
    CurlHttpClient(long timeoutSeconds, std::size_t maxAnswerBytes)
        : timeoutSeconds_(timeoutSeconds),
          maxAnswerBytes_(maxAnswerBytes),
          worker_([this] { serve(); }) {}

    ~CurlHttpClient() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        requestReady_.notify_all();
        worker_.join();
    }

    void get(const std::string& baseUrl, const std::string& path, const QueryValues& query,
             Callback done) override {
        std::string url = requestUrl(baseUrl, path, query);
        // libcurl is opened (and initialised) on this thread with the first request: set up
        // on the worker, OpenSSL's per-thread state outlives the worker and is lost at exit.
        curlLibrary();
        {
            std::lock_guard lock(mutex_);
            callbacks_.push_back(std::move(done));
            requests_.push_back(std::move(url));
        }
        requestReady_.notify_one();
    }

    void pump() override {
        // A callback that pumps again would deliver later answers before the rest of this batch.
        if (pumping_) return;
        pumping_ = true;
        while (true) {
            Callback callback;
            HttpResult result;
            {
                std::lock_guard lock(mutex_);
                if (results_.empty()) break;
                result = std::move(results_.front());
                results_.pop_front();
                callback = std::move(callbacks_.front());
                callbacks_.pop_front();
            }
            // Outside the lock: the callback may send the next request.
            if (callback) callback(result);
        }
        pumping_ = false;
    }

    int pending() const override {
        std::lock_guard lock(mutex_);
        return static_cast<int>(callbacks_.size());
    }

    bool drain(double maxSeconds) override {
        if (pumping_) return pending() == 0;  // inside a callback: the outer pump delivers the rest
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (true) {
            pump();
            std::unique_lock lock(mutex_);
            if (callbacks_.empty()) return true;
            if (!resultReady_.wait_until(lock, deadline, [this] { return !results_.empty(); })) {
                return false;
            }
        }
    }

  private:
    void serve() {
        const CurlLibrary* curl = nullptr;  // opened with the first request
        std::string unavailable;
        CURL* handle = nullptr;
        while (true) {
            std::string url;
            {
                std::unique_lock lock(mutex_);
                requestReady_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
                // Requests not yet started are abandoned on shutdown.
                if (stopping_) break;
                url = std::move(requests_.front());
                requests_.pop_front();
            }
            if (!curl && unavailable.empty()) {
                curl = curlLibrary(&unavailable);
                if (curl) handle = curl->easy_init();
            }
            HttpResult result = curl ? transfer(*curl, handle, url) : HttpResult{};
            if (!curl) result.error = "HTTP unavailable: " + unavailable;
            {
                std::lock_guard lock(mutex_);
                results_.push_back(std::move(result));
            }
            resultReady_.notify_all();
        }
        if (curl && handle) curl->easy_cleanup(handle);
    }

    HttpResult transfer(const CurlLibrary& curl, CURL* handle, const std::string& url) const {
        HttpResult result;
        if (!handle) {
            result.error = curl.easy_strerror(CURLE_FAILED_INIT);
            return result;
        }
        curl.easy_reset(handle);
        curl.easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl.easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        curl.easy_setopt(handle, CURLOPT_NOSIGNAL,
                         1L);  // signals are process-wide; we are a thread
        curl.easy_setopt(handle, CURLOPT_TIMEOUT, timeoutSeconds_);
        curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
        curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
        BoundedBody sink{&result.body, maxAnswerBytes_};
        curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
        curl.easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
        // A declared length over the bound is refused before any of the body is read.
        curl.easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(maxAnswerBytes_));

        const CURLcode code = curl.easy_perform(handle);
        if (sink.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
            result.outcome = HttpOutcome::FailedConnection;
            result.error = "answer larger than " + std::to_string(maxAnswerBytes_) + " bytes";
            result.body.clear();
            return result;
        }
        if (code != CURLE_OK) {
            // curl_easy_strerror names the failure only, never the address (which may carry a
            // password in its query).
            result.outcome = HttpOutcome::FailedConnection;
            result.error = curl.easy_strerror(code);
            result.body.clear();
            return result;
        }
        curl.easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
        if (result.status >= 400) {
            result.outcome = HttpOutcome::HttpError;
            result.error = "HTTP " + std::to_string(result.status);
        } else {
            result.outcome = HttpOutcome::Answer;
        }
        return result;
    }

    const long timeoutSeconds_;
    const std::size_t maxAnswerBytes_;
    mutable std::mutex mutex_;
    std::condition_variable requestReady_;
    std::condition_variable resultReady_;
    std::deque<std::string> requests_;  // not yet started, oldest first
    std::deque<HttpResult> results_;    // finished, not yet delivered, oldest first
    std::deque<Callback> callbacks_;    // one per request sent and not delivered (main thread)
    bool stopping_ = false;
    bool pumping_ = false;
    std::thread worker_;  // last: starts after everything above exists
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient(long timeoutSeconds, std::size_t maxAnswerBytes) {
    return std::make_unique<CurlHttpClient>(timeoutSeconds, maxAnswerBytes);
}

std::unique_ptr<HttpClient> makePlatformHttpClient(long timeoutSeconds,
                                                   std::size_t maxAnswerBytes) {
    return makeCurlHttpClient(timeoutSeconds, maxAnswerBytes);
}

}  // namespace eng
