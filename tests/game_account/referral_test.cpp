// Referral links carry the account's public code, read from the server, and never the login's
// id, which moves money.
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "engine/services/system_services.h"
#include "game/account/dialog_ma_gioi_thieu.h"
#include "game/account/settings.h"
#include "scripted_server.h"

namespace account_test {
namespace {

// Swaps the system services for a recording one, so a test can read what the copy button put on
// the clipboard.
class ReferralTest : public AccountFixture {
  protected:
    ReferralTest() {
        auto services = std::make_unique<eng::RecordingSystemServices>();
        // Taken before the move, which leaves `services` null.
        recorder = services.get();
        eng::setSystem(std::move(services));
        copy = world.createObject("BtnCopy")->addComponent<DialogMaGioiThieu>();
    }
    ~ReferralTest() override { eng::setSystem(nullptr); }

    // Pumps the requests before returning because the callback writes to a local by reference.
    std::string codeNow() {
        // Tells a callback that never ran from one that was given an empty code.
        std::string got = "<not called>";
        api->withReferralCode([&](const std::string& code) { got = code; });
        EXPECT_TRUE(eng::http().drain(5));
        return got;
    }

    eng::RecordingSystemServices* recorder = nullptr;
    DialogMaGioiThieu* copy = nullptr;
};

TEST_F(ReferralTest, TheCopiedLinkCarriesTheCodeReadOnce) {
    // The code differs from the login's id, so a link built from the id would fail the comparison
    // below.
    ScriptedServer server({{"/api/user", {200, "5e551011"}},
                           {"/api/data", {200, "null"}},
                           {"/api/ref", {200, "0a1b2c3d4e5f6789"}}});
    api->setServerUrl(server.url());
    login("u", "p");
    EXPECT_EQ(codeNow(), "0a1b2c3d4e5f6789");
    EXPECT_EQ(codeNow(), "0a1b2c3d4e5f6789");
    copy->OnClickBtnCopy();
    EXPECT_EQ(recorder->clip,
              accountSettings().accountPortal() + "/Default.aspx?tabid=605&ref=0a1b2c3d4e5f6789");
    const auto paths = server.paths();
    // Two lookups and one click have asked for the code by now, yet a single request went out: the
    // first answer was kept.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/api/ref"), 1);
}

TEST_F(ReferralTest, WithoutACodeNothingIsShared) {
    // An error status with a body, a body with characters that would break or extend the link's
    // query, and an empty body must all end as no code.
    const struct {
        int status;
        const char* body;
    } answers[] = {{404, "not found"}, {200, "5e55 1011&x=1"}, {200, ""}};
    for (const auto& answer : answers) {
        ScriptedServer server({{"/api/user", {200, "5e551011"}},
                               {"/api/data", {200, "null"}},
                               {"/api/ref", {answer.status, answer.body}}});
        api->setServerUrl(server.url());
        login("u", "p");
        // The old text makes the last check meaningful: a click that did nothing would leave it
        // there, while an empty clip shows it was overwritten.
        recorder->clip = "old";
        EXPECT_EQ(codeNow(), "") << answer.body;
        copy->OnClickBtnCopy();
        EXPECT_EQ(recorder->clip, "") << answer.body;
    }
}

}  // namespace
}  // namespace account_test
