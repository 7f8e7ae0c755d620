/*
 * The reported names sit in one function-local static set shared by every caller in the process,
 * so a name is logged again only after resetNotBuiltLog empties it.
 */
#include "game/core/hub/hub_part.h"

#include <set>
#include <string>

#include "engine/services/log.h"

namespace {
std::set<std::string>& logged() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

void notBuiltYet(const char* member, const char* area, const std::string& asked) {
    if (!logged().insert(member).second) return;
    std::string line = std::string("not built yet: ") + member + " (" + area + ")";
    if (!asked.empty()) line += ": " + asked;
    eng::Log::info(line);
}

void resetNotBuiltLog() {
    logged().clear();
}
