#pragma once
// The game's six requests under /api, and /health for the launcher.
#include <httplib.h>

#include "server/account_service.h"

namespace account_server {

void installApiRoutes(httplib::Server& server, AccountService& accounts);

// The handlers behind the routes, callable without a socket. The HTTP layer refuses request
// lines over 8 KiB before any of them runs, so only these show the record bound at work.
namespace api {
void user(AccountService& accounts, const httplib::Request& request, httplib::Response& response);
void userName(AccountService& accounts, const httplib::Request& request,
              httplib::Response& response);
void money(AccountService& accounts, const httplib::Request& request, httplib::Response& response);
void data(AccountService& accounts, const httplib::Request& request, httplib::Response& response);
}  // namespace api

}  // namespace account_server
