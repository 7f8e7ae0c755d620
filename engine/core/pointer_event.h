#pragma once
#include "engine/core/math.h"

namespace eng {

// A pointer event delivered to an object's components: positions in screen pixels and world units.
struct PointerEvent {
    Vec2 screen;
    Vec3 world;
    Vec2 deltaScreen;
};

}  // namespace eng
