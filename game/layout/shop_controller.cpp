/*
 * Handles the shop's tabs and purchases. ShopButton calls the handlers, which take their entries
 * from the hub grid's lists and the balance from the save store. Buildings, decorations, fence and
 * road pieces go through buyPlaceable, which hands the price to the spawned object and takes no
 * coins itself, while btnItemPestClick charges for a pet directly. An item opens a popup kept in
 * objShowBuyItem; a tab change, a drag of the list, another item or disabling the dialog removes
 * it.
 */
#include "game/layout/shop_controller.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui_scroll_view.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/catalogue/data_nong_san.h"
#include "game/catalogue/obj_shop.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/feedback/anchor_point.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/core/levels/unlock_item.h"
#include "game/layout/building_links.h"
#include "game/layout/hub_grid.h"
#include "game/layout/move_obj.h"
#include "game/layout/obj_id_map_pos_instance.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/production/pets_controll.h"
#include "game/production/popup_scale.h"
#include "game/production/sell_item_kho.h"

VELMORA_GAME_COMPONENT(ShopController)

namespace {

HubGrid* hubShare(eng::World& world) {
    return ::farm(world).grid;
}

// Without a save store the balance counts as 0, so anything with a price is refused.
int coins(eng::World& world) {
    return PlayerPrefsController::instance(world)
               ? PlayerPrefsController::instance(world)->getCoin()
               : 0;
}

// Null for an id outside the list and for an entry with no object to spawn, so callers may use
// entry->obj without a further check.
const ObjShop* entryAt(const std::vector<eng::CompRef<ObjShop>>& list, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) return nullptr;
    const ObjShop* e = list[static_cast<std::size_t>(id)].get();
    return e && e->obj ? e : nullptr;
}

// Takes a null parent and answers null, so calls can be nested to walk down several levels, as
// itemButton does.
eng::GameObject* childAt(const eng::GameObject* o, int i) {
    return o && i >= 0 && static_cast<std::size_t>(i) < o->childCount()
               ? o->child(static_cast<std::size_t>(i))
               : nullptr;
}

}  // namespace

void ShopController::fields(eng::FieldVisitor& v) {
    v("spTab", spTab);
    v("tabScroll", tabScroll);
    v("spTabOn", spTabOn);
    v("spTabOff", spTabOff);
    v("objPosPes", objPosPes);
    v("objBuyItem", objBuyItem);
    v("spDiamod", spDiamod);
    v("tfTrangtri", tfTrangtri);
    v("tfHangrao", tfHangrao);
    v("idTabOdl", idTabOdl);
    v("postext", postext);
}

void ShopController::awake() {
    eng::GameObject* items =
        childAt(static_cast<std::size_t>(kItemPage) < tabScroll.size() ? tabScroll[kItemPage].get()
                                                                       : nullptr,
                0);
    if (auto* scroll = items ? items->getComponent<eng::UIScrollView>() : nullptr)
        scroll->onValueChanged.add(this, [this](eng::Vec2) {
            // The value can change without a finger on the list; only a drag closes the popup.
            if (auto* s = childAt(tabScroll[kItemPage].get(), 0)->getComponent<eng::UIScrollView>();
                s && s->dragging())
                ondragScrollItem();
        });
}

void ShopController::onDisable() {
    // The popup is spawned without the dialog as its parent, so the dialog removes it itself.
    if (objShowBuyItem) world().destroy(objShowBuyItem.get());
    objShowBuyItem.reset();
}

void ShopController::say(const char* vi, const char* en) {
    // Without the feedback object the message is dropped and the refusal is silent.
    if (HubFeedback* feedback = farm(world()).feedback) {
        const eng::Vec2 c = Until::centerCamera(world());
        feedback->showObjText({c.x, c.y, 0}, Until::checkLanguage() ? vi : en, true);
    }
}

void ShopController::closeShop() {
    startClose(*this, gameObject(), false);
}

void ShopController::btnCloseClick() {
    closeShop();
}

void ShopController::btnTabClick(int id) {
    // An index outside the list gives null here and in `page`, so a tab that lacks its header or
    // its page still switches the other one.
    auto header = [this](int i) -> eng::UIImage* {
        return i >= 0 && static_cast<std::size_t>(i) < spTab.size()
                   ? spTab[static_cast<std::size_t>(i)].get()
                   : nullptr;
    };
    auto page = [this](int i) -> eng::GameObject* {
        return i >= 0 && static_cast<std::size_t>(i) < tabScroll.size()
                   ? tabScroll[static_cast<std::size_t>(i)].get()
                   : nullptr;
    };
    // The old tab goes off before the new one comes on. A click on the tab already open then ends
    // with its page shown; the other way round it would end hidden.
    if (eng::GameObject* old = page(idTabOdl)) old->setActive(false);
    if (eng::UIImage* h = header(idTabOdl)) {
        h->sprite = spTabOff;
        // The native size belongs to the sprite, so it is applied after the sprite is swapped.
        h->setNativeSize();
    }
    idTabOdl = id;
    if (eng::GameObject* now = page(id)) now->setActive(true);
    if (eng::UIImage* h = header(id)) {
        h->sprite = spTabOn;
        h->setNativeSize();
    }
    // The buy popup belongs to a button of the item page, so it goes with any tab change.
    ondragScrollItem();
}

// --- buildings, decorations, fence and road pieces

eng::GameObject* ShopController::buyPlaceable(const std::vector<eng::CompRef<ObjShop>>& list,
                                              int id, eng::GameObject* container) {
    // One new object at a time: while another is being placed, nothing is spawned.
    if (Until::flags(world()).checkInstanceObj) return nullptr;
    const ObjShop* entry = entryAt(list, id);
    if (!entry) return nullptr;
    // The balance is only compared here: 50 coins are enough for a price of 50, 49 are not. The
    // price travels on in move->coint.
    if (coins(world()) < entry->coint) {
        say("Không đủ vàng", "Not enough gold");
        return nullptr;
    }
    const eng::Vec2 c = Until::centerCamera(world());
    eng::GameObject* obj = world().spawn(*entry->obj, {c.x, c.y, 0}, 0, container);
    objInstance = obj;
    if (auto* move = obj->getComponent<MoveObj>()) {
        move->setMode(MoveObj::Mode::New);  // the farm knows a building is being placed
        move->coint = entry->coint;
        // An object spawned without a container also carries the entry's gem figure. For buildings
        // that is always so, since btnItemBuildClick passes null.
        if (!container) move->gem = entry->gem;
        if (move->kind() == BuildingKind::Fence) move->localscale = 0;
    }
    if (HubGrid* h = hubShare(world())) {
        h->objInstance = obj;
        // On the free square nearest the middle of the screen, ready to confirm; with none
        // free it waits in the middle to be dragged.
        auto* move = obj->getComponent<MoveObj>();
        if (MouseDownLuoi* sq = move ? h->freeSquareFor(*obj, c) : nullptr) {
            move->placeOnSquare(*sq);
            // The camera glides there, so the building and its square are in view.
            if (HubHud* hud = farm(world()).hud) hud->_camView(sq->transform().position());
        }
    }
    return obj;
}

void ShopController::btnItemBuildClick(eng::GameObject* button) {
    const UnlockItem* unlock = button ? button->getComponent<UnlockItem>() : nullptr;
    HubGrid* h = hubShare(world());
    // The entry comes from the button's UnlockItem, so a button without one buys nothing.
    if (!unlock || !h) return;
    eng::GameObject* obj = buyPlaceable(h->objNha, unlock->idnha, nullptr);
    if (!obj) return;
    if (Until::checkTagNhamay(obj->tag)) {
        // The copy number: how many of this entry were built before this one.
        const auto* entry = obj->getComponent<ObjIdMapPosInstance>();
        // The count is kept under the tag joined to the entry's id: tag "maysua" with id 3 reads
        // "maysua3". The button's idnha stands in when the object has no ObjIdMapPosInstance.
        const int copies = PlayerPrefsController::instance(world())->getIdNha(
            obj->tag + std::to_string(entry ? entry->id : unlock->idnha));
        building_links::setFactoryIdLuoi(*obj, copies);
    }
    // Reached only when the object was spawned; after a refusal the shop stays open under the
    // message.
    closeShop();
}

void ShopController::btnItemTrangtriClick(int id) {
    // buyPlaceable tests the flag too, but by then the shop would already be closing for a
    // purchase that is refused.
    if (Until::flags(world()).checkInstanceObj || !hubShare(world())) return;
    const ObjShop* entry = entryAt(hubShare(world())->objTrangtri, id);
    // Closes only when the price can be met. Otherwise the shop stays open and buyPlaceable shows
    // the message. The fence and road handlers below follow the same steps.
    if (entry && coins(world()) >= entry->coint) closeShop();
    buyPlaceable(hubShare(world())->objTrangtri, id, tfTrangtri.get());
}

void ShopController::btnItemWallClick(int id) {
    if (Until::flags(world()).checkInstanceObj || !hubShare(world())) return;
    const ObjShop* entry = entryAt(hubShare(world())->objWall, id);
    if (entry && coins(world()) >= entry->coint) closeShop();
    buyPlaceable(hubShare(world())->objWall, id, tfHangrao.get());
}

void ShopController::btnItemRoadClick(int id) {
    if (Until::flags(world()).checkInstanceObj || !hubShare(world())) return;
    const ObjShop* entry = entryAt(hubShare(world())->objRoad, id);
    if (entry && coins(world()) >= entry->coint) closeShop();
    // Road pieces go under the same container as fence pieces.
    buyPlaceable(hubShare(world())->objRoad, id, tfHangrao.get());
}

// --- pets

void ShopController::showPet(int id, bool checkInstance) {
    HubGrid* h = hubShare(world());
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    eng::GameObject* spot = objPosPes.get();
    const ObjShop* entry = h ? entryAt(h->objPes, id) : nullptr;
    if (!spot || !entry || !prefs) return;
    closeShop();
    // The spot is cleared before the new pet is spawned under it; done afterwards, the loop would
    // remove the new pet as well.
    for (std::size_t i = 0; i < spot->childCount(); ++i) world().destroy(spot->child(i));
    eng::GameObject* pet = world().spawn(*entry->obj, spot->transform().position(), 0, spot);
    auto* pets = pet->getComponent<PetsControll>();
    // Must run before setPets below, which overwrites the id compared here. With pet 2 saved,
    // showing pet 3 raises the flag; showing the owned pet 2 again does not.
    if (pets && (checkInstance || id != prefs->getPets())) pets->checkInstance = true;
    prefs->setPetsShow(1);
    prefs->setPets(id);
    farm(world()).hud->_camView(spot->transform().position());
    if (pets) pets->playSoundDV();
}

void ShopController::btnItemPestClick(int id) {
    HubGrid* h = hubShare(world());
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    if (!h || !prefs) return;
    farm(world()).timerPanel->destroyHand();
    // A pet already bought is shown again without a price check or a charge.
    if (prefs->getBuyPets(id)) {
        showPet(id, false);
        return;
    }
    const ObjShop* entry = entryAt(h->objPes, id);
    if (!entry) return;
    if (coins(world()) < entry->coint) {
        say("Không đủ vàng", "Not enough gold");
        return;
    }
    // Passing true raises the pet's checkInstance even if the saved id already equals this one.
    showPet(id, true);
    prefs->exceptCoin(entry->coint);
    prefs->setBuyPets(id);
}

// --- items

eng::GameObject* ShopController::itemButton(int id) const {
    if (static_cast<std::size_t>(kItemPage) >= tabScroll.size()) return nullptr;
    // Goes from the item page to its first child, the scroll view, then to that one's first child,
    // which holds the buttons. Id 80 is its child 2; an id below 78 gives a negative index and so
    // null.
    return childAt(childAt(childAt(tabScroll[kItemPage].get(), 0), 0), id - kFirstItem);
}

void ShopController::btnItemItemsClick(int id) {
    if (Until::flags(world()).checkInstanceObj) return;
    HubGrid* h = hubShare(world());
    const NongSan* item = h && farm(world()).feedback->dataNongSan
                              ? farm(world()).feedback->dataNongSan->find(id)
                              : nullptr;
    eng::GameObject* button = itemButton(id);
    if (!item || !button || !objBuyItem) return;
    // Removes the popup of an earlier click, because objShowBuyItem can hold only one.
    ondragScrollItem();
    eng::Vec3 at = anchorWorldPoint(*button);
    // A button at (2, 3) puts the popup at (1.5, 4).
    at = {at.x + kPopupOffset.x, at.y + kPopupOffset.y, 0};
    eng::GameObject* popup = world().spawn(*objBuyItem, at);
    objShowBuyItem = popup;
    if (auto* sell = popup->getComponent<SellItemKho>()) {
        // Free: the game keeps no stock, so nothing bought here is kept.
        sell->fillItem(id, *item, 0, Until::checkLanguage() ? "Mua" : "Buy");
        sell->buyItem = true;
        if (eng::UIImage* icon = sell->imgCoin.get()) icon->sprite = spDiamod;
    }
    // Scaled before keepWithin, so the popup is fitted to the list at its final size.
    scalePopupByCamera(*popup);
    // Over the item list, so the tabs and the title stay in view.
    if (auto* sell = popup->getComponent<SellItemKho>())
        if (auto* list = childAt(tabScroll[kItemPage].get(), 0))
            if (auto* scroll = list->getComponent<eng::UIScrollView>())
                sell->keepWithin(scroll->viewportScreenRect());
}

// Does nothing when no popup is open, so callers need not check first.
void ShopController::ondragScrollItem() {
    if (objShowBuyItem) world().destroy(objShowBuyItem.get());
    objShowBuyItem.reset();
}
