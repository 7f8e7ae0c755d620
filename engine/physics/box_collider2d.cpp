/*
 * Turns a box collider's offset and size into four posed corners forming a single convex piece.
 */
#include "engine/physics/box_collider2d.h"

namespace eng {

void BoxCollider2D::buildShape(const Pose2D& pose, Shape2D& out) const {
    Vec2 h{size.x * 0.5f, size.y * 0.5f};
    out.points.resize(4);
    // Size (2, 1) without offset starts at local (-1, -0.5).
    out.points[0] = pose.apply({offset.x - h.x, offset.y - h.y});
    out.points[1] = pose.apply({offset.x + h.x, offset.y - h.y});
    out.points[2] = pose.apply({offset.x + h.x, offset.y + h.y});
    out.points[3] = pose.apply({offset.x - h.x, offset.y + h.y});
    out.pieceEnds.assign(1, 4);
    out.finishPolygon(!pose.rotated());
}

}  // namespace eng
