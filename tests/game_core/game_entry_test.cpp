// The game's entry as the app calls it: the content checked, the scenes in build order, a fresh
// farm starting from fresh process-wide values.
#include "game/game_entry.h"

#include "engine/content/component_registry.h"
#include "hub_fixture.h"

namespace hub_test {
namespace {

struct GameEntryTest : HubWorld {
    GameEntryTest() {
        eng::registerEngineComponents();
        setup = velmora::registerGame(world);
    }
    velmora::GameSetup setup;
};

TEST_F(GameEntryTest, TheLoadingScreenIsBuildIndexZero) {
    ASSERT_TRUE(setup.contentProblems.empty()) << setup.contentProblems.front();
    EXPECT_EQ(setup.firstScene, "Loading");
    EXPECT_EQ(world.sceneCount(), static_cast<int>(velmora::gameSceneOrder().size()));
    // Logging out loads index 0.
    ASSERT_TRUE(world.loadScene(0));
    frame();
    EXPECT_EQ(world.activeScene(), "Loading");
}

TEST_F(GameEntryTest, AFreshFarmForgetsTheFlagsTheLastOneLeft) {
    Until::flags(world).showPanel = true;  // left set by a dialog open when the player logged out
    Until::flags(world).tagOdat = "odat3";
    ASSERT_TRUE(world.loadSceneNow("GamePlay"));
    EXPECT_FALSE(Until::flags(world).showPanel);
    EXPECT_EQ(Until::flags(world).tagOdat, "odat");
}

}  // namespace
}  // namespace hub_test
