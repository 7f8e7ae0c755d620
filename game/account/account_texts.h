#pragma once
// Small rules of the account protocol that do not need a client: which ids may be written to,
// how a balance answer is read, the log form of a login answer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The login answer for a wrong user name or password.
inline constexpr std::string_view kRefusedLogin = "-1";

// An id that balance and record may be written and refreshed for: present, not empty, not "0"
// and not the refused-login answer.
bool isUsableUserId(const std::optional<std::string>& id);

// A balance answer: decimal digits with an optional sign, surrounded by optional white space,
// within the 64-bit range. Nothing for anything else.
std::optional<std::int64_t> parseMoney(std::string_view body);

// A referral code as the server hands it out: 1 to 64 letters and digits, nothing a link would
// have to escape.
bool isReferralCode(std::string_view body);

// The bilingual note shown where an account value is wanted but not read.
std::string notConnectedText();

// How a login answer appears in the log. The id is the key to the account (every write is
// authorised by it alone), so only the answers that are not ids are written out.
std::string loginAnswerForLog(std::string_view body);
