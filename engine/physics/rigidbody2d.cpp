/*
 * Registers the body with its world's Physics2D on enable and takes it out on disable or
 * destruction.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace eng {

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->remove(*this);
}

void Rigidbody2D::onEnable() {
    if (!physics_) world().require<Physics2D>().add(*this);
}

void Rigidbody2D::onDisable() {
    if (physics_) physics_->remove(*this);
}

}  // namespace eng
