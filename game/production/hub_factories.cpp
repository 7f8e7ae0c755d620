/*
 * Spawns the product dragged out of a factory list and runs the dialog that sells a factory one
 * more production slot. For a sale, setDialogMokhoaSx stores the price and _showDialogThemOsx
 * keeps the panel and switches off the box2D colliders. btnYesMothemOsxClick reads both back to
 * call the panel's themOsx and take the coins, and afterDialogThemOsxClosed switches the colliders
 * on again. The price has to be set before the yes button is pressed, because the button charges
 * whatever coinToMoOsx holds at that moment.
 */
#include "game/production/hub_factories.h"

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/land/hatgiong_forllow.h"
#include "game/land/hub_farm_tools.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/production/item_make_btn.h"
#include "game/production/load_dialog_nhamay.h"
#include "game/production/screen_point.h"

void HubFactories::factoriesFields(eng::FieldVisitor& v) {
    v("objMake", objMake);
    v("panelSx", panelSx);
    v("coinToMoOsx", coinToMoOsx);
    v("box2D", box2D);
    v("txtCoinMoOsx", txtCoinMoOsx);
}

// id picks the catalogue entry whose iconMake is shown, while idsp is the number the follower
// carries, so the two are not interchangeable. Returns null when there is no template.
eng::GameObject* HubFactories::_sinhObjMake(eng::Vec3 position, int id, int idsp) {
    setCameraLock(world(), true);
    eng::GameObject* tpl = objMake.get();
    if (!tpl) return nullptr;
    // The copy is turned like the sickle template, or not at all when there is none.
    const eng::GameObject* sickle = farm(world()).farmTools->objLuoiliemThuhoach.get();
    const float rotation = sickle ? sickle->transform().localRotation : 0.0f;
    eng::GameObject* made = world().spawn(*tpl, {position.x, position.y, 0}, rotation);
    auto* sprite = made->getComponentInChildren<eng::SpriteRenderer>();
    const DataNongSan* catalogue = farm(world()).feedback->dataNongSan.get();
    if (const NongSan* item = catalogue ? catalogue->find(id) : nullptr; item && sprite)
        sprite->setSprite(item->iconMake);
    if (auto* follow = made->getComponent<HatgiongForllow>()) follow->idHatgiong = idsp;
    eng::GameObject* entry = Until::flags(world()).itemMakeBtn.get();
    const ItemMakeBtn* materials = entry ? entry->getComponent<ItemMakeBtn>() : nullptr;
    // Tints the product when the entry in the itemMakeBtn flag needs materials: one line with
    // quantity 2 makes checkMake false. The colour starts as the sprite's own and is applied only
    // if the tint text parses.
    if (eng::Color refused = sprite ? sprite->color() : eng::Color{};
        materials && !materials->checkMake() && sprite &&
        eng::parseHtmlColor(kRefusedTint, refused))
        sprite->setColor(refused);
    const float size = Until::getSize(world());
    made->transform().localScale = {size, size, 0};
    return made;
}

void HubFactories::setDialogMokhoaSx(int k) {
    // Stays set until a purchase goes through; a refused one leaves it as it is.
    Until::flags(world()).checkShowDialogChild = true;
    coinToMoOsx = k;
    if (eng::UILabel* label = txtCoinMoOsx.get()) label->text = std::to_string(k);
}

void HubFactories::_showDialogThemOsx(eng::GameObject* panel) {
    HubDialogs& dialogs = (*farm(world()).dialogs);
    panelSx = panel;
    if (eng::GameObject* d = dialogs.dialogAt(kDialogThemOsx)) d->setActive(true);
    setCameraLock(world(), true);
    Until::flags(world()).showPanel = true;
    dialogs.hidenButton(true);
    setBox2DPanelSx(false);
}

void HubFactories::btnYesMothemOsxClick() {
    HubDialogs& dialogs = (*farm(world()).dialogs);
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    eng::GameObject* d = dialogs.dialogAt(kDialogThemOsx);
    // Having exactly the price is enough: at a price of 50, 50 coins pass and 49 are refused.
    if (!prefs || prefs->getCoin() < coinToMoOsx) {
        const eng::Vec3 at = d ? worldPointOf(*d) : eng::Vec3{};
        farm(world()).feedback->showObjText(
            {at.x, at.y, 0}, Until::checkLanguage() ? "Không đủ kim cương" : "Not enough diamod",
            true);
        // Neither the dialog nor the stored panel and price are touched, so the player can press
        // yes again.
        return;
    }
    Until::flags(world()).checkShowDialogChild = false;
    // The panel may have gone since the dialog opened, so the reference is checked again here.
    if (eng::GameObject* p = panelSx.get())
        if (auto* panel = p->getComponent<LoadDialogNhamay>()) panel->themOsx();
    prefs->exceptCoin(coinToMoOsx);
    // Closing is a sequence that runs on the hub over time, so it does not hold up this click.
    if (d) hubComponent().startSequence(dialogs.delayCloseDialog(d, true));
}

void HubFactories::setBox2DPanelSx(bool on) {
    for (auto& object : box2D)
        if (eng::GameObject* o = object.get())
            for (eng::Collider2D* c : o->getComponents<eng::Collider2D>()) c->setEnabled(on);
}

void HubFactories::afterDialogThemOsxClosed() {
    setBox2DPanelSx(true);
    HubDialogs& dialogs = (*farm(world()).dialogs);
    // Closing the slot dialog must not bring the main buttons back over a factory dialog that is
    // still showing.
    if (eng::GameObject* factories = dialogs.dialogAt(kDialogNhamay);
        factories && factories->activeSelf())
        dialogs.hidenButton(true);
}
