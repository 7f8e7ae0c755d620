#pragma once
// A headless farm world as the app runs it (input, physics, tweens, UI), on virtual time, with a
// fresh save store, an account client and a small hub built in code.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/tweens.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/services/kv_store.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_system.h"
#include "game/account/get_api.h"
#include "game/core/until.h"
#include "game/hub/game_manager_controll.h"
#include "game/persistence/player_prefs_controller.h"

namespace hub_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDialogs = 21;

// An animator with the "hiden" flag and the "close" trigger the hub drives.
inline eng::Animator* addButtonAnimator(eng::GameObject& o) {
    auto* a = o.addComponent<eng::Animator>();
    for (auto [name, length] : {std::pair{"shown", 0.25f}, {"hidden", 0.25f}, {"closing", 0.5f}}) {
        eng::AnimatorState s;
        s.name = name;
        s.length = length;
        a->states.push_back(s);
    }
    eng::AnimatorTransition hide, show, close;
    hide.to = "hidden";
    hide.flag = "hiden";
    show.to = "shown";
    show.flag = "hiden";
    show.flagValue = false;
    close.to = "closing";
    close.trigger = "close";
    a->transitions = {hide, show, close};
    return a;
}

struct HubWorld : ::testing::Test {
    eng::World world;
    GetAPI* api = nullptr;
    PlayerPrefsController* prefs = nullptr;
    eng::TouchCameraController* camera = nullptr;
    GameManagerControll* hub = nullptr;
    eng::GameObject* hubObject = nullptr;

    HubWorld() {
        eng::setPrefs(eng::makeMemoryStore());
        eng::setLanguageOverride("en");
        eng::Camera::main() = eng::Camera{};
        world.install<eng::Input>();
        world.install<eng::Physics2D>();
        world.install<eng::Tweens>();
        world.install<eng::UISystem>();
        api = world.createObject("GetAPI")->addComponent<GetAPI>();
        prefs = world.createObject("PlayerPrefsController")->addComponent<PlayerPrefsController>();
        camera = world.createObject("Main Camera")->addComponent<eng::TouchCameraController>();
    }
    ~HubWorld() override { eng::setLanguageOverride(""); }

    // The hub with its HUD labels, experience bar, night overlay, inactive dialogs and two
    // main buttons; start-up runs at the first frame.
    GameManagerControll& makeHub() {
        hubObject = world.createObject("GameManager");
        hub = hubObject->addComponent<GameManagerControll>();
        for (const char* name : {"TxtLevel", "TxtCoin"})
            hub->hud.arTxtUi.emplace_back(world.createObject(name)->addComponent<eng::UILabel>());
        hub->levels.fillExp = world.createObject("FillExp")->addComponent<eng::UIImage>();
        hub->levels.fillExp->fillAmount = 0.25f;
        eng::GameObject* night = world.createObject("panelBongdem");
        night->setActive(false);
        hub->panelBongdem = night;
        for (int i = 0; i < kDialogs; ++i) {
            eng::GameObject* d = world.createObject("dialog " + std::to_string(i));
            addButtonAnimator(*d);
            d->setActive(false);
            hub->dialogs.dialog.emplace_back(d);
        }
        for (const char* name : {"BtnSettings", "BtnKho"})
            hub->dialogs.animBtn.emplace_back(addButtonAnimator(*world.createObject(name)));
        return *hub;
    }

    eng::GameObject* dialog(int i) const {
        return hub->dialogs.dialog[static_cast<std::size_t>(i)].get();
    }
    bool buttonsHidden() const { return hub->dialogs.animBtn[0]->getBool("hiden"); }

    void frame() { world.step(kFrame); }
    void run(float seconds) { world.run(seconds, kFrame); }
    void push(eng::InputEvent e) { eng::InputQueue::of(world).push(std::move(e)); }
    static eng::Vec2 screenOf(eng::Vec3 p) {
        eng::Vec3 s = eng::Camera::main().worldToScreen(p);
        return {s.x, s.y};
    }
    // A press and a release one frame apart at the same world point.
    void tapAt(eng::Vec3 p) {
        push(eng::PointerPressed{screenOf(p)});
        frame();
        push(eng::PointerReleased{screenOf(p)});
        frame();
    }
};

}  // namespace hub_test
