#pragma once
// The hub's share of floating texts, effects and harvest pops.
#include "engine/core/fields.h"

class GameManagerControll;

class HubFeedback {
public:
protected:
    void feedbackFields(eng::FieldVisitor&) {}
};
