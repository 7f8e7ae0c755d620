#pragma once
// Registration and login: the rules, the password hashing and the token around the store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/account_store.h"

namespace account_server {

enum class RegisterStatus { Created, InvalidUserName, InvalidPassword, NameTaken, UnknownReferrer };

struct RegisterResult {
    RegisterStatus status = RegisterStatus::Created;
    std::string token;  // set when Created
};

class AccountService {
  public:
    AccountService(AccountStore& store, std::int64_t startBalance)
        : store_(store), startBalance_(startBalance) {}

    AccountStore& store() { return store_; }
    std::int64_t startBalance() const { return startBalance_; }

    // An empty referrer means none was given.
    RegisterResult registerAccount(std::string_view userName, std::string_view password,
                                   std::string_view referrerToken = {});
    RegisterResult registerAccount(std::string_view userName, std::string_view password,
                                   std::int64_t money, std::string_view referrerToken);

    // The account's token, or nothing when the user name or the password is wrong.
    std::optional<std::string> login(std::string_view userName, std::string_view password);

  private:
    AccountStore& store_;
    std::int64_t startBalance_;
};

}  // namespace account_server
