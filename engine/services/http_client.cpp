#include "engine/services/http_client.h"

#include <curl/curl.h>

#include <climits>
#include <mutex>

namespace eng {
namespace {

struct Globals {
    std::mutex mutex;
    std::unique_ptr<HttpClient> client;
};

Globals& globals() {
    static Globals state;
    return state;
}

}  // namespace

std::string escapeQueryValue(const std::string& value) {
    if (value.empty()) return {};
    if (value.size() > static_cast<std::size_t>(INT_MAX)) return {};
    // The handle argument is unused by libcurl since 7.82.
    char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
    if (!escaped) return {};
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

HttpClient& http() {
    std::lock_guard lock(globals().mutex);
    if (!globals().client) globals().client = makeCurlHttpClient();
    return *globals().client;
}

void setHttp(std::unique_ptr<HttpClient> client) {
    std::unique_ptr<HttpClient> previous;
    {
        std::lock_guard lock(globals().mutex);
        previous = std::exchange(globals().client, std::move(client));
    }
    // Joined outside the lock: its current transfer may take a while to end.
}

}  // namespace eng
