/*
 * Reported names are kept in the farm state of the given world, so each world logs a member once,
 * whatever area is passed.
 */
#include "game/core/hub/hub_share.h"

#include <string>

#include "engine/services/log.h"
#include "game/base/farm.h"

void notBuiltYet(eng::World& world, const char* member, const char* area,
                 const std::string& asked) {
    if (!farm(world).notBuiltLogged.insert(member).second) return;
    std::string line = std::string("not built yet: ") + member + " (" + area + ")";
    if (!asked.empty()) line += ": " + asked;
    eng::Log::info(line);
}
