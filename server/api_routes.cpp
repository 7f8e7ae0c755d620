/*
 * Answers the game's requests in plain text: it reads and checks the query values, asks the
 * account store or the login, and writes one answer. Requests about an account first pass
 * requireId, which answers 400 itself, so a handler goes on only with a well-formed session value.
 * Whether an account has that value is learnt from the store's result, and 404 is the answer when
 * none does.
 */
#include "server/api_routes.h"

#include <optional>
#include <string>

#include "server/account_rules.h"
#include "server/account_token.h"
#include "server/query_values.h"

namespace account_server {
namespace {

constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kConflict = 409;
constexpr int kPayloadTooLarge = 413;

// The id of the request when it is well formed; otherwise answers 400 and gives nothing.
std::optional<std::string> requireId(const HttpRequest& request, HttpResponse& response) {
    QueryValue id = queryValue(request, "id");
    if (id.state == ValueState::Missing) {
        answerText(response, kBadRequest, "missing id");
    } else if (id.state == ValueState::Repeated || !isWellFormedToken(id.text)) {
        // A repeated id is refused rather than picking one of the values, and the form is checked
        // here so that no ill-formed text reaches the store as a session value.
        answerText(response, kBadRequest, "malformed id");
    } else {
        return std::move(id.text);
    }
    // The 400 is already in the response by now, so a caller returns without answering again.
    return std::nullopt;
}

void unknownId(HttpResponse& response) {
    answerText(response, kNotFound, "unknown id");
}

void login(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    QueryValue user = queryValue(request, "username");
    QueryValue pass = queryValue(request, "pass");
    if (!user.ok() || !pass.ok()) {
        answerText(response, kBadRequest, "login needs one username and one pass");
        return;
    }
    auto token = accounts.login(user.text, pass.text, request.clientAddress);
    // A refused login is a 200 with the text -1, so the client has to look at the body and not the
    // status.
    answerText(response, 200, token ? *token : std::string("-1"));
}

void readBalance(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    auto id = requireId(request, response);
    if (!id) return;
    auto account = accounts.store().find(*id);
    if (!account) return unknownId(response);
    answerText(response, 200, std::to_string(account->money));
}

}  // namespace

namespace api {

void user(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    const bool byId = hasKey(request, "id");
    // Either login key counts, so a request with only pass goes to login() and gets its message
    // about both values; id together with either one is refused.
    const bool byName = hasKey(request, "username") || hasKey(request, "pass");
    if (byId && byName) {
        answerText(response, kBadRequest, "give either id or username and pass");
    } else if (byId) {
        readBalance(accounts, request, response);
    } else if (byName) {
        login(accounts, request, response);
    } else {
        answerText(response, kBadRequest, "missing id or username and pass");
    }
}

void userName(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    auto id = requireId(request, response);
    if (!id) return;
    auto account = accounts.store().find(*id);
    if (!account) return unknownId(response);
    answerText(response, 200, account->userName);
}

void referralCode(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    auto id = requireId(request, response);
    if (!id) return;
    auto account = accounts.store().find(*id);
    if (!account) return unknownId(response);
    answerText(response, 200, account->referralCode);
}

void money(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    auto id = requireId(request, response);
    if (!id) return;
    QueryValue amount = queryValue(request, "sotien");
    if (amount.state == ValueState::Missing) {
        return answerText(response, kBadRequest, "missing sotien");
    }
    auto money = amount.ok() ? parseInt64(amount.text) : std::nullopt;
    if (!money) return answerText(response, kBadRequest, "malformed sotien");
    QueryValue expect = queryValue(request, "expect");
    if (expect.state == ValueState::Missing) {
        if (accounts.store().setMoney(*id, *money) == ChangeOutcome::UnknownAccount) {
            return unknownId(response);
        }
        return answerText(response, 200, "ok");
    }
    // An expect that is present but unreadable is an error; treating it as absent would turn the
    // checked write into an unconditional one.
    auto expected = expect.ok() ? parseInt64(expect.text) : std::nullopt;
    if (!expected) return answerText(response, kBadRequest, "malformed expect");
    // A balance that moved since the client read it is left alone; the answer tells the client
    // what it is now, so it can apply its own change to that.
    const CheckedWrite write = accounts.store().setMoneyIf(*id, *expected, *money);
    // Say the client read 500 and a withdrawal of 100 came in between: expect=500 with sotien=450
    // finds 400, leaves it, and the answer is 409 with the text 400.
    switch (write.outcome) {
        case ChangeOutcome::UnknownAccount:
            return unknownId(response);
        case ChangeOutcome::Refused:
            return answerText(response, kConflict, std::to_string(write.balance));
        case ChangeOutcome::Done:
            break;
    }
    answerText(response, 200, "ok");
}

void data(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    auto id = requireId(request, response);
    if (!id) return;
    // The presence of the key picks reading or writing, not its content: an empty data is a write
    // and gets 400 below, instead of passing for a read.
    if (!hasKey(request, "data")) {
        RecordRead read = accounts.store().readRecord(*id);
        if (!read.accountFound) return unknownId(response);
        // An account that never stored a record answers the four letters the game expects.
        return answerText(response, 200, read.record ? *read.record : std::string("null"));
    }
    QueryValue data = queryValue(request, "data");
    if (!data.ok()) return answerText(response, kBadRequest, "malformed data");
    if (data.text.empty()) return answerText(response, kBadRequest, "empty data");
    // writeRecord relies on this bound having been checked: 65536 bytes still pass, 65537 answer
    // 413.
    if (data.text.size() > kMaxRecordBytes) {
        return answerText(response, kPayloadTooLarge, "data too large");
    }
    if (!accounts.store().writeRecord(*id, data.text)) return unknownId(response);
    answerText(response, 200, "ok");
}

}  // namespace api

}  // namespace account_server
