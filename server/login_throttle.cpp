#include "server/login_throttle.h"

#include <algorithm>

namespace account_server {
namespace {

std::string pairKey(std::string_view account, std::string_view address) {
    std::string key(address);
    key += '\n';  // neither an address nor a valid name holds a line break
    key += account;
    return key;
}

}  // namespace

std::optional<std::int64_t> LoginThrottle::wait(std::string_view account, std::string_view address,
                                                std::int64_t now) {
    std::lock_guard lock(mutex_);
    if (known_.contains(pairKey(account, address))) return std::nullopt;
    auto byAccount = lockLeft(accounts_, account, now);
    auto byAddress = lockLeft(addresses_, address, now);
    if (!byAccount && !byAddress) return std::nullopt;
    return std::max(byAccount.value_or(0), byAddress.value_or(0));
}

void LoginThrottle::failed(std::string_view account, std::string_view address, std::int64_t now) {
    std::lock_guard lock(mutex_);
    forgetOld(now);
    note(accounts_[std::string(account)], limits_.lockingFailurePerAccount, now);
    note(addresses_[std::string(address)], limits_.lockingFailurePerAddress, now);
}

void LoginThrottle::succeeded(std::string_view account, std::string_view address,
                              std::int64_t now) {
    std::lock_guard lock(mutex_);
    forgetOld(now);
    accounts_.erase(std::string(account));
    known_[pairKey(account, address)] = now;
}

void LoginThrottle::note(Failures& failures, int lockingFailure, std::int64_t now) const {
    if (now - failures.last > limits_.memorySeconds) failures = {};
    failures.last = now;
    if (++failures.count < lockingFailure) return;
    // 30 s, 60 s, 120 s, ... up to the longest lock.
    const int doublings = std::min(failures.count - lockingFailure, 30);
    const std::int64_t lockSeconds =
        std::min(limits_.firstLockSeconds << doublings, limits_.longestLockSeconds);
    failures.lockedUntil = now + lockSeconds;
}

std::optional<std::int64_t> LoginThrottle::lockLeft(
    const std::unordered_map<std::string, Failures>& map, std::string_view key,
    std::int64_t now) const {
    auto found = map.find(std::string(key));
    if (found == map.end() || found->second.lockedUntil <= now) return std::nullopt;
    return found->second.lockedUntil - now;
}

// Keeps memory bounded under a flood of names or addresses: what is past its memory goes,
// and when that is not enough, everything (a flood that large resets the counts, it does not
// grow the server).
void LoginThrottle::forgetOld(std::int64_t now) {
    const std::size_t total = accounts_.size() + addresses_.size() + known_.size();
    if (total < limits_.maxEntries) return;
    auto stale = [&](const auto& entry) {
        return now - entry.second.last > limits_.memorySeconds && entry.second.lockedUntil <= now;
    };
    std::erase_if(accounts_, stale);
    std::erase_if(addresses_, stale);
    std::erase_if(known_, [&](const auto& entry) { return now - entry.second > 30 * 86400; });
    if (accounts_.size() + addresses_.size() + known_.size() >= limits_.maxEntries) {
        accounts_.clear();
        addresses_.clear();
        known_.clear();
    }
}

}  // namespace account_server
