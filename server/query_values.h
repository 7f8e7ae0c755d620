#pragma once
// Reading request values: each key the server reads must appear exactly once.
#include <optional>
#include <string>
#include <string_view>

#include "server/http_message.h"

namespace account_server {

enum class ValueState { Missing, Repeated, Present };

struct QueryValue {
    ValueState state = ValueState::Missing;
    std::string text;
    bool ok() const { return state == ValueState::Present; }
};

QueryValue queryValue(const HttpRequest& request, const char* key);
bool hasKey(const HttpRequest& request, const char* key);

void answerText(HttpResponse& response, int status, std::string_view body);

}  // namespace account_server
