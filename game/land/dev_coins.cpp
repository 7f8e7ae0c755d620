/*
 * Reads a coin balance from VELMORA_DEV_COINS, puts it into the account client's memory once per
 * world and announces the change so that listeners can refresh.
 */
#include "game/land/dev_coins.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/world.h"
#include "engine/services/log.h"
#include "game/account/get_api.h"
#include "game/persistence/player_prefs_controller.h"

namespace land {

namespace {
// Applied once in a world: later farm loads keep what play made of the coins.
struct DevCoinsApplied {
    bool applied = false;
};
}  // namespace

void applyDevCoins(eng::World& world) {
    bool& applied = world.state<DevCoinsApplied>().applied;
    const char* text = std::getenv("VELMORA_DEV_COINS");
    // Leaving here does not set the mark, so a call made before the account client exists can be
    // repeated later with effect.
    if (applied || !text || !*text || !GetAPI::instance(world)) return;
    std::int64_t coins = 0;
    std::string_view s(text);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), coins);
    // The whole text must be a number: "500" passes, "500x" stops before the end, "-5" is
    // negative, and a value too large for 64 bits sets ec.
    if (ec != std::errc{} || end != s.data() + s.size() || coins < 0) {
        eng::Log::error("VELMORA_DEV_COINS: not a number of coins");
        return;
    }
    applied = true;
    GetAPI::instance(world)->_money = coins;
    eng::Log::info("development coins: " + std::to_string(coins));
    PlayerPrefsController::onCoinsChanged(world).invoke();
}

}  // namespace land
