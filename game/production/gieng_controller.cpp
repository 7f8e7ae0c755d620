#include "game/production/gieng_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/services/random.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/catalogue/data_nong_san.h"
#include "game/core/grid_placing.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/land/land_common.h"
#include "game/production/hub_well.h"
#include "game/production/mouse_down_obj_thuhoach_nhamay.h"
#include "game/production/sp_chothuhoach.h"

VELMORA_GAME_COMPONENT(GiengController)

namespace {

constexpr const char* kFilling = "phattrien";
constexpr const char* kFull = "thuhoach";

HubWell* wellShare(eng::World& world) {
    return ::farm(world).well;
}

}  // namespace

void GiengController::fields(eng::FieldVisitor& v) {
    v("idgieng", idgieng);
    v("idSp", idSp);
    v("levelUnlock", levelUnlock);
    v("trangthai", trangthai);
    v("checkThuhoach", checkThuhoach);
    v("objChothuhoach", objChothuhoach);
}

int GiengController::timept() const {
    const HubWell* h = wellShare(world());
    const DataNongSan* items = h ? farm(world()).feedback->dataNongSan.get() : nullptr;
    const NongSan* output = items ? items->find(idSp) : nullptr;
    return output ? output->timept : 0;
}

bool GiengController::beingPlaced() const {
    const auto* placing = gameObject().getComponent<GridPlacing>();
    return placing && placing->placingNew();
}

void GiengController::start() {
    // A well just bought has no square yet: it fills from now in memory, and its start is
    // stored under its square once it is placed (placeOn), never under another well's square.
    if (beingPlaced()) {
        timeStart = Until::timeNow();
        timeClock = timept();
        restartCountdown();
        return;
    }
    ptGieng();
}

void GiengController::ptGieng() {
    timeStart = land::prefs(world()).getTimeStarGieng(idgieng);
    timeDachay = Until::timeNow() - timeStart;
    // A start later than now (the clock went back) is full at once.
    timeClock = timeDachay < 0 ? 0 : timept() - timeDachay;
    restartCountdown();
}

// One countdown per well: a new one replaces the running one.
void GiengController::restartCountdown() {
    stopSequence(countdown_);
    countdown_ = startSequence(chayPtGieng());
}

eng::Sequence GiengController::chayPtGieng() {
    for (;;) {
        if (timeClock <= 0) {
            checkThuhoach = true;
            trangthai = kFull;
            sinhObjChothuhoach();
        } else {
            trangthai = kFilling;
        }
        co_await eng::wait(1.0f);
        if (timeClock <= 0) co_return;
        --timeClock;
    }
}

void GiengController::removeBubble() {
    if (eng::GameObject* bubble = objchothuhoach.get()) world().destroy(bubble);
    objchothuhoach.reset(nullptr);
}

void GiengController::sinhObjChothuhoach() {
    removeBubble();
    eng::GameObject* tpl = objChothuhoach.get();
    if (!tpl) return;
    const eng::Vec3 above = tpl->transform().localPosition;
    const eng::Vec3 at = transform().position();
    eng::GameObject* bubble = world().spawn(
        *tpl, {at.x + above.x, at.y + above.y - kBubbleDrop, at.z + above.z}, 0, &gameObject());
    objchothuhoach = bubble;
    bubble->tag = gameObject().tag;
    auto* sp = bubble->getComponent<SPChothuhoach>();
    if (!sp) return;
    sp->checkGieng = true;
    sp->idSpgieng = idSp;
    sp->tagNhamay = gameObject().tag;
    if (!sp->itemChothuhoach.empty())
        if (eng::GameObject* item = sp->itemChothuhoach.front().get())
            if (auto* target = item->getComponent<MouseDownObjThuhoachNhamay>())
                target->giengController = this;
}

void GiengController::onPointerDown(const eng::PointerEvent&) {
    tap.press(world(), Until::flags(world()).showPanel);
}

void GiengController::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(world(), Until::flags(world()).tapsBlocked())) return;
    HubWell* h = wellShare(world());
    if (!h) return;
    h->giengController.set(this);
    if (trangthai == kFilling) {
        HubTimerPanel& panel = *farm(world()).timerPanel;
        panel.nameConvat = land::say("Giếng nước", "Wells");
        panel.showCanvasTime(gameObject(), timeClock, true);
    } else if (trangthai == kFull && checkThuhoach) {
        thuhoach();
    }
}

void GiengController::thuhoach() {
    if (!checkThuhoach || trangthai != kFull) return;  // one collection per filling
    removeBubble();
    checkThuhoach = false;
    pop();
    startSequence(delayRandomItem());
}

void GiengController::pop() {
    HubWell* h = wellShare(world());
    if (!h) return;
    farm(world()).feedback->playEff(kCollectEffect, transform().position());
    farm(world()).feedback->_sinhObjThuhoach(gameObject(), idSp, "nhamay");
}

eng::Sequence GiengController::delayRandomItem() {
    co_await eng::wait(kSecondPopDelay);
    if (eng::Random::range(1, 3) == 2) pop();
    co_await eng::wait(kRefillDelay);
    land::prefs(world()).setTimeStarGieng(idgieng, Until::timeNow());
    ptGieng();
}

int GiengController::getKcpt() const {
    const HubWell* h = wellShare(world());
    const DataNongSan* items = h ? farm(world()).feedback->dataNongSan.get() : nullptr;
    const NongSan* output = items ? items->find(idSp) : nullptr;
    return Until::instantPrice(output ? output->timept : 0, timeClock, output ? output->kcpt : 0);
}

// Only a filling well can be finished or shortened: the timer panel lives a few seconds and
// the well may have filled up meanwhile.
void GiengController::buyKcpt() {
    if (trangthai != kFilling || timeClock <= 0) return;
    const int cost = getKcpt();
    PlayerPrefsController& prefs = land::prefs(world());
    if (prefs.getCoin() < cost) {
        if (HubFeedback* f = farm(world()).feedback)
            f->showObjText(transform().position(), land::say("Không đủ xu", "Not enough coin"),
                           false);
        return;
    }
    prefs.exceptCoin(cost);
    prefs.setTimeStarGieng(idgieng, 0);  // stays full after a restart
    timeClock = 0;
    restartCountdown();
}

void GiengController::speedTime() {
    if (trangthai != kFilling || timeClock <= 0) return;
    timeClock = Until::speedUpLogged(timeClock);
    restartCountdown();  // the stored start stays: a restart computes the time again from it
}

void GiengController::placeOn(int idLuoi, bool isNew) {
    idgieng = idLuoi;
    if (!isNew) return;
    land::prefs(world()).setTimeStarGieng(idgieng, Until::timeNow());
    ptGieng();
}

// Putting a well back on its own square moves nothing (copying onto itself and then clearing
// the old key would empty it).
void GiengController::changePosition(int idOld, int idNew) {
    if (idOld == idNew) return;
    PlayerPrefsController& prefs = land::prefs(world());
    prefs.setTimeStarGieng(idNew, prefs.getTimeStarGieng(idOld));
    prefs.setTimeStarGieng(idOld, 0);
}
