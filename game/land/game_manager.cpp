#include "game/land/game_manager.h"

#include "game/core/component_types.h"
#include "game/land/dev_coins.h"

VELMORA_GAME_COMPONENT(GameManager)

GameManager* GameManager::Instance = nullptr;

void GameManager::awake() {
    if (!Instance) Instance = this;
}

// After every object's awake, so the account client is there.
void GameManager::start() {
    land::applyDevCoins();
}

void GameManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}
