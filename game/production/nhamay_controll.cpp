/*
 * Runs a factory's production out of the save store: the head of listMake is counted down second
 * by second, goes to the ready list at zero, and the next product takes over the same countdown.
 * Starting the factory or opening its dialog replays the saved queue against the clock, so
 * products whose time has passed are finished first. A tap either collects the ready list or opens
 * the dialog. The panel can be shared with other factories of the kind, which is why the progress
 * drawing asks panelShowsMe first.
 */
#include "game/production/nhamay_controll.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/services/log.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/catalogue/data_nong_san.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/land/land_common.h"
#include "game/production/hub_factories.h"
#include "game/production/load_dialog_nhamay.h"
#include "game/production/mouse_down_obj_thuhoach_nhamay.h"
#include "game/production/sp_chothuhoach.h"

VELMORA_GAME_COMPONENT(NhamayControll)

namespace {

// Also serves as the test that the hub is there: product, loadGameObject, openDialog and
// popProduct check it for null before they reach for the feedback or the dialogs.
HubFactories* hubShare(eng::World& world) {
    return ::farm(world).factories;
}

void setActive(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void setAcceptsDrops(eng::GameObject* slot, bool on) {
    if (auto* collider = slot ? slot->getComponent<eng::Collider2D>() : nullptr)
        collider->setEnabled(on);
}

}  // namespace

void NhamayControll::fields(eng::FieldVisitor& v) {
    v("idLuoi", idLuoi);
    v("levelUnlock", levelUnlock);
    v("idPanelNhamay", idPanelNhamay);
    v("objChothuhoach", objChothuhoach);
    v("boxClick", boxClick);
    v("objDangchay", objDangchay);
    v("trangthai", trangthai);
    v("checkThuhoach", checkThuhoach);
}

const NongSan* NhamayControll::product(int id) const {
    const HubFactories* h = hubShare(world());
    const DataNongSan* catalogue = h ? farm(world()).feedback->dataNongSan.get() : nullptr;
    return catalogue ? catalogue->find(id) : nullptr;
}

// An unknown product takes 0 seconds, so it counts as finished once its turn in the queue has
// come.
int NhamayControll::timeptOf(int id) const {
    const NongSan* p = product(id);
    return p ? p->timept : 0;
}

LoadDialogNhamay* NhamayControll::panel() const {
    eng::GameObject* p = panelSX.get();
    return p ? p->getComponent<LoadDialogNhamay>() : nullptr;
}

// The link compared here is set by openDialog, so the answer changes as soon as the dialog is
// opened on another factory that uses the same panel.
bool NhamayControll::panelShowsMe() const {
    const LoadDialogNhamay* p = panel();
    return p && p->nhamayControll.get() == &gameObject();
}

void NhamayControll::start() {
    // The panel has to be looked up first, because loading the queue may draw into its icon and
    // slots.
    loadGameObject();
    loadItemThuhoach();
    loadListMake();
}

void NhamayControll::loadGameObject() {
    HubFactories* h = hubShare(world());
    eng::GameObject* dialog = h ? farm(world()).dialogs->dialogAt(kDialogNhamay) : nullptr;
    eng::GameObject* panels = dialog ? dialog->child(0) : nullptr;
    eng::GameObject* p = panels && idPanelNhamay >= 0
                             ? panels->child(static_cast<std::size_t>(idPanelNhamay))
                             : nullptr;
    if (!p) {
        eng::Log::error("factory " + tag() + std::to_string(idLuoi) + ": no panel " +
                        std::to_string(idPanelNhamay) + " in the factory dialog");
        return;
    }
    panelSX = p;
    // The panel's parts are named in the content (the content check makes sure of them).
    const LoadDialogNhamay* parts = p->getComponent<LoadDialogNhamay>();
    if (!parts) return;
    objMake = parts->itemDangsx;
    icon = parts->iconDangsx;
    btnBuy = parts->btnBuy;
    btnLock = parts->btnLock;
}

void NhamayControll::loadItemThuhoach() {
    // The ready list was saved at the moment each product finished, so the bubble can be rebuilt
    // without knowing when that was.
    listthuhoach = land::prefs(world()).getListThuhoach(tag(), idLuoi);
    if (!listthuhoach.empty()) sinhObjChothuhoach(gameObject(), idLuoi);
}

void NhamayControll::loadListMake() {
    PlayerPrefsController& prefs = land::prefs(world());
    listMake = prefs.getListMake(tag(), idLuoi);
    vpDahoanthanh.clear();
    if (listMake.empty()) return;
    const int now = Until::timeNow();
    // t walks along the end times of the queue. With a saved start of 1000, products of 60 and 90
    // seconds and a clock of 1100, the first ended at 1060 and is finished; the second ends at
    // 1150, so its start is saved as 1150 - 90 = 1060 and ptSanpham finds 50 seconds left.
    int t = prefs.getTimeStartSP(tag(), idLuoi);
    for (int id : listMake) {
        t += timeptOf(id);
        if (now < t) {
            prefs.setTimeStartSanpham(tag(), idLuoi, t - timeptOf(id));
            break;
        }
        // Finished while the game was away: the next product began when this one ended.
        prefs.setTimeStartSanpham(tag(), idLuoi, t);
        // Only noted here and moved to the ready list after the loop: sinhthuhoach erases from
        // listMake, which would invalidate the iteration over it.
        vpDahoanthanh.push_back(id);
    }
    for (int id : std::vector<int>(vpDahoanthanh)) sinhthuhoach(id);
    if (!listMake.empty()) {
        ptSanpham(listMake.front());
    } else if (countdownRunning()) {
        // The clock ran ahead of the countdown (the game was paused): the product it counts
        // is in the ready list already and must not be finished a second time.
        stopSequence(chaysp_);
        timeClock = 0;
    }
    showWaitingInSlots();
}

void NhamayControll::sinhthuhoach(int id) {
    trangthai = "thuhoach";
    checkThuhoach = true;
    PlayerPrefsController& prefs = land::prefs(world());
    // The product enters the saved ready list before the bubble is rebuilt and before it leaves
    // the queue.
    prefs.setThuhoach(tag(), idLuoi, id);
    sinhObjChothuhoach(gameObject(), idLuoi);
    // The size passed must still count the finished product, so the local erase comes after the
    // call.
    prefs.removeListMake(tag(), idLuoi, static_cast<int>(listMake.size()));
    if (!listMake.empty()) listMake.erase(listMake.begin());
    loadNextItemMake();
}

void NhamayControll::showWaitingInSlots() {
    if (!panelShowsMe()) return;
    const std::vector<int> queue = land::prefs(world()).getListMake(tag(), idLuoi);
    // Entry 0 of the queue is the product in work and has its own icon, so slot k shows entry k +
    // 1. The walk ends at the first slot whose saved flag is not 1, and slots past the queue are
    // left as they are.
    for (std::size_t k = 0; k < btnLock.size() && k + 1 < queue.size(); ++k) {
        if (land::prefs(world()).getOsx(tag(), idLuoi, static_cast<int>(k)) != 1) break;
        const NongSan* p = product(queue[k + 1]);
        setSlot(k, p ? &p->iconMake : nullptr);
    }
}

// Shows a picture in slot k (which then takes no drops), or empties it (taking drops again).
void NhamayControll::setSlot(std::size_t k, const eng::SpriteRef* sprite) {
    const LoadDialogNhamay* parts = panel();
    eng::GameObject* slot = k < btnLock.size() ? btnLock[k].get() : nullptr;
    eng::UIImage* slotIcon = parts ? parts->slotIconAt(k) : nullptr;
    // Nothing changes unless both the slot and its icon are found, so the picture and the
    // readiness to take drops stay in step.
    if (!slot || !slotIcon) return;
    slotIcon->gameObject().setActive(sprite != nullptr);
    if (sprite) slotIcon->sprite = *sprite;
    setAcceptsDrops(slot, sprite == nullptr);
}

void NhamayControll::ptSanpham(int idsp) {
    idSP = idsp;
    timeSP = timeptOf(idsp);
    if (panelShowsMe()) {
        if (eng::UIImage* image = icon.get()) {
            if (const NongSan* p = product(idsp)) image->sprite = p->iconMake;
            image->setNativeSize();
            image->gameObject().setActive(true);
        }
        showTimeBtnBuy(true);
    }
    timeStart = land::prefs(world()).getTimeStartSP(tag(), idLuoi);
    timeDachay = Until::timeNow() - timeStart;
    // Seconds left come from the saved start: 90 seconds of work with 40 elapsed leaves 50. A
    // start that lies ahead of the clock gives 0, and the countdown then finishes the product on
    // its next pass.
    timeClock = timeDachay < 0 ? 0 : timeSP - timeDachay;
    // loadListMake may come here while the countdown is running; it then just picks up the new
    // timeClock, and no second one is started.
    if (!countdownRunning()) startCountdown();
}

void NhamayControll::startCountdown() {
    startSequence(chaysp_, chayPtSP());
}

eng::Sequence NhamayControll::chayPtSP() {
    for (;;) {
        if (timeClock <= 0) {
            finishHead();
            if (listMake.empty()) co_return;
            // The next product starts now; this same countdown goes on with it, so there is
            // never a second one.
            loadNextItemMake();
            land::prefs(world()).setTimeStartSanpham(tag(), idLuoi, Until::timeNow());
            ptSanpham(listMake.front());
            continue;
        }
        // True once per product, because finishing sets the state to "thuhoach"; the animator and
        // the smoke are switched then and not every second.
        if (trangthai != "phattrien") {
            trangthai = "phattrien";
            setRunning(true);
        }
        if (panelShowsMe() && panelSX->activeInHierarchy()) panel()->chayDongho();
        co_await eng::wait(1.0f);
        // ptSanpham may have rewritten the clock during the wait, so it is tested again before the
        // step and is not taken below zero here.
        if (timeClock > 0) --timeClock;
    }
}

void NhamayControll::finishHead() {
    trangthai = "thuhoach";
    setRunning(false);
    checkThuhoach = true;
    PlayerPrefsController& prefs = land::prefs(world());
    // Stores idSP and not the front of listMake, so idSP must still name the head of the queue;
    // ptSanpham sets it whenever a new head goes into work.
    prefs.setThuhoach(tag(), idLuoi, idSP);
    sinhObjChothuhoach(gameObject(), idLuoi);
    if (panelShowsMe()) {
        setActive(icon ? &icon->gameObject() : nullptr, false);
        showTimeBtnBuy(false);
    }
    // As in sinhthuhoach, the count handed over includes the finished product, so the erase has to
    // follow.
    prefs.removeListMake(tag(), idLuoi, static_cast<int>(listMake.size()));
    if (!listMake.empty()) listMake.erase(listMake.begin());
}

void NhamayControll::setRunning(bool on) {
    if (auto* anim = gameObject().getComponent<eng::Animator>()) anim->setBool("run", on);
    setActive(objDangchay.get(), on);
}

void NhamayControll::showTimeBtnBuy(bool on) {
    setActive(btnBuy.get(), on);
}

// Redraws the slots after the head has left the queue. Those waiting move up one slot and the slot
// just freed is emptied: with three entries left, slots 0 and 1 show entries 1 and 2, and slot 2
// takes drops again.
void NhamayControll::loadNextItemMake() {
    if (!panelShowsMe()) return;
    const std::vector<int> queue = land::prefs(world()).getListMake(tag(), idLuoi);
    auto picture = [&](std::size_t i) {
        const NongSan* p = product(queue[i]);
        // A product the catalogue lacks gives null, which makes setSlot empty the slot.
        return p ? &p->iconMake : nullptr;
    };
    switch (queue.size()) {
        case 0:
            setActive(icon ? &icon->gameObject() : nullptr, false);
            showTimeBtnBuy(false);
            break;
        case 1:
            setSlot(0, nullptr);
            break;
        case 2:
            setSlot(0, picture(1));
            setSlot(1, nullptr);
            break;
        case 3:
            setSlot(0, picture(1));
            setSlot(1, picture(2));
            setSlot(2, nullptr);
            break;
        default:
            break;
    }
}

void NhamayControll::checkMake(const eng::SpriteRef& sprite) {
    listMake = land::prefs(world()).getListMake(tag(), idLuoi);
    if (listMake.empty()) return;
    // A hidden icon is read as nothing in work, so the stored product starts now. This relies on
    // the panel showing this factory, as the icon belongs to the panel.
    const eng::GameObject* iconObject = icon ? &icon->gameObject() : nullptr;
    if (!iconObject || !iconObject->activeSelf()) {
        land::prefs(world()).setTimeStartSanpham(tag(), idLuoi, Until::timeNow());
        ptSanpham(listMake.front());
        return;
    }
    LoadDialogNhamay* p = panel();
    for (std::size_t k = 0; p && k < btnLock.size(); ++k) {
        // The first slot that is neither locked nor already showing a picture gets the new one,
        // which keeps the slots in queue order.
        if (p->slotLocked(k) || p->slotIconShown(k)) continue;
        setSlot(k, &sprite);
        return;
    }
}

void NhamayControll::onPointerDown(const eng::PointerEvent&) {
    tap.press(world(), Until::flags(world()).showPanel);
}

void NhamayControll::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(world(), Until::flags(world()).tapsBlocked())) return;
    // Finishing a product raises checkThuhoach and collecting everything lowers it. When the flag
    // is down or the saved list is empty, the tap opens the dialog instead.
    if (!land::prefs(world()).getListThuhoach(tag(), idLuoi).empty() && checkThuhoach) {
        thuhoach();
        return;
    }
    openDialog();
}

void NhamayControll::openDialog() {
    HubFactories* h = hubShare(world());
    if (!h) return;
    Until::flags(world()).idNhamayClick = idLuoi;
    Until::flags(world()).tagNhamayClick = tag();
    Until::flags(world()).nhamayControll = &gameObject();
    farm(world()).dialogs->_showDialog(kDialogNhamay, idPanelNhamay);
    Until::flags(world()).showPanel = true;
    if (LoadDialogNhamay* p = panel()) {
        // The link must be set before loadListMake below, because panelShowsMe depends on it and
        // the queue would otherwise not be drawn.
        p->nhamayControll = &gameObject();
        p->idNhamay = idLuoi;
        p->tagNhamay = tag();
        p->loadDefault();
        p->loadBtnLock();
        p->chayDongho();
    }
    loadListMake();
}

void NhamayControll::thuhoach() {
    if (eng::GameObject* bubble = objchothuhoach.get()) world().destroy(bubble);
    objchothuhoach.reset(nullptr);
    // The saved list has to be read before it is removed below, since the pops work from this
    // copy.
    listthuhoach = land::prefs(world()).getListThuhoach(tag(), idLuoi);
    checkThuhoach = false;
    // Collected: the products leave the store now, so a restart during the pops shows none.
    land::prefs(world()).removeListThuhoach(tag(), idLuoi);
    if (!listthuhoach.empty()) startSequence(delaySinhVP(listthuhoach));
}

// Pops from the last entry to the first with a pause between two pops and none after the last:
// three products pop at about 0, 0.3 and 0.6 seconds. The list is taken by value, so later changes
// to listthuhoach do not disturb a run that is waiting.
eng::Sequence NhamayControll::delaySinhVP(std::vector<int> ready) {
    for (std::size_t i = ready.size(); i-- > 0;) {
        popProduct(ready[i]);
        if (i > 0) co_await eng::wait(kPopInterval);
    }
    vpDahoanthanh.clear();
}

void NhamayControll::popProduct(int idsp) {
    HubFactories* h = hubShare(world());
    if (!h) return;
    farm(world()).feedback->playEff(kCollectEffect, transform().position());
    farm(world()).feedback->_sinhObjThuhoach(gameObject(), idsp, "nhamay");
}

void NhamayControll::thuhoach(int id) {
    if (!objchothuhoach) return;
    PlayerPrefsController& prefs = land::prefs(world());
    listthuhoach = prefs.getListThuhoach(tag(), idLuoi);
    if (listthuhoach.empty() || id < 0) return;
    // An index past the end takes the last entry: item 3 with two products ready collects entry 1.
    // The subtraction cannot wrap because an empty list has already returned.
    const auto entry = std::min(static_cast<std::size_t>(id), listthuhoach.size() - 1);
    popProduct(listthuhoach[entry]);
    prefs.removeThuhoach(tag(), idLuoi, static_cast<int>(entry));
    // The bubble shows what is left, in order.
    if (prefs.getListThuhoach(tag(), idLuoi).empty()) {
        world().destroy(objchothuhoach.get());
        objchothuhoach.reset(nullptr);
    } else {
        sinhObjChothuhoach(gameObject(), idLuoi);
    }
}

void NhamayControll::sinhObjChothuhoach(eng::GameObject& factory, int idNhamay) {
    // The old bubble goes first, so this can be called again after each change of the ready list
    // without stacking bubbles.
    if (eng::GameObject* old = objchothuhoach.get()) world().destroy(old);
    objchothuhoach.reset(nullptr);
    eng::GameObject* tpl = objChothuhoach.get();
    if (!tpl) return;
    eng::GameObject* bubble = world().spawn(*tpl, &factory);
    objchothuhoach = bubble;
    auto* sp = bubble->getComponent<SPChothuhoach>();
    if (!sp) return;
    // Up to four items get the link to this factory; without it a tap on an item would not reach
    // thuhoach(id).
    for (std::size_t i = 0; i < sp->itemChothuhoach.size() && i < 4; ++i)
        if (eng::GameObject* item = sp->itemChothuhoach[i].get())
            if (auto* target = item->getComponent<MouseDownObjThuhoachNhamay>())
                target->nhamayControll = this;
    sp->idNhamay = idNhamay;
    sp->tagNhamay = factory.tag;
}

void NhamayControll::btnBuyKcpt() {
    listMake = land::prefs(world()).getListMake(tag(), idLuoi);
    if (listMake.empty()) return;  // nothing in work: nothing to pay for
    if (land::prefs(world()).getCoin() <= 0) {
        if (HubFeedback* feedback = farm(world()).feedback) {
            const eng::Vec2 centre = Until::centerCamera(world());
            feedback->showObjText({centre.x, centre.y, 0},
                                  land::say("Không đủ kim cương", "Not enough diamond"), true);
        }
        return;
    }
    land::prefs(world()).exceptCoin(kInstantFinishPrice);
    // With the clock at zero, the restarted countdown takes its finishing branch on its first
    // pass. The old one is stopped beforehand, as it could be in the middle of its one-second
    // wait.
    land::prefs(world()).setTimeStartSanpham(tag(), idLuoi, 0);
    timeClock = 0;
    stopSequence(chaysp_);
    startCountdown();
    loadListMake();
}
