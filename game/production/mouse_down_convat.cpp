/*
 * Runs one animal's cycle from feeding through growth to harvest. trangthai moves from "null" to
 * "phattrien" when a matching feed bag touches the animal, to "thuhoach" when the countdown ends,
 * and back to "null" shortly after collection. The start time and a fed flag are saved under the
 * pair idLuoi and idConvat, and loadConvat rebuilds the state from them whenever the animal is
 * shown again. The countdown sequence counts timeClock down in memory; instant finish and speed-up
 * change that value and restart it.
 */
#include "game/production/mouse_down_convat.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/core/sound_controller.h"
#include "game/land/hatgiong_forllow.h"
#include "game/land/land_common.h"
#include "game/production/chuong_controller.h"
#include "game/production/hub_pens.h"

VELMORA_GAME_COMPONENT(MouseDownConvat)

namespace {

struct AnimalSound {
    std::string_view nameE;
    int sound;
};
// Matched by the exact English name, so changing an animal's nameE in the content silences it
// until this table is changed too.
constexpr std::array<AnimalSound, 7> kAnimalSounds{{{"Chicken", 5},
                                                    {"Pig", 6},
                                                    {"Cows", 7},
                                                    {"Sheep", 8},
                                                    {"Broiler", 23},
                                                    {"Goat", 24},
                                                    {"Brown beef", 25}}};

HubPens* pens(eng::World& world) {
    return ::farm(world).pens;
}

}  // namespace

void MouseDownConvat::fields(eng::FieldVisitor& v) {
    v("chuongController", chuongController);
    v("idLuoi", idLuoi);
    v("idConvat", idConvat);
    v("nameV", nameV);
    v("nameE", nameE);
    v("timept", timept);
    v("kcpt", kcpt);
    v("thucan", thucan);
    v("idthucan", idthucan);
    v("sanpham", sanpham);
    v("idSP", idSP);
    v("objhothuhoach", objhothuhoach);
    v("spThucan", spThucan);
    v("trangthai", trangthai);
}

eng::Vec3 MouseDownConvat::position() const {
    return transform().position();
}

void MouseDownConvat::awake() {
    anim_ = gameObject().getComponentInChildren<eng::SkeletonAnimation>();
}

void MouseDownConvat::start() {
    // The pen's own id replaces the idLuoi set in content, and it has to be in place before
    // loadConvat because the save keys are built from it.
    if (ChuongController* pen = chuongController.get()) idLuoi = pen->idChuong;
    started_ = true;
    loadConvat();
}

// A hidden animal's countdown stops with it (a sold animal, a pen being moved): shown again,
// it takes its cycle up from the save store.
void MouseDownConvat::onEnable() {
    // Before start() has run, idLuoi may not be the pen's yet, so the first load is left to
    // start().
    if (started_) loadConvat();
}

void MouseDownConvat::loadConvat() {
    // Stopped first, so a countdown from before cannot act on an animal that turns out to be idle.
    stopSequence(countdown_);
    if (land::prefs(world()).getChoan(idLuoi, idConvat) == 1) {
        convatPt();
        return;
    }
    trangthai = "null";
    checkThuhoach = false;
    showFeed(false);
    showBasket(false);
    setAnimation("stand");
}

void MouseDownConvat::onPointerDown(const eng::PointerEvent&) {
    tap.press(world(), Until::flags(world()).showPanel);
}

void MouseDownConvat::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(world(), Until::flags(world()).tapsBlocked())) return;
    playSoundAnimal();
    ChuongController* pen = chuongController.get();
    // Makes this the animal that the hub's panel buttons act on; it is set before the dialog
    // opens.
    if (HubPens* h = pens(world())) h->mouseDownConvat.set(this);
    if (pen) Until::flags(world()).chuongController.reset(&pen->gameObject());
    if (HubPens* h = pens(world())) h->ShowDialogBanGa(pen ? pen->idChuong : idLuoi);
}

void MouseDownConvat::playSoundAnimal() {
    auto it = std::find_if(kAnimalSounds.begin(), kAnimalSounds.end(),
                           [&](const AnimalSound& s) { return s.nameE == nameE; });
    if (it != kAnimalSounds.end() && SoundController::instance(world()))
        SoundController::instance(world())->_playSound(it->sound);
}

void MouseDownConvat::_choAn() {
    PlayerPrefsController& prefs = land::prefs(world());
    // Both values are saved before convatPt, which reads the start time back from the store.
    prefs.setTimeStartConvat(idLuoi, idConvat, Until::timeNow());
    prefs.setChoAn(idLuoi, idConvat, 1);
    setAnimation("eat");
    convatPt();
}

void MouseDownConvat::convatPt() {
    trangthai = "phattrien";
    timeStart = land::prefs(world()).getTimeStartConvat(idLuoi, idConvat);
    timeDachay = Until::timeNow() - timeStart;
    // A start later than now (the clock went back) is ready at once.
    timeClock = timeDachay < 0 ? 0 : timept - timeDachay;
    showFeed(true);
    restartCountdown();
}

// One countdown per animal: a new one replaces the running one.
void MouseDownConvat::restartCountdown() {
    stopSequence(countdown_);
    countdown_ = startSequence(chayPt());
}

// The state is checked before the wait, so an animal that is already due shows its basket at once.
// With timeClock 2 it eats for two one-second waits and becomes ready on the third pass. After a
// ready pass the sequence ends instead of looping, so it cannot bring the basket back after a
// collection.
eng::Sequence MouseDownConvat::chayPt() {
    for (;;) {
        if (timeClock <= 0) {
            setAnimation("stand");
            showFeed(false);
            checkThuhoach = true;
            trangthai = "thuhoach";
            showBasket(true);
        } else if (!anim_ || anim_->playing() != "eat") {
            setAnimation("eat");
        }
        co_await eng::wait(1.0f);
        if (timeClock <= 0) co_return;
        --timeClock;
    }
}

void MouseDownConvat::thuhoach() {
    if (!checkThuhoach) return;  // one collection per cycle, however many taps reach it
    checkThuhoach = false;
    // trangthai stays "thuhoach" until the delay has passed, and feedFromBag refuses the animal
    // for that long.
    startSequence(delayTrangthai());
    showBasket(false);
    if (HubPens* h = pens(world())) {
        h->mouseDownConvat.set(this);
        farm(world()).feedback->playEff(kHarvestEffect, position());
        farm(world()).feedback->_sinhObjThuhoach(gameObject(), 0, "convat");
    }
    PlayerPrefsController& prefs = land::prefs(world());
    // Clearing the start and the flag makes loadConvat find an idle animal next time, so the same
    // harvest is not offered again after a reload.
    prefs.setTimeStartConvat(idLuoi, idConvat, 0);
    prefs.setChoAn(idLuoi, idConvat, 0);
}

eng::Sequence MouseDownConvat::delayTrangthai() {
    co_await eng::wait(kStateResetDelay);
    trangthai = "null";
}

int MouseDownConvat::getKcpt() const {
    return Until::instantPrice(timept, timeClock, kcpt);
}

// Only a growing animal can be finished or shortened: the timer panel's buttons reach the
// animal tapped last whatever it is doing, and an idle or ready one has nothing to finish.
void MouseDownConvat::buyKcpt() {
    if (trangthai != "phattrien") return;
    PlayerPrefsController& prefs = land::prefs(world());
    // Worked out at the moment of purchase from the time still left, and the same figure is used
    // for both the check and the charge.
    const int price = getKcpt();
    if (prefs.getCoin() < price) {
        if (HubFeedback* feedback = farm(world()).feedback)
            feedback->showObjText(position(), land::say("Không đủ kim cương", "Not enough diamond"),
                                  false);
        return;
    }
    prefs.exceptCoin(price);
    prefs.setTimeStartConvat(idLuoi, idConvat, 0);  // stays finished after a restart
    // With nothing left on the clock, the first pass of the new countdown goes straight to the
    // ready branch, which shows the basket and allows collection.
    timeClock = 0;
    restartCountdown();
}

void MouseDownConvat::speedTime() {
    if (trangthai != "phattrien") return;
    timeClock = Until::speedUpLogged(timeClock);
    restartCountdown();  // the saved start stays: a restart computes the time again from it
}

// Picking a pen up and putting it back on its own square moves nothing (copying onto itself
// and then clearing the old key would wipe the cycle).
void MouseDownConvat::changeConvat(int idOld, int idNew) {
    if (idOld == idNew) return;
    PlayerPrefsController& prefs = land::prefs(world());
    // Both values are copied to the new key before the old one is cleared. A running countdown
    // needs no restart, as it works from timeClock and not from the save keys.
    prefs.setTimeStartConvat(idNew, idConvat, prefs.getTimeStartConvat(idOld, idConvat));
    prefs.setChoAn(idNew, idConvat, prefs.getChoan(idOld, idConvat));
    prefs.setTimeStartConvat(idOld, idConvat, 0);
    prefs.setChoAn(idOld, idConvat, 0);
    idLuoi = idNew;  // later feeding and harvest write under the new square
}

// Can arrive repeatedly while the bag lies over the animal, so feedFromBag has to cope with many
// calls for one bag.
void MouseDownConvat::onOverlapStay(eng::Collider2D& other) {
    if (other.gameObject().tag == "tuithucan") feedFromBag(other.gameObject());
}

void MouseDownConvat::feedFromBag(eng::GameObject& bag) {
    // This is what makes one feeding cost one price: _choAn sets trangthai to "phattrien", and
    // further contacts with the bag stop here.
    if (trangthai != "null") return;
    auto* follow = bag.getComponent<HatgiongForllow>();
    // A bag of another kind of feed passes over without a charge or a message.
    if (!follow || follow->idHatgiong != idthucan) return;
    HubPens* h = pens(world());
    const NongSan* feed = h && farm(world()).feedback->dataNongSan
                              ? farm(world()).feedback->dataNongSan->find(idthucan)
                              : nullptr;
    const int price = feed ? feed->giamua : 0;
    PlayerPrefsController& prefs = land::prefs(world());
    if (prefs.getCoin() < price) {
        // Only the message is held back. The coin check above runs on each contact, so the same
        // bag still feeds once the player has enough, and a different bag gets its own refusal.
        if (refusedBag_.get() == &bag) return;  // refused once for this bag
        refusedBag_.reset(&bag);
        if (h)
            farm(world()).feedback->showObjText(position(),
                                                land::say("Không đủ xu", "Not enough coin"), false);
        return;
    }
    prefs.exceptCoin(price);
    if (h) farm(world()).hud->loadUIMain();
    _choAn();
}

void MouseDownConvat::setAnimation(const char* name) {
    // Asking for the animation already playing is ignored, so restarting the countdown does not
    // jump the eating loop back to its first frame.
    if (anim_ && anim_->playing() != name) anim_->setAnimation(name, true);
}

void MouseDownConvat::showFeed(bool on) {
    if (eng::GameObject* feed = spThucan.get()) feed->setActive(on);
}

void MouseDownConvat::showBasket(bool on) {
    if (eng::GameObject* basket = objhothuhoach.get()) basket->setActive(on);
}
