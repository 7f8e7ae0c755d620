/*
 * Opens and closes the chicken dialogs for a given pen, spawns the feed panel and the feed bag
 * pulled from it, and passes product, buy and speed calls on to the animal tapped last. Both
 * dialogs go through showPenDialog and hidePenDialog, which differ only in the dialog number. The
 * feed panel takes the timer panel's floating slot, while the bag is tracked in tuithucan, so at
 * most one of each is kept. The item number travels from the panel's handle to the bag's follower.
 */
#include "game/production/hub_pens.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/land/drag_luoiliem.h"
#include "game/land/hatgiong_forllow.h"
#include "game/production/dia_log_ban_ga.h"
#include "game/production/dia_log_mua_ga.h"
#include "game/production/mouse_down_convat.h"

namespace {

constexpr const char* kPanelPicture = "TuiTA/Picture";

// The picture at the path under root (root itself for an empty path) shows the icon.
void showIcon(eng::GameObject& root, const char* path, const eng::SpriteRef& icon) {
    // An item without an icon leaves the template's picture in place.
    if (icon.empty()) return;
    eng::GameObject* picture = *path ? root.find(path) : &root;
    if (!picture) return;
    // The picture may be a world sprite or a UI image, so both kinds are tried.
    if (auto* sr = picture->getComponent<eng::SpriteRenderer>()) sr->setSprite(icon);
    if (auto* img = picture->getComponent<eng::UIImage>()) img->sprite = icon;
}

}  // namespace

eng::SpriteRef HubPens::productOfTappedAnimal() {
    const MouseDownConvat* animal = mouseDownConvat.get();
    // Without a tapped animal the caller gets an empty sprite reference.
    return animal ? animal->sanpham : eng::SpriteRef{};
}

void HubPens::buyKcptTappedAnimal() {
    if (MouseDownConvat* animal = mouseDownConvat.get()) animal->buyKcpt();
}

void HubPens::speedTimeTappedAnimal() {
    if (MouseDownConvat* animal = mouseDownConvat.get()) animal->speedTime();
}

void HubPens::penFields(eng::FieldVisitor& v) {
    v("mouseDownConvat", mouseDownConvat);
    v("objCanvasTuiTA", objCanvasTuiTA);
    v("objTuithucan", objTuithucan);
}

void HubPens::showPenDialog(int id, int idChuong) {
    HubDialogs& dialogs = (*farm(world()).dialogs);
    eng::GameObject* d = dialogs.dialogAt(id);
    if (d) {
        // The pen number goes in before the dialog is shown, so code that runs on showing already
        // finds it. Looking for both components lets one helper serve dialogs 17 and 18.
        if (auto* buy = d->getComponent<DiaLogMuaGa>()) buy->idChuong = idChuong;
        if (auto* sell = d->getComponent<DiaLogBanGa>()) sell->idChuong = idChuong;
    }
    dialogs._showDialog(id);
    // Shown before its number is known on the first opening: show the pen's figures now.
    if (d) {
        if (auto* buy = d->getComponent<DiaLogMuaGa>()) buy->refresh();
        if (auto* sell = d->getComponent<DiaLogBanGa>()) sell->refresh();
    }
}

void HubPens::hidePenDialog(int id) {
    HubDialogs& dialogs = (*farm(world()).dialogs);
    // The closing sequence needs a dialog to work on. Without one, showPanel is cleared directly,
    // or it would stay set.
    if (eng::GameObject* d = dialogs.dialogAt(id))
        hubComponent().startSequence(dialogs.delayCloseDialog(d, false));
    else
        Until::flags(world()).showPanel = false;
}

void HubPens::ShowDialogMuaGa(int idChuong) {
    showPenDialog(kDialogMuaGa, idChuong);
}
void HubPens::HideDialogMuaGa() {
    hidePenDialog(kDialogMuaGa);
}
void HubPens::ShowDialogBanGa(int idChuong) {
    showPenDialog(kDialogBanGa, idChuong);
}
void HubPens::HideDialogBanGa() {
    hidePenDialog(kDialogBanGa);
}

eng::GameObject* HubPens::_sinhObjCanvasTuiTA(int idtui, eng::Vec3 position) {
    HubTimerPanel& panels = (*farm(world()).timerPanel);
    // The old floating panel goes first, even if the missing template then means nothing replaces
    // it.
    panels.destroyFloatingPanel();
    eng::GameObject* tpl = objCanvasTuiTA.get();
    if (!tpl) return nullptr;
    eng::GameObject* panel = world().spawn(*tpl, position, 0);
    const DataNongSan* items = farm(world()).feedback->dataNongSan.get();
    const NongSan* feed = items ? items->find(idtui) : nullptr;
    if (feed) showIcon(*panel, kPanelPicture, feed->iconMake);
    // The handle has to know the item and that it carries feed, since the bag is made only when
    // the handle is pulled.
    if (auto* handle = panel->getComponentInChildren<DragLuoiliem>()) {
        handle->idtuita = idtui;
        handle->thucan = true;
    }
    // This is the same slot HubWell::showCVPets fills, so a feed panel and a pet's timer display
    // replace each other.
    panels.dialogTime.reset(panel);
    // Removal is scheduled now and happens after kFeedPanelLifetime seconds, unless something
    // destroys the panel sooner.
    world().destroy(panel, kFeedPanelLifetime);
    const float size = Until::getSize(world());
    const eng::Vec3 s = panel->transform().localScale;
    // Multiplies the template's own scale instead of replacing it: a width scale of 2 at size 1.5
    // becomes 3. Depth is left alone.
    panel->transform().localScale = {s.x * size, s.y * size, s.z};
    return panel;
}

eng::GameObject* HubPens::_sinhtuithucan(int idtui, eng::Vec3 position) {
    setCameraLock(world(), true);
    farm(world()).timerPanel->destroyHand();
    if (eng::GameObject* old = tuithucan.get()) world().destroy(old);
    // Cleared before the template check, so an early return does not leave a reference to the
    // destroyed bag.
    tuithucan.reset();
    eng::GameObject* tpl = objTuithucan.get();
    if (!tpl) return nullptr;
    eng::GameObject* bag = world().spawn(*tpl, position, 0);
    if (auto* follow = bag->getComponent<HatgiongForllow>()) follow->idHatgiong = idtui;
    const DataNongSan* items = farm(world()).feedback->dataNongSan.get();
    const NongSan* feed = items ? items->find(idtui) : nullptr;
    // The empty path means the icon goes on the bag itself, not on a child as in the feed panel.
    if (feed) showIcon(*bag, "", feed->iconMake);
    tuithucan.reset(bag);
    return bag;
}
