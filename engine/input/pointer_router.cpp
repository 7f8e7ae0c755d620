/*
 * Carries one press from pointer down to pointer up. The press picks the receiver, either the
 * screen layer or a world object held as a Ref, and moves and the release follow that choice
 * without picking again. World objects get their events through deliver(), which calls each live,
 * enabled component.
 */
#include "engine/input/pointer_router.h"

#include "engine/core/world.h"
#include "engine/input/screen_layer.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"

namespace eng {

namespace {
PointerEvent eventAt(World& world, Vec2 screen, Vec2 delta) {
    return PointerEvent{screen, Camera::of(world).screenToWorld({screen.x, screen.y, 0}), delta};
}
}  // namespace

// With the camera at z -10, colliders at z 0 and 5 have depths 10 and 15, so the first wins; a
// later one at z 0 replaces it through the <= test.
GameObject* PointerRouter::pick(Physics2D& physics, Vec2 world, float cameraZ) {
    GameObject* best = nullptr;
    float bestDepth = 0;
    for (Collider2D* c : physics.overlapPoint(world)) {
        if (c->layer() == "Ignore Raycast") continue;
        float depth = c->transform().position().z - cameraZ;
        if (depth < 0) continue;  // behind the camera
        if (!best || depth <= bestDepth) {
            best = &c->gameObject();
            bestDepth = depth;
        }
    }
    return best;
}

// Looks up the target and its component list afresh on every pass, because a callback may destroy
// or deactivate the object or change its components.
template <class F>
void PointerRouter::deliver(F&& call) {
    for (std::size_t i = 0;; ++i) {
        GameObject* o = target_.get();
        if (!o || o->isDestroying() || !o->activeInHierarchy()) return;
        if (i >= o->components().size()) return;
        Component* c = o->components()[i].get();
        if (c->life()->alive && c->enabled()) call(*c);
    }
}

void PointerRouter::press(Vec2 screen, World& world) {
    pressAt_ = last_ = screen;
    dragging_ = false;
    target_.reset();
    ScreenLayer* layer = screenLayer(world);
    // Kept for overScreen(), so objects asking during this press need no second hit test.
    overScreen_ = layer && layer->pointerPressed(screen);
    if (*overScreen_) {
        capture_ = Capture::Screen;
        return;
    }
    capture_ = Capture::World;
    Physics2D* physics = world.find<Physics2D>();
    if (!physics) return;
    PointerEvent e = eventAt(world, screen, {});
    target_.reset(pick(*physics, e.world.xy(), Camera::of(world).position.z));
    deliver([&](Component& c) { c.onPointerDown(e); });
}

void PointerRouter::move(Vec2 screen, World& world) {
    Vec2 delta = screen - last_;
    last_ = screen;
    if (capture_ == Capture::Screen) {
        if (ScreenLayer* layer = screenLayer(world)) layer->pointerMoved(screen);
        return;
    }
    if (capture_ != Capture::World || !target_) return;
    PointerEvent e = eventAt(world, screen, delta);
    // From a press at (100, 100), a move to (106, 108) travels exactly 10 pixels and starts the
    // drag. Shorter moves still deliver onPointerDrag, without onBeginDrag.
    if (!dragging_ && (screen - pressAt_).length() >= kDragThreshold) {
        dragging_ = true;
        deliver([&](Component& c) { c.onBeginDrag(e); });
    }
    deliver([&](Component& c) { c.onPointerDrag(e); });
}

void PointerRouter::release(Vec2 screen, World& world) {
    Vec2 delta = screen - last_;
    last_ = screen;
    Capture was = capture_;
    // Cleared before the callbacks run; the saved value decides who receives the release.
    capture_ = Capture::None;
    if (was == Capture::Screen) {
        if (ScreenLayer* layer = screenLayer(world)) layer->pointerReleased(screen);
        return;
    }
    if (was != Capture::World) return;
    PointerEvent e = eventAt(world, screen, delta);
    if (dragging_) deliver([&](Component& c) { c.onEndDrag(e); });
    deliver([&](Component& c) { c.onPointerUp(e); });
    dragging_ = false;
    // Dropped last, since deliver() reads the target for both onEndDrag and onPointerUp.
    target_.reset();
}

}  // namespace eng
