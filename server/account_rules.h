#pragma once
// What a user name, a password and an amount of coins may look like.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace account_server {

inline constexpr std::size_t kMaxUserNameBytes = 64;
inline constexpr std::size_t kMinPasswordBytes = 6;
inline constexpr std::size_t kMaxPasswordBytes = 256;
// Bounds one portal top-up or withdrawal; the balance itself is any 64-bit value.
inline constexpr std::int64_t kMaxPortalAmount = 1'000'000'000;

// 1 to 64 bytes of valid UTF-8 without surrounding white space, and without characters that
// show nothing or change how the text around them shows: controls (C0 and C1), bidi overrides
// and isolates, zero-width characters, the BOM, line and paragraph separators.
bool isValidUserName(std::string_view name);
// What two names are compared by: NFKC with case folding, then the confusable skeleton, so
// "alice", "Alice", "ALİCE" and "аlice" with a Cyrillic "а" are one name.
std::string userNameKey(std::string_view name);
bool isValidPassword(std::string_view password);

// Decimal integer text: an optional sign and digits only, within 64 bits.
std::optional<std::int64_t> parseInt64(std::string_view text);

}  // namespace account_server
