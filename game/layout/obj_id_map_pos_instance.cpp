/*
 * Registers the component that ties a placed object to its catalogue entry.
 */
#include "game/layout/obj_id_map_pos_instance.h"

#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(ObjIdMapPosInstance)
