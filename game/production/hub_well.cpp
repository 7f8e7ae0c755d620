#include "game/production/hub_well.h"

void HubWell::wellFields(eng::FieldVisitor&) {}

void HubWell::buyKcptTappedWell() {
    notBuiltYet(world(), "buyKcptTappedWell", "well");
}

void HubWell::speedTimeTappedWell() {
    notBuiltYet(world(), "speedTimeTappedWell", "well");
}
