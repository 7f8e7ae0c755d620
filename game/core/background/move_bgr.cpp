/*
 * Recomputes the layer's position from its start and the camera on each fixed step, so no error
 * accumulates.
 */
#include "game/core/background/move_bgr.h"

#include "engine/render/camera.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(MoveBgr)

void MoveBgr::awake() {
    starpos = transform().position().x;
    starposy = transform().position().y;
}

void MoveBgr::fixedUpdate() {
    const eng::Vec3 camera = eng::Camera::of(world()).position;
    eng::Vec3 p = transform().position();
    // With the camera at x 10, parallaxEff 0.3 and starpos 2, x becomes 5.
    p.x = camera.x * parallaxEff + starpos;
    p.y = camera.y * (0.5f - parallaxEff) + starposy;
    transform().setPosition(p);
}
