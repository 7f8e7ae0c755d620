// Session values and referral codes: a login answers a session value that a later login
// replaces; replaced values and the public referral code credit referrals and move no money.
#include <gtest/gtest.h>

#include "server/account_token.h"
#include "server/open_database.h"
#include "server/password_hash.h"
#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

class Sessions : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override { initCrypto(); }
    TestDatabase database{GetParam()};
};

TEST_P(Sessions, ALaterLoginReplacesTheSessionAndTheOldOneOnlyCreditsReferrals) {
    AccountStore store(openDatabase({database.location(), 2}));
    std::int64_t now = AccountService::systemClock();
    AccountService accounts(store, 500, [&] { return now; });
    const std::string first = accounts.registerAccount("lan", "secret pass").token;

    struct Step {
        std::int64_t secondsLater;
        bool replaced;  // the login answers a new value
    };
    const Step steps[] = {
        {1, false},   // a double tap or a retry right after registering
        {60, true},   // the next session
        {61, false},  // within the grace of that one
        {200, true},
    };
    std::vector<std::string> sessions{first};
    const std::int64_t start = now;
    for (const Step& step : steps) {
        now = start + step.secondsLater;
        const auto session = accounts.login("lan", "secret pass");
        ASSERT_TRUE(session);
        EXPECT_TRUE(isWellFormedToken(*session));
        EXPECT_EQ(*session != sessions.back(), step.replaced) << step.secondsLater;
        if (*session != sessions.back()) sessions.push_back(*session);
    }
    ASSERT_EQ(sessions.size(), 3u);
    const std::string current = sessions.back();
    for (std::size_t i = 0; i + 1 < sessions.size(); ++i) {
        EXPECT_FALSE(store.find(sessions[i]));
        EXPECT_EQ(store.setMoney(sessions[i], 1), ChangeOutcome::UnknownAccount);
        EXPECT_EQ(store.withdraw(sessions[i], 1), ChangeOutcome::UnknownAccount);
        EXPECT_FALSE(store.readRecord(sessions[i]).accountFound);
        EXPECT_FALSE(store.writeRecord(sessions[i], "{}"));
    }
    ASSERT_TRUE(store.find(current));
    EXPECT_EQ(store.find(current)->money, 500);

    // Every value the player ever shared still credits a referral, and so does the code.
    const std::string code = store.find(current)->referralCode;
    EXPECT_TRUE(isWellFormedReferralCode(code));
    const std::string refs[] = {sessions[0], sessions[1], current, code};
    for (const std::string& ref : refs) {
        const std::string name = "friend" + std::to_string(&ref - refs);
        EXPECT_EQ(accounts.registerAccount(name, "secret pass", ref).status,
                  RegisterStatus::Created)
            << ref;
    }
    EXPECT_EQ(store.referrals(current, 10).size(), 4u);
    EXPECT_EQ(accounts.registerAccount("stranger", "secret pass", std::string(16, 'c')).status,
              RegisterStatus::UnknownReferrer);
    // A wrong password changes no session.
    now += 1000;
    EXPECT_FALSE(accounts.login("lan", "wrong pass"));
    EXPECT_TRUE(store.find(current));
}

TEST_P(Sessions, ReplacedValuesAreKeptForReferralsUpToABound) {
    AccountStore store(openDatabase({database.location(), 2}));
    AccountService accounts(store, 500);
    const std::string first = accounts.registerAccount("busy", "secret pass").token;
    const std::int64_t id = store.findLogin("busy")->accountId;
    std::vector<std::string> replaced{first};
    std::int64_t at = AccountService::systemClock();
    for (int i = 0; i < kRetiredSessionsKept + 1; ++i) {
        at += kSessionGraceSeconds;
        replaced.push_back(store.renewSession(id, newAccountToken(), at, kSessionGraceSeconds));
    }
    // The newest kRetiredSessionsKept replaced values credit; the first has been let go.
    EXPECT_EQ(accounts.registerAccount("late", "secret pass", replaced[0]).status,
              RegisterStatus::UnknownReferrer);
    EXPECT_EQ(accounts.registerAccount("recent", "secret pass", replaced[1]).status,
              RegisterStatus::Created);
}

// What the game and the portal see: the referral code by the session value, the referral
// page's link with the code and never the session value.
TEST_P(Sessions, TheReferralLinkCarriesTheCodeNotTheSession) {
    ServerHarness server{GetParam()};
    const std::string token = server.addAccount("host", "secret pass");
    Reply code = server.get("/api/ref" + query({{"id", token}}));
    EXPECT_EQ(code.status, 200);
    EXPECT_TRUE(isWellFormedReferralCode(code.body)) << code.body;
    EXPECT_EQ(server.get("/api/ref" + query({{"id", std::string(32, 'a')}})).status, 404);
    EXPECT_EQ(server.get("/api/ref?id=host").status, 400);

    Reply page = server.get("/Default.aspx?tabid=758&userid=" + token);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("ref=" + code.body), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find(token), std::string::npos) << page.body;
}

INSTANTIATE_TEST_SUITE_P(Stores, Sessions, ::testing::ValuesIn(kEveryBackend),
                         [](const auto& info) { return backendName(info.param); });

}  // namespace
}  // namespace account_server::testing
