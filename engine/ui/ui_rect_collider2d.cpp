/*
 * Lets physics shapes cover a screen control. Both overrides start from worldRect, which takes the
 * UIRect's screen rectangle through the camera into world units; without a UIRect it yields an
 * empty rectangle.
 */
#include "engine/ui/ui_rect_collider2d.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"

namespace eng {

Rect UIRectCollider2D::worldRect() const {
    const auto* rect = gameObject().getComponent<UIRect>();
    if (!rect) return {};
    Rect s = rect->screenRect();
    const Camera& camera = Camera::of(world());
    // Screen y grows downwards here, so the bottom edge is y + h.
    Vec3 a = camera.screenToWorld({s.x, s.y + s.h, 0});  // bottom-left
    Vec3 b = camera.screenToWorld({s.x + s.w, s.y, 0});  // top-right
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void UIRectCollider2D::buildShape(const Pose2D&, Shape2D& out) const {
    Rect r = worldRect();
    out.points.resize(4);
    out.points[0] = {r.x, r.y};
    out.points[1] = {r.x + r.w, r.y};
    out.points[2] = {r.x + r.w, r.y + r.h};
    out.points[3] = {r.x, r.y + r.h};
    out.pieceEnds.assign(1, 4);
    out.finishPolygon(true);
}

void UIRectCollider2D::shapeInputs(std::vector<float>& out) const {
    Rect r = worldRect();
    out.insert(out.end(), {r.x, r.y, r.w, r.h});
}

}  // namespace eng
