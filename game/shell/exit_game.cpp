/*
 * Polls the object's animator at start and on every update, and saves and quits once
 * normalizedTime has passed kLoopsBeforeQuit.
 */
#include "game/shell/exit_game.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "game/account/get_api.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(ExitGame)

void ExitGame::checkEnd() {
    if (quitting_) return;
    const eng::Animator* animator = gameObject().getComponent<eng::Animator>();
    if (!animator || animator->normalizedTime() <= kLoopsBeforeQuit) return;
    // Set before saving and quitting, so a later update cannot run either twice.
    quitting_ = true;
    eng::Log::info("Exit");
    if (GetAPI::instance(world())) GetAPI::instance(world())->SaveBeforeQuit();
    world().quit();
}
