/*
 * Lets the player drag out a product to make, and pay for a themOsx() call on a factory panel. The
 * payment is spread over several calls that share fields: one stores the price in coinToMoOsx,
 * another keeps the panel in panelSx and opens the dialog, and the yes button reads both. The
 * box2D colliders go off with that opening and come back in afterDialogThemOsxClosed, so each
 * opening relies on that call.
 */
#include "game/core/hub/hub_factories.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/services/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/game_manager_controll.h"
#include "game/core/until.h"
#include "game/land/hatgiong_forllow.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/production/item_make_btn.h"
#include "game/production/load_dialog_nhamay.h"
#include "game/production/screen_point.h"

// The downcast is unchecked. It holds only while the object is the base part of a
// GameManagerControll; on a HubFactories built alone it would be undefined behaviour.
GameManagerControll& HubFactories::self() {
    return static_cast<GameManagerControll&>(*this);
}

void HubFactories::factoriesFields(eng::FieldVisitor& v) {
    v("objMake", objMake);
    v("panelSx", panelSx);
    v("coinToMoOsx", coinToMoOsx);
    v("box2D", box2D);
    v("txtCoinMoOsx", txtCoinMoOsx);
}

eng::GameObject* HubFactories::_sinhObjMake(eng::Vec3 position, int id, int idsp) {
    setCameraLock(true);
    GameManagerControll& hub = self();
    eng::GameObject* tpl = objMake.get();
    if (!tpl) return nullptr;
    const eng::GameObject* sickle = hub.objLuoiliemThuhoach.get();
    const float rotation = sickle ? sickle->transform().localRotation : 0.0f;
    eng::GameObject* made = hub.world().spawn(*tpl, {position.x, position.y, 0}, rotation);
    auto* sprite = made->getComponentInChildren<eng::SpriteRenderer>();
    const DataNongSan* catalogue = hub.dataNongSan.get();
    // id selects the catalogue picture, while idsp is what the spawned copy carries in idHatgiong;
    // the two must not be swapped.
    if (const NongSan* item = catalogue ? catalogue->find(id) : nullptr; item && sprite)
        sprite->sprite = item->iconMake;
    if (auto* follow = made->getComponent<HatgiongForllow>()) follow->idHatgiong = idsp;
    eng::GameObject* entry = Until::itemMakeBtn.get();
    const ItemMakeBtn* materials = entry ? entry->getComponent<ItemMakeBtn>() : nullptr;
    // Failing checkMake() only tints the copy: it is still spawned and returned.
    if (materials && !materials->checkMake() && sprite)
        eng::parseHtmlColor(kRefusedTint, sprite->color);
    const float size = Until::getSize();
    made->transform().localScale = {size, size, 0};
    return made;
}

void HubFactories::setDialogMokhoaSx(int k) {
    Until::checkShowDialogChild = true;
    // This field, not the label, is the price that btnYesMothemOsxClick compares and charges.
    coinToMoOsx = k;
    if (eng::UILabel* label = txtCoinMoOsx.get()) label->text = std::to_string(k);
}

void HubFactories::_showDialogThemOsx(eng::GameObject* panel) {
    GameManagerControll& hub = self();
    panelSx = panel;
    if (eng::GameObject* d = hub.dialogAt(kDialogThemOsx)) d->setActive(true);
    setCameraLock(true);
    Until::showPanel = true;
    hub.hidenButton(true);
    setBox2DPanelSx(false);
}

void HubFactories::btnYesMothemOsxClick() {
    GameManagerControll& hub = self();
    PlayerPrefsController* prefs = PlayerPrefsController::instance;
    eng::GameObject* d = hub.dialogAt(kDialogThemOsx);
    // A missing controller counts as too few coins. With a price of 30, a balance of 29 is refused
    // and 30 is accepted; a refusal charges nothing and leaves the dialog open.
    if (!prefs || prefs->getCoin() < coinToMoOsx) {
        const eng::Vec3 at = d ? worldPointOf(*d) : eng::Vec3{};
        hub.showObjText({at.x, at.y, 0},
                        Until::checkLanguage() ? "Không đủ kim cương" : "Not enough diamod", true);
        return;
    }
    Until::checkShowDialogChild = false;
    if (eng::GameObject* p = panelSx.get())
        if (auto* panel = p->getComponent<LoadDialogNhamay>()) panel->themOsx();
    prefs->exceptCoin(coinToMoOsx);
    // The true is the value the close gives the showPanel flag, so the hub still counts a panel as
    // open.
    if (d) hub.startSequence(hub.delayCloseDialog(d, true));
}

void HubFactories::setBox2DPanelSx(bool on) {
    for (auto& object : box2D)
        if (eng::GameObject* o = object.get())
            for (eng::Collider2D* c : o->getComponents<eng::Collider2D>()) c->setEnabled(on);
}

void HubFactories::afterDialogThemOsxClosed() {
    setBox2DPanelSx(true);
    GameManagerControll& hub = self();
    // The factory dialog can still be open behind the closed one, in which case the main buttons
    // have to stay hidden.
    if (eng::GameObject* factories = hub.dialogAt(kDialogNhamay); factories && factories->activeSelf())
        hub.hidenButton(true);
}

void HubFactories::disbaleHandMap() {
    static bool logged = false;
    // exchange returns the old value while setting the flag, so the line is logged once per run
    // however often this is called.
    if (!std::exchange(logged, true)) eng::Log::info("disbaleHandMap: no map hands in this farm");
}
