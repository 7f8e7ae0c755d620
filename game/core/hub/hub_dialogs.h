#pragma once
// The hub's share of dialogs, the dialog registry and the main buttons' slide.
#include "engine/core/fields.h"

class GameManagerControll;

class HubDialogs {
public:
protected:
    void dialogFields(eng::FieldVisitor&) {}
};
