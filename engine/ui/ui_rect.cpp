/*
 * Works out where a control lies by resolving anchors, pivot and scale from the canvas down.
 * layoutOf climbs to the canvas and applies layoutChild on the way back; screenRect and size build
 * on it.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace eng {

Rect UINode::screenRect() const {
    Vec2 a = frame.toScreen(min), b = frame.toScreen(min + size);
    // The frame may flip an axis, which swaps the corners, so the smaller coordinate and the
    // absolute difference are used.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void UIRect::fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
}

Rect UIRect::screenRect() const {
    UINode node;
    return layoutOf(gameObject(), node) ? node.screenRect() : Rect{};
}

Vec2 UIRect::size() const {
    UINode node;
    if (layoutOf(gameObject(), node)) return node.size;
    return sizeDelta;
}

void UIRect::setSize(Vec2 wanted) {
    Vec2 current = size();
    // Changes sizeDelta by the difference because the anchors' span is part of the size. At 400 of
    // span and a delta of -20 the width is 380; asking for 100 makes the delta -300.
    sizeDelta = sizeDelta + (wanted - current);
}

UINode layoutChild(const UINode& parent, const GameObject& child) {
    const UIRect* r = child.getComponent<UIRect>();
    // Without a UIRect the child takes over the parent's node as it is, its own scale ignored.
    if (!r) return parent;
    Vec2 aMin{parent.min.x + parent.size.x * r->anchorMin.x,
              parent.min.y + parent.size.y * r->anchorMin.y};
    Vec2 aMax{parent.min.x + parent.size.x * r->anchorMax.x,
              parent.min.y + parent.size.y * r->anchorMax.y};
    Vec2 span = aMax - aMin;
    Vec2 size = span + r->sizeDelta;
    Vec2 pivotAt{aMin.x + span.x * r->pivot.x + r->anchoredPosition.x,
                 aMin.y + span.y * r->pivot.y + r->anchoredPosition.y};
    const Vec3& ls = child.transform().localScale.get();
    UINode node;
    node.frame.scale = {parent.frame.scale.x * ls.x, parent.frame.scale.y * ls.y};
    node.frame.offset = parent.frame.toScreen(pivotAt);
    // The frame's origin sits on the pivot, so scaling happens around it: width 100 with pivot 0.5
    // starts at -50.
    node.min = {-size.x * r->pivot.x, -size.y * r->pivot.y};
    node.size = size;
    return node;
}

bool layoutOf(const GameObject& object, UINode& out, Canvas** canvas) {
    // The parent is tried first, so the outermost canvas is the root and a nested one is laid out
    // as an ordinary child.
    if (const GameObject* parent = object.parent(); parent && layoutOf(*parent, out, canvas)) {
        out = layoutChild(out, object);
        return true;
    }
    if (Canvas* c = object.getComponent<Canvas>()) {
        out = c->rootNode();
        if (canvas) *canvas = c;
        return true;
    }
    return false;
}

}  // namespace eng
