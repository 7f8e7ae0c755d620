// Staying signed in: a login leaves its session in the save store, the next start signs in with
// it, and logging out or the server forgetting it ends that; a server that is only away does not.
#include "game/account/kept_session.h"

#include <memory>

#include "account_fixture.h"
#include "engine/services/kv_store.h"
#include "harness/server_process.h"
#include "scripted_server.h"

namespace account_test {
namespace {

using harness::ServerProcess;

class KeptSessionTest : public AccountFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        api->setServerUrl(server.url());
        id = server.addUser("lan", "lan-pass-1", 640);
    }
    // The next start of the game: a new client on the same store and server.
    GetAPI* nextStart(const std::string& url) {
        next = std::make_unique<eng::World>();
        GetAPI* again = next->createObject("GetAPI")->addComponent<GetAPI>();
        again->setServerUrl(url);
        return again;
    }
    ServerProcess server;
    std::string id;
    std::unique_ptr<eng::World> next;
};

TEST_F(KeptSessionTest, TheNextStartSignsInByItselfWithoutThePassword) {
    login("lan", "lan-pass-1");
    ASSERT_TRUE(outcomes.at(0).success);
    EXPECT_EQ(eng::prefs().getString(kKeptSessionKey), *api->_userID);
    for (const char* key : {kKeptSessionKey, kKeptSessionUserKey, kKeptSessionServerKey})
        EXPECT_EQ(eng::prefs().getString(key).find("lan-pass-1"), std::string::npos) << key;

    GetAPI* again = nextStart(server.url());
    ASSERT_TRUE(again->resumeKeptSession());
    EXPECT_FALSE(again->needsLogin());
    EXPECT_TRUE(again->loginInProgress());  // saves wait for the reads, as after a login
    ASSERT_TRUE(eng::http().drain(30));
    EXPECT_TRUE(again->connected());
    EXPECT_EQ(again->_money, 640);
    EXPECT_EQ(again->_userName, "lan");
    EXPECT_TRUE(again->recordRead());
    EXPECT_FALSE(again->loginInProgress());
    EXPECT_TRUE(again->_pass.empty());
}

TEST_F(KeptSessionTest, NothingIsResumedAfterALogoutOrOnAnotherServer) {
    login("lan", "lan-pass-1");
    EXPECT_FALSE(nextStart("http://127.0.0.1:1")->resumeKeptSession());  // not its server
    api->markLoggedOut();
    EXPECT_FALSE(eng::prefs().hasKey(kKeptSessionKey));
    EXPECT_FALSE(nextStart(server.url())->resumeKeptSession());
}

// Another device's login replaced the session: forgotten, and a login is asked for. A server
// that cannot be reached keeps it for the start after.
TEST_F(KeptSessionTest, AReplacedSessionIsForgottenAndAnUnreachableServerKeepsIt) {
    ScriptedServer replaced({{"/api/username", {404, "unknown id"}},
                             {"/api/user", {404, "unknown id"}},
                             {"/api/data", {404, "unknown id"}}});
    keepSession("http://127.0.0.1:1", "4f2a", "lan");
    GetAPI* away = nextStart("http://127.0.0.1:1");
    ASSERT_TRUE(away->resumeKeptSession());
    ASSERT_TRUE(eng::http().drain(30));
    EXPECT_FALSE(away->connected());
    EXPECT_FALSE(away->needsLogin());
    EXPECT_EQ(eng::prefs().getString(kKeptSessionKey), "4f2a");

    keepSession(replaced.url(), "4f2a", "lan");
    GetAPI* again = nextStart(replaced.url());
    ASSERT_TRUE(again->resumeKeptSession());
    ASSERT_TRUE(eng::http().drain(30));
    EXPECT_TRUE(again->needsLogin());
    EXPECT_FALSE(eng::prefs().hasKey(kKeptSessionKey));
}

}  // namespace
}  // namespace account_test
