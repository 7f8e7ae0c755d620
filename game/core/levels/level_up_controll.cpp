/*
 * Fills the level-up dialog whenever it is enabled and pays its reward at that moment. onEnable
 * reads the stored level once and hands it to payReward and showUnlockIcons, so the level must
 * already be raised before the dialog is activated. Finally it clears the pointing hand and
 * floating panel from the farm.
 */
#include "game/core/levels/level_up_controll.h"

#include <string>

#include "engine/services/random.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/core/sound_controller.h"
#include "game/persistence/player_prefs_controller.h"

VELMORA_GAME_COMPONENT(LevelUpControll)

void LevelUpControll::fields(eng::FieldVisitor& v) {
    v("txtLv", txtLv);
    v("txtCoint", txtCoint);
    v("itemRewards", itemRewards);
    v("dataLevel", dataLevel);
    v("txtGem", txtGem);
    v("txtKc", txtKc);
}

void LevelUpControll::onEnable() {
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    const int level = prefs ? prefs->getLevel() : 0;
    if (SoundController::instance(world())) SoundController::instance(world())->_playSound(kSound);
    if (txtLv) txtLv->text = std::to_string(level);
    // Hides all slots first, so pictures from an earlier showing don't remain when this level has
    // fewer icons.
    for (const auto& slot : itemRewards)
        if (slot) slot->gameObject().setActive(false);
    payReward(level);
    showUnlockIcons(level);
    if (HubTimerPanel* panels = farm(world()).timerPanel) panels->destroyHand();
}

void LevelUpControll::payReward(int level) {
    // Level 3 draws from 150 up to, but not including, 300. The result is stored so that the
    // label, the payment and lastReward() agree.
    lastReward_ = eng::Random::range(level * kRewardLow, level * kRewardHigh);
    if (txtCoint) txtCoint->text = "+ " + std::to_string(lastReward_);
    if (PlayerPrefsController* prefs = PlayerPrefsController::instance(world()))
        prefs->addCoin(lastReward_);
}

void LevelUpControll::showUnlockIcons(int level) {
    const DataLevel::Item* entry = dataLevel ? dataLevel->find(level) : nullptr;
    if (!entry) return;
    // Stops at the shorter list, so surplus icons are not shown; an empty slot still uses up its
    // icon.
    for (std::size_t i = 0; i < entry->icons.size() && i < itemRewards.size(); ++i) {
        eng::UIImage* slot = itemRewards[i].get();
        if (!slot) continue;
        slot->gameObject().setActive(true);
        slot->sprite = entry->icons[i];
        slot->setNativeSize();
    }
}
