#pragma once
// Where an object sits in the world as far as 2D shapes care: position, rotation and lossy scale.
// Composing scale and rotation this way ignores the skew a rotated child of a non-uniformly
// scaled parent would get; colliders never need that.
#include <cmath>

#include "engine/core/math.h"

namespace eng {

class GameObject;

struct Pose2D {
    Vec2 position;
    float z = 0;
    float cos = 1, sin = 0;
    Vec2 scale{1, 1};
    float scaleZ = 1;

    Vec2 apply(Vec2 local) const {
        float x = local.x * scale.x, y = local.y * scale.y;
        return {position.x + cos * x - sin * y, position.y + sin * x + cos * y};
    }
    bool rotated() const { return sin != 0.0f; }
    bool operator==(const Pose2D&) const = default;
};

Pose2D worldPose(const GameObject& object);

}  // namespace eng
