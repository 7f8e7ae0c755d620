#pragma once
// The hub's share of the orders board: the board's controller, which a tap on the board on the
// farm reloads before the board's dialog opens.
#include "engine/core/fields.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_share.h"

class OrderController;

class HubOrders : public HubShare, public OrderCalls {
  public:
    eng::CompRef<OrderController> orderController;

    // Reloads the board (the board's load).
    void loadOrders() override;

    // The share's fields, listed by the hub's fields().
    void ordersFields(eng::FieldVisitor& v);
};
