#pragma once
// The hub's share of the harvesting and tree tools.
#include "engine/core/fields.h"

class GameManagerControll;

class HubFarmTools {
public:
protected:
    void farmToolsFields(eng::FieldVisitor&) {}
};
