/*
 * Fires the warehouse animator's trigger, and does nothing while no animator is set.
 */
#include "game/production/hub_warehouse.h"

#include "engine/core/game_object.h"

void HubWarehouse::playAnimNhakho() {
    if (eng::Animator* anim = animNhakho.get()) anim->setTrigger(kArrivedTrigger);
}
