#pragma once
// A small state machine standing in for an animation controller: named states with a length in
// seconds, and transitions fired by triggers, boolean flags or the end of a state. Game code
// sets triggers and flags and reads the current state and its normalized time. Optionally a state
// names an offset or a scale, and the object glides there over the state's length, so a button
// slides away or a dialog shrinks visibly without keyframe data. Content format in
// docs/content.md ("Animator").
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/content_field_hooks.h"
#include "engine/core/math.h"

namespace eng {

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    bool hasOffset = false;
    Vec3 offset;  // from the object's local position at awake
    bool hasScale = false;
    Vec3 scale{1, 1, 1};  // multiplies the object's local scale at awake
};

struct AnimatorTransition {
    std::string from = "any";  // a state name or "any"
    std::string to;
    std::string trigger;  // fires when this trigger is set (and consumes it)
    std::string flag;     // fires while this flag equals flagValue
    bool flagValue = true;
    bool atEnd = false;  // fires once the source state has played its length
};

class Animator : public ComponentT<Animator>, public ContentFieldHooks {
  public:
    static constexpr const char* kTypeName = "Animator";

    std::vector<AnimatorState> states;  // the first is the entry state
    std::vector<AnimatorTransition> transitions;

    // Triggers stay set until a transition consumes them, or the animator is enabled again.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;

    const std::string& currentState() const { return current_; }
    bool isInState(const std::string& name) const { return current_ == name; }
    // Time in the current state divided by its length; keeps growing past 1 (2.5 = halfway
    // through the third play of a looping state).
    float normalizedTime() const;
    float stateLength() const;
    // Jumps to a state at once, as if a transition had fired.
    bool play(const std::string& state);

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

    bool readContentField(std::string_view key, const Json& value) override;
    void checkContentFields() const override;

  private:
    const AnimatorState* findState(const std::string& name) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void enter(const AnimatorState& s, bool glide);
    void applyPose(const AnimatorState& s, bool glide);

    std::map<std::string, bool> flags_;
    std::set<std::string> triggers_;
    std::string current_;
    float elapsed_ = 0;
    Vec3 basePosition_;
    Vec3 baseScale_{1, 1, 1};
};

}  // namespace eng
