/*
 * Flies a balloon along points copied from the well's route, with vitri choosing what lateUpdate()
 * does each frame. It moves to the first point, where parking turns the tap circles on; a tap then
 * reaches nhanqua(), which pays the coins and switches vitri to leaving. From there it speeds up
 * towards another route point, tells the well and destroys itself. Without a route it stays where
 * it is.
 */
#include "game/production/qua_khi_cau.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/services/random.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/sound_controller.h"
#include "game/land/land_common.h"
#include "game/production/hub_well.h"

VELMORA_GAME_COMPONENT(QuaKhiCau)

void QuaKhiCau::fields(eng::FieldVisitor& v) {
    v("vitri", vitri);
    v("speed", speed);
    v("iconCoin", iconCoin);
    v("objQua", objQua);
    v("idvp", idvp);
    v("rdvtdi", rdvtdi);
}

void QuaKhiCau::awake() {
    // The configured speed is kept as the limit for leaving, since braking on arrival lowers speed
    // itself.
    maxSpeed = speed;
    // Its own circles (the envelope and the basket) are the tap targets.
    boxClick.clear();
    for (eng::CircleCollider2D* c : gameObject().getComponents<eng::CircleCollider2D>())
        boxClick.emplace_back(c);
    if (HubWell* h = ::farm(world()).well) tfKhicau = h->route();
    tatBoxClick(true);
}

void QuaKhiCau::tatBoxClick(bool check) {
    for (auto& box : boxClick)
        if (eng::CircleCollider2D* c = box.get()) c->setEnabled(!check);
}

bool QuaKhiCau::moveTowards(eng::Vec3 target, float step) {
    eng::Vec3 p = transform().position();
    const float dx = target.x - p.x, dy = target.y - p.y, dz = target.z - p.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Landing exactly on the target gives callers a firm end, and also keeps a zero distance out
    // of the division below. Otherwise a distance of 0.5 with a step of 0.1 gives k = 0.2, a fifth
    // of the way.
    if (d <= step) {
        transform().setPosition(target);
        return true;
    }
    const float k = step / d;
    transform().setPosition({p.x + dx * k, p.y + dy * k, p.z + dz * k});
    return false;
}

void QuaKhiCau::lateUpdate() {
    const float dt = world().deltaTime();
    if (tfKhicau.empty()) return;
    if (vitri == kArriving)
        arrive(dt);
    else if (vitri == kLeaving)
        leave(dt);
}

void QuaKhiCau::arrive(float dt) {
    const eng::Vec3 park = tfKhicau.front();
    if (!moveTowards(park, speed * dt)) {
        const eng::Vec3 p = transform().position();
        const float d = std::hypot(park.x - p.x, park.y - p.y);
        // Each frame takes off the share dt of the speed, so 1.0 at dt 0.02 becomes 0.98. The
        // floor of 0 keeps a frame longer than a second from turning the speed negative.
        if (d < kBrakeDistance) speed = std::max(0.0f, speed - speed * dt);
        return;
    }
    vitri = kParked;
    land::prefs(world()).setChonhanKC(1);
    tatBoxClick(false);
}

void QuaKhiCau::leave(float dt) {
    // The minimum gets a balloon that braked to almost nothing moving again, as growth by a factor
    // alone would leave 0 at 0. From 0 with dt 0.02 the first speed is 0.2 * 1.02 = 0.204.
    speed = speed < maxSpeed ? std::max(speed, kLeaveMinSpeed) * (1 + dt) : maxSpeed;
    const HubWell* h = ::farm(world()).well;
    const int entry = h ? h->rdvt : 0;
    const int count = static_cast<int>(tfKhicau.size());
    // Point 0 is the parking place and entry is the well's rdvt, so neither is accepted as the
    // exit.
    if (rdvtdi == 0 || rdvtdi == entry || rdvtdi >= count) {
        rdvtdi = eng::Random::range(1, count - 1);
        return;  // tried again on the next frame
    }
    if (!moveTowards(tfKhicau[static_cast<std::size_t>(rdvtdi)], speed * dt)) return;
    if (HubWell* share = ::farm(world()).well) share->chayKhicau();
    world().destroy(&gameObject());
}

void QuaKhiCau::onPointerDown(const eng::PointerEvent&) {
    tap.press(world(), Until::flags(world()).showPanel);
}

void QuaKhiCau::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(world(), Until::flags(world()).tapsBlocked())) return;
    if (SoundController::instance(world()))
        SoundController::instance(world())->_playSound(kTapSound);
    if (idvp >= 0) nhanqua();
}

void QuaKhiCau::nhanqua() {
    if (idvp < 0) return;  // paid once
    PlayerPrefsController& prefs = land::prefs(world());
    prefs.setChonhanKC(0);
    const eng::Vec3 at = transform().position();
    HubFeedback* feedback = ::farm(world()).feedback;
    if (feedback) feedback->playEff(kCollectEffect, at);
    const int level = prefs.getLevel();
    // At level 3 the draw runs from 150 up to, but not including, 240.
    const int coins = eng::Random::range(giftLow(level), giftHigh(level));
    prefs.addCoin(coins);
    if (feedback) {
        feedback->sinhvatphamnhan(at, iconCoin, feedback->posCoin.get());
        const std::string n = std::to_string(coins);
        feedback->showObjText(
            at, land::say(("+ " + n + " vàng").c_str(), ("+ " + n + " gold").c_str()), false);
    }
    if (eng::GameObject* gift = objQua.get()) gift->setActive(false);
    // Marks the gift as taken: the circles stay on while it leaves, so later taps still play the
    // sound but pay nothing.
    idvp = -1;
    vitri = kLeaving;
}
