#pragma once
// A kinematic body: it moves only when its transform is moved and feels no forces. Its only
// job is to make the colliders on its object and below report overlaps; colliders without a
// body never report each other.
#include "engine/core/component.h"

namespace eng {

class Physics2D;

class Rigidbody2D : public ComponentT<Rigidbody2D> {
  public:
    static constexpr const char* kTypeName = "Rigidbody2D";

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o) : ComponentT(o) {}
    ~Rigidbody2D() override;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;
};

}  // namespace eng
