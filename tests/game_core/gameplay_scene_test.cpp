// The farm scene's content, loaded as the app loads it and driven by key and pointer events.
#include <map>

#include "engine/content/catalogues.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/services/kv_store.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/game_entry.h"
#include "hub_fixture.h"

namespace hub_test {
namespace {

// Runs the tests on the real farm scene. The hub is the one the scene itself contains, so
// makeHub() is not called here. Components and catalogues are registered before the scene is
// loaded, and one frame runs before a test begins.
struct GamePlaySceneTest : HubWorld {
    GamePlaySceneTest() {
        eng::registerEngineComponents();
        velmora::registerGameComponents();
        eng::Catalogues::loadAll(velmora::gameContentDirectory());
        eng::ContentLoader(world, velmora::gameContentDirectory()).loadScene("GamePlay");
        hub = GameManagerControll::instance(world);
        frame();
    }
    // Taps the centre of a control given by its path. The part before the first slash names a root
    // object, which must exist, and the rest is looked up below it: "HUD/BtnSettings" finds
    // BtnSettings under HUD. The press and the release get a frame each, so two frames have passed
    // on return.
    void press(const std::string& path) {
        eng::GameObject* o =
            world.findByName(path.substr(0, path.find('/')))->find(path.substr(path.find('/') + 1));
        // A failed assertion here leaves only this helper, and the calling test runs on.
        ASSERT_NE(o, nullptr) << path;
        eng::Rect r = o->getComponent<eng::UIRect>()->screenRect();
        eng::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        push(eng::PointerPressed{at});
        frame();
        push(eng::PointerReleased{at});
        frame();
    }
};

TEST_F(GamePlaySceneTest, StartsWithEveryDialogHiddenAndTheHudFilled) {
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(hub->dialogs.dialog.size(), 21u);
    const std::map<int, std::string> built{{2, "DialogOrder"},
                                           {3, "DialogNhamay"},
                                           {4, "DialogMoodat"},
                                           {5, "DialogLevelUp"},
                                           {6, "DialogThemOsx"},
                                           {7, "DialogKho"},
                                           {10, "DialogBack"},
                                           {12, "DialogExit"},
                                           {15, "DialogVatpham"},
                                           {16, "DialogUpgradeLand"},
                                           {17, "DialogMuaGa"},
                                           {18, "DialogBanGa"},
                                           {19, "DialogConditionUpgrade"},
                                           {20, "DialogMaGioiThieu"}};
    for (int i = 0; i < 21; ++i) {
        ASSERT_TRUE(hub->dialogs.dialog[i]) << i;
        EXPECT_FALSE(dialog(i)->activeSelf()) << i;
        const auto it = built.find(i);
        EXPECT_EQ(dialog(i)->name,
                  it != built.end() ? it->second : "placeholder " + std::to_string(i));
    }
    EXPECT_EQ(hub->hud.arTxtUi.at(0)->text, "1");
    EXPECT_EQ(hub->hud.arTxtUi.at(1)->text, "0");
    EXPECT_TRUE(hub->feedback.posKho && hub->feedback.posExp && hub->feedback.posCoin);
    EXPECT_FALSE(Until::flags(world).showPanel);
}

TEST_F(GamePlaySceneTest, BackKeyAsksAndStayCloses) {
    push(eng::KeyPressed{eng::Key::Back});
    frame();
    // The key is released before No is pressed, so a held key cannot ask the question again.
    push(eng::KeyReleased{eng::Key::Back});
    frame();
    EXPECT_TRUE(dialog(10)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    press("Dialogs/DialogBack/Panel/BtnNo");
    run(0.6f);
    EXPECT_FALSE(dialog(10)->activeSelf());
    EXPECT_FALSE(Until::flags(world).showPanel);
}

TEST_F(GamePlaySceneTest, QuittingFromTheSettingsLeavesOnlyTheConfirmation) {
    // The settings dialog is found by name because it has no index in the hub's list: each entry
    // there is either one of the names checked above or a placeholder.
    eng::GameObject* settings = world.findByName("Dialogs")->find("DialogSetting");
    press("HUD/BtnSettings");
    run(0.6f);
    ASSERT_TRUE(settings->activeSelf());
    press("Dialogs/DialogSetting/Panel/BtnExit");
    run(0.6f);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(dialog(12)->activeSelf());
    // The settings have closed by now, yet showPanel must stay set and the HUD buttons hidden,
    // because the confirmation is open. A close that cleared them without regard to the new dialog
    // would free the farm behind it.
    EXPECT_TRUE(Until::flags(world).showPanel);
    EXPECT_TRUE(buttonsHidden());
}

TEST_F(GamePlaySceneTest, ExitConfirmationLoadsTheThankScene) {
    // The empty loader stands in for the real scene, so the test sees the switch without building
    // its content.
    world.registerScene("Thank", [](eng::World&) {});
    hub->dialogs._showDialog(12);
    frame();
    press("Dialogs/DialogExit/Panel/BtnYes");
    EXPECT_EQ(world.activeScene(), "Thank");
}

TEST_F(GamePlaySceneTest, SettingsButtonOpensAndClosesTheSettings) {
    eng::GameObject* settings = world.findByName("Dialogs")->find("DialogSetting");
    press("HUD/BtnSettings");
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    EXPECT_TRUE(eng::TouchCameraController::of(world)->checkCamFollow);  // the scene's camera
    press("Dialogs/DialogSetting/Panel/BtnClose");
    run(0.6f);
    EXPECT_FALSE(settings->activeSelf());
    // Here nothing replaces the settings, so closing them clears the flag, unlike leaving through
    // the exit button.
    EXPECT_FALSE(Until::flags(world).showPanel);
}

// The choice shows at once on every label in view, those translated by the label table included
// (and back again), and is kept for the next start.
TEST_F(GamePlaySceneTest, SettingsLanguageButtonsRelabelTheFarmAtOnceAndKeepTheChoice) {
    // Looks the label up again on each call, so it reads what is shown now and not text kept from
    // before the switch.
    auto text = [this](const std::string& path) {
        eng::GameObject* o =
            world.findByName(path.substr(0, path.find('/')))->find(path.substr(path.find('/') + 1));
        return o->getComponent<eng::UILabel>()->text;
    };
    press("HUD/BtnSettings");
    run(0.6f);
    EXPECT_EQ(text("HUD/BtnOrders/Caption"), "Orders");
    press("Dialogs/DialogSetting/Panel/Language/BtnTiengViet");
    // Read straight after the tap, with no extra time run, so the new language has to reach the
    // labels within the two frames of press().
    EXPECT_EQ(text("HUD/BtnOrders/Caption"), "Đơn hàng");  // a row of the label table
    EXPECT_EQ(text("HUD/BtnShop/Caption"), "Cửa hàng");    // a two-language label
    EXPECT_EQ(text("Dialogs/DialogSetting/Panel/Ribbon/Title"), "Cài đặt");
    EXPECT_EQ(eng::prefs().getString("language"), "vi");
    press("Dialogs/DialogSetting/Panel/Language/BtnEnglish");
    EXPECT_EQ(text("HUD/BtnOrders/Caption"), "Orders");
    EXPECT_EQ(text("Dialogs/DialogSetting/Panel/Ribbon/Title"), "Settings");
    EXPECT_EQ(eng::prefs().getString("language"), "en");
}

TEST_F(GamePlaySceneTest, SettingsWebsiteButtonOpensTheGamesPage) {
    // The raw pointer is kept for reading only, because setSystem() takes over ownership. It must
    // not be used after the setSystem(nullptr) at the end of the test.
    auto* services = new eng::RecordingSystemServices;
    eng::setSystem(std::unique_ptr<eng::SystemServices>(services));
    press("HUD/BtnSettings");
    run(0.6f);
    press("Dialogs/DialogSetting/Panel/BtnWebsite");
    ASSERT_EQ(services->openedUrls.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this checks that the address
    // starts with https.
    EXPECT_EQ(services->openedUrls[0].rfind("https://", 0), 0u) << services->openedUrls[0];
    eng::setSystem(nullptr);
}

}  // namespace
}  // namespace hub_test
