/*
 * Turns parsed JSON into the lists and flags an Animator runs on, and refuses content it does not
 * understand. The readers check one element at a time, its shape and its keys, and throw at the
 * first fault, naming the element or flag in the message. Names across lists can be compared only
 * when both have been read, so checkAnimatorGraph does that as a separate step. Results are
 * returned whole, so a throw hands the caller nothing half read.
 */
#include "engine/anim/animator_content.h"

#include <set>

#include "engine/core/field_error.h"

namespace eng {

namespace {

// at(1, "length") gives "[1].length"; an empty key gives "[1]" for the element itself.
std::string at(std::size_t i, const std::string& key) {
    return "[" + std::to_string(i) + "]" + (key.empty() ? "" : "." + key);
}

[[noreturn]] void fail(std::size_t i, const std::string& key, const std::string& what) {
    throw FieldError(at(i, key) + ": " + what);
}

// Hands its argument back so the check can sit in the head of a loop.
const Json& requireList(const Json& value) {
    if (!value.is_array()) throw FieldError("expected a list");
    return value;
}

std::string readString(const Json& v, std::size_t i, const std::string& key) {
    if (!v.is_string()) fail(i, key, "expected a string");
    return v.get<std::string>();
}

bool readBool(const Json& v, std::size_t i, const std::string& key) {
    if (!v.is_boolean()) fail(i, key, "expected true or false");
    return v.get<bool>();
}

// z fills in for a missing third number: [2, 3] reads as {2, 3, 0} for an offset and {2, 3, 1} for
// a scale, so either leaves the object's z alone.
Vec3 readVec(const Json& v, std::size_t i, const std::string& key, float z) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        fail(i, key, "expected a list of 2 or 3 numbers");
    for (const auto& e : v)
        if (!e.is_number()) fail(i, key, "expected a list of 2 or 3 numbers");
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : z};
}

}  // namespace

std::vector<AnimatorState> readAnimatorStates(const Json& value) {
    std::vector<AnimatorState> out;
    std::size_t i = 0;
    for (const Json& e : requireList(value)) {
        if (!e.is_object()) fail(i, "", "expected an object");
        AnimatorState s;
        // Tested ahead of the loop, which sees only keys that are present.
        if (!e.contains("name")) fail(i, "name", "missing");
        for (const auto& [key, v] : e.items()) {
            if (key == "name") {
                s.name = readString(v, i, key);
            } else if (key == "length") {
                // The type is tested first, so only a number is converted.
                if (!v.is_number() || v.get<float>() <= 0)
                    fail(i, key, "expected a number above 0");
                s.length = v.get<float>();
            } else if (key == "loop") {
                s.loop = readBool(v, i, key);
            } else if (key == "offset") {
                s.offset = readVec(v, i, key, 0);
                s.hasOffset = true;
            } else if (key == "scale") {
                s.scale = readVec(v, i, key, 1);
                s.hasScale = true;
            } else {
                // A misspelt key stops the reading here instead of quietly leaving the default.
                fail(i, key, "unknown field");
            }
        }
        out.push_back(std::move(s));
        ++i;
    }
    return out;
}

std::vector<AnimatorTransition> readAnimatorTransitions(const Json& value) {
    std::vector<AnimatorTransition> out;
    std::size_t i = 0;
    for (const Json& e : requireList(value)) {
        if (!e.is_object()) fail(i, "", "expected an object");
        // Keys left out keep the struct's defaults, such as "any" for from.
        AnimatorTransition t;
        for (const auto& [key, v] : e.items()) {
            if (key == "from") {
                t.from = readString(v, i, key);
            } else if (key == "to") {
                t.to = readString(v, i, key);
            } else if (key == "trigger") {
                t.trigger = readString(v, i, key);
            } else if (key == "bool") {
                t.flag = readString(v, i, key);
            } else if (key == "value") {
                t.flagValue = readBool(v, i, key);
            } else if (key == "atEnd") {
                t.atEnd = readBool(v, i, key);
            } else {
                fail(i, key, "unknown field");
            }
        }
        out.push_back(std::move(t));
        ++i;
    }
    return out;
}

std::map<std::string, bool> readAnimatorFlags(const Json& value) {
    if (!value.is_object()) throw FieldError("expected an object of flag names to true or false");
    std::map<std::string, bool> out;
    for (const auto& [key, v] : value.items()) {
        if (!v.is_boolean()) throw FieldError("." + key + ": expected true or false");
        out[key] = v.get<bool>();
    }
    return out;
}

void checkAnimatorGraph(const std::vector<AnimatorState>& states,
                        const std::vector<AnimatorTransition>& transitions) {
    std::set<std::string> names;
    // State names are gathered first, since a transition may point to any state. A repeat of the
    // name of states[0] at index 2 is reported as "states[2].name"; findState would never reach
    // it.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (!names.insert(states[i].name).second)
            throw FieldError("states" + at(i, "name") + ": duplicate state \"" + states[i].name +
                             "\"");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        if (t.from != "any" && !names.count(t.from))
            throw FieldError("transitions" + at(i, "from") + ": unknown state \"" + t.from + "\"");
        if (!names.count(t.to))
            throw FieldError("transitions" + at(i, "to") + ": unknown state \"" + t.to + "\"");
        // Without a condition, conditionsHold would be true on every frame.
        if (t.trigger.empty() && t.flag.empty() && !t.atEnd)
            throw FieldError("transitions" + at(i, "") +
                             ": needs a \"trigger\", a \"bool\" or \"atEnd\"");
    }
}

}  // namespace eng
