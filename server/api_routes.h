#pragma once
// The game's requests under /api.
#include "server/account_service.h"
#include "server/http_message.h"

namespace account_server {

// The game's requests, each answering into `response`.
namespace api {
void user(AccountService& accounts, const HttpRequest& request, HttpResponse& response);
void userName(AccountService& accounts, const HttpRequest& request, HttpResponse& response);
void money(AccountService& accounts, const HttpRequest& request, HttpResponse& response);
void data(AccountService& accounts, const HttpRequest& request, HttpResponse& response);
// The account's public referral code, for the links a player shares.
void referralCode(AccountService& accounts, const HttpRequest& request, HttpResponse& response);
}  // namespace api

}  // namespace account_server
