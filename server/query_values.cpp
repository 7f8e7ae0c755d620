/*
 * Reads request values by key and fills plain-text answers. Counting before reading keeps a
 * repeated key apart from a missing one, so callers can refuse it instead of silently taking the
 * first value.
 */
#include "server/query_values.h"

namespace account_server {

QueryValue queryValue(const HttpRequest& request, const char* key) {
    const auto count = request.params.count(key);
    if (count == 0) return {};
    if (count > 1) return {ValueState::Repeated, {}};
    return {ValueState::Present, request.params.first(key)};
}

bool hasKey(const HttpRequest& request, const char* key) {
    return request.params.has(key);
}

void answerText(HttpResponse& response, int status, std::string_view body) {
    response.status = status;
    response.body = std::string(body);
    response.contentType = "text/plain; charset=utf-8";
}

}  // namespace account_server
