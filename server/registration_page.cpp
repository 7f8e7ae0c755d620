// tabid=605: creating an account, with an optional referral code from "ref".
#include <string>

#include "server/html.h"
#include "server/portal_parts.h"
#include "server/query_values.h"

namespace account_server::portal {
namespace {

// Only a path on this portal is followed after registering, never another site. Browsers
// drop tabs and line breaks from a URL and read "\\" as "/", so "/\t/evil" means "//evil":
// no control character, space or backslash may appear anywhere.
bool isLocalPath(std::string_view url) {
    // With a signed char, bytes from 0x80 up would be negative and fall under the 0x20 test.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;
    }
    // The size test comes first, so an empty text never reaches front() or url[1]. It also refuses
    // a bare "/".
    return url.size() > 1 && url.front() == '/' && url[1] != '/';
}

// Carries a returnurl that was given exactly once through the post, so it is still there once the
// account exists. It is only encoded here; registration() judges it with isLocalPath before
// linking to it.
std::string formAction(const QueryValue& returnUrl) {
    std::string action = std::string(kPath) + "?tabid=605";
    if (returnUrl.ok()) action += "&returnurl=" + encodeQueryValue(returnUrl.text);
    return action;
}

// The user name and referral code come from the request and land inside quoted attributes, so they
// are escaped, as is the action with its '&'. A password is never filled back in.
std::string form(const std::string& action, std::string_view userName, std::string_view ref) {
    std::string html = "<form method=\"post\" action=\"" + escapeHtml(action) + "\">\n";
    html += "<label>User name <input name=\"username\" required maxlength=\"64\" value=\"" +
            escapeHtml(userName) + "\"></label>\n";
    html +=
        "<label>Password <input name=\"password\" type=\"password\" required "
        "minlength=\"6\"></label>\n";
    html += "<label>Referral code (optional) <input name=\"ref\" value=\"" + escapeHtml(ref) +
            "\"></label>\n";
    html += "<button type=\"submit\">Create account</button>\n</form>";
    return html;
}

// The text points at string literals, so a Failure owns nothing and can be copied freely.
struct Failure {
    int status;
    const char* text;
};

Failure describe(RegisterStatus status) {
    switch (status) {
        case RegisterStatus::InvalidUserName:
            return {
                400,
                "Choose a user name of 1 to 64 characters, without leading or trailing spaces or "
                "invisible characters."};
        case RegisterStatus::InvalidPassword:
            return {400, "Choose a password of 6 to 256 characters."};
        case RegisterStatus::NameTaken:
            return {409, "This user name is taken already."};
        case RegisterStatus::UnknownReferrer:
            return {400, "This referral code is not known."};
        // Breaks out to the neutral return below; registration() calls describe() only for the
        // other statuses.
        case RegisterStatus::Created:
            break;
    }
    return {200, ""};
}

}  // namespace

// Any method but POST shows the form. A POST is checked for its fields, then handed to
// registerAccount; each failure shows the form again with the name and code kept, so the user
// retypes only the password.
void registration(AccountService& accounts, const HttpRequest& request, HttpResponse& response) {
    const QueryValue returnUrl = queryValue(request, "returnurl");
    const std::string action = formAction(returnUrl);
    QueryValue ref = queryValue(request, "ref");
    if (request.method != "POST") {
        return answerPage(response, 200, "Create an account", form(action, "", ref.text));
    }
    QueryValue userName = queryValue(request, "username");
    QueryValue password = queryValue(request, "password");
    // A missing referral code is fine and reaches registerAccount as empty text, but a repeated
    // one is refused because neither value can be preferred. A present but empty name or password
    // passes this test and is left to registerAccount.
    if (!userName.ok() || !password.ok() || ref.state == ValueState::Repeated) {
        return answerPage(response, 400, "Create an account",
                          notice("Fill in a user name and a password.", true) +
                              form(action, userName.text, ref.text));
    }
    RegisterResult result = accounts.registerAccount(userName.text, password.text, ref.text);
    if (result.status != RegisterStatus::Created) {
        Failure failure = describe(result.status);
        return answerPage(response, failure.status, "Create an account",
                          notice(failure.text, true) + form(action, userName.text, ref.text));
    }
    // A returnurl that is missing, repeated or not local falls back to the portal page: "/shop" is
    // followed, "//evil" is not.
    const std::string next =
        returnUrl.ok() && isLocalPath(returnUrl.text) ? returnUrl.text : std::string(kPath);
    answerPage(response, 200, "Account created",
               notice("The account " + userName.text + " is ready.", false) +
                   "<p>Open Velmora and log in with this user name and password.</p>\n"
                   "<p><a href=\"" +
                   escapeHtml(next) + "\">Continue</a></p>");
}

}  // namespace account_server::portal
