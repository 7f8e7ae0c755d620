/*
 * Applies the component macro to GroundAuto, which adds only its type name.
 */
#include "game/core/background/ground_auto.h"

#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(GroundAuto)
