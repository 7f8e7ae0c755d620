#pragma once
// Salted slow password hashes (Argon2id through libsodium, interactive limits).
#include <string>
#include <string_view>

namespace account_server {

// Must run once before any other libsodium call; safe to call again.
void initCrypto();

std::string hashPassword(std::string_view password);
bool verifyPassword(std::string_view hash, std::string_view password);
// Spends the same effort as a real check, so an unknown user name takes as long as a wrong
// password.
void verifyAgainstDummy(std::string_view password);

}  // namespace account_server
