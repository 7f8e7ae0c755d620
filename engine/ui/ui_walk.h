#pragma once
// Walks a canvas tree in draw order (a parent before its children, children in index order),
// carrying the group state down and the clip rectangle of enclosing scroll views.
// Visitor: void visit(const UIVisit&); void clipChanged(const Rect* clip).
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"

namespace eng {

struct UIVisit {
    GameObject& object;
    const UINode& node;
    Rect rect;  // screen pixels
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    const Rect* clip;  // null: not clipped
};

inline Rect intersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace detail {
template <class Visitor>
void walkUINode(GameObject& object, const UINode& node, float alpha, bool interactable, bool blocks,
                const Rect* clip, Visitor& visitor) {
    if (!object.activeSelf()) return;
    if (const CanvasGroup* g = object.getComponent<CanvasGroup>(); g && g->enabled()) {
        alpha *= g->alpha;
        interactable = interactable && g->interactable;
        blocks = blocks && g->blocksRaycasts;
    }
    visitor.visit(UIVisit{object, node, node.screenRect(), alpha, interactable, blocks, clip});
    if (object.childCount() == 0) return;
    Rect inner;
    const Rect* childClip = clip;
    if (const UIScrollView* sv = object.getComponent<UIScrollView>(); sv && sv->enabled()) {
        Rect view = sv->viewportScreenRect();
        inner = clip ? intersectRects(*clip, view) : view;
        childClip = &inner;
        visitor.clipChanged(childClip);
    }
    for (const auto& child : object.children())
        walkUINode(*child, layoutChild(node, *child), alpha, interactable, blocks, childClip,
                   visitor);
    if (childClip != clip) visitor.clipChanged(clip);
}
}  // namespace detail

template <class Visitor>
void walkCanvas(Canvas& canvas, Visitor& visitor) {
    detail::walkUINode(canvas.gameObject(), canvas.rootNode(), 1.0f, true, true, nullptr, visitor);
}

}  // namespace eng
