#include "game/production/item_kho.h"

#include "game/core/component_types.h"

VELMORA_GAME_COMPONENT(ItemKho)
