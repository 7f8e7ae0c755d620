#pragma once
// The main camera: orthographic, looking down -z at the x-y plane. Screen pixels have their
// origin at the top-left corner, y down; world y goes up.
#include "engine/core/math.h"

namespace eng {

class World;

class Camera {
  public:
    Vec3 position{0, 0, -10};
    float orthographicSize = 5.0f;  // half the visible height in world units
    int screenWidth = 1280;
    int screenHeight = 720;

    float aspect() const {
        return screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.0f;
    }
    float pixelsPerUnit() const {
        return orthographicSize > 0 ? screenHeight / (2.0f * orthographicSize) : 1.0f;
    }
    Vec3 screenToWorld(Vec3 screen) const {
        float ppu = pixelsPerUnit();
        return {position.x + (screen.x - screenWidth * 0.5f) / ppu,
                position.y - (screen.y - screenHeight * 0.5f) / ppu, 0.0f};
    }
    Vec3 worldToScreen(Vec3 world) const {
        float ppu = pixelsPerUnit();
        return {(world.x - position.x) * ppu + screenWidth * 0.5f,
                screenHeight * 0.5f - (world.y - position.y) * ppu, world.z - position.z};
    }
    Rect worldView() const {
        float h = orthographicSize, w = orthographicSize * aspect();
        return {position.x - w, position.y - h, 2 * w, 2 * h};
    }

    // The camera the world draws with; each world has its own.
    static Camera& of(World& world);
};

}  // namespace eng
