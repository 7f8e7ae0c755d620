#pragma once
// The account portal: "/Default.aspx" pages picked by their tabid.
#include "server/account_service.h"
#include "server/http_message.h"

namespace account_server {

// Answers the page that the request's tabid names.
void portalPage(AccountService& accounts, const HttpRequest& request, HttpResponse& response);

}  // namespace account_server
