#pragma once
// Session values and referral codes: opaque random tokens. A session value authorises reading
// and writing an account, so it is never derived from anything public; the referral code is
// public and authorises nothing.
#include <cstddef>
#include <string>
#include <string_view>

namespace account_server {

inline constexpr std::size_t kTokenLength = 32;
inline constexpr std::size_t kReferralCodeLength = 16;

// 16 random bytes as 32 lowercase hex characters.
std::string newAccountToken();
bool isWellFormedToken(std::string_view text);
// 8 random bytes as 16 lowercase hex characters.
std::string newReferralCode();
bool isWellFormedReferralCode(std::string_view text);

}  // namespace account_server
