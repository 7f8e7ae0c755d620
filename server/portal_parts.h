#pragma once
// Shared by the portal's page files; not used outside the portal.
#include <httplib.h>

#include <optional>
#include <string>
#include <string_view>

#include "server/account_service.h"

namespace account_server::portal {

inline constexpr const char* kPath = "/Default.aspx";

void answerPage(httplib::Response& response, int status, std::string_view title,
                std::string_view body);

// The account named by `key` ("UserID" or "userid"); answers an error page and gives nothing
// when the value is missing, malformed or unknown.
std::optional<Account> requireAccount(AccountService& accounts, const httplib::Request& request,
                                      httplib::Response& response, const char* key);

void home(httplib::Response& response);
void registration(AccountService& accounts, const httplib::Request& request,
                  httplib::Response& response);
void topUp(AccountService& accounts, const httplib::Request& request, httplib::Response& response);
void withdraw(AccountService& accounts, const httplib::Request& request,
              httplib::Response& response);
void referralHistory(AccountService& accounts, const httplib::Request& request,
                     httplib::Response& response);
void transactionHistory(AccountService& accounts, const httplib::Request& request,
                        httplib::Response& response);

}  // namespace account_server::portal
