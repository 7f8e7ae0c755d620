#pragma once
#include "engine/physics/collider2d.h"

namespace eng {

// A circle; a non-uniform scale stretches its radius by the larger axis.
class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
  public:
    static constexpr const char* kTypeName = "CircleCollider2D";
    float radius = 0.5f;

    void fields(FieldVisitor& v) override {
        Collider2D::fields(v);
        v("radius", radius);
    }
    void buildShape(const Pose2D& pose, Shape2D& out) const override;
    void shapeInputs(std::vector<float>& out) const override {
        Collider2D::shapeInputs(out);
        out.push_back(radius);
    }
};

}  // namespace eng
