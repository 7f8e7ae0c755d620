/*
 * Registers the component; its fields and their listing are in the header.
 */
#include "game/layout/hangrao_look.h"

#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(HangraoLook)
