/*
 * Connects a collider to its world's Physics2D; physics_ is null while unregistered, so a repeated
 * enable or disable does nothing.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace eng {

Collider2D::~Collider2D() {
    // The derived part is already gone here, so the collider leaves without exit callbacks.
    if (physics_) physics_->remove(*this, false);
}

void Collider2D::onEnable() {
    if (!physics_) world().require<Physics2D>().add(*this);
}

void Collider2D::onDisable() {
    if (physics_) physics_->remove(*this);
}

void Collider2D::shapeChanged() {
    if (physics_) physics_->shapeChanged(*this);
}

Shape2D Collider2D::worldShape() const {
    Shape2D s;
    buildShape(worldPose(gameObject()), s);
    return s;
}

}  // namespace eng
