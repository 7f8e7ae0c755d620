#pragma once
// The hub's share of the well tapped last. The well is not built yet: its members log once.
#include "engine/core/fields.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_share.h"

class HubWell : public HubShare, public WellCalls {
  public:
    void buyKcptTappedWell() override;
    void speedTimeTappedWell() override;

    // The share's fields, listed by the hub's fields().
    void wellFields(eng::FieldVisitor& v);
};
