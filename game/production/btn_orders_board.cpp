/*
 * Passes a click on the object's own UIButton to the orders board, reached through the farm's
 * orders entry at click time. Without a button, an orders entry or a board, nothing happens.
 */
#include "game/production/btn_orders_board.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/production/hub_orders.h"
#include "game/production/order_controller.h"

VELMORA_GAME_COMPONENT(BtnOrdersBoard)

void BtnOrdersBoard::awake() {
    if (auto* button = gameObject().getComponent<eng::UIButton>())
        button->onClick.add(this, &BtnOrdersBoard::onClick);
}

void BtnOrdersBoard::onClick() {
    if (HubOrders* orders = ::farm(world()).orders)
        if (OrderController* board = orders->orderController.get()) board->btnHudOrdersClick();
}
