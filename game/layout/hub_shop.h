#pragma once
// The hub's share of the shop: what other areas ask of the shop dialog.
#include "engine/core/fields.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_share.h"

class HubShop : public HubShare, public ShopCalls {
  public:
    // Switches the shop dialog to a tab (the shop's btnTabClick).
    void openShopTab(eng::GameObject& dialogShop, int tab) override;

    // The share's fields, listed by the hub's fields().
    void shopFields(eng::FieldVisitor& v);
};
