#pragma once
// Shared by the portal's page files; not used outside the portal.
#include <optional>
#include <string>
#include <string_view>

#include "server/account_service.h"
#include "server/http_message.h"

namespace account_server::portal {

inline constexpr const char* kPath = "/Default.aspx";

void answerPage(HttpResponse& response, int status, std::string_view title, std::string_view body);

// The account named by `key` ("UserID" or "userid"); answers an error page and gives nothing
// when the value is missing, malformed or unknown.
std::optional<Account> requireAccount(AccountService& accounts, const HttpRequest& request,
                                      HttpResponse& response, const char* key);

void home(HttpResponse& response);
void registration(AccountService& accounts, const HttpRequest& request, HttpResponse& response);
void topUp(AccountService& accounts, const HttpRequest& request, HttpResponse& response);
void withdraw(AccountService& accounts, const HttpRequest& request, HttpResponse& response);
void referralHistory(AccountService& accounts, const HttpRequest& request, HttpResponse& response);
void transactionHistory(AccountService& accounts, const HttpRequest& request,
                        HttpResponse& response);

}  // namespace account_server::portal
