/*
 * Hands out the Camera held in the world's own state.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"

namespace eng {

Camera& Camera::of(World& world) {
    return world.state<Camera>();
}

}  // namespace eng
