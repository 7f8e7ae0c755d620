/*
 * Passes a request to reload the orders board on to its controller, and logs an error when none is
 * set.
 */
#include "game/production/hub_orders.h"

#include "engine/services/log.h"
#include "game/production/order_controller.h"

void HubOrders::ordersFields(eng::FieldVisitor& v) {
    v("orderController", orderController);
}

void HubOrders::loadOrders() {
    if (OrderController* board = orderController.get())
        board->load();
    else
        eng::Log::error("orders board: the hub has no orderController");
}
