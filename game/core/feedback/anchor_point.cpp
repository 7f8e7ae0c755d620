/*
 * Finds an anchor's world position from its laid-out screen rectangle when it is on a screen
 * canvas, and from its transform otherwise.
 */
#include "game/core/feedback/anchor_point.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

eng::Vec3 anchorWorldPoint(const eng::GameObject& anchor) {
    eng::UINode node;
    eng::Canvas* canvas = nullptr;
    if (anchor.getComponent<eng::UIRect>() && eng::layoutOf(anchor, node, &canvas) && canvas &&
        !canvas->worldSpace()) {
        const eng::Rect r = node.screenRect();
        // Converts the rectangle's centre: x 100 with width 40 gives 120.
        return eng::Camera::of(*anchor.world())
            .screenToWorld({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0});
    }
    return anchor.transform().position();
}
