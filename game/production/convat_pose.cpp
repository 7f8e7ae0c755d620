/*
 * Offsets the object from its rest position by the current animation time, so no movement builds
 * up and any other animation puts it straight back at rest.
 */
#include "game/production/convat_pose.h"

#include <cmath>
#include <numbers>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(ConvatPose)

void ConvatPose::awake() {
    skeleton_ = gameObject().getComponent<eng::SkeletonAnimation>();
    rest_ = transform().localPosition;
}

void ConvatPose::update() {
    if (!skeleton_) return;
    eng::Vec3 at = rest_;
    if (skeleton_->playing() == "eat" && peckPeriod > 0) {
        constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
        // 0 at rest, 1 with the beak on the ground.
        const float peck = 0.5f - 0.5f * std::cos(kTau * skeleton_->time() / peckPeriod);
        // With a period of 0.7, time 0.35 gives peck 1: 0.04 forward, 0.07 down.
        at.x += peckForward * peck;
        at.y -= peckDown * peck;
    }
    transform().localPosition = at;
}
