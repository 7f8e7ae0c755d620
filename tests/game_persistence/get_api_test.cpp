/*
 * Checks the lifetime of the account client a world publishes through GetAPI::instance: it
 * outlives scene loads, makes a second copy remove itself and is no longer found once its object
 * is destroyed. Cases that create or destroy objects step the world before they look.
 */
#include "engine/core/world.h"
#include "farm_fixture.h"

namespace {

using GetApiTest = FarmFixture;

TEST_F(GetApiTest, FirstClientIsPublishedAndSurvivesSceneLoads) {
    EXPECT_EQ(GetAPI::instance(world), api);
    world.registerScene("MainMenu", [](eng::World&) {});
    world.step(0.016f);
    world.loadSceneNow("MainMenu");
    EXPECT_EQ(GetAPI::instance(world), api);
    EXPECT_NE(world.findByName("GetAPI"), nullptr);
}

TEST_F(GetApiTest, ASecondClientRemovesItself) {
    // Marks the first client: 42 at the end shows it was kept, not swapped for the copy.
    api->_money = 42;
    eng::GameObject* second = world.createObject("GetAPI copy");
    second->addComponent<GetAPI>();
    world.step(0.016f);
    EXPECT_EQ(GetAPI::instance(world), api);
    EXPECT_EQ(world.findByName("GetAPI copy"), nullptr);
    EXPECT_EQ(GetAPI::instance(world)->_money, 42);
}

TEST_F(GetApiTest, InstancesAreClearedWhenTheirObjectsGo) {
    world.destroy(&api->gameObject());
    world.destroy(&prefs->gameObject());
    world.step(0.016f);
    EXPECT_EQ(GetAPI::instance(world), nullptr);
    EXPECT_EQ(PlayerPrefsController::instance(world), nullptr);
}

TEST_F(GetApiTest, StartsWithTheEmptyRecord) {
    EXPECT_EQ(api->data, LoDatData{});
}

}  // namespace
