#pragma once
// Bounds failed logins, per account and per client address: a few failures in a row start a
// lock that the next try waits out, doubling with every failure after it. A login from an address
// that has logged in to that account before is never held up, so a guesser cannot lock the owner
// out of a device that knows the account.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace account_server {

struct ThrottleLimits {
    // The failure that starts a lock.
    int lockingFailurePerAccount = 5;
    int lockingFailurePerAddress = 20;
    std::int64_t firstLockSeconds = 30;
    std::int64_t longestLockSeconds = 15 * 60;
    // Failures are forgotten after this long without a new one.
    std::int64_t memorySeconds = 15 * 60;
    // Entries kept at most; the oldest are forgotten first.
    std::size_t maxEntries = 100'000;
};

class LoginThrottle {
  public:
    explicit LoginThrottle(ThrottleLimits limits = {}) : limits_(limits) {}

    // Seconds to wait before `account` may try again from `address`, or nothing when it may
    // try now. `account` is the name's comparison key.
    std::optional<std::int64_t> wait(std::string_view account, std::string_view address,
                                     std::int64_t now);
    void failed(std::string_view account, std::string_view address, std::int64_t now);
    void succeeded(std::string_view account, std::string_view address, std::int64_t now);

  private:
    struct Failures {
        int count = 0;
        std::int64_t last = 0;
        std::int64_t lockedUntil = 0;
    };
    void note(Failures& failures, int lockingFailure, std::int64_t now) const;
    std::optional<std::int64_t> lockLeft(const std::unordered_map<std::string, Failures>& map,
                                         std::string_view key, std::int64_t now) const;
    void forgetOld(std::int64_t now);

    ThrottleLimits limits_;
    std::mutex mutex_;
    std::unordered_map<std::string, Failures> accounts_;
    std::unordered_map<std::string, Failures> addresses_;
    // (account, address) pairs that logged in, with the time of the last success.
    std::unordered_map<std::string, std::int64_t> known_;
};

}  // namespace account_server
