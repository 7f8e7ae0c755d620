#include "game/production/hub_orders.h"

void HubOrders::ordersFields(eng::FieldVisitor&) {}

void HubOrders::loadOrders() {
    notBuiltYet(world(), "loadOrders", "orders board");
}
