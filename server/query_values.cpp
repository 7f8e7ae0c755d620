#include "server/query_values.h"

namespace account_server {

QueryValue queryValue(const httplib::Request& request, const char* key) {
    const auto count = request.get_param_value_count(key);
    if (count == 0) return {};
    if (count > 1) return {ValueState::Repeated, {}};
    return {ValueState::Present, request.get_param_value(key)};
}

bool hasKey(const httplib::Request& request, const char* key) {
    return request.has_param(key);
}

void answerText(httplib::Response& response, int status, std::string_view body) {
    response.status = status;
    response.set_content(std::string(body), "text/plain; charset=utf-8");
}

}  // namespace account_server
