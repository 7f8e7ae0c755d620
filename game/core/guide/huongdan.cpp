/*
 * Publishes one of these components per world, so that instance() can find it.
 */
#include "game/core/guide/huongdan.h"

#include "engine/core/published.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(Huongdan)

Huongdan* Huongdan::instance(eng::World& world) {
    return eng::published<Huongdan>(world);
}

void Huongdan::awake() {
    // The check stops a later one from replacing it.
    if (!instance(world())) eng::publish(world(), this);
}

void Huongdan::onDestroy() {
    eng::unpublish(world(), this);
}
