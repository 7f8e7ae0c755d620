// tabid=757 (top up) and tabid=756 (withdraw): change the balance by an amount from a form.
// The local portal takes no payment: a top-up simply adds the amount asked.
#include <string>

#include "server/account_rules.h"
#include "server/html.h"
#include "server/portal_parts.h"
#include "server/query_values.h"

namespace account_server::portal {
namespace {

// What sets the two pages apart, so that moneyPage can serve both. `apply` is the store method
// that changes the balance; doneText ends in a space because the amount follows it, as in "Added
// 50 coins."
struct MoneyPage {
    const char* tabId;
    const char* title;
    const char* button;
    const char* doneText;
    ChangeOutcome (AccountStore::*apply)(std::string_view, std::int64_t);
};

// The form posts back to its own tabId, so these numbers must match the ones portalPage dispatches
// on.
constexpr MoneyPage kTopUp{"757", "Top up", "Top up", "Added ", &AccountStore::topUp};
constexpr MoneyPage kWithdraw{"756", "Withdraw", "Withdraw", "Withdrew ", &AccountStore::withdraw};

// `outcome` goes into the page as markup, unescaped: pass a finished notice or an empty text.
std::string body(const MoneyPage& page, const Account& account, std::string_view outcome) {
    // Two layers of escaping: the token is encoded for the query here, then the whole address is
    // escaped for the attribute, where & becomes &amp;.
    const std::string action =
        std::string(kPath) + "?tabid=" + page.tabId + "&UserID=" + encodeQueryValue(account.token);
    std::string html = std::string(outcome);
    html += "<p>Account: <b>" + escapeHtml(account.userName) + "</b><br>Balance: <b>" +
            std::to_string(account.money) + "</b> coins</p>\n";
    html += "<form method=\"post\" action=\"" + escapeHtml(action) + "\">\n";
    html += "<label>Amount <input name=\"amount\" type=\"number\" min=\"1\" max=\"" +
            std::to_string(kMaxPortalAmount) + "\" required></label>\n";
    html += std::string("<button type=\"submit\">") + page.button + "</button>\n</form>";
    return html;
}

// A request other than POST just shows the form; a POST checks the amount, applies it and shows
// the form again with the outcome.
void moneyPage(const MoneyPage& page, AccountService& accounts, const HttpRequest& request,
               HttpResponse& response) {
    auto account = requireAccount(accounts, request, response, "UserID");
    if (!account) return;
    if (request.method != "POST")
        return answerPage(response, 200, page.title, body(page, *account, ""));

    QueryValue text = queryValue(request, "amount");
    // The form's min and max bind only the browser, so the range is checked again: 0 or -5 gets a
    // 400 and never reaches the store.
    auto amount = text.ok() ? parseInt64(text.text) : std::nullopt;
    if (!amount || *amount < 1 || *amount > kMaxPortalAmount) {
        return answerPage(response, 400, page.title,
                          body(page, *account,
                               notice("Enter a whole number of coins from 1 to " +
                                          std::to_string(kMaxPortalAmount) + ".",
                                      true)));
    }
    // The balance read by requireAccount may be out of date by now, so it is not compared here;
    // the store's outcome decides.
    const ChangeOutcome outcome = (accounts.store().*page.apply)(account->token, *amount);
    // Read again to show the balance after the change. If the account is gone by now, the 409 page
    // falls back on the earlier copy.
    auto updated = accounts.store().find(account->token);
    if (outcome != ChangeOutcome::Done || !updated) {
        return answerPage(response, 409, page.title,
                          body(page, updated ? *updated : *account,
                               notice("The balance cannot change by this amount.", true)));
    }
    answerPage(
        response, 200, page.title,
        body(page, *updated, notice(page.doneText + std::to_string(*amount) + " coins.", false)));
}

}  // namespace

void topUp(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    moneyPage(kTopUp, accounts, request, response);
}

void withdraw(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    moneyPage(kWithdraw, accounts, request, response);
}

}  // namespace account_server::portal
