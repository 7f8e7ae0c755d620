#pragma once
// Which handler answers which request: the game's API, /health and the portal.
#include <chrono>
#include <mutex>
#include <string>

#include "server/account_service.h"
#include "server/http_daemon.h"

namespace account_server {

class AccountRoutes final : public HttpApp {
  public:
    explicit AccountRoutes(AccountService& accounts) : accounts_(accounts) {}

    // Logins and registrations hash a password: costly. Balance, record and portal form
    // writes change state.
    RequestKind classify(const HttpRequest& request) const override;
    // Never throws: an unexpected error is logged and answered 500.
    HttpResponse handle(const HttpRequest& request) override;
    // A login held back after too many failures is answered 429 without hashing.
    std::optional<HttpResponse> answerAtOnce(const HttpRequest& request) override;

  private:
    // While the database is away every request fails the same way: the log says so once
    // and then counts, rather than one line per request.
    void reportUnavailable(const std::string& reason);

    AccountService& accounts_;
    std::mutex reportMutex_;
    std::chrono::steady_clock::time_point lastReport_{};
    int unreported_ = 0;
};

}  // namespace account_server
