/*
 * Pays for an egg at the press, then sends it toward the coin display and destroys it.
 */
#include "game/production/mouse_down_trung.h"

#include "engine/anim/tweens.h"
#include "engine/core/world.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/feedback/anchor_point.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/land/land_common.h"
#include "game/production/hub_pens.h"
#include "game/production/pen_common.h"

VELMORA_GAME_COMPONENT(MouseDownTrung)

void MouseDownTrung::onPointerDown(const eng::PointerEvent&) {
    if (isClicked) return;
    // The egg stays in the world for timeWaitDestroy seconds after paying, so this flag keeps a
    // second press from paying again.
    isClicked = true;
    land::prefs(world()).addCoin(pens::config(world()).priceTrung);
    HubPens* hub = ::farm(world()).pens;
    if (hub) farm(world()).hud->loadUIMain();
    if (eng::GameObject* coin = hub ? farm(world()).feedback->posCoin.get() : nullptr) {
        eng::Vec3 to = anchorWorldPoint(*coin);
        // Keeping the egg's own depth makes the flight move it in x and y only.
        to.z = transform().position().z;
        eng::tweenPosition(gameObject(), to, timeWaitDestroy);
    }
    world().destroy(&gameObject(), timeWaitDestroy);
}
