// tabid=758 (referral history) and tabid=759 (transaction history).
#include <string>

#include "server/html.h"
#include "server/portal_parts.h"

namespace account_server::portal {
namespace {

// Both pages pass this to the store as the row limit and print every row they get back, with no
// cutting of their own.
constexpr int kRowsShown = 200;

// The switch has no default, so a compiler can warn when a new kind lacks a label. The return
// after it covers a value outside the enumerators.
std::string_view label(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::StartingBalance:
            return "Starting balance";
        case ChangeKind::Game:
            return "Game";
        case ChangeKind::TopUp:
            return "Top-up";
        case ChangeKind::Withdrawal:
            return "Withdrawal";
    }
    return "Game";
}

}  // namespace

// When requireAccount yields nothing, the page returns without touching the response, so what goes
// out is whatever that call left there.
void referralHistory(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    auto account = requireAccount(accounts, request, response, "userid");
    if (!account) return;
    // The code is encoded for the query here and the whole link is escaped for HTML when printed.
    // Both are needed: the & before ref must become an entity in the href and in the visible text.
    const std::string link =
        std::string(kPath) + "?tabid=605&ref=" + encodeQueryValue(account->referralCode);
    std::string html = "<p>Account: <b>" + escapeHtml(account->userName) + "</b></p>\n";
    html += "<p>Your referral link: <a href=\"" + escapeHtml(link) + "\">" + escapeHtml(link) +
            "</a></p>\n";
    auto rows = accounts.store().referrals(account->token, kRowsShown);
    if (rows.empty()) {
        html += "<p>Nobody has registered with your referral code yet.</p>";
    } else {
        html += "<table><tr><th>Player</th><th>Registered</th></tr>\n";
        for (const Referral& row : rows) {
            html += "<tr><td>" + escapeHtml(row.userName) + "</td><td>" + formatUtc(row.unixTime) +
                    "</td></tr>\n";
        }
        html += "</table>";
    }
    answerPage(response, 200, "Referral history", html);
}

void transactionHistory(AccountService& accounts, const HttpRequest& request,
                        HttpResponse& response) {
    auto account = requireAccount(accounts, request, response, "userid");
    if (!account) return;
    std::string html = "<p>Account: <b>" + escapeHtml(account->userName) + "</b><br>Balance: <b>" +
                       std::to_string(account->money) + "</b> coins</p>\n";
    auto rows = accounts.store().history(account->token, kRowsShown);
    html += "<table><tr><th>Time</th><th>What</th><th>Change</th><th>Balance</th></tr>\n";
    for (const HistoryEntry& row : rows) {
        // Only digits, signs and fixed words reach these cells, so nothing is escaped. A balance
        // going from 100 to 70 prints -30 under Change and 70 under Balance.
        html += "<tr><td>" + formatUtc(row.unixTime) + "</td><td>" + std::string(label(row.kind)) +
                "</td><td>" + formatChange(row.balanceBefore, row.balanceAfter) + "</td><td>" +
                std::to_string(row.balanceAfter) + "</td></tr>\n";
    }
    html += "</table>";
    answerPage(response, 200, "Transaction history", html);
}

}  // namespace account_server::portal
