/*
 * Turns a tap on a locked area into a purchase offer or a level message, and keeps the area's look
 * and debris in line with the saved purchase. start numbers the pieces first, since the save store
 * knows them by child index, then applies the saved state and schedules the removal of cleared
 * pieces. loadBoxClick reads the store afresh, so LockmapControll calls it again after a purchase.
 * The area's own collider is switched separately, through setBoxEnabled.
 */
#include "game/world/mouse_down_lockmap.h"

#include "engine/anim/tweens.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/dialogs/bilingual_text.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/sound_controller.h"
#include "game/land/land_common.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/world/lockmap_controll.h"
#include "game/world/mouse_down_rac.h"

VELMORA_GAME_COMPONENT(MouseDownLockmap)

void MouseDownLockmap::fields(eng::FieldVisitor& v) {
    v("idmap", idmap);
    v("level", level);
    v("coin", coin);
    v("click", click);
    v("vitricu", vitricu);
    v("mouseTime", mouseTime);
    v("lockmapControll", lockmapControll);
    v("objLock", objLock);
    v("objLevelLock", objLevelLock);
    v("txtLevel", txtLevel);
}

void MouseDownLockmap::start() {
    // Children that are not debris are passed over but still counted: with pieces at children 0
    // and 2 and something else at 1, the pieces get the numbers 0 and 2.
    for (std::size_t k = 0; k < gameObject().childCount(); ++k)
        if (auto* piece = gameObject().child(k)->getComponent<MouseDownRac>())
            piece->idrac = static_cast<int>(k);
    loadBoxClick();
    startSequence(delayRemoveCleared());
}

eng::Sequence MouseDownLockmap::delayRemoveCleared() {
    co_await eng::wait(kClearedAwaySeconds);
    const PlayerPrefsController& prefs = land::prefs(world());
    for (std::size_t k = 0; k < gameObject().childCount(); ++k)
        if (prefs.getXoarac(idmap, static_cast<int>(k))) world().destroy(gameObject().child(k));
}

bool MouseDownLockmap::bought() const {
    return land::prefs(world()).getLockmap(idmap);
}

void MouseDownLockmap::loadBoxClick() {
    const bool open = bought();
    for (std::size_t k = 0; k < gameObject().childCount(); ++k)
        if (auto* collider = gameObject().child(k)->getComponent<eng::Collider2D>())
            collider->setEnabled(open);
    if (eng::GameObject* lock = objLock.get()) lock->setActive(!open);
    // Reaching the level hides this sign while the area itself stays locked until bought: for
    // level 5 it shows at player level 4 and not at 5.
    if (eng::GameObject* levelLock = objLevelLock.get())
        levelLock->setActive(!open && land::prefs(world()).getLevel() < level);
    if (eng::UILabel* text = txtLevel.get()) {
        const std::string n = std::to_string(level);
        text->text = land::say("Cấp ", "Level ") + n;
        // Both wordings get the number, whichever language the label shows now.
        if (auto* both = text->gameObject().getComponent<BilingualText>()) {
            both->vi = "Cấp " + n;
            both->en = "Level " + n;
        }
    }
}

void MouseDownLockmap::setBoxEnabled(bool on) {
    if (auto* collider = gameObject().getComponent<eng::Collider2D>()) collider->setEnabled(on);
}

void MouseDownLockmap::onPointerDown(const eng::PointerEvent&) {
    tap_.press(world(), mouseTime, vitricu);
}

void MouseDownLockmap::onPointerUp(const eng::PointerEvent&) {
    // A release that tap_ does not accept ends here, before the sound and the dialog.
    if (!tap_.release(world())) return;
    if (SoundController* sound = SoundController::instance(world())) sound->_playSound(kTapSound);
    // The purchase checks the level only here; btnYesBuyClick compares coins alone. The level
    // passed on fills the dialog's gem place, for display.
    if (land::prefs(world()).getLevel() >= level) {
        if (LockmapControll* controll = lockmapControll.get())
            controll->showDialogBuy(idmap, coin, level, transform().position());
        return;
    }
    // Further taps during the hold still sound but do not stack up messages.
    if (click) return;
    startSequence(delayClick());
    if (HubFeedback* feedback = farm(world()).feedback) {
        const eng::Vec3 p = eng::Input::pointerWorldPosition(world());
        feedback->showObjText({p.x, p.y, 0},
                              land::say("Mở khóa cấp ", "Unlock level ") + std::to_string(level),
                              false);
    }
}

eng::Sequence MouseDownLockmap::delayClick() {
    click = true;
    co_await eng::wait(kLockedMessageHold);
    click = false;
}

// Centres the camera on the area in x and y; its depth is the fixed kCamViewZ, not the area's own
// z.
void MouseDownLockmap::_camView() {
    const eng::Vec3 p = transform().position();
    eng::tweenCamera(world(), {p.x, p.y, kCamViewZ}, kCamViewSeconds);
}
