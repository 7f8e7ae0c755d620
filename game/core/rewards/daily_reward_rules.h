#pragma once
// When the daily calendar pays: once per calendar day, only on a day later than the last one
// paid. The per-month mark ("daygame") alone would pay again after the clock is set back into an
// earlier month, so the date of the last payment is kept as well.
#include "engine/services/clock.h"

class PlayerPrefsController;

struct DailyDate {
    int year = 0;
    int month = 0;
    int day = 0;

    static DailyDate of(const eng::LocalDateTime& t) { return {t.year, t.month, t.day}; }
    // Ordered like the dates themselves: year * 10000 + month * 100 + day.
    int key() const { return year * 10000 + month * 100 + day; }
};

// On the first of a month with day 1 of the cycle unclaimed, the month's mark starts from 0.
void startMonthIfFirst(PlayerPrefsController& prefs, DailyDate today);
// True while today's reward is still to be claimed.
bool dailyRewardDue(const PlayerPrefsController& prefs, DailyDate today);
