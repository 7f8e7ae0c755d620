/*
 * Draws session values and referral codes from libsodium's random generator as lowercase hex, and
 * checks text for exactly that form.
 */
#include "server/account_token.h"

#include <sodium.h>

#include <algorithm>

namespace account_server {

namespace {

std::string randomHex(std::size_t length) {
    // Both buffers are sized for kTokenLength, the longest length asked for; length must be even.
    // A length of 16 takes 8 random bytes, and hex has one place more for the closing zero.
    unsigned char bytes[kTokenLength / 2];
    randombytes_buf(bytes, length / 2);
    char hex[kTokenLength + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, length / 2);
    return std::string(hex, length);
}

bool isLowerHex(std::string_view text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::string newAccountToken() {
    return randomHex(kTokenLength);
}

bool isWellFormedToken(std::string_view text) {
    return isLowerHex(text, kTokenLength);
}

std::string newReferralCode() {
    return randomHex(kReferralCodeLength);
}

bool isWellFormedReferralCode(std::string_view text) {
    return isLowerHex(text, kReferralCodeLength);
}

}  // namespace account_server
