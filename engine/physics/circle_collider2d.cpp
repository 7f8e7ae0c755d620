/*
 * Builds a circle collider's world shape; mirrored scales count by magnitude, so scale (-3, 2)
 * triples the radius.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CircleCollider2D::buildShape(const Pose2D& pose, Shape2D& out) const {
    float scale = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    out.setCircle(pose.apply(offset), radius * scale);
}

}  // namespace eng
