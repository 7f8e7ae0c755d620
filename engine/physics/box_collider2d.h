#pragma once
#include "engine/physics/collider2d.h"

namespace eng {

// An axis-aligned box in the object's local frame; it turns and scales with the object.
class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
  public:
    static constexpr const char* kTypeName = "BoxCollider2D";
    Vec2 size{1, 1};

    void fields(FieldVisitor& v) override {
        Collider2D::fields(v);
        v("size", size);
    }
    void buildShape(const Pose2D& pose, Shape2D& out) const override;
    void shapeInputs(std::vector<float>& out) const override {
        Collider2D::shapeInputs(out);
        out.push_back(size.x);
        out.push_back(size.y);
    }
};

}  // namespace eng
