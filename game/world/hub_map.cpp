#include "game/world/hub_map.h"

void HubMap::mapFields(eng::FieldVisitor&) {}

void HubMap::clearSelectedDebris() {
    notBuiltYet("clearSelectedDebris", "map areas and debris");
}
