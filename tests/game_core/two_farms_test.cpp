// Two farms in one process: everything of a farm lives in its world, so one farm's flags, hub,
// published components and camera never show in the other.
#include <gtest/gtest.h>

#include "engine/input/input_events.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/render/camera.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/camera_lock.h"
#include "hub_fixture.h"

namespace {

// Builds two farms side by side and checks that what happens in one leaves the other alone. Both
// get their hub and a first frame in the constructor, so the tests begin with running farms.
// frame() steps both worlds, which gives a change made in one the chance to show wrongly in the
// other.
struct TwoFarms : ::testing::Test {
    hub_test::HubFarm a, b;

    TwoFarms() {
        a.makeHub();
        b.makeHub();
        frame();
    }
    void frame() {
        a.frame();
        b.frame();
    }
};

TEST_F(TwoFarms, EachWorldFindsItsOwnHubAndComponents) {
    for (hub_test::HubFarm* f : {&a, &b}) {
        EXPECT_EQ(GameManagerControll::instance(f->world), f->hub);
        EXPECT_EQ(farm(f->world).hub, f->hub);
        EXPECT_EQ(farm(f->world).dialogs, &f->hub->dialogs);
        // The published pointers lead to members of the farm's own hub, so they are valid only as
        // long as that hub lives.
        EXPECT_EQ(farm(f->world).plotCalls, &f->hub->land);
        EXPECT_EQ(PlayerPrefsController::instance(f->world), f->prefs);
        EXPECT_EQ(GetAPI::instance(f->world), f->api);
        EXPECT_EQ(eng::TouchCameraController::of(f->world), f->camera);
    }
}

TEST_F(TwoFarms, TheBackKeyOpensTheDialogOfItsOwnFarmOnly) {
    // Only a receives the key, but both farms are stepped before the flags are compared.
    a.push(eng::KeyPressed{eng::Key::Back});
    frame();
    EXPECT_TRUE(Until::flags(a.world).showPanel);
    EXPECT_TRUE(a.dialog(GameManagerControll::kBackDialog)->activeSelf());
    EXPECT_FALSE(Until::flags(b.world).showPanel);
    EXPECT_FALSE(b.dialog(GameManagerControll::kBackDialog)->activeSelf());
}

TEST_F(TwoFarms, CoinsRefreshTheHudOfTheirFarm) {
    // No frame is run before the checks: the HUD text is refreshed within addCoin() itself.
    a.prefs->addCoin(250);
    EXPECT_EQ(a.hub->hud.arTxtUi[1]->text, "250");
    EXPECT_EQ(b.hub->hud.arTxtUi[1]->text, "0");
}

TEST_F(TwoFarms, CamerasZoomAndLockApart) {
    eng::Camera::of(a.world).orthographicSize = 3.5f;
    // A half height of 3.5 gives 1.3 and the untouched 5 gives 1.6, so a shared camera would show
    // up as equal sizes.
    EXPECT_FLOAT_EQ(Until::getSize(a.world), 1.3f);
    EXPECT_FLOAT_EQ(Until::getSize(b.world), 1.6f);  // the default half height, 5
    setCameraLock(a.world, true);
    EXPECT_TRUE(a.camera->checkCamFollow);
    EXPECT_FALSE(b.camera->checkCamFollow);
}

TEST_F(TwoFarms, AHubThatGoesTakesItsSharesAlong) {
    a.world.destroy(a.hubObject);
    // The frame lets the destruction be carried out before the shares are looked up.
    frame();
    EXPECT_EQ(GameManagerControll::instance(a.world), nullptr);
    // The share pointed into the destroyed hub, so it has to be cleared or it would dangle.
    EXPECT_EQ(farm(a.world).dialogs, nullptr);
    EXPECT_EQ(farm(a.world).warehouseCalls, nullptr);
    EXPECT_EQ(farm(b.world).dialogs, &b.hub->dialogs);
    a.prefs->addCoin(10);  // no hub left to refresh: nothing breaks
    EXPECT_EQ(b.hub->hud.arTxtUi[1]->text, "0");
}

}  // namespace
