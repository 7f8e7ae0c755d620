#pragma once
// The hub's share of the seed bars.
#include "engine/core/fields.h"

class GameManagerControll;

class HubSeedBar {
public:
protected:
    void seedBarFields(eng::FieldVisitor&) {}
};
