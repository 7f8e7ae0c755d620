// The portal pages: registration, money pages and histories.
#include <gtest/gtest.h>

#include "server/account_token.h"
#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

// The return address is percent-encoded so that its own question mark and equals sign stay inside
// the one returnurl value. Decoded, it is the /Default.aspx?tabid=55 that the success page has to
// link to.
const std::string kRegister = "/Default.aspx?tabid=605&returnurl=%2fDefault.aspx%3ftabid%3d55";

// Hands back the body alone: the account's token after a good login, "-1" after a refused one.
// Callers therefore compare text and need no status.
std::string login(ServerHarness& server, const std::string& user, const std::string& pass) {
    return server.get("/api/user" + query({{"username", user}, {"pass", pass}})).body;
}

// Holds nothing, because each test builds its own server from GetParam() and may want another
// starting balance.
class PortalRegistration : public ::testing::TestWithParam<Backend> {};

TEST_P(PortalRegistration, FormCreatesAnAccountWithTheStartingBalance) {
    // The 321 given here must come back from the balance lookup at the end, which shows that the
    // form applies the server's starting balance.
    ServerHarness server(GetParam(), 321);
    Reply form = server.get(kRegister);
    EXPECT_EQ(form.status, 200);
    EXPECT_NE(form.body.find("<form method=\"post\""), std::string::npos);
    EXPECT_NE(form.body.find("name=\"username\""), std::string::npos);
    EXPECT_NE(form.body.find("name=\"password\""), std::string::npos);

    // The space and the Vietnamese letters travel once in a form body and once in the login query
    // below. Both routes must decode to the same text, or the login would fail.
    Reply created = server.postForm(
        kRegister, {{"username", "Lan Anh"}, {"password", "mật khẩu 1"}, {"ref", ""}});
    EXPECT_EQ(created.status, 200) << created.body;
    EXPECT_NE(created.body.find("href=\"/Default.aspx?tabid=55\""), std::string::npos);

    std::string token = login(server, "Lan Anh", "mật khẩu 1");
    EXPECT_TRUE(isWellFormedToken(token)) << token;
    EXPECT_EQ(server.get("/api/user" + query({{"id", token}})).body, "321");
}

TEST_P(PortalRegistration, RefusesBadInputAndKeepsNoPassword) {
    ServerHarness server{GetParam()};
    // This account has to exist before the loop: its row expects 409 for a name in use, where the
    // malformed rows expect 400.
    server.addAccount("taken", "secret pass");
    struct Case {
        std::string name, password, ref;
        int status;
    };
    // 65 letters is one more than a name may have, and \xff can't occur in UTF-8. The two
    // "referred" rows differ in kind: one code is malformed, the other is 32 letters long but
    // belongs to no account.
    const Case cases[] = {
        {"", "secret pass", "", 400},
        {std::string(65, 'n'), "secret pass", "", 400},
        {" padded", "secret pass", "", 400},
        {"bad\x01name", "secret pass", "", 400},
        {"bad\xff", "secret pass", "", 400},
        {"short", "12345", "", 400},
        {"taken", "secret pass", "", 409},
        {"referred", "secret pass", "not-a-code", 400},
        {"referred", "secret pass", std::string(32, 'b'), 400},
    };
    for (const Case& c : cases) {
        Reply reply = server.postForm(
            kRegister, {{"username", c.name}, {"password", c.password}, {"ref", c.ref}});
        EXPECT_EQ(reply.status, c.status) << c.name;
        // Searches the whole page for the password. A new row needs a non-empty password, since an
        // empty one is found at position 0 in any text and would fail here.
        EXPECT_EQ(reply.body.find(c.password), std::string::npos)
            << "password echoed for " << c.name;
    }
    // A refusal must leave no account behind either. The same name and password are tried again,
    // so a half-finished registration would answer with a token instead of "-1".
    EXPECT_EQ(login(server, "short", "12345"), "-1");
    EXPECT_EQ(login(server, "referred", "secret pass"), "-1");
}

TEST_P(PortalRegistration, ReferralCodeLinksTheNewAccountToItsReferrer) {
    ServerHarness server{GetParam()};
    // The mentor's token serves twice: as the referral code in the form and as the userid that
    // opens the history page.
    std::string referrer = server.addAccount("mentor", "secret pass");
    Reply form = server.get("/Default.aspx?tabid=605&ref=" + referrer);
    EXPECT_NE(form.body.find("value=\"" + referrer + "\""), std::string::npos);

    // The new name carries markup because another user, the referrer, gets to see it. The history
    // must hold its escaped form and not the raw one.
    Reply created = server.postForm(
        "/Default.aspx?tabid=605",
        {{"username", "newbie <b>"}, {"password", "secret pass"}, {"ref", referrer}});
    EXPECT_EQ(created.status, 200) << created.body;

    Reply history = server.get("/Default.aspx?tabid=758&userid=" + referrer);
    EXPECT_EQ(history.status, 200);
    EXPECT_NE(history.body.find("newbie &lt;b&gt;"), std::string::npos);
    EXPECT_EQ(history.body.find("newbie <b>"), std::string::npos);
}

// Browsers drop tabs and line breaks inside a URL and read a backslash as a slash, so each of
// these would lead to another site.
TEST_P(PortalRegistration, ReturnUrlToAnotherSiteIsNotFollowed) {
    ServerHarness server{GetParam()};
    // For example, the second entry decodes to slash, tab, slash, and becomes a double slash once
    // the browser drops the tab. The last one hides the double slash behind a leading space.
    const char* hostile[] = {
        "%2f%2fevil.example%2f", "%2F%09%2Fevil.example", "%2F%0A%2Fevil.example",
        "%2F%0D%2Fevil.example", "%2F%5Cevil.example",    "https%3A%2F%2Fevil.example",
        "%20%2F%2Fevil.example",
    };
    int n = 0;
    for (const char* url : hostile) {
        // The counter gives each round a fresh name, careful0 to careful6. A repeated name would
        // be refused as taken and fail the status check for the wrong reason.
        Reply created = server.postForm(
            std::string("/Default.aspx?tabid=605&returnurl=") + url,
            {{"username", "careful" + std::to_string(n++)}, {"password", "secret pass"}});
        // A bad return address doesn't stop the registration. The account is made and the link
        // falls back to the start page.
        EXPECT_EQ(created.status, 200) << url;
        EXPECT_EQ(created.body.find("evil.example"), std::string::npos) << url;
        EXPECT_NE(created.body.find("<a href=\"/Default.aspx\">Continue"), std::string::npos)
            << url;
    }
}

// GoogleTest builds a new fixture for each test, so every test starts with its own server and an
// account holding 100. Keep server declared above token: members are initialised in that order,
// and addAccount needs the running server.
class PortalMoneyTest : public ::testing::TestWithParam<Backend> {
  protected:
    ServerHarness server{GetParam()};
    std::string token = server.addAccount("farmer \"Tú\" & co", "secret pass", 100);
    // Asks over HTTP instead of reading the store, so the tests see the balance a client would
    // see.
    std::string balance() { return server.get("/api/user" + query({{"id", token}})).body; }
};

TEST_P(PortalMoneyTest, TopUpAddsTheAmountAndIsInTheHistory) {
    const std::string page = "/Default.aspx?tabid=757&UserID=" + token;
    Reply shown = server.get(page);
    EXPECT_EQ(shown.status, 200);
    EXPECT_NE(shown.body.find("farmer &quot;Tú&quot; &amp; co"), std::string::npos);

    Reply done = server.postForm(page, {{"amount", "250"}});
    EXPECT_EQ(done.status, 200);
    EXPECT_EQ(balance(), "350");

    Reply history = server.get("/Default.aspx?tabid=759&userid=" + token);
    EXPECT_EQ(history.status, 200);
    // The three cells are the kind of change, the signed amount and the balance after it: 100 +
    // 250 = 350.
    EXPECT_NE(history.body.find("Top-up</td><td>+250</td><td>350"), std::string::npos)
        << history.body;
    EXPECT_NE(history.body.find("Starting balance</td><td>+100</td><td>100"), std::string::npos);
    // Rows come newest first, so the top-up is rows[0]. The starting balance is a row of its own,
    // which makes two.
    auto rows = server.store().history(token, 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kind, ChangeKind::TopUp);
}

TEST_P(PortalMoneyTest, WithdrawTakesNoMoreThanTheBalance) {
    const std::string page = "/Default.aspx?tabid=756&UserID=" + token;
    // 100 - 40 leaves 60, so 61 is the smallest amount that must be refused. It is a proper
    // number, hence 409 and not 400, and the second balance check shows that nothing was taken.
    EXPECT_EQ(server.postForm(page, {{"amount", "40"}}).status, 200);
    EXPECT_EQ(balance(), "60");
    EXPECT_EQ(server.postForm(page, {{"amount", "61"}}).status, 409);
    EXPECT_EQ(balance(), "60");
    EXPECT_NE(server.get("/Default.aspx?tabid=759&userid=" + token)
                  .body.find("Withdrawal</td><td>-40</td><td>60"),
              std::string::npos);
}

TEST_P(PortalMoneyTest, BadAmountsChangeNothing) {
    for (const char* tab : {"757", "756"}) {
        const std::string page = std::string("/Default.aspx?tabid=") + tab + "&UserID=" + token;
        // 1000000001 fits easily in 64 bits and is refused by the page's own upper limit, while
        // the twenty nines don't fit in 64 bits at all.
        for (const char* amount :
             {"", "0", "-5", "abc", "1e3", "1000000001", "99999999999999999999"}) {
            EXPECT_EQ(server.postForm(page, {{"amount", amount}}).status, 400)
                << tab << " " << amount;
        }
    }
    EXPECT_EQ(balance(), "100");
    // The one row is the starting balance. A refused amount must not leave a trace in the history,
    // even one of zero.
    EXPECT_EQ(server.store().history(token, 10).size(), 1u);
}

TEST_P(PortalMoneyTest, PagesNeedAKnownAccountUnderTheirOwnKey) {
    struct Case {
        std::string path;
        int status;
    };
    // A missing or malformed key gives 400; a well-formed token that nobody owns, or an unknown
    // page, gives 404. The last row checks that the dot in the path is matched as a dot and not as
    // any character.
    const Case cases[] = {
        {"/Default.aspx?tabid=757", 400},
        {"/Default.aspx?tabid=757&userid=" + token, 400},  // the money pages use "UserID"
        {"/Default.aspx?tabid=759&UserID=" + token, 400},  // the history pages use "userid"
        {"/Default.aspx?tabid=756&UserID=%3Cscript%3E", 400},
        {"/Default.aspx?tabid=758&userid=" + std::string(32, 'c'), 404},
        {"/Default.aspx?tabid=1", 404},
        {"/Default.aspx", 200},
        {"/Default.aspx?tabid=55", 200},
        {"/DefaultXaspx?tabid=55", 404},
    };
    for (const Case& c : cases) {
        Reply reply = server.get(c.path);
        EXPECT_EQ(reply.status, c.status) << c.path;
        EXPECT_EQ(reply.body.find("<script>"), std::string::npos) << c.path;
    }
}

// Runs each test of the suite once per backend. The backend's name becomes part of the test name,
// so a failure tells which store it came from.
INSTANTIATE_TEST_SUITE_P(Stores, PortalRegistration, ::testing::ValuesIn(kEveryBackend),
                         [](const auto& info) { return backendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Stores, PortalMoneyTest, ::testing::ValuesIn(kEveryBackend),
                         [](const auto& info) { return backendName(info.param); });

}  // namespace
}  // namespace account_server::testing
