#pragma once
// The hub's share of the shop: what other areas ask of the shop dialog.
#include "engine/core/fields.h"
#include "game/core/hub/area_calls.h"

class HubShop : public ShopCalls {
  public:
    // Switches the shop dialog to a tab (the shop's btnTabClick).
    void openShopTab(eng::GameObject& dialogShop, int tab) override;

  protected:
    void shopFields(eng::FieldVisitor& v);
};
