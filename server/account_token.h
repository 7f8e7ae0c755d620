#pragma once
// Account ids: opaque random tokens, so a user name alone does not let anyone write a balance.
#include <cstddef>
#include <string>
#include <string_view>

namespace account_server {

inline constexpr std::size_t kTokenLength = 32;

// 16 random bytes as 32 lowercase hex characters.
std::string newAccountToken();
bool isWellFormedToken(std::string_view text);

}  // namespace account_server
