// The account panel of the farm scene as the app loads it, driven by taps on its controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/tweens.h"
#include "engine/content/catalogues.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/content/runtime.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/services/kv_store.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/account/get_api.h"
#include "game/account/settings.h"
#include "game/account/ui_manger.h"
#include "game/base/until.h"
#include "game/game_entry.h"
#include "game/hub/game_manager_controll.h"
#include "scripted_server.h"
#include "tests/support/app_services.h"

namespace account_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Ends in a slash so that a control's name can be appended directly.
const std::string kPanel = "Account/DialogTaiKhoan/Panel/";

class AccountSceneTest : public ::testing::Test {
  protected:
    test_support::AppServices appServices{"en"};

    AccountSceneTest() {
        auto services = std::make_unique<eng::RecordingSystemServices>();
        // setSystem takes over the ownership, so this plain pointer is kept for the tests; it is
        // valid only while that service stays installed.
        recorder = services.get();
        eng::setSystem(std::move(services));
        // The scene is loaded last, once the runtime, the component types and the catalogues are
        // in place. One frame then passes before a test looks at it or taps.
        eng::installRuntime(world);
        eng::registerEngineComponents();
        velmora::registerGameComponents();
        eng::Catalogues::loadAll(velmora::gameContentDirectory());
        eng::ContentLoader(world, velmora::gameContentDirectory()).loadScene("GamePlay");
        world.step(kFrame);
        // Sets the id directly in place of a login, so page links can carry "u42" without a
        // server.
        GetAPI::instance(world)->_userID = "u42";
    }
    ~AccountSceneTest() override { eng::setSystem(nullptr); }

    // The part before the first slash is looked up by name in the world, the rest below that
    // object. A path without a slash gives the root itself, and an unknown root gives null.
    eng::GameObject* object(const std::string& path) {
        const auto slash = path.find('/');
        eng::GameObject* root = world.findByName(path.substr(0, slash));
        return root && slash != std::string::npos ? root->find(path.substr(slash + 1)) : root;
    }
    // A press and a release one frame apart on the middle of the control.
    void tap(const std::string& path) {
        eng::GameObject* o = object(path);
        // A failed ASSERT leaves only tap(); the calling test carries on with its next line.
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        // The rectangle is read anew for each tap. With x 100, y 40, width 60 and height 20 the
        // press lands on 130, 50.
        const eng::Rect r = o->getComponent<eng::UIRect>()->screenRect();
        const eng::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        eng::InputQueue::of(world).push(eng::PointerPressed{at});
        world.step(kFrame);
        eng::InputQueue::of(world).push(eng::PointerReleased{at});
        world.step(kFrame);
    }
    static std::string webPage(const std::string& query) {
        return accountSettings().webPortal() + "/Default.aspx?" + query;
    }

    eng::World world;
    eng::RecordingSystemServices* recorder = nullptr;
};

TEST_F(AccountSceneTest, AccountButtonOpensThePanelWhosePagesOpenInTheBrowser) {
    eng::GameObject* panel = object("Account/DialogTaiKhoan");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UIManger::Instance(world), object("Account")->getComponent<UIManger>());
    EXPECT_FALSE(panel->activeSelf());

    tap("AccountHUD/BtnAccount");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);

    tap(kPanel + "BtnNapTien");
    tap(kPanel + "BtnLSGiaoDich");
    // Comparing the whole list also shows that each tap opened one page and that opening the panel
    // opened none.
    EXPECT_EQ(recorder->openedUrls, (std::vector<std::string>{webPage("tabid=757&UserID=u42"),
                                                              webPage("tabid=759&userid=u42")}));

    tap(kPanel + "BtnClose");
    // The panel need not vanish on the tap itself; 0.6 s of frames are allowed for the closing to
    // finish.
    world.run(0.6f, kFrame);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Until::flags(world).showPanel);
}

TEST_F(AccountSceneTest, ReferralLinkShowsOverThePanelAndIsCopied) {
    ScriptedServer server({{"/api/ref", {200, "c0de"}}});
    // Must come before the tap on the referral button, which is what sends the request for the
    // code.
    GetAPI::instance(world)->setServerUrl(server.url());
    tap("AccountHUD/BtnAccount");
    tap(kPanel + "BtnGioiThieu");
    ASSERT_TRUE(eng::http().drain(5));  // the referral code, read when first asked for
    eng::GameObject* referral = GameManagerControll::instance(world)->dialogs.dialogAt(20);
    ASSERT_NE(referral, nullptr);
    EXPECT_TRUE(referral->activeSelf());
    EXPECT_EQ(object("Dialogs/DialogMaGioiThieu/Frame/Link")->getComponent<eng::UILabel>()->text,
              webPage("tabid=605&ref=c0de"));
    // The referral button shows its link in a dialog; unlike the page buttons it opens nothing in
    // the browser.
    EXPECT_TRUE(recorder->openedUrls.empty());

    tap("Dialogs/DialogMaGioiThieu/Frame/Card/BtnCopy");
    // The label above uses the web portal as its base and the clipboard the account portal. Both
    // carry the code "c0de" and not the user id "u42".
    EXPECT_EQ(recorder->clip,
              accountSettings().accountPortal() + "/Default.aspx?tabid=605&ref=c0de");

    // Closing the link returns to the account panel, which is still open.
    tap("Dialogs/DialogMaGioiThieu/Frame/Card/BtnClose");
    world.run(0.6f, kFrame);
    EXPECT_FALSE(referral->activeSelf());
    EXPECT_TRUE(object("Account/DialogTaiKhoan")->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
}

}  // namespace
}  // namespace account_test
