#include "game/production/convat_pose.h"

#include <cmath>
#include <numbers>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "game/core/component_types.h"

VELMORA_GAME_COMPONENT(ConvatPose)

void ConvatPose::awake() {
    skeleton_ = gameObject().getComponent<eng::SkeletonAnimation>();
    if (!rested_) restScale_ = transform().localScale;
    rested_ = true;
}

void ConvatPose::update() {
    if (!skeleton_) return;
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    const float t = skeleton_->time();
    eng::Transform& tr = transform();
    if (skeleton_->playing() == "eat") {
        const float phase = 0.5f - 0.5f * std::cos(kTau * t / eatPeriod);  // 0 up, 1 down
        tr.localRotation = eatTilt * phase;
        tr.localScale = restScale_;
    } else {
        const float breath = 1.0f + 0.03f * std::sin(kTau * t / standPeriod);
        tr.localRotation = 0;
        tr.localScale = {restScale_.x, restScale_.y * breath, restScale_.z};
    }
}
