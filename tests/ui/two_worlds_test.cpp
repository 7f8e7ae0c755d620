// Two worlds in one process keep to themselves: what one draws, catches, times or tweens is
// never seen by the other, whichever was made last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/tweens.h"
#include "engine/core/world.h"
#include "engine/input/screen_layer.h"
#include "engine/render/renderer2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "recording_device.h"

namespace {

// Builds two worlds side by side, acts on one and checks that the other does not notice. The first
// test gives each world its own recording device, renderer and UI, then removes a panel from one
// and hits the same point in both. The second lets the worlds' clocks drift apart and follows a
// waiting sequence and a tween in the one that is behind.
struct Waiter : eng::ComponentT<Waiter> {
    static constexpr const char* kTypeName = "Waiter";
    bool woke = false;
    eng::Sequence waitOneSecond() {
        co_await eng::wait(1.0f);
        woke = true;
    }
};

// Member order matters: the world is built after the device it is given and destroyed before it,
// and the two references need the world to exist.
struct Scene {
    testing_ui::RecordingDevice device;
    eng::World world;
    eng::Renderer2D& renderer = world.install<eng::Renderer2D>(&device);
    eng::UISystem& ui = world.install<eng::UISystem>();

    explicit Scene(const std::string& name) {
        world.createObject(name + "Sprite")->addComponent<eng::SpriteRenderer>()->setSprite({name});
        auto* canvas = world.createObject(name + "Canvas");
        canvas->addComponent<eng::Canvas>();
        auto* panel = world.createObject(name + "Panel", canvas);
        panel->addComponent<eng::UIRect>()->sizeDelta = {200, 200};
        panel->addComponent<eng::UIImage>();
    }
    std::vector<std::string> drawn() {
        renderer.render(world);
        return device.spriteNames();
    }
};

TEST(TwoWorlds, DrawAndCatchThePointerOnlyForTheirOwnObjects) {
    Scene farm("farm");
    Scene menu("menu");
    EXPECT_EQ(farm.drawn(), std::vector<std::string>{"farm"});
    EXPECT_EQ(menu.drawn(), std::vector<std::string>{"menu"});
    EXPECT_EQ(eng::screenLayer(farm.world), &farm.ui);
    EXPECT_EQ(eng::screenLayer(menu.world), &menu.ui);

    menu.world.destroy(menu.world.findByName("menuPanel"));
    menu.world.step(0.01f);
    // Both panels covered this point, the centre of the 1280 x 720 screen, so only the menu's own
    // removal can tell the two answers apart.
    EXPECT_TRUE(farm.ui.hitTest({640, 360}));
    EXPECT_FALSE(menu.ui.hitTest({640, 360})) << "the farm's panel is not the menu's";
}

TEST(TwoWorlds, SequencesAndTweensRunOnTheirOwnWorldsClock) {
    eng::World farm;
    eng::World menu;  // made last
    // Five seconds pass here first, so a clock shared between the worlds would not start the farm
    // at zero.
    menu.run(5.0f, 0.5f);

    eng::GameObject* object = farm.createObject("waiter");
    auto* waiter = object->addComponent<Waiter>();
    waiter->startSequence(waiter->waitOneSecond());
    eng::tweenPosition(*object, {4, 0, 0}, 1.0f);
    farm.run(0.5f, 0.5f);
    EXPECT_FALSE(waiter->woke);
    // Half of a one-second move from 0 to 4 is 2. Steps of 0.5 are exact in binary, so plain
    // equality works.
    EXPECT_EQ(object->transform().position().x, 2.0f);
    farm.run(0.5f, 0.5f);
    EXPECT_TRUE(waiter->woke);
    EXPECT_EQ(object->transform().position().x, 4.0f);
}

}  // namespace
