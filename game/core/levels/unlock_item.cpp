#include "game/core/levels/unlock_item.h"

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/persistence/player_prefs_controller.h"

VELMORA_GAME_COMPONENT(UnlockItem)

namespace {

enum EntryChild : std::size_t { kIcon = 1, kLock = 2, kPrice = 3, kOwned = 4, kSpare = 5 };
enum ProductChild : std::size_t { kProductIcon = 0, kProductLock = 1 };

void setActive(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

eng::UIImage* imageOf(eng::GameObject* o) {
    return o ? o->getComponent<eng::UIImage>() : nullptr;
}

// The caption sits on the overlay itself or on its first child.
eng::UILabel* captionOf(eng::GameObject* lock) {
    if (!lock) return nullptr;
    if (auto* label = lock->getComponent<eng::UILabel>()) return label;
    eng::GameObject* first = lock->child(0);
    return first ? first->getComponent<eng::UILabel>() : nullptr;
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
    v("txtlv", txtlv);
}

void UnlockItem::onEnable() {
    refresh();
}

void UnlockItem::refresh() {
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    if (prefs && checkBuildingObj && prefs->getBuildingObj(tagobj, idnha))
        levelUnlock = prefs->getLevelUnlockObj(tagobj, idnha);
    txtlv = (Until::checkLanguage() ? kCaptionVi : kCaptionEn) + std::to_string(levelUnlock);
    findParts();
    applyLock(prefs ? prefs->getLevel() : 0);
    hideSpareParts();
}

void UnlockItem::findParts() {
    eng::GameObject& entry = gameObject();
    if (checkItemake) {
        icon = imageOf(entry.child(kProductIcon));
        objLock = entry.child(kProductLock);
        coin = nullptr;
        return;
    }
    eng::GameObject* iconHolder = entry.child(kIcon);
    if (checkTrangtri && iconHolder) iconHolder = iconHolder->child(0);
    icon = imageOf(iconHolder);
    objLock = entry.child(kLock);
    coin = entry.child(kPrice);
}

void UnlockItem::applyLock(int level) {
    eng::GameObject& entry = gameObject();
    auto* button = entry.getComponent<eng::UIButton>();
    locked_ = level < levelUnlock;

    setActive(coin.get(), false);
    setActive(objLock.get(), true);
    if (button) button->interactable = false;
    if (eng::UILabel* caption = captionOf(objLock.get())) caption->text = txtlv;
    if (locked_) return;

    setActive(coin.get(), true);
    if (button) button->interactable = true;
    setActive(objLock.get(), false);
    if (!checkPest) return;
    setActive(entry.child(kOwned), false);
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    if (prefs && prefs->getBuyPets(idnha)) {
        setActive(coin.get(), false);
        if (prefs->getPets() != idnha) setActive(entry.child(kOwned), true);
    }
}

void UnlockItem::hideSpareParts() {
    eng::GameObject& entry = gameObject();
    eng::GameObject* price = entry.child(kPrice);
    if (entry.childCount() > 3 && price && price->childCount() > 1)
        setActive(price->child(1), false);
    if (entry.childCount() >= 6) setActive(entry.child(kSpare), false);
}
