#pragma once
// Reads an animator's states, transitions and initial flags from content JSON; throws FieldError
// with the element and key at fault ("[1].length: expected a number above 0").
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/services/json.h"

namespace eng {

std::vector<AnimatorState> readAnimatorStates(const Json& value);
std::vector<AnimatorTransition> readAnimatorTransitions(const Json& value);
std::map<std::string, bool> readAnimatorFlags(const Json& value);
// Every transition names known states and has at least one condition; state names are unique.
void checkAnimatorGraph(const std::vector<AnimatorState>& states,
                        const std::vector<AnimatorTransition>& transitions);

}  // namespace eng
