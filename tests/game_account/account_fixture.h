#pragma once
// A world with the account client, a fresh HTTP client and a log capture; the client talks to
// whichever server a test points it at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/services/http_client.h"
#include "engine/services/kv_store.h"
#include "engine/services/log.h"
#include "game/account/get_api.h"
#include "tests/support/app_services.h"

namespace account_test {

struct LoginOutcome {
    bool success;
    std::string message;
};

class AccountFixture : public ::testing::Test {
  protected:
    test_support::AppServices services;

    AccountFixture() {
        // The app's time-out: a busy machine must not turn a slow answer into a failure.
        eng::setHttp(eng::makeCurlHttpClient(15, GetAPI::kMaxAnswerBytes));
        api = world.createObject("GetAPI")->addComponent<GetAPI>();
    }
    // Before the servers of the tests stop: an open kept-alive connection would hold them up.
    void TearDown() override { eng::setHttp(nullptr); }

    // Logs in and waits for the whole sequence (login, user name, balance, record).
    void login(const std::string& user, const std::string& pass) {
        api->ClickBtnOKLogin(user, pass, [this](bool ok, const std::string& text) {
            outcomes.push_back({ok, text});
        });
        ASSERT_TRUE(eng::http().drain(30));
    }
    bool logged(const std::string& text) const { return log.contains(text); }

    eng::LogCapture log;
    eng::World world;
    GetAPI* api = nullptr;
    std::vector<LoginOutcome> outcomes;
};

// A record with a crop on each of the farm's plots and a few chicken pens.
LoDatData fullFarm();

}  // namespace account_test
