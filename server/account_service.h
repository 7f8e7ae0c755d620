#pragma once
// Registration and login: the rules, the password hashing and the token around the store.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/account_store.h"
#include "server/login_throttle.h"

namespace account_server {

enum class RegisterStatus { Created, InvalidUserName, InvalidPassword, NameTaken, UnknownReferrer };

struct RegisterResult {
    RegisterStatus status = RegisterStatus::Created;
    std::string token;  // set when Created
};

// Logins this close together answer the same session value, so two logins in flight (a
// double tap, a retry after a lost answer) never leave the game holding a replaced one.
inline constexpr std::int64_t kSessionGraceSeconds = 30;

class AccountService {
  public:
    // Seconds since the epoch.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t systemClock();

    AccountService(AccountStore& store, std::int64_t startBalance, Clock clock = systemClock)
        : store_(store), startBalance_(startBalance), clock_(std::move(clock)) {}

    AccountStore& store() { return store_; }
    std::int64_t startBalance() const { return startBalance_; }

    // An empty referrer means none was given.
    RegisterResult registerAccount(std::string_view userName, std::string_view password,
                                   std::string_view referrerToken = {});
    RegisterResult registerAccount(std::string_view userName, std::string_view password,
                                   std::int64_t money, std::string_view referrerToken);

    // A session value for the account, or nothing when the user name or the password is
    // wrong. It replaces the account's previous one (see kSessionGraceSeconds).
    // `address` is the client's, for bounding failed logins (see LoginThrottle); a login held
    // back by them answers nothing too, without checking the password.
    std::optional<std::string> login(std::string_view userName, std::string_view password,
                                     std::string_view address = {});
    // Seconds until a login for `userName` from `address` is checked again, or nothing when it
    // is checked now.
    std::optional<std::int64_t> loginWait(std::string_view userName, std::string_view address);

  private:
    AccountStore& store_;
    std::int64_t startBalance_;
    Clock clock_;
    LoginThrottle throttle_;
};

}  // namespace account_server
