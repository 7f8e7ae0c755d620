/*
 * Makes the first instance to awake in a world the one Instance returns, applies the dev coins at
 * start and withdraws itself on destruction.
 */
#include "game/land/game_manager.h"

#include "engine/core/published.h"
#include "game/base/component_types.h"
#include "game/land/dev_coins.h"

VELMORA_GAME_COMPONENT(GameManager)

GameManager* GameManager::Instance(eng::World& world) {
    return eng::published<GameManager>(world);
}

void GameManager::awake() {
    if (!Instance(world())) eng::publish(world(), this);
}

// After every object's awake, so the account client is there.
void GameManager::start() {
    land::applyDevCoins(world());
}

void GameManager::onDestroy() {
    eng::unpublish(world(), this);
}
