#pragma once
// A headless farm world (tests/support/farm_world.h) with a small hub built in code.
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
#include "game/base/until.h"
#include "game/hub/game_manager_controll.h"
#include "game/persistence/player_prefs_controller.h"
#include "tests/support/farm_world.h"

namespace hub_test {

using test_support::kFrame;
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

// A farm world with a small hub built in code; usable on its own (two side by side) or as a
// test fixture (HubWorld).
struct HubFarm : test_support::FarmWorld {
    GameManagerControll* hub = nullptr;
    eng::GameObject* hubObject = nullptr;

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
};

struct HubWorld : ::testing::Test, HubFarm {};

}  // namespace hub_test
