/*
 * Applies the game's component macro to ObjShop, whose members are all inline.
 */
#include "game/catalogue/obj_shop.h"

#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(ObjShop)
