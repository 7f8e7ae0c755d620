/*
 * Picks a portal page by the request's tabid and holds the helpers that the pages share. A page
 * that needs an account calls requireAccount first and stops when it gets nothing, because the
 * error page is then already in the response. Answers go out through answerPage, which sets
 * status, body and content type together.
 */
#include "server/portal_pages.h"

#include "server/account_token.h"
#include "server/html.h"
#include "server/portal_parts.h"
#include "server/query_values.h"

namespace account_server {
namespace portal {

void answerPage(HttpResponse& response, int status, std::string_view title, std::string_view body) {
    response.status = status;
    response.body = htmlPage(title, body);
    response.contentType = "text/html; charset=utf-8";
}

std::optional<Account> requireAccount(AccountService& accounts, const HttpRequest& request,
                                      HttpResponse& response, const char* key) {
    // The checks run from cheap to costly: a missing or malformed id gets a 400 without a store
    // lookup, and only a well-formed one that finds no account gets a 404.
    QueryValue id = queryValue(request, key);
    if (id.state == ValueState::Missing) {
        answerPage(response, 400, "Account needed",
                   notice(std::string("This page needs the account id (") + key + ").", true));
        return std::nullopt;
    }
    if (!id.ok() || !isWellFormedToken(id.text)) {
        answerPage(response, 400, "Account needed", notice("The account id is not valid.", true));
        return std::nullopt;
    }
    auto account = accounts.store().find(id.text);
    if (!account) {
        answerPage(response, 404, "Unknown account", notice("There is no such account.", true));
    }
    // Empty after the 404 above, so callers need a single test for every failure.
    return account;
}

void home(HttpResponse& response) {
    answerPage(response, 200, "Velmora accounts",
               "<p>Your coins and your farm are kept in your Velmora account.</p>\n"
               "<p><a href=\"/Default.aspx?tabid=605\">Create an account</a></p>");
}

}  // namespace portal

void portalPage(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    QueryValue tab = queryValue(request, "tabid");
    // No tabid at all means the home page, like 55. One that is present but not ok() fails each
    // test below and ends in the 404.
    if (tab.state == ValueState::Missing || (tab.ok() && tab.text == "55")) {
        return portal::home(response);
    }
    if (tab.ok() && tab.text == "605") return portal::registration(accounts, request, response);
    if (tab.ok() && tab.text == "757") return portal::topUp(accounts, request, response);
    if (tab.ok() && tab.text == "756") return portal::withdraw(accounts, request, response);
    if (tab.ok() && tab.text == "758") return portal::referralHistory(accounts, request, response);
    if (tab.ok() && tab.text == "759") {
        return portal::transactionHistory(accounts, request, response);
    }
    portal::answerPage(response, 404, "No such page",
                       notice("The portal has no page with this tabid.", true));
}

}  // namespace account_server
