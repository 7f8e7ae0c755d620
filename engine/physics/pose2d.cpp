/*
 * Folds an object's local transform into those of its ancestors, recursing up to the root, to get
 * its pose in the world.
 */
#include "engine/physics/pose2d.h"

#include "engine/core/game_object.h"

namespace eng {

Pose2D worldPose(const GameObject& object) {
    const Transform& t = object.transform();
    float radians = t.localRotation * 3.14159265358979f / 180.0f;
    Pose2D local;
    local.position = t.localPosition.get().xy();
    local.z = t.localPosition.get().z;
    // Unrotated objects skip the trigonometry, and sin is exactly 0, which is what rotated()
    // tests.
    local.cos = t.localRotation == 0.0f ? 1.0f : std::cos(radians);
    local.sin = t.localRotation == 0.0f ? 0.0f : std::sin(radians);
    local.scale = {t.localScale.get().x, t.localScale.get().y};
    local.scaleZ = t.localScale.get().z;
    const GameObject* parent = object.parent();
    if (!parent) return local;

    Pose2D p = worldPose(*parent);
    Pose2D out;
    out.position = p.apply(local.position);
    out.z = p.z + local.z * p.scaleZ;
    // Angle-sum formulas: a parent and a child each turned 90 degrees give cos -1, sin 0.
    out.cos = p.cos * local.cos - p.sin * local.sin;
    out.sin = p.sin * local.cos + p.cos * local.sin;
    out.scale = {p.scale.x * local.scale.x, p.scale.y * local.scale.y};
    out.scaleZ = p.scaleZ * local.scaleZ;
    return out;
}

}  // namespace eng
