/*
 * Builds request URLs with percent-encoded query pairs, and holds the one client that http() hands
 * out and setHttp replaces, both under the same mutex.
 */
#include "engine/services/http_client.h"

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
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        // Where char is signed, a byte above 0x7F is negative and would index kHex out of range.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            escaped += c;
        } else {
            escaped += '%';
            // High four bits first: a space, 0x20, becomes "%20" and 0xC3 becomes "%C3".
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

std::string requestUrl(const std::string& baseUrl, const std::string& path,
                       const QueryValues& query) {
    std::string url = baseUrl + path;
    // "/a?x=1" with the pair y, 2 gives "/a?x=1&y=2"; an empty query adds nothing.
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : query) {
        url += separator;
        url += escapeQueryValue(key);
        url += '=';
        url += escapeQueryValue(value);
        separator = '&';
    }
    return url;
}

// The reference outlives the lock, so it must not be used after setHttp has replaced the client.
// After setHttp with null, the next call makes the platform's client.
HttpClient& http() {
    std::lock_guard lock(globals().mutex);
    if (!globals().client) globals().client = makePlatformHttpClient();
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
