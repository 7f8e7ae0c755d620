/*
 * Times the gift balloon and spawns it on its route. startKhicau checks the route and stores a
 * first start time, then chayKhicau either parks a waiting balloon at point 0 or works out the
 * seconds left and starts the countdown. When that runs out, sinhKhicau stores a new start and
 * spawns a balloon at a random entry point.
 */
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/land/land_common.h"
#include "game/production/hub_well.h"

void HubWell::balloonFields(eng::FieldVisitor& v) {
    v("tfKhicau", tfKhicau);
    v("objKhicau", objKhicau);
    v("timeDelayKhicau", timeDelayKhicau);
    v("rdvt", rdvt);
}

std::vector<eng::Vec3> HubWell::route() const {
    std::vector<eng::Vec3> points;
    // Empty references are left out, so later points move down an index; counts and indexes
    // elsewhere refer to this shortened list.
    for (const auto& p : tfKhicau)
        if (const eng::GameObject* o = p.get()) points.push_back(o->transform().position());
    return points;
}

void HubWell::startKhicau() {
    // Fewer points leave no exit apart from the entry, and a leaving balloon would never go.
    if (route().size() < kMinRoutePoints) {
        eng::Log::error("gift balloon: the route has " + std::to_string(route().size()) +
                        " points, it needs at least " + std::to_string(kMinRoutePoints));
        return;
    }
    PlayerPrefsController& prefs = land::prefs(world());
    // Zero stands for no start stored yet; a stored start is kept, so the wait goes on across
    // restarts.
    if (prefs.getTimeStarKhicau() == 0) prefs.setTimeStartKhicau(Until::timeNow());
    chayKhicau();
}

eng::GameObject* HubWell::spawnAt(int point) {
    const std::vector<eng::Vec3> points = route();
    eng::GameObject* tpl = objKhicau.get();
    if (!tpl || point < 0 || static_cast<std::size_t>(point) >= points.size()) return nullptr;
    eng::GameObject* b = world().spawn(*tpl, points[static_cast<std::size_t>(point)], 0);
    balloon_.reset(b);
    return b;
}

void HubWell::sinhKhicau() {
    const int count = static_cast<int>(route().size());
    land::prefs(world()).setTimeStartKhicau(Until::timeNow());
    // The upper bound is not drawn: with four points this gives 1 or 2.
    rdvt = eng::Random::range(1, count - 1);
    spawnAt(rdvt);
}

void HubWell::chayKhicau() {
    PlayerPrefsController& prefs = land::prefs(world());
    if (prefs.getChonhanKC()) {
        spawnAt(0);  // it parks at once and offers its gift
        return;
    }
    timeStart = prefs.getTimeStarKhicau();
    timeDachay = Until::timeNow() - timeStart;
    // With a delay of 600, 150 seconds gone leave 450, and 700 gone leave -100, which spawns at
    // once. A start in the future, as after the clock was set back, counts as 0 and also spawns at
    // once.
    timeClock = timeDachay < 0 ? 0 : timeDelayKhicau - timeDachay;
    // Stops the earlier countdown first, as two running together would both lower timeClock.
    hubComponent().stopSequence(wait_);
    wait_ = hubComponent().startSequence(chayPtGieng());
}

eng::Sequence HubWell::chayPtGieng() {
    for (;;) {
        if (timeClock <= 0) sinhKhicau();
        co_await eng::wait(1.0f);
        // One run makes one balloon and ends a second later; the next wait needs another
        // chayKhicau call.
        if (timeClock <= 0) co_return;
        --timeClock;
    }
}
