/*
 * Moves a content rectangle behind a viewport by changing its anchoredPosition. Positions, extents
 * and limits derive from geometry, which measures both rectangles afresh in the units of the
 * content's parent, so no layout is cached. A drag runs through beginDrag, drag and endDrag, while
 * tick, called once a frame, measures the drag's speed, glides after release and reports position
 * changes.
 */
#include "engine/ui/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace eng {

namespace {
// The frame may flip an axis between screen and local space, so opposite corners can swap; taking
// the minimum and the absolute difference keeps the size positive.
Rect toLocalRect(const UIFrame& frame, const Rect& screen) {
    Vec2 a = frame.toLocal({screen.x, screen.y});
    Vec2 b = frame.toLocal({screen.x + screen.w, screen.y + screen.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
// Normalized position along one axis from the content's and the view's minimum and size.
float normalizedAxis(float contentMin, float contentSize, float viewMin, float viewSize) {
    // Content 1000 wide at -200 behind a view 400 wide at 0 gives 200 / 600, about 0.33. Content
    // that fits has no range and reads as 0, which also avoids dividing by zero.
    float range = contentSize - viewSize;
    return range > 0 ? (viewMin - contentMin) / range : 0.0f;
}
}  // namespace

UIScrollView::~UIScrollView() {
    Registry<UIScrollView>::leave(this);
}

void UIScrollView::fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("velocity", velocity);
}

void UIScrollView::onEnable() {
    Registry<UIScrollView>::join(world(), this);
}
void UIScrollView::onDisable() {
    Registry<UIScrollView>::leave(this);
    // A drag cut off here does not resume on re-enabling; drag ignores moves until the next
    // beginDrag.
    dragging_ = false;
}

Rect UIScrollView::viewportScreenRect() const {
    if (const UIRect* v = viewport.get()) return v->screenRect();
    UINode node;
    return layoutOf(gameObject(), node) ? node.screenRect() : Rect{};
}

// Fills g and returns true only when the content has a parent that lies in a canvas tree. On false
// g is partly filled, so callers must not read it.
bool UIScrollView::geometry(Geometry& g) const {
    g.content = content.get();
    if (!g.content) return false;
    const GameObject* parent = g.content->gameObject().parent();
    UINode parentNode, contentNode;
    if (!parent || !layoutOf(*parent, parentNode)) return false;
    contentNode = layoutChild(parentNode, g.content->gameObject());
    g.parentFrame = parentNode.frame;
    g.contentLocal = toLocalRect(g.parentFrame, contentNode.screenRect());
    g.viewLocal = toLocalRect(g.parentFrame, viewportScreenRect());
    return true;
}

UIScrollView::Extent UIScrollView::extent() const {
    Geometry g;
    if (!geometry(g)) return {};
    return {{g.viewLocal.w, g.viewLocal.h}, {g.contentLocal.w, g.contentLocal.h}};
}

Vec2 UIScrollView::normalizedPosition() const {
    Geometry g;
    if (!geometry(g)) return {};
    return {normalizedAxis(g.contentLocal.x, g.contentLocal.w, g.viewLocal.x, g.viewLocal.w),
            normalizedAxis(g.contentLocal.y, g.contentLocal.h, g.viewLocal.y, g.viewLocal.h)};
}

void UIScrollView::setNormalizedPosition(Vec2 p) {
    Geometry g;
    if (!geometry(g)) return;
    float rangeX = g.contentLocal.w - g.viewLocal.w, rangeY = g.contentLocal.h - g.viewLocal.h;
    if (rangeX > 0) {
        // Works out where the content's minimum should be and adds the difference, so the result
        // does not depend on anchors or pivot. With the view at 0, a range of 600 and p 0.5,
        // wanted is -300; content at -200 shifts by -100.
        float wanted = g.viewLocal.x - std::clamp(p.x, 0.0f, 1.0f) * rangeX;
        g.content->anchoredPosition.x += wanted - g.contentLocal.x;
    }
    if (rangeY > 0) {
        float wanted = g.viewLocal.y - std::clamp(p.y, 0.0f, 1.0f) * rangeY;
        g.content->anchoredPosition.y += wanted - g.contentLocal.y;
    }
}

void UIScrollView::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}

void UIScrollView::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void UIScrollView::clampContent() {
    Geometry g;
    if (!geometry(g)) return;
    Vec2 n{normalizedAxis(g.contentLocal.x, g.contentLocal.w, g.viewLocal.x, g.viewLocal.w),
           normalizedAxis(g.contentLocal.y, g.contentLocal.h, g.viewLocal.y, g.viewLocal.h)};
    Vec2 clamped{std::clamp(n.x, 0.0f, 1.0f), std::clamp(n.y, 0.0f, 1.0f)};
    // Speed is dropped on the axis that overshot, so a glide that hits an end stops there while
    // the other axis goes on.
    if (clamped.x != n.x) velocity.x = 0;
    if (clamped.y != n.y) velocity.y = 0;
    if (!(clamped == n)) setNormalizedPosition(clamped);
}

void UIScrollView::moveContent(Vec2 delta) {
    UIRect* c = content.get();
    if (!c) return;
    if (horizontal) c->anchoredPosition.x += delta.x;
    if (vertical) c->anchoredPosition.y += delta.y;
    clampContent();
}

void UIScrollView::beginDrag(const PointerEvent& e) {
    Geometry g;
    if (!isActiveAndEnabled() || !geometry(g)) return;
    dragging_ = true;
    velocity = {};
    pointerStart_ = g.parentFrame.toLocal(e.screen);
    contentStart_ = g.content->anchoredPosition;
    lastContentPos_ = contentStart_;
}

void UIScrollView::drag(const PointerEvent& e) {
    Geometry g;
    if (!dragging_ || !geometry(g)) return;
    // Measured from the start of the drag rather than the last move, so clamping does not build up
    // an offset: after pulling past an end, the pointer must come back the same distance before
    // the content follows.
    Vec2 delta = g.parentFrame.toLocal(e.screen) - pointerStart_;
    Vec2 target{horizontal ? contentStart_.x + delta.x : g.content->anchoredPosition.x,
                vertical ? contentStart_.y + delta.y : g.content->anchoredPosition.y};
    g.content->anchoredPosition = target;
    clampContent();
}

void UIScrollView::endDrag(const PointerEvent&) {
    dragging_ = false;
}

void UIScrollView::tick(float dt) {
    UIRect* c = content.get();
    if (!c || dt <= 0) return;
    if (dragging_) {
        // Smoothed velocity of the dragged content, kept as inertia on release.
        Vec2 now = c->anchoredPosition;
        Vec2 instant = (now - lastContentPos_) * (1.0f / dt);
        // Blends in a sixth of the new speed at 60 frames a second, and all of it once a frame
        // lasts 0.1 seconds, so one uneven frame does not decide the glide.
        float k = std::min(dt * 10.0f, 1.0f);
        velocity = velocity + (instant - velocity) * k;
        if (!inertia) velocity = {};
        lastContentPos_ = now;
    } else if (velocity.x != 0 || velocity.y != 0) {
        if (!horizontal) velocity.x = 0;
        if (!vertical) velocity.y = 0;
        moveContent(velocity * dt);
        // Raising the rate to dt makes the slowdown independent of frame rate: 0.135 keeps about
        // 37% after half a second, however many frames that took.
        float keep = inertia ? std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt) : 0.0f;
        velocity = velocity * keep;
        // The decay alone approaches zero without reaching it, so speeds under one unit a second
        // are cut off.
        if (std::fabs(velocity.x) < 1) velocity.x = 0;
        if (std::fabs(velocity.y) < 1) velocity.y = 0;
    }
    if (!onValueChanged.empty()) {
        Vec2 n = normalizedPosition();
        if (!(n == lastNotified_)) {
            // The huge negative start value marks that no position was recorded yet; the first one
            // becomes the baseline without a notification.
            bool first = lastNotified_.x < -1e29f;
            lastNotified_ = n;
            if (!first) onValueChanged.invoke(n);
        }
    }
}

}  // namespace eng
