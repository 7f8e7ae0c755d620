/*
 * Plays kClickSound on each click of the object's button while this component is enabled. The
 * SoundController is looked up at the click, so without one the click is silent.
 */
#include "game/shell/btn_click_play_sound.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/base/component_types.h"
#include "game/core/sound_controller.h"

VELMORA_GAME_COMPONENT(BtnClickPlaySound)

void BtnClickPlaySound::onEnable() {
    auto* button = gameObject().getComponent<eng::UIButton>();
    if (!button) return;
    // Removing an earlier handler first keeps one click from sounding twice.
    if (handler_) button->onClick.remove(handler_);
    handler_ = button->onClick.add(this, [this] {
        if (SoundController* sound = SoundController::instance(world()))
            sound->_playSound(kClickSound);
    });
}

// Each showing adds the handler again, so hiding takes it away.
void BtnClickPlaySound::onDisable() {
    if (!handler_) return;
    if (auto* button = gameObject().getComponent<eng::UIButton>()) button->onClick.remove(handler_);
    handler_ = 0;
}
