// The login sequence against the real account server, and against scripted answers the real
// server never gives.
#include <gmock/gmock.h>

#include "account_fixture.h"
#include "game/persistence/farm_record_json.h"
#include "harness/server_process.h"
#include "scripted_server.h"

namespace account_test {

using harness::ServerProcess;

namespace {

using ::testing::ElementsAre;

class LoginTest : public AccountFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        api->setServerUrl(server.url());
    }
    ServerProcess server;
};

TEST_F(LoginTest, SuccessFetchesNameBalanceAndRecord) {
    const std::string pass = "pass word+&=?";
    const std::string id = server.addUser("Lan Anh", pass, 1234);
    ASSERT_FALSE(id.empty());
    api->data = fullFarm();  // a record from before: an account without one gives the empty one

    login("Lan Anh", pass);

    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].success);
    EXPECT_EQ(outcomes[0].message, "Login success!");
    EXPECT_EQ(api->_userID, id);
    EXPECT_EQ(api->_userName, "Lan Anh");
    EXPECT_EQ(api->_money, 1234);
    EXPECT_EQ(api->data, LoDatData{});
    EXPECT_FALSE(api->loginInProgress());
    EXPECT_FALSE(api->needsLogin());
    EXPECT_TRUE(logged("Response: (user id)"));
    EXPECT_TRUE(logged("Response: 1234"));
    EXPECT_TRUE(logged("Raw response data: null"));
    for (const eng::LogLine& line : log.lines()) {
        EXPECT_EQ(line.text.find(pass), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("127.0.0.1"), std::string::npos) << line.text;
    }
}

TEST_F(LoginTest, StoredRecordReplacesTheOneInMemory) {
    const std::string id = server.addUser("binh", "secret-1", 10);
    const LoDatData farm = fullFarm();
    ASSERT_EQ(
        server.get("/api/data?id=" + id + "&data=" + eng::escapeQueryValue(writeLoDatData(farm))),
        "ok");
    login("binh", "secret-1");
    EXPECT_EQ(api->data, farm);
}

TEST_F(LoginTest, WrongPasswordIsRefused) {
    server.addUser("chi", "right-pass", 10);
    login("chi", "wrong-pass");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].success);
    EXPECT_EQ(outcomes[0].message, "Login Fail!");
    EXPECT_EQ(api->_userID, "-1");
    EXPECT_EQ(api->_money, 0);
    EXPECT_TRUE(api->needsLogin());
    EXPECT_FALSE(api->loginInProgress());
}

TEST_F(LoginTest, SavesWaitUntilTheLoginHasReadTheAccount) {
    // A focus loss between the login answer and the balance read would otherwise write this
    // device's balance (0 on a fresh install) over the account's before reading it.
    const std::string id = server.addUser("khanh", "khanh-pass", 700);
    api->ClickBtnOKLogin("khanh", "khanh-pass", [this](bool ok, const std::string&) {
        ASSERT_TRUE(ok);
        EXPECT_TRUE(api->loginInProgress());
        api->data = fullFarm();
        eng::notifyLifecycle(eng::Lifecycle::FocusLost);
    });
    ASSERT_TRUE(eng::http().drain(10));
    EXPECT_EQ(api->_money, 700);
    EXPECT_EQ(server.get("/api/user?id=" + id), "700");
    EXPECT_EQ(server.get("/api/data?id=" + id), "null");
}

struct ScriptedLogin {
    const char* name;
    int loginStatus;
    const char* loginBody;
    bool success;
    const char* message;
    std::vector<std::string> paths;  // every request the server receives
};
void PrintTo(const ScriptedLogin& c, std::ostream* os) {
    *os << c.name;
}

class ScriptedLoginTest : public AccountFixture,
                          public ::testing::WithParamInterface<ScriptedLogin> {};

TEST_P(ScriptedLoginTest, CallbackTextAndRequests) {
    const ScriptedLogin& c = GetParam();
    ScriptedServer server({{"/api/user", {c.loginStatus, c.loginBody}},
                           {"/api/username", {200, "someone"}},
                           {"/api/data", {200, "null"}}});
    api->setServerUrl(server.url());
    login("u", "p");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].success, c.success);
    EXPECT_EQ(outcomes[0].message, c.message);
    // An id that is not usable never gets a write or a refresh.
    api->_money = 99;
    api->data.slodat = 6;
    api->SaveDataToServer();
    api->RefeshData();
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_EQ(server.paths(), c.paths);
}

const std::vector<std::string> kLoginAndReads = {"/api/user", "/api/username", "/api/user",
                                                 "/api/data"};
INSTANTIATE_TEST_SUITE_P(
    Bodies, ScriptedLoginTest,
    ::testing::Values(ScriptedLogin{"Refused", 200, "-1", false, "Login Fail!", {"/api/user"}},
                      ScriptedLogin{"Zero", 200, "0", true, "Login success!", kLoginAndReads},
                      ScriptedLogin{"Empty", 200, "", true, "Login success!", kLoginAndReads},
                      ScriptedLogin{
                          "HttpError", 500, "boom", false, "Error: HTTP 500", {"/api/user"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(AccountFixture, ConnectionFailureTellsTheCallerAnError) {
    api->setServerUrl("http://127.0.0.1:1");  // nothing listens on port 1
    login("u", "p");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].success);
    EXPECT_THAT(outcomes[0].message, ::testing::StartsWith("Error: "));
    EXPECT_GT(outcomes[0].message.size(), std::string("Error: ").size());
    EXPECT_FALSE(api->_userID.has_value());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, eng::LogLevel::Error);
}

TEST_F(AccountFixture, UnparsableBalanceLeavesTheAccountNotConnectedAndTheRecordStillFollows) {
    ScriptedServer server({{"/api/user", {200, "id-1"}},
                           {"/api/username", {200, "dung"}},
                           {"/api/data", {200, R"("{\"slodat\":7}")"}}});
    api->setServerUrl(server.url());
    api->_money = 55;  // from before the login: not this account's
    // The scripted server answers the balance read on the login's path with the login body.
    login("u", "p");
    EXPECT_FALSE(api->connected());
    EXPECT_FALSE(api->balanceKnown());
    EXPECT_EQ(api->_money, 0);
    EXPECT_TRUE(logged("Error: Unable to parse money value."));
    EXPECT_EQ(api->data.slodat, 7);
    EXPECT_THAT(server.paths(),
                ElementsAre("/api/user", "/api/username", "/api/user", "/api/data"));
}

TEST_F(AccountFixture, FailedReadsDoNotStopTheSequence) {
    ScriptedServer server({{"/api/user", {200, "id-2"}}, {"/api/data", {503, ""}}});
    api->setServerUrl(server.url());
    api->data = fullFarm();
    login("u", "p");  // user name answers 404, the record 503
    EXPECT_EQ(api->data, fullFarm());
    EXPECT_TRUE(logged("Error: HTTP 404"));
    EXPECT_TRUE(logged("Error: HTTP 503"));
    EXPECT_FALSE(api->loginInProgress());
}

// Whatever the server sends back, each answer stays one log line with no control or escape
// bytes: a name could otherwise colour a terminal or forge a line of its own.
TEST_F(AccountFixture, ServerTextIsEscapedInTheLog) {
    const std::string forged = "\x1b[31mroot\r\n[error] forged\x7f\\x00";
    ScriptedServer server({{"/api/user", {200, "id-4"}},
                           {"/api/username", {200, forged}},
                           {"/api/data", {200, forged}}});
    api->setServerUrl(server.url());
    login("u", "p");
    EXPECT_EQ(api->_userName, forged);  // kept as it is, only its log form is escaped
    EXPECT_TRUE(logged("Response: \\x1B[31mroot\\x0D\\x0A[error] forged\\x7F\\x5Cx00"));
    for (const eng::LogLine& line : log.lines()) {
        for (unsigned char c : line.text) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line.text;
    }
}

// An answer far past any farm record is cut off: one short error line, the farm kept.
TEST_F(AccountFixture, AnOversizedAnswerIsRefusedAndTheFarmKept) {
    ScriptedServer server({{"/api/user", {200, "id-3"}},
                           {"/api/username", {200, "big"}},
                           {"/api/data", {200, std::string(8 * 1024 * 1024, '{')}}});
    api->setServerUrl(server.url());
    api->data = fullFarm();
    login("u", "p");
    EXPECT_EQ(api->data, fullFarm());
    EXPECT_TRUE(logged("Error: answer larger than " + std::to_string(GetAPI::kMaxAnswerBytes)));
    for (const eng::LogLine& line : log.lines()) EXPECT_LT(line.text.size(), 200u);
}

}  // namespace
}  // namespace account_test
