#pragma once
// Request targets and form bodies: "path?k=v&k2=v2" with strict percent-decoding. Anything that
// cannot be decoded into exactly one byte string is refused rather than guessed at.
#include <optional>
#include <string>
#include <string_view>

#include "common/log_escape.h"
#include "server/http_message.h"

namespace account_server {

// "%41" -> "A", "+" -> " " when `plusIsSpace`; nothing for a stray '%' or a non-hex digit.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace);

// Adds the pairs of "k=v&k2=v2" (a key without '=' has an empty value; empty parts are
// skipped). False, with `params` partly filled, when a part does not decode.
bool parseParams(std::string_view text, Params& params);

struct RequestTarget {
    std::string path;
    Params query;
};

// Splits and decodes an origin-form target ("/a/b?x=1"); nothing when it is malformed.
std::optional<RequestTarget> parseTarget(std::string_view target);

// Percent-encodes everything but unreserved characters, for building links.
std::string encodeQueryValue(std::string_view value);

// Printable ASCII as it is; other bytes and the backslash as "\xNN". For log lines.
using velmora::escapeForLog;

}  // namespace account_server
