// The time rules shared by plots, pens, the well and the countdown displays.
#include <algorithm>
#include <cstdio>

#include "engine/services/log.h"
#include "game/base/until.h"

// Hours are not wrapped into days: 3725 gives 1, 2, 5 and 90000 gives 25, 0, 0.
TimeParts Until::splitTime(int seconds) {
    const int t = std::max(seconds, 0);
    return {t / 3600, (t % 3600) / 60, t % 60};
}

std::string Until::formatLetter(int seconds) {
    const TimeParts p = splitTime(seconds);
    // Smaller units stay even when they are zero, so 3600 reads 1h0m0s.
    if (p.hours > 0)
        return std::to_string(p.hours) + "h" + std::to_string(p.minutes) + "m" +
               std::to_string(p.seconds) + "s";
    if (p.minutes > 0) return std::to_string(p.minutes) + "m" + std::to_string(p.seconds) + "s";
    return std::to_string(p.seconds) + "s";
}

std::string Until::formatClock(int seconds) {
    const TimeParts p = splitTime(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", p.hours, p.minutes, p.seconds);
    return text;
}

namespace {

// Half the remaining time, rounded down, but at least timeminspeed: 101 gives 50, while 40 gives
// 30.
int speedUpCut(int remaining) {
    return std::max(static_cast<int>(Until::speedtime * static_cast<float>(remaining)),
                    Until::timeminspeed);
}

}  // namespace

int Until::speedUp(int remaining) {
    // The least cut can exceed what is left: 40 becomes 10, but 20 would become -10 and is raised
    // to 0.
    return std::max(remaining - speedUpCut(remaining), 0);
}

int Until::speedUpLogged(int remaining) {
    // Left unclamped for the log line: 200 leaves 100 and logs 50, while 10 leaves -20, logs -10
    // and returns 0.
    const int left = remaining - speedUpCut(remaining);
    eng::Log::info("speedTime = " +
                   std::to_string(static_cast<int>(speedtime * static_cast<float>(left))));
    return std::max(left, 0);
}

int Until::instantPrice(int T, int r, int K) {
    // Single precision on purpose: the thresholds 0.7·T and 0.3·T land on the expected side.
    const float total = static_cast<float>(T);
    const float left = static_cast<float>(r);
    const float k = static_cast<float>(K);
    float price;
    // The comparisons are strict, so a share exactly on a threshold takes the cheaper band. With T
    // = 100 and K = 15, r = 80 costs 15, r = 60 costs 10, r = 50 costs 7 and r = 20 costs 4,
    // fractions being dropped.
    if (left > 0.7f * total) {
        price = k;
    } else if (left > 0.5f * total) {
        price = 0.7f * k;
    } else if (left > 0.3f * total) {
        price = 0.5f * k;
    } else {
        price = 0.3f * k;
    }
    // The price never falls below 1 coin, even when K or the remaining time is 0.
    return static_cast<int>(std::max(price, 1.0f));
}
