#pragma once
// Base of the 2D colliders. A collider takes part in physics while it is enabled and its object
// is active: it registers with the world's Physics2D on enable and leaves on disable (which also
// runs when its object is deactivated or destroyed). Its layer is its object's layer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/pose2d.h"
#include "engine/physics/shape2d.h"

namespace eng {

class Physics2D;

class Collider2D : public Component {
  public:
    Vec2 offset;  // from the object's origin, in its local units

    Collider2D() { addRole(kColliderRole); }
    Collider2D(const Collider2D& other) : Component(other), offset(other.offset) {}
    ~Collider2D() override;

    void fields(FieldVisitor& v) override { v("offset", offset); }
    void onEnable() override;
    void onDisable() override;

    // The shape in world units for the given pose of the object.
    virtual void buildShape(const Pose2D& pose, Shape2D& out) const = 0;
    // Appends every field buildShape reads, so an unchanged collider that has not moved can
    // keep its shape from the last step.
    virtual void shapeInputs(std::vector<float>& out) const {
        out.push_back(offset.x);
        out.push_back(offset.y);
    }
    Shape2D worldShape() const;
    // False for a collider whose shape follows more than its object's transform (a screen
    // control's box): physics then reads it at every step.
    virtual bool followsTransform() const { return true; }
    // Tells physics a shape field changed on a collider that did not move.
    void shapeChanged();

    const std::string& layer() const { return gameObject().layer; }
    // True while the physics system counts this collider.
    bool registered() const { return physics_ != nullptr; }

  private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint64_t serial_ = 0;  // registration order; a fresh one each time it registers
};

}  // namespace eng
