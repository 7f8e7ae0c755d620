#pragma once
// The hub's share of the warehouse: the warehouse building's "goods arrived" animation.
#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_share.h"

class HubWarehouse : public HubShare, public WarehouseCalls {
  public:
    static constexpr const char* kArrivedTrigger = "addsp";

    // The warehouse building's animator.
    eng::CompRef<eng::Animator> animNhakho;

    // Bounces the warehouse building; called when a harvested item's icon lands.
    void playAnimNhakho() override;

    // The share's fields, listed by the hub's fields().
    void warehouseFields(eng::FieldVisitor& v) { v("animNhakho", animNhakho); }
};
