// The hub's shares for pointing hands and clearing tools, and the members of areas that are not
// built yet, which say so instead of doing nothing silently.
#include <functional>

#include "engine/render/sprite_renderer.h"
#include "engine/services/log.h"
#include "game/land/hatgiong_forllow.h"
#include "hub_fixture.h"

namespace hub_test {
namespace {

using SharesTest = HubWorld;

// A template with a sprite child, as the hand and tool templates are.
eng::GameObject* templateWithPicture(eng::World& world, const char* name) {
    eng::GameObject* t = world.createObject(name);
    world.createObject("Picture", t)->addComponent<eng::SpriteRenderer>();
    // The template itself stays hidden; tests look at the object the hub puts in its hand or
    // vatpham field instead.
    t->setActive(false);
    return t;
}

TEST_F(SharesTest, DestroyHandRemovesTheHandAndTheFloatingPanel) {
    makeHub();
    frame();
    // A Ref turns false once its object is destroyed, so it can still be tested afterwards, where
    // a plain pointer would dangle.
    eng::Ref<eng::GameObject> hand = world.createObject("hand");
    eng::Ref<eng::GameObject> panel = world.createObject("panel");
    hub->guide.hand = hand;
    hub->timerPanel.dialogTime = panel;
    // One call clears two fields kept in different shares of the hub: the guide's hand and the
    // timer panel's dialogTime.
    hub->timerPanel.destroyHand();
    frame();
    EXPECT_FALSE(hand);
    EXPECT_FALSE(panel);
}

TEST_F(SharesTest, ASecondHandReplacesTheFirst) {
    makeHub();
    hub->guide.handHd.emplace_back(templateWithPicture(world, "handTemplate"));
    frame();
    hub->guide.sinhHand(0, {1, 0, 0});
    run(0.1f);
    hub->guide.sinhHand(0, {2, 0, 0});
    // The requests were made at 0 and 0.1 s. At 0.55 s the first hand is out and the second is
    // still due; by 0.75 s the second has taken its place.
    run(0.45f);
    eng::Ref<eng::GameObject> first = hub->guide.hand;
    ASSERT_TRUE(first);
    run(0.2f);
    EXPECT_FALSE(first);
    ASSERT_TRUE(hub->guide.hand);
    EXPECT_EQ(hub->guide.hand->transform().position().x, 2.0f);
}

TEST_F(SharesTest, APulledClearingToolShowsItsPictureAndReplacesThePreviousOne) {
    makeHub();
    eng::GameObject* tool = templateWithPicture(world, "objVatpham");
    tool->addComponent<HatgiongForllow>()->spPicture =
        tool->find("Picture")->getComponent<eng::SpriteRenderer>();
    hub->clearingTools.objVatpham = tool;
    // The id passed to _sinhVatpham indexes this list, so id 1 must show "tool/pick", and the same
    // id is stored in idHatgiong.
    hub->clearingTools.spVatpham = {eng::SpriteRef{"tool/shovel"}, eng::SpriteRef{"tool/pick"}};
    frame();
    eng::Ref<eng::GameObject> first = hub->clearingTools._sinhVatpham(0, {0, 0, 0});
    eng::GameObject* second = hub->clearingTools._sinhVatpham(1, {0, 0, 0});
    EXPECT_TRUE(camera->checkCamFollow) << "a dragged tool does not pan the camera";
    // The replaced tool is checked after a frame, once its destruction has taken effect.
    frame();
    EXPECT_FALSE(first);
    ASSERT_EQ(hub->clearingTools.vatpham.get(), second);
    EXPECT_EQ(second->getComponent<HatgiongForllow>()->idHatgiong, 1);
    EXPECT_EQ(second->find("Picture")->getComponent<eng::SpriteRenderer>()->sprite().name,
              "tool/pick");
}

}  // namespace
}  // namespace hub_test
