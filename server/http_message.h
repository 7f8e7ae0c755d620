#pragma once
// One HTTP request and its answer as the handlers see them, apart from any HTTP library.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace account_server {

// Decoded key-value pairs in the order received; a key may repeat.
class Params {
  public:
    void add(std::string key, std::string value) {
        pairs_.emplace_back(std::move(key), std::move(value));
    }
    std::size_t count(std::string_view key) const;
    bool has(std::string_view key) const { return count(key) > 0; }
    // The first value of `key`, or an empty text.
    const std::string& first(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }

  private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // percent-decoded, without the query
    // The query's values, followed by those of a form body.
    Params params;
    std::string clientAddress;  // "127.0.0.1", "::1"
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    int retryAfterSeconds = 0;  // sent as Retry-After when set
};

}  // namespace account_server
