/*
 * Keeps a clock for the named animation. setAnimation and onEnable zero it directly; update first
 * checks for a changed name and then adds the scaled frame time, so a renamed animation already
 * counts that frame.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

void SkeletonAnimation::fields(FieldVisitor& v) {
    v("animationName", animationName);
    v("loop", loop);
    v("timeScale", timeScale);
    v("animations", animations);
}

void SkeletonAnimation::checkContentFields() const {
    // An empty name passes, and without a list there is nothing to check against.
    if (!animationName.empty() && !animations.empty() && !hasAnimation(animationName))
        throw FieldError("animationName: unknown animation \"" + animationName + "\"");
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
    return std::find(animations.begin(), animations.end(), name) != animations.end();
}

void SkeletonAnimation::setAnimation(const std::string& name, bool loops) {
    animationName = name;
    loop = loops;
    // Matched here so the next update does not restart.
    playing_ = name;
    time_ = 0;
}

void SkeletonAnimation::onEnable() {
    playing_ = animationName;
    time_ = 0;
}

void SkeletonAnimation::update() {
    restartIfRenamed();
    time_ += world().deltaTime() * timeScale;
}

void SkeletonAnimation::restartIfRenamed() {
    if (playing_ == animationName) return;
    playing_ = animationName;
    time_ = 0;
}

}  // namespace eng
