#pragma once
// Where a screen control is in the world: the world point under the centre of its rectangle
// (through its world's camera). Objects without a rectangle answer their own position.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"

inline eng::Vec3 worldPointOf(const eng::GameObject& object) {
    const auto* rect = object.getComponent<eng::UIRect>();
    if (!rect) return object.transform().position();
    const eng::Rect r = rect->screenRect();
    return eng::Camera::of(*object.world()).screenToWorld({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0});
}
