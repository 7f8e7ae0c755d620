/*
 * Reads a level from the environment, checks it and stores it through the preferences, at most
 * once per world.
 */
#include "game/core/levels/dev_level.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/services/log.h"
#include "game/base/until.h"
#include "game/persistence/player_prefs_controller.h"

namespace levels {

namespace {
// Applied once in a world: later farm loads keep what play made of the level.
struct DevLevelApplied {
    bool applied = false;
};
}  // namespace

void applyDevLevel(PlayerPrefsController& prefs) {
    bool& applied = prefs.world().state<DevLevelApplied>().applied;
    const char* text = std::getenv("VELMORA_DEV_LEVEL");
    if (applied || !text || !*text) return;
    // Marked before parsing, so a rejected value logs its error once and is not tried again on the
    // next farm load.
    applied = true;
    int level = 0;
    std::string_view s(text);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), level);
    // from_chars reads "12abc" as 12 and stops at the "a"; comparing end with the end of the text
    // rejects such input.
    if (ec != std::errc{} || end != s.data() + s.size() || level < 1 || level > Until::maxLevel) {
        eng::Log::error("VELMORA_DEV_LEVEL: not a level from 1 to " +
                        std::to_string(Until::maxLevel));
        return;
    }
    prefs.setLevel(level);
    eng::Log::info("development level: " + std::to_string(level));
}

}  // namespace levels
