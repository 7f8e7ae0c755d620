#pragma once
// The hub's share of the orders board. The board is not built yet: its members log once.
#include "engine/core/fields.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_share.h"

class HubOrders : public HubShare, public OrderCalls {
  public:
    // Reloads the board (the board's load).
    void loadOrders() override;

    // The share's fields, listed by the hub's fields().
    void ordersFields(eng::FieldVisitor& v);
};
