/*
 * Runs a pet's repeating timer from a start time held in the save store, not from a saved
 * remainder. Both start() and the restart after a collection go through ptGieng(), which turns the
 * stored start into seconds left and launches a one-second countdown; that countdown sets
 * trangthai and shows the bubble. A tap on a ready pet leads to thuhoach(), which stores a new
 * start after a short delay and begins the next round, while a tap on a counting pet shows the
 * time left through the well.
 */
#include "game/production/pets_controll.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_feedback.h"
#include "game/land/land_common.h"
#include "game/production/hub_well.h"

VELMORA_GAME_COMPONENT(PetsControll)

namespace {

constexpr const char* kIdle = "null";
constexpr const char* kCounting = "phattrien";
constexpr const char* kReady = "thuhoach";
// Indexed by idconvat, so kind 4 gives 9; getRewars() answers 0 for an index outside the table.
constexpr std::array<int, 6> kPills = {2, 3, 5, 7, 9, 15};

HubWell* wellShare(eng::World& world) {
    return ::farm(world).well;
}

}  // namespace

void PetsControll::fields(eng::FieldVisitor& v) {
    v("idconvat", idconvat);
    v("timept", timept);
    v("objChothuhoach", objChothuhoach);
    v("spChothuhoach", spChothuhoach);
    v("checkInstance", checkInstance);
    v("trangthai", trangthai);
}

int PetsControll::getRewars(int idconvat) {
    if (idconvat < 0 || static_cast<std::size_t>(idconvat) >= kPills.size()) return 0;
    return kPills[static_cast<std::size_t>(idconvat)];
}

void PetsControll::start() {
    showBubble(false);
    PlayerPrefsController& prefs = land::prefs(world());
    trangthai = prefs.getTTPets(idconvat);
    if (checkInstance) {
        // Must be stored before ptGieng() runs below, because that reads the start back from the
        // store.
        prefs.setTimeStartPets(idconvat, Until::timeNow());
        checkInstance = false;
    }
    ptGieng();
}

void PetsControll::ptGieng() {
    timeStart = land::prefs(world()).getTimeStarPets(idconvat);
    timeDachay = Until::timeNow() - timeStart;
    // With timept 60 and a start 45 seconds ago, 15 seconds are left. A start later than now, as
    // after the device clock is set back, makes the pet ready at once.
    timeClock = timeDachay < 0 ? 0 : timept - timeDachay;
    restartCountdown();
}

void PetsControll::restartCountdown() {
    // The previous countdown may still be in its last wait; two running together would both lower
    // timeClock.
    stopSequence(countdown_);
    countdown_ = startSequence(chayPtGieng());
}

eng::Sequence PetsControll::chayPtGieng() {
    for (;;) {
        // Tested before the wait, so a pet whose period ran out while the game was closed is ready
        // without a further second. Ready is not saved, as the stored start is enough to work it
        // out again.
        if (timeClock <= 0) {
            trangthai = kReady;
            showBubble(true);
        } else if (trangthai != kCounting) {
            trangthai = kCounting;
            land::prefs(world()).setTTPets(idconvat, trangthai);
        }
        co_await eng::wait(1.0f);
        if (timeClock <= 0) co_return;
        --timeClock;
    }
}

void PetsControll::showBubble(bool on) {
    if (eng::GameObject* bubble = objChothuhoach.get()) bubble->setActive(on);
}

void PetsControll::onPointerDown(const eng::PointerEvent&) {
    tap.press(world(), Until::flags(world()).showPanel);
}

void PetsControll::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(world(), Until::flags(world()).tapsBlocked())) return;
    playSoundDV();
    if (trangthai == kReady) {
        thuhoach();
    } else if (trangthai == kCounting) {
        if (HubWell* h = wellShare(world())) h->showCVPets(gameObject(), timeClock);
    }
}

void PetsControll::thuhoach() {
    if (trangthai != kReady) return;  // one collection per period, however many taps reach it
    // Leaving the ready state first makes a second tap during the restart delay fail the check
    // above.
    trangthai = kIdle;
    PlayerPrefsController& prefs = land::prefs(world());
    prefs.setTTPets(idconvat, kIdle);
    showBubble(false);
    if (farm(world()).feedback) {
        HubFeedback& feedback = *farm(world()).feedback;
        const eng::Vec3 at = transform().position();
        feedback.playEff(kCollectEffect, at);
        if (const eng::SpriteRenderer* sprite = spChothuhoach.get())
            feedback.sinhvatphamnhan(at, sprite->sprite(), feedback.posKho.get());
        const std::string n = std::to_string(getRewars(idconvat));
        feedback.showObjText(at,
                             land::say(("+ " + n + " thuốc tăng trưởng").c_str(),
                                       ("+ " + n + " grow-up pill").c_str()),
                             false);
    }
    startSequence(delayRandomItem());
}

eng::Sequence PetsControll::delayRandomItem() {
    co_await eng::wait(kRestartDelay);
    land::prefs(world()).setTimeStartPets(idconvat, Until::timeNow());
    ptGieng();
}

void PetsControll::playSoundDV() {
    auto* audio = gameObject().getComponent<eng::AudioSource>();
    if (!audio) return;
    if (auto* prefs = PlayerPrefsController::instance(world()))
        audio->setVolume(prefs->getVolume("sound"));
    audio->play();
}
