#pragma once
// The hub's share of the map: the piece of debris selected last, which the buy-tool dialog
// clears.
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/core/hub/area_calls.h"

class MouseDownRac;

class HubMap : public DebrisCalls {
  public:
    static constexpr int kClearingPrice = 1;

    eng::CompRef<MouseDownRac> mouseDownRac;

    void clearSelectedDebris() override;

  protected:
    void mapFields(eng::FieldVisitor& v);
};
