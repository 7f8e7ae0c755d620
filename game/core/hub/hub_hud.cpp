/*
 * Copies the player's level and coins into the labels, slides two buttons and glides the camera.
 * Nothing here watches the balance: the texts change only when loadUIMain is called, so it must
 * follow each change that should be seen.
 */
#include "game/core/hub/hub_hud.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/tweens.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_levels.h"
#include "game/persistence/player_prefs_controller.h"

namespace {
PlayerPrefsController* prefs(eng::World& world) {
    return PlayerPrefsController::instance(world);
}
}  // namespace

void HubHud::hudFields(eng::FieldVisitor& v) {
    v("arTxtUi", arTxtUi);
    v("btnShop", btnShop);
    v("btnRewards", btnRewards);
}

void HubHud::loadUIMain() {
    PlayerPrefsController* p = prefs(world());
    const int level = p ? p->getLevel() : 0;
    const int coins = p ? p->getCoin() : 0;
    if (!arTxtUi.empty() && arTxtUi[0]) arTxtUi[0]->text = std::to_string(level);
    // Until the account's balance is read the coin label says so instead of showing 0.
    const bool known = !p || p->coinsKnown();
    if (arTxtUi.size() > 1 && arTxtUi[1])
        arTxtUi[1]->text =
            known ? std::to_string(coins) : (Until::checkLanguage() ? "Chưa kết nối" : "Offline");
    farm(world()).levels->loadFillExp();
}

void HubHud::hidenUIMain(bool check) {
    for (eng::GameObject* button : {btnShop.get(), btnRewards.get()})
        if (auto* anim = button ? button->getComponent<eng::Animator>() : nullptr)
            anim->setBool("hiden", check);
}

void HubHud::_camView(eng::Vec3 position) {
    // A position of (3, 2) sends the camera to (3, 3.2, -40); the position's own depth is ignored.
    eng::tweenCamera(world(), {position.x, position.y + kCamViewAbove, kCamViewZ}, kCamViewSeconds);
}
