// The hub's calls for the house's achievements and the daily calendar (both dialogs are
// registered with HubDialogs).
#include <string>

#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/rewards/daily_reward_rules.h"
#include "game/core/rewards/dialog_nhachinh.h"
#include "game/persistence/player_prefs_controller.h"

namespace {
constexpr float kCalendarDelay = 1.0f;
}  // namespace

void HubDialogs::checkthanhtich() {
    eng::Log::info("=======>checkThanhtich");
    if (auto* house = dialogNhachinh ? dialogNhachinh->getComponent<DialogNhachinh>() : nullptr)
        house->loadItemthanhtich();
}

void HubDialogs::loadPhanthuongngay() {
    hubComponent().startSequence(delayPhanthuongngay());
}

eng::Sequence HubDialogs::delayPhanthuongngay() {
    co_await eng::wait(kCalendarDelay);
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    eng::GameObject* calendar = dialogDaily.get();
    if (!prefs || !calendar) co_return;
    const DailyDate today = DailyDate::of(eng::LocalClock::now());
    startMonthIfFirst(*prefs, today);
    // At most once a day; a clock behind the last look counts as looked. A new farm's very first
    // start goes straight to the farm (the Gifts button has the calendar).
    const int looked = prefs->getDayKiemTraThuong();
    if (looked >= today.key()) co_return;
    prefs->setDayKiemTraThuong(today.key());
    if (looked == 0 || !dailyRewardDue(*prefs, today)) co_return;
    eng::Log::info("daily reward: day " + std::to_string(prefs->getDayNextThuongngay() + 1) +
                   " is due");
    calendar->setActive(true);
    openShared();
}
