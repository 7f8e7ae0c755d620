/*
 * Judges the short text answers of the account server, keeping no state between calls. An answer
 * is taken as a whole or turned down, so a balance or code with a stray character is not partly
 * used.
 */
#include "game/account/account_texts.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/base/until.h"

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool isUsableUserId(const std::optional<std::string>& id) {
    return id && !id->empty() && *id != "0" && *id != kRefusedLogin;
}

std::optional<std::int64_t> parseMoney(std::string_view body) {
    std::string_view text = trimmed(body);
    // from_chars takes a minus sign but not a plus sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus sign and then be read as -5.
        if (text.starts_with('-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12a" parses as 12 but stops before the end, and a number past the
    // 64-bit range reports an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool isReferralCode(std::string_view body) {
    // The cast is needed because isalnum is undefined for negative values, which a char above 127
    // can be.
    return !body.empty() && body.size() <= 64 && std::all_of(body.begin(), body.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
    });
}

std::string notConnectedText() {
    return Until::checkLanguage() ? "Chưa kết nối" : "Offline";
}

std::string loginAnswerForLog(std::string_view body) {
    if (body == kRefusedLogin || body.empty() || body == "0") return std::string(body);
    return "(user id)";
}
