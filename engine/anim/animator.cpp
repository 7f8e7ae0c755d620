/*
 * Runs a state machine once per frame and moves the object to suit the state it is in. Setters
 * only record triggers and flags; lateUpdate adds the frame's time, takes the first transition in
 * list order whose source and conditions fit, and enters its target. Entering zeroes the clock and
 * either hands the pose to the tweens, which glide there, or sets it at once. Poses are measured
 * from the transform that awake stores, so awake has to run before a state is entered.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/animator_content.h"
#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

void Animator::setTrigger(const std::string& name) {
    triggers_.insert(name);
}

void Animator::resetTrigger(const std::string& name) {
    triggers_.erase(name);
}

void Animator::setBool(const std::string& name, bool value) {
    flags_[name] = value;
}

// A flag that was never set reads as false, so a transition waiting for false can fire on it.
bool Animator::getBool(const std::string& name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

const AnimatorState* Animator::findState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

float Animator::stateLength() const {
    const AnimatorState* s = findState(current_);
    return s ? s->length : 1.0f;
}

// An elapsed time of 5 s in a 2 s state gives 2.5.
float Animator::normalizedTime() const {
    float length = stateLength();
    return length > 0 ? elapsed_ / length : 0.0f;
}

bool Animator::play(const std::string& state) {
    const AnimatorState* s = findState(state);
    if (!s) return false;
    enter(*s, true);
    return true;
}

void Animator::awake() {
    basePosition_ = transform().localPosition;
    baseScale_ = transform().localScale;
}

void Animator::onEnable() {
    // Like a controller that does not keep its state while disabled: each showing starts from the
    // entry state, and triggers fired while hidden are forgotten. Flags are kept.
    triggers_.clear();
    // No glide: the object shows in the entry pose from the start.
    if (!states.empty()) enter(states.front(), false);
}

// All conditions given must hold together; an empty name means that condition is not asked for.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    if (!t.trigger.empty() && !triggers_.count(t.trigger)) return false;
    if (!t.flag.empty() && getBool(t.flag) != t.flagValue) return false;
    if (t.atEnd && normalizedTime() < 1.0f) return false;
    return true;
}

void Animator::lateUpdate() {
    // States given by code after the animator was enabled.
    if (current_.empty() && !states.empty()) enter(states.front(), false);
    elapsed_ += world().deltaTime();
    for (const auto& t : transitions) {
        if (t.from != "any" && t.from != current_) continue;
        // A flag or end condition holds frame after frame; only a trigger restarts the state.
        if (t.to == current_ && t.trigger.empty()) continue;
        if (!conditionsHold(t)) continue;
        // Consumed only once everything holds: a trigger set early waits for atEnd.
        if (!t.trigger.empty()) triggers_.erase(t.trigger);
        if (const AnimatorState* s = findState(t.to)) enter(*s, true);
        break;  // one transition per frame
    }
}

void Animator::enter(const AnimatorState& s, bool glide) {
    current_ = s.name;
    elapsed_ = 0;
    applyPose(s, glide);
}

void Animator::applyPose(const AnimatorState& s, bool glide) {
    // If one state has an offset, states without one must move back to the base position.
    bool anyOffset = std::any_of(states.begin(), states.end(),
                                 [](const AnimatorState& x) { return x.hasOffset; });
    bool anyScale = std::any_of(states.begin(), states.end(),
                                [](const AnimatorState& x) { return x.hasScale; });
    if (anyOffset) {
        Vec3 target = basePosition_ + (s.hasOffset ? s.offset : Vec3{});
        if (glide && s.length > 0) {
            tweenLocalPosition(gameObject(), target, s.length);
        } else {
            // A glide still running would write over the position set here.
            cancelTween(gameObject(), TweenProperty::LocalPosition);
            transform().localPosition = target;
        }
    }
    if (anyScale) {
        Vec3 k = s.hasScale ? s.scale : Vec3{1, 1, 1};
        // Base 2 with scale 0.5 gives 1; working from the base keeps repeated entries from
        // compounding.
        Vec3 target{baseScale_.x * k.x, baseScale_.y * k.y, baseScale_.z * k.z};
        if (glide && s.length > 0) {
            tweenScale(gameObject(), target, s.length);
        } else {
            cancelTween(gameObject(), TweenProperty::Scale);
            transform().localScale = target;
        }
    }
}

bool Animator::readContentField(std::string_view key, const Json& value) {
    if (key == "states") {
        states = readAnimatorStates(value);
        return true;
    }
    if (key == "transitions") {
        transitions = readAnimatorTransitions(value);
        return true;
    }
    if (key == "bools") {
        flags_ = readAnimatorFlags(value);
        return true;
    }
    return false;
}

void Animator::checkContentFields() const {
    checkAnimatorGraph(states, transitions);
}

}  // namespace eng
