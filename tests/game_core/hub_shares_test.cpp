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
    t->setActive(false);
    return t;
}

TEST_F(SharesTest, DestroyHandRemovesTheHandAndTheFloatingPanel) {
    makeHub();
    frame();
    eng::Ref<eng::GameObject> hand = world.createObject("hand");
    eng::Ref<eng::GameObject> panel = world.createObject("panel");
    hub->guide.hand = hand;
    hub->timerPanel.dialogTime = panel;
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
    tool->addComponent<HatgiongForllow>();
    hub->clearingTools.objVatpham = tool;
    hub->clearingTools.spVatpham = {eng::SpriteRef{"tool/shovel"}, eng::SpriteRef{"tool/pick"}};
    frame();
    eng::Ref<eng::GameObject> first = hub->clearingTools._sinhVatpham(0, {0, 0, 0});
    eng::GameObject* second = hub->clearingTools._sinhVatpham(1, {0, 0, 0});
    EXPECT_TRUE(camera->checkCamFollow) << "a dragged tool does not pan the camera";
    frame();
    EXPECT_FALSE(first);
    ASSERT_EQ(hub->clearingTools.vatpham.get(), second);
    EXPECT_EQ(second->getComponent<HatgiongForllow>()->idHatgiong, 1);
    EXPECT_EQ(second->child(0)->getComponent<eng::SpriteRenderer>()->sprite.name, "tool/pick");
}

struct NotBuiltCase {
    const char* member;
    std::function<void(GameManagerControll&)> call;
};

class NotBuiltTest : public HubWorld, public ::testing::WithParamInterface<NotBuiltCase> {};

TEST_P(NotBuiltTest, LogsOneLineTheFirstTime) {
    makeHub();
    frame();
    eng::LogCapture log;
    GetParam().call(*hub);
    GetParam().call(*hub);
    int lines = 0;
    for (const eng::LogLine& line : log.lines())
        lines += line.text.find(std::string("not built yet: ") + GetParam().member) == 0;
    EXPECT_EQ(lines, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Members, NotBuiltTest,
    ::testing::Values(
        // The well's timer panel tries the pen animal tapped last, then the well.
        NotBuiltCase{"buyKcptTappedWell",
                     [](GameManagerControll& h) {
                         h.timerPanel.checkConvat = true;
                         h.timerPanel.buyKcpt();
                     }},
        NotBuiltCase{"speedTimeTappedWell",
                     [](GameManagerControll& h) {
                         h.timerPanel.checkConvat = true;
                         h.timerPanel.speedTime();
                     }},
        NotBuiltCase{"loadOrders", [](GameManagerControll& h) { h.orders.loadOrders(); }}),
    [](const auto& info) {
        std::string name = info.param.member;
        return name[0] == '_' ? name.substr(1) : name;
    });

}  // namespace
}  // namespace hub_test
