#pragma once
// The hub's share of plot lists, locked plots and land levels.
#include "engine/core/fields.h"

class GameManagerControll;

class HubLand {
public:
protected:
    void landFields(eng::FieldVisitor&) {}
};
