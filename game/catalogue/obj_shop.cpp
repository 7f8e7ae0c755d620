#include "game/catalogue/obj_shop.h"

#include "game/core/component_types.h"

VELMORA_GAME_COMPONENT(ObjShop)
