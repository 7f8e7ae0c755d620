#pragma once
// GET requests with escaped query values. Transfers run on a worker thread; answers are delivered
// on the main loop by pump(). Request addresses are never logged.
//
// A client serves its requests one at a time, strictly in the order they were sent, and delivers
// them in that order: a read sent after a write sees the write done. Use one client from one
// thread (the main loop); callbacks run only inside pump() or drain() on that thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class HttpOutcome { Answer, FailedConnection, HttpError };

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::FailedConnection;
    long status = 0;
    std::string body;
    // Short description for the failure outcomes: libcurl's text for the failure (which never
    // names the address) or "HTTP <status>".
    std::string error;
};

using QueryValues = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResult&)>;
    // Waits for the transfer in progress, if any; requests not yet started and answers not yet
    // delivered are abandoned without their callbacks.
    virtual ~HttpClient() = default;
    // baseUrl + path + "?" + key=value pairs joined by "&", keys and values escaped with
    // escapeQueryValue. The callback runs on the main loop in pump(). A connection failure or
    // time-out gives FailedConnection, a status of 400 or above HttpError (with status and body),
    // anything else Answer.
    virtual void get(const std::string& baseUrl, const std::string& path, const QueryValues& query,
                     Callback done) = 0;
    // Delivers finished answers; call once per frame on the main thread.
    virtual void pump() = 0;
    // Requests sent and not yet delivered.
    virtual int pending() const = 0;
    // Pumps until nothing is pending or the wait (seconds of wall time) runs out; true if drained.
    // Called from inside a callback it returns at once: the outer pump delivers the rest.
    virtual bool drain(double maxSeconds) = 0;
};

// timeoutSeconds bounds each whole transfer, connection included. An answer body longer than
// maxAnswerBytes is not kept: the request fails with a short error instead.
inline constexpr std::size_t kDefaultMaxAnswerBytes = 1024 * 1024;
std::unique_ptr<HttpClient> makeCurlHttpClient(long timeoutSeconds = 15,
                                               std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes);
// For runs on virtual time (headless): inner's answers delivered, in order, on the
// framesToAnswer-th pump() after each request was sent, the pump waiting for an answer that is
// due and not yet in. However fast the server answers, a scripted run sees each answer on the
// same frame, and so the same coins.
std::unique_ptr<HttpClient> makeFramePacedHttpClient(std::unique_ptr<HttpClient> inner,
                                                     int framesToAnswer);
// The platform's client with those bounds: libcurl on a desktop, the browser's fetch in a page.
std::unique_ptr<HttpClient> makePlatformHttpClient(
    long timeoutSeconds = 15, std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes);
// Percent-encodes every byte except A-Z a-z 0-9 - . _ ~ (libcurl's escaping of query values).
std::string escapeQueryValue(const std::string& value);
// baseUrl + path + "?" (or "&" when the path has a query already) + the escaped pairs.
std::string requestUrl(const std::string& baseUrl, const std::string& path,
                       const QueryValues& query);

// The process-wide client; the platform's is made on first use unless one was set.
HttpClient& http();
void setHttp(std::unique_ptr<HttpClient> client);

}  // namespace eng
