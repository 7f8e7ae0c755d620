// Tree plots that need water: the bubble, the watering can and the shovel.
#include "engine/render/sprite_renderer.h"
#include "engine/services/log.h"
#include "game/land/hatgiong_forllow.h"
#include "tests/game_land/land_fixture.h"

namespace land_test {
namespace {

struct Thirsty : LandFixture {
    Thirsty() {
        saveCrop(102, 14, Until::timeNow() - 10);
        prefs->setTuoinuocCayll("Odat dat 2", 102, 1);
        prefs->setCayllLon("Odat dat 2", 102, 1);
        buildFarm();
        frame();
    }
    eng::Vec3 at(int idOdat) { return plot(idOdat)->transform().position(); }
    // Taps the tree (its watering panel opens) and pulls icon `child` out over the tree.
    void pullOver(std::size_t child) {
        tap(at(102));
        eng::GameObject* panel = hub->timerPanel.dialogTime.get();
        ASSERT_NE(panel, nullptr);
        eng::Vec3 icon = panel->child(child)->transform().position();
        press(icon);
        frame();
        move(icon + eng::Vec3{0.3f, 0.3f, 0});
        frame();
        move(at(102));
        for (int i = 0; i < 4; ++i) frame();
    }
};

TEST_F(Thirsty, TheShovelRemovesTheTreeAndClearsItsFlags) {
    pullOver(1);
    // The shovel follows the finger with its own picture, not the watering can's.
    eng::GameObject* shovel = world.findByTag("binhtuoinuoc");
    ASSERT_NE(shovel, nullptr);
    EXPECT_EQ(shovel->child(0)->getComponent<eng::SpriteRenderer>()->sprite().name, "emoji/26cf");
    run(2.1f);
    OdatControll* tree = plot(102);
    EXPECT_EQ(tree->ttodat, "null");
    EXPECT_TRUE(api->data.cayOdatList.empty());
    EXPECT_FALSE(prefs->getTuoinuocCayll("Odat dat 2", 102));
    EXPECT_FALSE(prefs->getCayllLon("Odat dat 2", 102));
    release(at(102));
    frame();
    EXPECT_EQ(world.findByTag("binhtuoinuoc"), nullptr);
}

TEST_F(Thirsty, TheWateringCanShowsTheBubbleAndTheMessage) {
    pullOver(0);
    OdatControll* tree = plot(102);
    EXPECT_NE(tree->tuoinuoc.get(), nullptr);
    EXPECT_NE(world.findByName("objText"), nullptr);
    EXPECT_EQ(tree->ttodat, "tuoinuoc");
    release(at(102));
    run(6.0f);
    EXPECT_EQ(api->data.cayOdatList.size(), 1u);
}

}  // namespace
}  // namespace land_test
