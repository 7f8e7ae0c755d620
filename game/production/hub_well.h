#pragma once
// The hub's share of the well tapped last. The well is not built yet: its members log once.
#include "engine/core/fields.h"
#include "game/core/hub/area_calls.h"

class HubWell : public WellCalls {
  public:
    void buyKcptTappedWell() override;
    void speedTimeTappedWell() override;

  protected:
    void wellFields(eng::FieldVisitor& v);
};
