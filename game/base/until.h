#pragma once
// The game's shared rules: the game clock, the time and price rules every countdown uses, and
// the way to the farm's flags, which belong to the farm's world (game/base/farm.h).
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/base/farm.h"

// A remaining time split for display.
struct TimeParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

class Until {
  public:
    Until() = delete;

    static constexpr int maxLevel = 50;
    static constexpr float speedtime = 0.5f;  // share of the remaining time one speed-up takes off
    static constexpr int timeminspeed = 30;   // the least seconds one speed-up takes off

    // The farm's flags (game/base/farm.h): how its objects, dialogs and drags take turns.
    static UntilFlags& flags(eng::World& world) { return farm(world).flags; }

    // Game-clock seconds: 30-day months, no year. Steps back at the end of a 31-day month.
    static int timeNow();
    static bool checkTagNhamay(std::string_view tag);
    // Scale factor for floating texts and panels by the camera zoom.
    static float getSize(eng::World& world);
    // The world point under the centre of the screen.
    static eng::Vec2 centerCamera(eng::World& world);
    // True on a Vietnamese device; asked anew at every call so a language change shows at once.
    static bool checkLanguage();
    // Full-screen advert; never fails and never waits.
    static void showQc();

    // Countdown texts. A negative time reads as 0.
    static TimeParts splitTime(int seconds);
    static std::string formatLetter(int seconds);  // 1h2m5s, 1m5s, 9s
    static std::string formatClock(int seconds);   // 01:02:05

    // Remaining seconds after one speed-up.
    static int speedUp(int remaining);
    // speedUp, and its log line: "speedTime = " and the share of the time left before it is
    // clamped at 0, so an overshoot shows as a negative figure.
    static int speedUpLogged(int remaining);
    // Coins to finish at once, with total duration T, remaining r and the item's price K.
    static int instantPrice(int T, int r, int K);
};
