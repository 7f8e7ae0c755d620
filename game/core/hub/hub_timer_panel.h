#pragma once
// The hub's share of the floating timer panel and the selection slots it acts on.
#include "engine/core/fields.h"

class GameManagerControll;

class HubTimerPanel {
public:
protected:
    void timerPanelFields(eng::FieldVisitor&) {}
};
