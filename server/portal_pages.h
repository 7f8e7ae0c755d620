#pragma once
// The account portal: "/Default.aspx" pages picked by their tabid.
#include <httplib.h>

#include "server/account_service.h"

namespace account_server {

void installPortalPages(httplib::Server& server, AccountService& accounts);

}  // namespace account_server
