#pragma once
// A marker on the ground layer of the background; it has no behaviour of its own.
#include "engine/core/component.h"

class GroundAuto : public eng::ComponentT<GroundAuto> {
  public:
    static constexpr const char* kTypeName = "GroundAuto";
};
