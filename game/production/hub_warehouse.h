#pragma once
// The hub's share of the warehouse: the warehouse building's "goods arrived" animation.
#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/core/hub/area_calls.h"

class HubWarehouse : public WarehouseCalls {
  public:
    static constexpr const char* kArrivedTrigger = "addsp";

    // The warehouse building's animator.
    eng::CompRef<eng::Animator> animNhakho;

    // Bounces the warehouse building; called when a harvested item's icon lands.
    void playAnimNhakho() override;

  protected:
    void warehouseFields(eng::FieldVisitor& v) { v("animNhakho", animNhakho); }
};
