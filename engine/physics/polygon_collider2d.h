#pragma once
#include <vector>

#include "engine/physics/collider2d.h"

namespace eng {

// A simple polygon, convex or not, in the object's local frame.
class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
  public:
    static constexpr const char* kTypeName = "PolygonCollider2D";
    // Corners as x, y pairs in order ([x0, y0, x1, y1, ...]); content sets them as a flat list.
    std::vector<float> points;

    PolygonCollider2D() = default;
    PolygonCollider2D(const PolygonCollider2D& o) : ComponentT(o), points(o.points) {}

    void setPoints(const std::vector<Vec2>& corners);
    std::vector<Vec2> corners() const;

    void fields(FieldVisitor& v) override {
        Collider2D::fields(v);
        v("points", points);
    }
    void buildShape(const Pose2D& pose, Shape2D& out) const override;
    void shapeInputs(std::vector<float>& out) const override {
        Collider2D::shapeInputs(out);
        out.insert(out.end(), points.begin(), points.end());
    }

  private:
    // Convex split of the local polygon, redone only when the points change.
    mutable std::vector<float> splitFrom_;
    mutable std::vector<Vec2> localPieces_;
    mutable std::vector<std::uint32_t> localEnds_;
};

}  // namespace eng
