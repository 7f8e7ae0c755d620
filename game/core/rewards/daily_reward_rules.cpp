/*
 * Judges from the saved marks whether a reward is due; the check itself writes nothing, so the
 * caller must record the payment.
 */
#include "game/core/rewards/daily_reward_rules.h"

#include "game/persistence/player_prefs_controller.h"

void startMonthIfFirst(PlayerPrefsController& prefs, DailyDate today) {
    if (today.day == 1 && !prefs.checkDayDaNhan(0)) prefs.setDayGame(0, today.month, today.year);
}

bool dailyRewardDue(const PlayerPrefsController& prefs, DailyDate today) {
    // 1 March 2024 gives 20240301, above 20240229, so the comparison holds across months.
    if (today.key() <= prefs.getDayNhanThuong()) return false;
    if (prefs.getDayGame(today.month, today.year) >= today.day) return false;
    return !prefs.checkDayDaNhan(prefs.getDayNextThuongngay());
}
