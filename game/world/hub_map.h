#pragma once
// The hub's share of the map areas and their debris. The map is not built yet: its members log
// once.
#include "engine/core/fields.h"
#include "game/core/hub/area_calls.h"

class HubMap : public DebrisCalls {
  public:
    void clearSelectedDebris() override;

  protected:
    void mapFields(eng::FieldVisitor& v);
};
