/*
 * Passes a tab request to the ShopController on the dialog, if it has one.
 */
#include "game/layout/hub_shop.h"

#include "game/layout/shop_controller.h"

void HubShop::shopFields(eng::FieldVisitor&) {}

void HubShop::openShopTab(eng::GameObject& dialogShop, int tab) {
    if (auto* shop = dialogShop.getComponent<ShopController>()) shop->btnTabClick(tab);
}
