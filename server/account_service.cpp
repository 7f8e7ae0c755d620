#include "server/account_service.h"

#include <chrono>

#include "server/account_rules.h"
#include "server/account_token.h"
#include "server/password_hash.h"

namespace account_server {

std::int64_t AccountService::systemClock() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

RegisterResult AccountService::registerAccount(std::string_view userName, std::string_view password,
                                               std::string_view referrerToken) {
    return registerAccount(userName, password, startBalance_, referrerToken);
}

RegisterResult AccountService::registerAccount(std::string_view userName, std::string_view password,
                                               std::int64_t money, std::string_view referrerToken) {
    if (!isValidUserName(userName)) return {RegisterStatus::InvalidUserName, {}};
    if (!isValidPassword(password)) return {RegisterStatus::InvalidPassword, {}};
    if (!referrerToken.empty() && !isWellFormedToken(referrerToken) &&
        !isWellFormedReferralCode(referrerToken)) {
        return {RegisterStatus::UnknownReferrer, {}};
    }
    NewAccount account;
    account.userName = std::string(userName);
    account.passwordHash = hashPassword(password);
    account.money = money;
    if (!referrerToken.empty()) account.referrerToken = std::string(referrerToken);
    // A token collision is astronomically unlikely; drawing again keeps it harmless anyway.
    for (;;) {
        account.token = newAccountToken();
        account.referralCode = newReferralCode();
        switch (store_.create(account)) {
            case CreateOutcome::Created:
                return {RegisterStatus::Created, account.token};
            case CreateOutcome::NameTaken:
                return {RegisterStatus::NameTaken, {}};
            case CreateOutcome::UnknownReferrer:
                return {RegisterStatus::UnknownReferrer, {}};
            case CreateOutcome::TokenTaken:
                break;
        }
    }
}

std::optional<std::int64_t> AccountService::loginWait(std::string_view userName,
                                                      std::string_view address) {
    return throttle_.wait(userName, address, clock_());
}

std::optional<std::string> AccountService::login(std::string_view userName,
                                                 std::string_view password,
                                                 std::string_view address) {
    if (loginWait(userName, address)) return std::nullopt;
    auto row = isValidUserName(userName) ? store_.findLogin(userName) : std::nullopt;
    if (!row) {
        verifyAgainstDummy(password);
        throttle_.failed(userName, address, clock_());
        return std::nullopt;
    }
    if (!verifyPassword(row->passwordHash, password)) {
        throttle_.failed(userName, address, clock_());
        return std::nullopt;
    }
    throttle_.succeeded(userName, address, clock_());
    return store_.renewSession(row->accountId, newAccountToken(), clock_(), kSessionGraceSeconds);
}

}  // namespace account_server
