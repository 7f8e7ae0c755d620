#pragma once
// The hub's share of the map: the piece of debris selected last, which the buy-tool dialog
// clears.
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_share.h"

class MouseDownRac;

class HubMap : public HubShare, public DebrisCalls {
  public:
    static constexpr int kClearingPrice = 1;

    eng::CompRef<MouseDownRac> mouseDownRac;

    void clearSelectedDebris() override;

    // The share's fields, listed by the hub's fields().
    void mapFields(eng::FieldVisitor& v);
};
