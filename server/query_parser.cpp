/*
 * Turns raw request text into decoded keys, values and paths, and encodes values for links.
 * parseTarget splits at the first '?', decodes the path and hands the rest to parseParams, which
 * cuts at '&' and '=' and passes both halves to percentDecode. Separators are found before
 * decoding, so an escaped "%26" or "%3D" ends up as data inside a value. A failed decode travels
 * back up and refuses the whole input.
 */
#include "server/query_parser.h"

#include <algorithm>

namespace account_server {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr char kHex[] = "0123456789ABCDEF";

}  // namespace

std::size_t Params::count(std::string_view key) const {
    return static_cast<std::size_t>(std::count_if(
        pairs_.begin(), pairs_.end(), [key](const auto& pair) { return pair.first == key; }));
}

// An absent key and an empty value look alike here; count() tells them apart.
const std::string& Params::first(std::string_view key) const {
    static const std::string kNone;
    for (const auto& [k, v] : pairs_) {
        if (k == key) return v;
    }
    return kNone;
}

std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must be there: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%41"
            // passes.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

bool parseParams(std::string_view text, Params& params) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('&'), text.size());
        const std::string_view part = text.substr(0, end);
        // The last part has no '&' after it: for "a=1" end is 3, and the min removes 3 characters
        // instead of 4.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (part.empty()) continue;
        // Only the first '=' splits, so "k=a=b" gives the value "a=b".
        const std::size_t equals = part.find('=');
        auto key = percentDecode(part.substr(0, equals), true);
        auto value = equals == std::string_view::npos
                         ? std::optional<std::string>("")
                         : percentDecode(part.substr(equals + 1), true);
        if (!key || !value) return false;
        params.add(std::move(*key), std::move(*value));
    }
    return true;
}

std::optional<RequestTarget> parseTarget(std::string_view target) {
    if (target.empty() || target.front() != '/') return std::nullopt;
    const std::size_t question = target.find('?');
    RequestTarget result;
    // '+' is a plus in a path; only query values use it for a space.
    auto path = percentDecode(target.substr(0, question), false);
    if (!path) return std::nullopt;
    result.path = std::move(*path);
    if (question != std::string_view::npos &&
        !parseParams(target.substr(question + 1), result.query)) {
        return std::nullopt;
    }
    return result;
}

std::string encodeQueryValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    // As unsigned char, bytes from 0x80 up stay positive and c >> 4 stays within 0 to 15: 0xE9
    // becomes "%E9".
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace account_server
