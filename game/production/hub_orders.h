#pragma once
// The hub's share of the orders board. The board is not built yet: its members log once.
#include "engine/core/fields.h"
#include "game/core/hub/area_calls.h"

class HubOrders : public OrderCalls {
  public:
    // Reloads the board (the board's load).
    void loadOrders() override;

  protected:
    void ordersFields(eng::FieldVisitor& v);
};
