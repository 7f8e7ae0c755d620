#pragma once
// Building the portal's HTML: escaping, the shared page frame, and value formatting.
#include <cstdint>
#include <string>
#include <string_view>

#include "server/query_parser.h"

namespace account_server {

// Escapes the five characters that matter in text and in quoted attribute values.
std::string escapeHtml(std::string_view text);

// A whole page; `body` is HTML that the caller escaped already.
std::string htmlPage(std::string_view title, std::string_view body);
// A paragraph telling the outcome of a form; `text` is plain text.
std::string notice(std::string_view text, bool isError);

// "2024-05-01 13:45:00 UTC"
std::string formatUtc(std::int64_t unixTime);
// Signed difference with an explicit "+" for gains; never overflows.
std::string formatChange(std::int64_t before, std::int64_t after);

}  // namespace account_server
