/*
 * Plays a sound and a short bounce when a press and release on the object pass the tap test, then
 * runs an extra action for two object names. The press is recorded in tap_ and judged on release,
 * so both pointer handlers must feed the same tap_. The bounce starts growing the object directly
 * and leaves the shrink to a timed sequence.
 */
#include "game/core/dialogs/mouse_down_scale.h"

#include <cmath>

#include "engine/anim/tweens.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_levels.h"
#include "game/core/sound_controller.h"
#include "game/persistence/player_prefs_controller.h"

VELMORA_GAME_COMPONENT(MouseDownScale)

void MouseDownScale::fields(eng::FieldVisitor& v) {
    v("dialogShop", dialogShop);
    v("scale", scale);
    v("mouseTime", mouseTime);
    v("vitricu", vitricu);
}

void MouseDownScale::onPointerDown(const eng::PointerEvent&) {
    tap_.press(world(), mouseTime, vitricu);
}

void MouseDownScale::onPointerUp(const eng::PointerEvent&) {
    if (tap_.release(world())) onTap();
}

void MouseDownScale::onTap() {
    if (SoundController* sound = SoundController::instance(world())) sound->_playSound(kTapSound);
    bounce();
    if (gameObject().name == kPetsName) {
        if (dialogShop) dialogShop->setActive(true);
        Until::flags(world()).showPanel = true;
        if (ShopCalls* shop = farm(world()).shopCalls; shop && dialogShop)
            shop->openShopTab(*dialogShop, kShopPetsTab);
    }
    if (gameObject().name == kLevelUpName) {
        PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
        // Passes the stored level plus one, so 4 gives 5; without prefs it passes 1.
        if (HubLevels* levels = farm(world()).levels)
            levels->LevelUp((prefs ? prefs->getLevel() : 0) + 1);
        if (prefs) prefs->addCoin(kLevelUpCoins);
    }
}

// A mirrored object (negative x scale) stays mirrored through the bounce.
void MouseDownScale::bounce() {
    // The sign comes from the current x scale: x of -1 gives -1.05, so the target is (-1.05, 1.05,
    // 0) and y stays positive.
    scale = transform().localScale.get().x >= 0 ? kBounce : -kBounce;
    eng::tweenScale(gameObject(), {scale, std::fabs(scale), 0}, kGrowSeconds);
    startSequence(scaleSmall());
}

eng::Sequence MouseDownScale::scaleSmall() {
    // Keeps just the sign left by bounce(): -1.05 becomes -1, so the object settles at unit size
    // whatever its size was before.
    scale = scale < 0 ? -1.0f : 1.0f;
    co_await eng::wait(kHoldSeconds);
    eng::tweenScale(gameObject(), {scale, std::fabs(scale), 0}, kShrinkSeconds);
}
