#include "server/account_token.h"

#include <sodium.h>

#include <algorithm>

namespace account_server {

std::string newAccountToken() {
    unsigned char bytes[kTokenLength / 2];
    randombytes_buf(bytes, sizeof bytes);
    char hex[kTokenLength + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return std::string(hex, kTokenLength);
}

bool isWellFormedToken(std::string_view text) {
    return text.size() == kTokenLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace account_server
