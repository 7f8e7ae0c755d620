/*
 * Makes and checks password hashes through libsodium, with initCrypto run first.
 */
#include "server/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace account_server {

void initCrypto() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

// The returned text carries its salt and cost limits, so verifyPassword needs nothing else, and
// hashing one password twice gives different texts.
std::string hashPassword(std::string_view password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return hash;
}

bool verifyPassword(std::string_view hash, std::string_view password) {
    // crypto_pwhash_str_verify wants a NUL-terminated hash of bounded length.
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    std::string terminated(hash);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

void verifyAgainstDummy(std::string_view password) {
    // Hashed once, on the first call, and then kept; later calls pay for the check alone, whose
    // result does not matter.
    static const std::string dummy = hashPassword("velmora-no-such-account");
    verifyPassword(dummy, password);
}

}  // namespace account_server
