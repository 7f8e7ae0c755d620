/*
 * Stores a polygon as a flat x, y list and builds its world shape from convex pieces, which are
 * cached in local space.
 */
#include "engine/physics/polygon_collider2d.h"

namespace eng {

void PolygonCollider2D::setPoints(const std::vector<Vec2>& cs) {
    points.clear();
    for (Vec2 c : cs) {
        points.push_back(c.x);
        points.push_back(c.y);
    }
    shapeChanged();
}

// An unpaired last value is ignored: five floats give two corners.
std::vector<Vec2> PolygonCollider2D::corners() const {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        out.push_back({points[i], points[i + 1]});
    return out;
}

void PolygonCollider2D::buildShape(const Pose2D& pose, Shape2D& out) const {
    // Splitting is repeated only when the points differ from those last split; pose and offset are
    // applied afterwards, so moving the object reuses the pieces.
    if (splitFrom_ != points || (localEnds_.empty() && !points.empty())) {
        splitFrom_ = points;
        convexPieces(corners(), localPieces_, localEnds_);
    }
    out.points.resize(localPieces_.size());
    for (std::size_t i = 0; i < localPieces_.size(); ++i)
        out.points[i] = pose.apply(localPieces_[i] + offset);
    out.pieceEnds = localEnds_;
    out.finishPolygon(false);
}

}  // namespace eng
