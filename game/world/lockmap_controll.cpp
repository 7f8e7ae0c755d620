/*
 * Runs the purchase of a map area. showDialogBuy records the offered area's number and price, and
 * the Yes handler charges by those stored values, not by the label texts. It takes the coins and
 * stores the purchase first; delayUnlockMap then moves the camera, plays the effect and opens the
 * area's debris. At start the areas already bought have their own colliders switched off, so they
 * are not offered again.
 */
#include "game/world/lockmap_controll.h"

#include "engine/render/camera.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/hub/hub_feedback.h"
#include "game/land/land_common.h"
#include "game/world/mouse_down_lockmap.h"

VELMORA_GAME_COMPONENT(LockmapControll)

void LockmapControll::fields(eng::FieldVisitor& v) {
    v("arrLockmap", arrLockmap);
    v("dialogBuy", dialogBuy);
    v("txtCoin", txtCoin);
    v("txtGem", txtGem);
    v("btnYes", btnYes);
    v("btnNo", btnNo);
    v("animvatpham", animvatpham);
    v("coin", coin);
    v("gem", gem);
    v("idmap", idmap);
    v("poiteff", poiteff);
}

// Ten areas have the numbers 0 to 9, so the first digit after a key's prefix is the area and the
// rest is the piece, however many digits that has.
void LockmapControll::checkContentFields() const {
    if (arrLockmap.size() > kMostAreas)
        throw eng::FieldError("arrLockmap: at most " + std::to_string(kMostAreas) +
                              " areas, since the saved keys join area and piece numbers");
}

void LockmapControll::awake() {
    if (eng::UIButton* yes = btnYes.get()) yes->onClick.add(this, &LockmapControll::btnYesBuyClick);
    if (eng::UIButton* no = btnNo.get()) no->onClick.add(this, &LockmapControll::btnNoBuyClick);
}

void LockmapControll::start() {
    const PlayerPrefsController& prefs = land::prefs(world());
    for (std::size_t i = 0; i < arrLockmap.size(); ++i)
        if (MouseDownLockmap* a = arrLockmap[i].get(); a && prefs.getLockmap(static_cast<int>(i)))
            a->setBoxEnabled(false);
}

// Null for the initial idmap of -1, for a number past the list and for an empty slot, so callers
// test the result.
MouseDownLockmap* LockmapControll::area(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= arrLockmap.size()) return nullptr;
    return arrLockmap[static_cast<std::size_t>(id)].get();
}

void LockmapControll::showDialogBuy(int id, int c, int g, eng::Vec3 point) {
    if (eng::UILabel* t = txtCoin.get()) t->text = std::to_string(c);
    if (eng::UILabel* t = txtGem.get()) t->text = std::to_string(g);
    idmap = id;
    coin = c;
    gem = g;
    poiteff = point;
    if (eng::GameObject* d = dialogBuy.get()) d->setActive(true);
    Until::flags(world()).showPanel = true;
}

void LockmapControll::btnYesBuyClick() {
    PlayerPrefsController& prefs = land::prefs(world());
    // Coins equal to the price are enough: at a price of 50, 50 buys and 49 only shows the
    // message, with the dialog left open.
    if (prefs.getCoin() < coin) {
        if (HubFeedback* feedback = farm(world()).feedback) {
            const eng::Vec3 c = eng::Camera::of(world()).position;
            feedback->showObjText({c.x, c.y, 0}, land::say("Không đủ vàng", "Not enough gold"),
                                  true);
        }
        return;
    }
    // Tested before the charge, so a number without an area costs nothing.
    if (!area(idmap)) return;
    Until::flags(world()).showPanel = false;
    if (eng::GameObject* d = dialogBuy.get()) d->setActive(false);
    prefs.exceptCoin(coin);
    // Stored with the charge: quitting during the unlock animation keeps what was paid for.
    prefs.setLockmap(idmap);
    startSequence(delayUnlockMap());
}

void LockmapControll::btnNoBuyClick() {
    if (eng::GameObject* d = dialogBuy.get()) startClose(*this, *d, false);
}

eng::Sequence LockmapControll::delayUnlockMap() {
    // Held as a reference across the wait, because the area can be gone afterwards; the second
    // test then ends the sequence.
    eng::CompRef<MouseDownLockmap> bought(area(idmap));
    if (!bought) co_return;
    bought->setBoxEnabled(false);
    bought->_camView();
    if (HubFeedback* feedback = farm(world()).feedback)
        feedback->playEff(kUnlockEffect, bought->transform().position());
    co_await eng::wait(kUnlockSeconds);
    if (!bought) co_return;
    if (HubFeedback* feedback = farm(world()).feedback)
        feedback->_sinhObjThuhoach(bought->gameObject(), 0, "momap");
    bought->setBoxEnabled(false);
    // The purchase was stored before this sequence started, so the area now reads itself as
    // bought, hides its lock and lets its debris take taps.
    bought->loadBoxClick();
}
