/*
 * Compares the player's level with an entry's unlock level and switches the entry's price, button
 * and lock overlay to match. Each enable runs refresh, which settles the unlock level and caption
 * before applyLock uses them. A level change while the entry is visible needs another refresh
 * call.
 */
#include "game/core/levels/unlock_item.h"

#include "engine/ui/ui_button.h"
#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/persistence/player_prefs_controller.h"

VELMORA_GAME_COMPONENT(UnlockItem)

namespace {

// Accepts null because entries differ in layout and some lack a price or an owned marker.
void setActive(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void UnlockItem::fields(eng::FieldVisitor& v) {
    v("levelUnlock", levelUnlock);
    v("tagobj", tagobj);
    v("idnha", idnha);
    v("checkBuildingObj", checkBuildingObj);
    v("checkTrangtri", checkTrangtri);
    v("checkItemake", checkItemake);
    v("checkPest", checkPest);
    v("icon", icon);
    v("objLock", objLock);
    v("txtLock", txtLock);
    v("coin", coin);
    v("objOwned", objOwned);
    v("spareParts", spareParts);
    v("txtlv", txtlv);
}

void UnlockItem::onEnable() {
    refresh();
}

void UnlockItem::refresh() {
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    // Until the store reports such a building, levelUnlock keeps the value set in the entry's own
    // fields.
    if (prefs && checkBuildingObj && prefs->getBuildingObj(tagobj, idnha))
        levelUnlock = prefs->getLevelUnlockObj(tagobj, idnha);
    txtlv = (Until::checkLanguage() ? kCaptionVi : kCaptionEn) + std::to_string(levelUnlock);
    applyLock(prefs ? prefs->getLevel() : 0);
    hideSpareParts();
}

void UnlockItem::applyLock(int level) {
    auto* button = gameObject().getComponent<eng::UIButton>();
    // Reaching the level is enough: level 5 opens an entry with unlock level 5, level 4 does not.
    locked_ = level < levelUnlock;

    // The locked look is applied first, so the early return leaves it complete and an unlocked
    // entry only reverses it.
    setActive(coin.get(), false);
    setActive(objLock.get(), true);
    if (button) button->interactable = false;
    if (eng::UILabel* caption = txtLock.get()) caption->text = txtlv;
    if (locked_) return;

    setActive(coin.get(), true);
    if (button) button->interactable = true;
    setActive(objLock.get(), false);
    if (!checkPest) return;
    setActive(objOwned.get(), false);
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    if (prefs && prefs->getBuyPets(idnha)) {
        setActive(coin.get(), false);
        // A bought pet shows no price, and the marker appears only if it is not the pet getPets
        // returns.
        if (prefs->getPets() != idnha) setActive(objOwned.get(), true);
    }
}

void UnlockItem::hideSpareParts() {
    for (const auto& part : spareParts) setActive(part.get(), false);
}
