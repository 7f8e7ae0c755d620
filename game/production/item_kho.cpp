/*
 * Holds only the component macro for the warehouse tile, whose fields are in the header.
 */
#include "game/production/item_kho.h"

#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(ItemKho)
