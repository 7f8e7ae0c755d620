#pragma once
// Which handler answers which request: the game's API, /health and the portal.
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

  private:
    AccountService& accounts_;
};

}  // namespace account_server
