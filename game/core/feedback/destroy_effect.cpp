#include "game/core/feedback/destroy_effect.h"

#include "engine/core/world.h"
#include "game/base/component_types.h"
#include "game/base/until.h"

VELMORA_GAME_COMPONENT(DestroyEffect)

// Runs before any source on the effect is enabled, so a muted effect never sounds at all.
void DestroyEffect::awake() {
    if (!Until::flags(world()).onSound && soundEff) soundEff->setMute(true);
    world().destroy(&gameObject(), kLifetime);
}
