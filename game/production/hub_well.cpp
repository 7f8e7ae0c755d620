#include "game/production/hub_well.h"

void HubWell::wellFields(eng::FieldVisitor&) {}

void HubWell::buyKcptTappedWell() {
    notBuiltYet("buyKcptTappedWell", "well");
}

void HubWell::speedTimeTappedWell() {
    notBuiltYet("speedTimeTappedWell", "well");
}
